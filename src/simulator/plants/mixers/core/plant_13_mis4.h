// Plant 13, mixer of four products: control ctr_Mis4. Pump P1 lifts whatever the product valves
// YV1..YV4 let through into the tank, KM2 runs the mixer, YV5 drains by gravity (only when
// opened on a tank that is not empty). The flow pulse BF, the level micro-switches SL0..SL4, the
// level in volts (AIW0); push buttons, selector, emergency mushroom, thermal relays, and the
// product labels that simulate a missing product while held.
#pragma once

#include "simulator/plants/framework/core/plant_window.h"
#include "simulator/plants/mixers/core/mixer_control.h"

#include <array>
#include <optional>

namespace brenvik {

// Which pieces of plant 13's suction network carry liquid: a product's line (stub, valve and
// its junction's inlet) while the pump runs with its valve open; a shared piece while any
// product below it flows, whichever valve opened or closed last.
struct SuctionPipes {
    std::array<bool, 4> line{};      // products A..D
    std::array<bool, 3> collector{}; // collector pieces above the junctions of B, C and D
    bool toPump = false;             // the top junction's outlet and the connector into the pump
};
SuctionPipes suctionPipes(bool pumpOn, const std::array<bool, 4>& valveOpen);

class ctr_Mis4 : public MixerControl {
public:
    static constexpr const char* kRest = "0111110011010000";
    static constexpr int kDesignFillMs = 300;  // timP1 until a speed is written
    static constexpr int kDesignDrainMs = 200; // timP3
    static constexpr float kLiquidBase = 2700;

    explicit ctr_Mis4(TimerService& timers);
    ~ctr_Mis4() override;

    // Element names: "SB1" (NO), "SB2" (NC), "SB3" (NO) push buttons (Press/Release); "SB4" the
    // emergency mushroom (Press/Release move it, Click latches or releases it); "SA" the
    // selector (Click); "FR1", "FR2" the thermal relays of M1 and M2 (Click); "A".."D" the
    // product labels (Press: that supply fails while held, Release: it returns).
    bool gesture(std::string_view element, Gesture g) override;
    const IoTable& ioTable() const override;
    std::vector<float> analogInputs() const override { return {aiw0_}; }

    // Speed settings "ME_SpedP" and "ME_SpedS": filling and draining intervals (ms), set on their
    // timers at once.
    int fillInterval() const;
    int drainInterval() const;

    // What the drawing shows.
    bool pumpOn() const { return Pompa_Attiva; }
    bool valveOpen(int i) const { return Valvola_Aperta.at(static_cast<std::size_t>(i)); } // YV1..YV5
    ValvePicture valvePicture(int i) const;                                                // YV1..YV4
    SuctionPipes suction() const { return suctionPipes(Pompa_Attiva, productValves()); }
    bool deliveryFull() const { return suction().toPump; } // pump to tank, and the jet
    bool serbatoioVuoto() const { return Serbatoio_Vuoto; }
    bool supplyAvailable() const { return Flusso_Abilitato; }
    bool labelHeld(int i) const { return labelHeld_.at(static_cast<std::size_t>(i)); }
    const FillLine& fillLine() const { return line_; }
    // Switches SL0..SL4 as reported; none until the first tank tick.
    bool switchesShown() const { return switchesShown_; }
    const std::string& analogText() const { return etAI_; }
    MotorPicture motorPicture(int i) const { return motorPicture_.at(static_cast<std::size_t>(i)); }
    bool relayTripped(int i) const { return relays_.at(static_cast<std::size_t>(i)).tripped(); }
    bool emergencyLatched() const { return Emergenza_On; }
    bool mushroomHeld() const { return mushroomHeld_; }
    bool selectorOn() const { return Selettore_On; }
    bool buttonPressed(int i) const { return buttons_.at(static_cast<std::size_t>(i)).pressed(); } // SB1..SB3

protected:
    void driveOutputs(const std::string& uscite) override;

private:
    void speedChanged(const SpeedSetting& s) override;
    std::array<bool, 4> productValves() const;
    bool anyProductOpen() const;
    void Valvola_Prodotto(int i, char c);
    void Pompa_P1(char c);
    void Valvola_YV5(char c);
    void Flusso_P1(bool abilita);
    void fillTick();
    void drainTick();
    void Aggiorna_AIW0();
    void showSwitches(std::string& ingressi, int emptyBelow);

    FillLine line_;
    bool Pompa_Attiva = false;
    std::array<bool, 5> Valvola_Aperta{};
    bool Serbatoio_Vuoto = true;
    bool Flusso_Abilitato = true;
    std::array<bool, 4> labelHeld_{};
    bool switchesShown_ = false;
    std::array<MotorPicture, 2> motorPicture_{};
    std::array<ThermalRelay, 2> relays_{ThermalRelay(9), ThermalRelay(10)};
    bool Emergenza_On = false;
    bool mushroomHeld_ = false;
    bool Selettore_On = false;
    std::array<PushButton, 3> buttons_{PushButton(1, Contact::NormallyOpen),
                                       PushButton(6, Contact::NormallyClosed),
                                       PushButton(8, Contact::NormallyOpen)};
    float aiw0_ = 0;
    std::string etAI_ = "0.00";
    std::unique_ptr<Timer> timP1;
    std::unique_ptr<Timer> timP3;
};

// The window description of frmMisc4.
ProcessoParams plant13Window();

} // namespace brenvik
