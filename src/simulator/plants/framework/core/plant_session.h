// The link logic of the common plant window frmProcesso, GUI-free: the I/O grid (Assegna_IO),
// forwarding the plant's inputs into the input LED rows (Invia_Ingressi), the check box "Usa
// Simulatore PLC per gli Ingressi", and the link and unlink steps in their fixed order.
#pragma once

#include "simulator/plants/framework/core/plant_window.h"

#include <string>
#include <vector>

namespace brenvik {

// Which source drives the PLC input bytes (the argument of PLC_Sportello).
enum class InputSource { Processo, Pannello };

// What the plant window needs of the PLC side. The program implements it over the PLC window
// (which links the plant itself, before the window opens); tests over LED row models and the CPU.
// As an AnalogPort it is the direct analog link of a plant that exchanges its values itself.
class PlantHost : public AnalogPort {
public:
    // Stato_I of input LED row SI(row) (row 0 or 1); the row raises its own Change.
    virtual void setInputRow(int row, const std::string& statoByte) = 0;
    // Val_AI(index) in volts.
    void setAnalogInput(int index, float volts) override = 0;
    // Val_AQ(index) in volts (0 where the host has no CPU).
    float analogOutput(int) const override { return 0.0f; }
    // PLC_Sportello: the plant (Processo) or the panel switches (Pannello) drive the inputs.
    virtual void PLC_Sportello(InputSource source) = 0;
    // The output property the output write of the linked plant goes to (nullptr: none).
    virtual void setPlantOutputs(PlantOutputPort* port) = 0;
    // Unlink, in this order: LED_Reset of SI(0), SI(1), SQ(0), SQ(1) while still linked (an output
    // row that changes is written into the plant), panel switches back, Processo_Aperto false,
    // Processo_Num 0, every plant menu item unticked and enabled.
    virtual void unlinkPlant() = 0;
    // Closes the element-state window (nothing when it is not open).
    virtual void closeStatiL() = 0;
    // The whole closing on the PLC side: the unlink, with the element-state window closed where
    // the plant's window says (the default: after the unlink).
    virtual void unlink(StatiLClosing when) {
        (void)when;
        unlinkPlant();
        closeStatiL();
    }
};

// The I/O grid of the window (FGr): row 0 is the header, column 0 the row numbers.
struct IoGrid {
    std::vector<int> columnWidthsTwips;         // four columns
    std::vector<std::vector<std::string>> text; // [row][column]
    std::vector<IoCellKind> rowKind;            // colour of columns 1 and 2 per row (never Auto)
    std::vector<AnalogShade> shade;             // colour of an analog row
    std::vector<bool> symbolStyled;             // symbol cell in its own style, per row
    std::vector<bool> symbolBottomLeft;         // symbol cell aligned to its lower left, per row
};

// The kind of an I/O row: its own kind, or for Auto the kind its address gives.
IoCellKind ioRowKind(const IoRow& row);

// Assegna_IO: header "Simbolo" / "Indirizzo" / "Commento", numbers " 1".." n", addresses,
// symbols and comments; inputs light green, outputs light cyan, analog rows their own shade.
IoGrid Assegna_IO(const IoTable& table);

// One open plant window's link: lives from the window's loading to its closing.
class PlantSession {
public:
    // `params` gives the window's variants and sliders (the defaults: the common window).
    PlantSession(Controllo_Processo& plant, PlantHost& host, ProcessoParams params = {});
    ~PlantSession();
    PlantSession(const PlantSession&) = delete;
    PlantSession& operator=(const PlantSession&) = delete;

    // Form_Load's link step: takes the output write, gives the plant its analog link, sets the
    // sliders to their load positions (handing those that apply at load to the model), listens
    // to Change and sends the inputs once.
    void open();
    // Invia_Ingressi: unless the box is ticked, characters 1-8 into SI(0) and 9-16 into SI(1)
    // (in the plant's order), then the plant's analog values into Val_AI.
    void Invia_Ingressi();
    // chkSim_Click with the box's new state, by the plant's rule: ticked, the panel switches drive
    // the inputs; cleared, the plant does again and (Standard) its present inputs are sent at once.
    void setUsaSimulatore(bool ticked);

    // The window's sliders (ProcessoParams::sliders, in index order).
    int sliderCount() const { return static_cast<int>(positions_.size()); }
    int sliderPosition(int index) const;
    // The user moves slider `index` to `position`: stored and handed to the model by the plant's
    // rule. false, changing nothing, for an unknown slider or a position outside its range.
    bool moveSlider(int index, int position);
    // The user clicks slider `index`: the plant's rule hands every shown position to the model,
    // whether or not the thumb moves.
    void touchSlider(int index);
    const ProcessoParams& params() const { return params_; }
    bool usaSimulatore() const { return usaSimulatore_; }
    // Form_Unload, while the plant is still alive: the host's unlink (its LED reset still drives
    // the plant, whose input changes are still forwarded) with the element-state window closed
    // where the plant says, then the output write and Change let go of the plant. Runs once.
    void close();
    bool closed() const { return closed_; }
    // Lets go of the plant without touching the host (the PLC side is already gone).
    void abandon();

    Controllo_Processo& plant() { return plant_; }

private:
    Controllo_Processo& plant_;
    PlantHost& host_;
    ProcessoParams params_;
    std::vector<int> positions_;
    bool usaSimulatore_ = false;
    bool opened_ = false;
    bool closed_ = false;
};

} // namespace brenvik
