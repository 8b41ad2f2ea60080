// The link logic of the common plant window.
#include "simulator/plants/framework/core/plant_session.h"

namespace brenvik {

IoCellKind ioRowKind(const IoRow& row) {
    if (row.kind != IoCellKind::Auto) return row.kind;
    const std::string& a = row.indirizzo;
    if (a.rfind("AIW", 0) == 0 || a.rfind("AQW", 0) == 0) return IoCellKind::Analog;
    if (a.empty()) return IoCellKind::Plain;
    if (a[0] == 'I') return IoCellKind::Input;
    if (a[0] == 'Q') return IoCellKind::Output;
    return IoCellKind::Plain;
}

IoGrid Assegna_IO(const IoTable& table) {
    IoGrid grid;
    const std::size_t n = table.rows.size();
    grid.columnWidthsTwips = {400, 700, 700, table.commentWidthTwips};
    grid.text.assign(n + 1, std::vector<std::string>(4));
    grid.rowKind.assign(n + 1, IoCellKind::Plain);
    grid.shade.assign(n + 1, AnalogShade::LightYellow14);
    grid.symbolStyled.assign(n + 1, false);
    grid.symbolBottomLeft.assign(n + 1, false);
    grid.text[0][1] = "Simbolo";
    grid.text[0][2] = "Indirizzo";
    grid.text[0][3] = "Commento";
    for (std::size_t r = 1; r <= n; ++r) {
        const IoRow& row = table.rows[r - 1];
        grid.text[r][0] = ' ' + std::to_string(r);
        grid.text[r][1] = row.simbolo;
        grid.text[r][2] = row.indirizzo;
        grid.text[r][3] = row.commento;
        grid.rowKind[r] = ioRowKind(row);
        grid.shade[r] = row.shade;
        grid.symbolStyled[r] = row.symbolStyled;
        grid.symbolBottomLeft[r] = row.symbolBottomLeft;
    }
    return grid;
}

PlantSession::PlantSession(Controllo_Processo& plant, PlantHost& host, ProcessoParams params)
    : plant_(plant), host_(host), params_(std::move(params)) {
    for (const SliderFrame& f : params_.sliders)
        positions_.push_back(f.valueAtLoad);
}

PlantSession::~PlantSession() {
    if (opened_ && !closed_) close();
    plant_.attachAnalog(nullptr);
    plant_.Change = nullptr;
}

void PlantSession::open() {
    opened_ = true;
    host_.setPlantOutputs(&plant_);
    plant_.attachAnalog(&host_);
    for (int i = 0; i < sliderCount(); ++i)
        if (params_.sliders[static_cast<std::size_t>(i)].appliesAtLoad && params_.onSliders)
            params_.onSliders(plant_, positions_, i);
    plant_.Change = [this] { Invia_Ingressi(); };
    Invia_Ingressi();
}

int PlantSession::sliderPosition(int index) const {
    return index >= 0 && index < sliderCount() ? positions_[static_cast<std::size_t>(index)] : 0;
}

bool PlantSession::moveSlider(int index, int position) {
    if (index < 0 || index >= sliderCount()) return false;
    const SliderFrame& f = params_.sliders[static_cast<std::size_t>(index)];
    if (position < f.minimum || position > f.maximum) return false;
    positions_[static_cast<std::size_t>(index)] = position;
    if (params_.onSliders) params_.onSliders(plant_, positions_, index);
    return true;
}

void PlantSession::touchSlider(int index) {
    if (index < 0 || index >= sliderCount() || !params_.onSliders) return;
    params_.onSliders(plant_, positions_, index);
}

void PlantSession::Invia_Ingressi() {
    if (usaSimulatore_) return;
    const std::string s = plant_.statoIngressi();
    if (params_.inputOrder == InputOrder::SecondRowFirst) {
        host_.setInputRow(1, s.substr(8, 8));
        host_.setInputRow(0, s.substr(0, 8));
    } else {
        host_.setInputRow(0, s.substr(0, 8));
        host_.setInputRow(1, s.substr(8, 8));
    }
    const std::vector<float> analog = plant_.analogInputs();
    for (std::size_t i = 0; i < analog.size(); ++i)
        host_.setAnalogInput(static_cast<int>(i), analog[i]);
}

void PlantSession::setUsaSimulatore(bool ticked) {
    if (params_.simCheck == SimCheckRule::NoAction) return;
    usaSimulatore_ = ticked;
    if (ticked) {
        host_.PLC_Sportello(InputSource::Pannello);
        return;
    }
    host_.PLC_Sportello(InputSource::Processo);
    if (params_.simCheck == SimCheckRule::Standard) Invia_Ingressi();
}

void PlantSession::close() {
    if (closed_ || !opened_) return;
    closed_ = true;
    host_.unlink(params_.statiLClosing);
    host_.setPlantOutputs(nullptr);
    plant_.attachAnalog(nullptr);
    plant_.Change = nullptr;
}

void PlantSession::abandon() {
    closed_ = true;
    plant_.attachAnalog(nullptr);
    plant_.Change = nullptr;
}

} // namespace brenvik
