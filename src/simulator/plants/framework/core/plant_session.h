// The link logic of the common plant window frmProcesso, GUI-free: the I/O grid (Assegna_IO),
// forwarding the plant's inputs into the input LED rows (Invia_Ingressi), the check box "Usa
// Simulatore PLC per gli Ingressi", and the link and unlink steps in their fixed order.
#pragma once

#include "simulator/plants/framework/core/controllo_processo.h"

#include <string>
#include <vector>

namespace brenvik {

// Which source drives the PLC input bytes (the argument of PLC_Sportello).
enum class InputSource { Processo, Pannello };

// What the plant window needs of the PLC side. The program implements it over the PLC window;
// tests implement it over LED row models and the CPU, or as a recording fake.
class PlantHost {
public:
    virtual ~PlantHost() = default;
    // Stato_I of input LED row SI(row) (row 0 or 1); the row raises its own Change.
    virtual void setInputRow(int row, const std::string& statoByte) = 0;
    // LED_Reset on SI(0), SI(1), SQ(0), SQ(1), in that order.
    virtual void resetLedRows() = 0;
    // INT_ON = true on SQ(0) and SQ(1).
    virtual void enableOutputReports() = 0;
    // PLC_Sportello: hides (Processo) or shows (Pannello) the panel switches.
    virtual void PLC_Sportello(InputSource source) = 0;
    // Processo_Aperto and Processo_Num; linking a plant makes it the target of the output write.
    virtual void setLinked(bool aperto, int num, Controllo_Processo* plant) = 0;
    // Plant menu: tick item `checked` (-1: none) and enable or disable every item.
    virtual void setPlantMenu(int checked, bool enabled) = 0;
    // Val_AI(index) in volts.
    virtual void setAnalogInput(int index, float volts) = 0;
    // Closes the element-state window (nothing when it is not open).
    virtual void closeStatiL() = 0;
};

// Background of a cell of the I/O grid.
enum class IoCellKind { Plain, Input, Output };

// The I/O grid of the window (FGr): row 0 is the header, column 0 the row numbers.
struct IoGrid {
    std::vector<int> columnWidthsTwips;                 // four columns
    std::vector<std::vector<std::string>> text;         // [row][column]
    std::vector<IoCellKind> rowKind;                    // colour of columns 1 and 2 per row
};

// Assegna_IO: header "Simbolo" / "Indirizzo" / "Commento", numbers " 1".." n", addresses,
// symbols and comments; inputs light green, outputs light cyan.
IoGrid Assegna_IO(const IoTable& table);

// Links the plant numbered `num` (the PLC side of the plant menu's command), in this order:
// Processo_Num, LED_Reset of the four rows, INT_ON on the output rows, panel switches hidden,
// Processo_Aperto, menu item ticked and every item disabled. The window is shown afterwards.
void linkPlant(PlantHost& host, int num, Controllo_Processo& plant);

// One open plant window's link: lives from the window's loading to its closing.
class PlantSession {
public:
    PlantSession(Controllo_Processo& plant, PlantHost& host);
    ~PlantSession();
    PlantSession(const PlantSession&) = delete;
    PlantSession& operator=(const PlantSession&) = delete;

    // Form_Load's link step: listens to the plant's Change and sends its inputs once.
    void open();
    // Invia_Ingressi: unless the box is ticked, characters 1-8 into SI(0) and 9-16 into SI(1),
    // and the plant's analog values into Val_AI.
    void Invia_Ingressi();
    // chkSim_Click with the box's new state: ticked, the panel switches drive the inputs; cleared,
    // the plant does again and its present inputs are sent at once (on every plant, so the input
    // rows never keep the switches' stale state).
    void setUsaSimulatore(bool ticked);
    bool usaSimulatore() const { return usaSimulatore_; }
    // Form_Unload, while the plant is still alive: LED_Reset of the four rows (an output row that
    // changes is still written into the plant, whose input changes are still forwarded), element
    // state window closed, panel switches back, link cleared, plant menu reset. Runs once.
    void close();
    bool closed() const { return closed_; }

    Controllo_Processo& plant() { return plant_; }

private:
    Controllo_Processo& plant_;
    PlantHost& host_;
    bool usaSimulatore_ = false;
    bool opened_ = false;
    bool closed_ = false;
};

} // namespace brenvik
