// The link logic of the common plant window.
#include "simulator/plants/framework/core/plant_session.h"

namespace brenvik {

IoGrid Assegna_IO(const IoTable& table) {
    IoGrid grid;
    const std::size_t n = table.rows.size();
    grid.columnWidthsTwips = {400, 700, 700, table.commentWidthTwips};
    grid.text.assign(n + 1, std::vector<std::string>(4));
    grid.rowKind.assign(n + 1, IoCellKind::Plain);
    grid.text[0][1] = "Simbolo";
    grid.text[0][2] = "Indirizzo";
    grid.text[0][3] = "Commento";
    for (std::size_t r = 1; r <= n; ++r) {
        const IoRow& row = table.rows[r - 1];
        grid.text[r][0] = " " + std::to_string(r);
        grid.text[r][1] = row.simbolo;
        grid.text[r][2] = row.indirizzo;
        grid.text[r][3] = row.commento;
        if (!row.indirizzo.empty())
            grid.rowKind[r] = row.indirizzo[0] == 'I' ? IoCellKind::Input : IoCellKind::Output;
    }
    return grid;
}

PlantSession::PlantSession(Controllo_Processo& plant, PlantHost& host) : plant_(plant), host_(host) {}

PlantSession::~PlantSession() {
    if (opened_ && !closed_) close();
    plant_.Change = nullptr;
}

void PlantSession::open() {
    opened_ = true;
    host_.setPlantOutputs(&plant_);
    plant_.Change = [this] { Invia_Ingressi(); };
    Invia_Ingressi();
}

void PlantSession::Invia_Ingressi() {
    if (usaSimulatore_) return;
    const std::string s = plant_.statoIngressi();
    host_.setInputRow(0, s.substr(0, 8));
    host_.setInputRow(1, s.substr(8, 8));
    const std::vector<float> analog = plant_.analogInputs();
    for (std::size_t i = 0; i < analog.size(); ++i)
        host_.setAnalogInput(static_cast<int>(i), analog[i]);
}

void PlantSession::setUsaSimulatore(bool ticked) {
    usaSimulatore_ = ticked;
    if (ticked) {
        host_.PLC_Sportello(InputSource::Pannello);
        return;
    }
    host_.PLC_Sportello(InputSource::Processo);
    Invia_Ingressi();
}

void PlantSession::close() {
    if (closed_ || !opened_) return;
    closed_ = true;
    host_.unlinkPlant();
    host_.closeStatiL();
    host_.setPlantOutputs(nullptr);
    plant_.Change = nullptr;
}

void PlantSession::abandon() {
    closed_ = true;
    plant_.Change = nullptr;
}

} // namespace brenvik
