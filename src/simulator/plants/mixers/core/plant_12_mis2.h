// Plant 12, mixer of two liquids: control ctr_Mis2. Pumps P1 and P2 fill the tank through YV1
// and YV2, the tank drains by gravity through YV3 (only when opened on a tank that is not empty),
// KM3 runs the agitator, YV4 only shows steam. Flow pulses BF1 and BF2, the level code BL1 BL2
// and the level in volts (AIW0); an emergency mushroom, a selector and ten push buttons.
#pragma once

#include "simulator/plants/framework/core/plant_window.h"
#include "simulator/plants/mixers/core/mixer_control.h"

#include <array>
#include <optional>

namespace brenvik {

class ctr_Mis2 : public MixerControl {
public:
    static constexpr const char* kRest = "0000100101010101";
    static constexpr int kDesignFillMs = 200;  // timP1, timP2 until a speed is written
    static constexpr int kDesignDrainMs = 100; // timP3
    static constexpr float kLiquidBase = 2760;

    explicit ctr_Mis2(TimerService& timers);
    ~ctr_Mis2() override;

    // Element names: "SB1" the emergency mushroom (Press/Release move it, Click latches or
    // releases it); "SA" the selector (Click); "SB11", "SB10", "SB2".."SB9" push buttons
    // (Press/Release); "BL" the level-code panel and "LIV" the level figure (Press shows the code
    // table or the capacity caption, Release hides it).
    bool gesture(std::string_view element, Gesture g) override;
    const IoTable& ioTable() const override;
    std::vector<float> analogInputs() const override { return {aiw0_}; }

    // Speed settings "ME_SpedP1", "ME_SpedP2" (filling of the two lines, ms) and "ME_SpedS" (the
    // draining interval, which arrives as its decimal text), set on their timers at once.
    int fillInterval(int line) const;
    int drainInterval() const;

    // What the drawing shows.
    bool pumpOn(int line) const { return Pompa_Attiva.at(static_cast<std::size_t>(line)); }
    bool valveOpen(int i) const { return Valvola_Aperta.at(static_cast<std::size_t>(i)); } // YV1..YV4
    ValvePicture valvePicture(int line) const;                                             // YV1, YV2
    bool lineFull(int line) const { return pumpOn(line) && valveOpen(line); }
    bool steamOn() const { return valveOpen(3); }
    bool serbatoioVuoto() const { return Serbatoio_Vuoto; }
    const FillLine& fillLine(int line) const { return lines_.at(static_cast<std::size_t>(line)); }
    std::optional<int> levelCodeShown() const { return levelCodeShown_; }
    const std::string& analogText() const { return etAI_; }
    bool emergencyLatched() const { return Emergenza_On; }
    bool mushroomHeld() const { return mushroomHeld_; }
    bool selectorOn() const { return Selettore_On; }
    // Push button i in the order SB11, SB10, SB2 .. SB9.
    bool buttonPressed(int i) const { return buttons_.at(static_cast<std::size_t>(i)).pressed(); }
    bool codeTableShown() const { return codeTableShown_; }
    bool capacityShown() const { return capacityShown_; }

protected:
    void driveOutputs(const std::string& uscite) override;

private:
    void speedChanged(const SpeedSetting& s) override;
    void Pompa(int line, char c);
    void Valvola(int line, char c);
    void Valvola_YV3(char c);
    void Flusso(int line, bool abilita);
    void fillTick(int line);
    void drainTick();
    void Aggiorna_AIW0();
    void showLevelCode(std::string& ingressi, int emptyBelow);

    std::array<FillLine, 2> lines_{};
    std::array<bool, 2> Pompa_Attiva{};
    std::array<bool, 4> Valvola_Aperta{};
    bool Serbatoio_Vuoto = true;
    bool Emergenza_On = false;
    bool mushroomHeld_ = false;
    bool Selettore_On = false;
    std::array<PushButton, 10> buttons_{
        PushButton(7, Contact::NormallyOpen),  PushButton(8, Contact::NormallyClosed),
        PushButton(9, Contact::NormallyOpen),  PushButton(10, Contact::NormallyClosed),
        PushButton(11, Contact::NormallyOpen), PushButton(12, Contact::NormallyClosed),
        PushButton(13, Contact::NormallyOpen), PushButton(14, Contact::NormallyClosed),
        PushButton(15, Contact::NormallyOpen), PushButton(16, Contact::NormallyClosed)};
    float aiw0_ = 0;
    std::string etAI_ = "0.00";
    std::optional<int> levelCodeShown_;
    bool codeTableShown_ = false;
    bool capacityShown_ = false;
    std::array<std::unique_ptr<Timer>, 2> timFill_;
    std::unique_ptr<Timer> timP3;
};

// The window description of frmMisc2.
ProcessoParams plant12Window();

} // namespace brenvik
