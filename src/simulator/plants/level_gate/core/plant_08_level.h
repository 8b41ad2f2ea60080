// Plant 08, tank level control: control Ctr_Level0. An inlet valve fills the loading tank, a pump
// lifts liquid into the main tank, a drain valve empties it; five level switches with hysteresis
// follow the two levels, moved by three 200 ms timers. Selectors and buttons are inputs only.
#pragma once

#include "simulator/plants/framework/core/controllo_processo.h"
#include "simulator/plants/framework/core/plant_window.h"
#include "simulator/plants/parts/core/control_blocks.h"

#include <array>
#include <memory>

namespace brenvik {

class Ctr_Level0 : public Controllo_Processo {
public:
    static constexpr const char* kRest = "1111110100010000";
    static constexpr int kTickMs = 200;          // timEV1, timEV2, timP1
    static constexpr int kFondoVasca = 2400;     // y of the loading tank's bottom line
    static constexpr int kFondoSerbatoio = 1935; // y of the main tank's bottom
    static constexpr int kStartCarico = 465;     // design height of the loading tank's liquid
    static constexpr int kStartPrincipale = 165; // design height of the main tank's liquid
    static constexpr int kFillStep = 8;          // per timEV1 tick
    static constexpr int kPumpStep = 5;          // per timP1 tick, out of one tank into the other
    static constexpr int kDrainStep = 7;         // per timEV2 tick

    enum class PumpPicture { Stopped, Running, Tripped };
    enum class DrainPicture { Closed, OpenEmpty, Flowing };

    explicit Ctr_Level0(TimerService& timers);
    ~Ctr_Level0() override;

    // Element names: "SB1" (I0.7, NC), "SB3" (I1.3, NC), "SB2" (I1.4, NO): Press/Release;
    // "SA1".."SA4" selectors (I0.6, I1.0, I1.1, I1.2): Click toggles; "FR1" (click on the pump,
    // I0.2): Click toggles the thermal relay.
    bool gesture(std::string_view element, Gesture g) override;
    const IoTable& ioTable() const override;

    // Levels in twips of the drawing. They rise without a switch stopping them, but never past
    // the top of the drawing (the loading tank at kFondoVasca, the main tank at kFondoSerbatoio).
    int livelloCarico() const { return Livello_Carico; }
    int livelloPrincipale() const { return Livello_Principale; }
    bool vascaVuota() const { return Vasca_Vuota; }
    bool serbatoioVuoto() const { return Serbatoio_Vuoto; }
    bool pompaOn() const { return Pompa_On; }
    bool scaricoAperto() const { return Scarico_Aperto; }
    bool termicoIntervenuto() const { return Termico_Intervenuto; }
    bool inletOpen() const { return inletOpen_; } // YV1: valve, spray and inlet pipes
    PumpPicture pumpPicture() const { return pumpPicture_; }
    bool pumpPipesFull() const { return pumpPipesFull_; }
    DrainPicture drainPicture() const { return drainPicture_; }
    // Level marker of SL1..SL5 (n = 1..5): red while its switch reports "0", dark red otherwise.
    bool markerRed(int n) const { return markerRed_.at(static_cast<std::size_t>(n - 1)); }
    // Selector SA1..SA4 (n = 1..4): position 0 or 1.
    int selector(int n) const { return Stato_Selettori.at(static_cast<std::size_t>(n - 1)); }
    bool buttonPressed(std::string_view name) const;
    // Lamps HL1 (pump on, green), HL2 (thermal, yellow), HL3 (tank empty, red), HL4 (auto, blue).
    const Lamp& hl(int n) const { return hl_.at(static_cast<std::size_t>(n - 1)); }

protected:
    void driveOutputs(const std::string& uscite) override;

private:
    void Valvola_YV1(char c);
    void Pompa_P1(char c);
    void Valvola_YV2(char c);
    void tickFill();
    void tickDrain();
    void tickPump();
    void Aggiorna_Vasca();
    void Aggiorna_Serbatoio();
    void Aggiorna_Tubi_Pompa() { pumpPipesFull_ = !Vasca_Vuota && Pompa_On; }
    void Aggiorna_Tubi_Scarico();

    int Livello_Carico = kStartCarico;
    int Livello_Principale = kStartPrincipale;
    bool Vasca_Vuota = false;
    bool Serbatoio_Vuoto = false;
    bool Pompa_On = false;
    bool Scarico_Aperto = false;
    bool Termico_Intervenuto = false;
    bool inletOpen_ = false;
    PumpPicture pumpPicture_ = PumpPicture::Stopped;
    bool pumpPipesFull_ = false;
    DrainPicture drainPicture_ = DrainPicture::Closed;
    std::array<bool, 5> markerRed_{};
    std::array<int, 4> Stato_Selettori{};
    PushButton sb1_{8, Contact::NormallyClosed};
    PushButton sb3_{12, Contact::NormallyClosed};
    PushButton sb2_{13, Contact::NormallyOpen};
    std::array<Lamp, 4> hl_{};
    ChangedOnlyOutputs outputs_{7};
    std::unique_ptr<Timer> timEV1;
    std::unique_ptr<Timer> timEV2;
    std::unique_ptr<Timer> timP1;
};

// The window description of frmLivello.
ProcessoParams plant08Window();

} // namespace brenvik
