// Plant 10, mixer of two liquids with temperature control: control ctr_Misc. Pumps P1 and P2
// fill the tank through YV1 and YV2, P3 drains it through YV3, steam through YV4 heats it; flow
// pulses BF1 and BF2, the level code BL1 BL2, the thermostat BT and the level, temperature and
// set point in volts (AIW0, AIW2, AIW4). Selectors, push buttons and thermal relays are inputs.
#pragma once

#include "simulator/plants/framework/core/plant_window.h"
#include "simulator/plants/mixers/core/mix_temperature.h"
#include "simulator/plants/mixers/core/mixer_control.h"

#include <array>
#include <optional>

namespace brenvik {

class ctr_Misc : public MixerControl {
public:
    static constexpr const char* kRest = "0011001010010000";
    static constexpr int kDesignTickMs = 300; // timP1, timP2, timP3 until a speed is written
    static constexpr int kTemperatureTickMs = 1000;
    static constexpr float kLiquidBase = 3000; // the liquid stands on this line of the drawing

    explicit ctr_Misc(TimerService& timers);
    ~ctr_Misc() override;

    // Element names: "SA1".."SA5" selectors (Click toggles); "FR1".."FR4" the thermal relays of
    // the motors M1..M4 (Click trips or resets); "SB1" (NO) and "SB2" (NC) push buttons
    // (Press/Release); "BL" the level transducer (Press shows its code table, Release hides it).
    // Value control "UpDown1": the thermostat's set point (20..80).
    bool gesture(std::string_view element, Gesture g) override;
    const IoTable& ioTable() const override;
    // AIW0 level, AIW2 temperature, AIW4 set point, in volts.
    std::vector<float> analogInputs() const override { return {aiw_[0], aiw_[1], aiw_[2]}; }

    bool setValue(std::string_view element, double value) override;
    std::optional<double> value(std::string_view element) const override;

    // Speed settings "ME_Speed1", "ME_Speed2", "ME_SpeedS" (ms): the intervals of filling by P1,
    // by P2 and of draining, set on their timers at once. Stored as 300, 300 and 100 while the
    // timers keep their designed 300 ms until a setting is written.
    int fillInterval(int line) const; // the timer's present interval, line 0 or 1
    int drainInterval() const;

    // The spinner UpDown1: the set point (20..80) and its volts go out at once; the thermostat
    // follows at the next temperature tick. Refused (false) outside 20..80.
    bool setSetPoint(int degrees);
    const MixTemperature& temperature() const { return temp_; }

    // What the drawing shows.
    bool pumpOn(int i) const { return Pompa_Attiva.at(static_cast<std::size_t>(i)); }      // P1..P3
    bool valveOpen(int i) const { return Valvola_Aperta.at(static_cast<std::size_t>(i)); } // YV1..YV4
    MotorPicture motorPicture(int i) const { return motorPicture_.at(static_cast<std::size_t>(i)); }
    ValvePicture valvePicture(int i) const;                                   // YV1..YV3 (0..2)
    bool lineFull(int line) const { return pumpOn(line) && valveOpen(line); } // pipes and jet
    bool drainFull() const { return pumpOn(2) && valveOpen(2); }
    bool steamOn() const { return valveOpen(3); }
    const FillLine& fillLine(int line) const { return lines_.at(static_cast<std::size_t>(line)); }
    // The level code shown by the transducer panel; none until the first tank tick.
    std::optional<int> levelCodeShown() const { return levelCodeShown_; }
    bool codeTableShown() const { return codeTableShown_; }
    const std::string& analogText(int i) const { return aiText_.at(static_cast<std::size_t>(i)); }
    bool thermostatClosed() const { return statoIngressi()[7] == '1'; }
    bool selectorOn(int i) const { return Selettore_On.at(static_cast<std::size_t>(i)); } // SA1..SA5
    bool relayTripped(int i) const { return relays_.at(static_cast<std::size_t>(i)).tripped(); }
    bool buttonPressed(int i) const { return (i == 0 ? sb1_ : sb2_).pressed(); } // SB1, SB2

protected:
    void driveOutputs(const std::string& uscite) override;

private:
    void speedChanged(const SpeedSetting& s) override;
    void Pompa(int line, char c);
    void Valvola(int line, char c);
    void Pompa_P3(char c);
    void Valvola_YV3(char c);
    void Flusso(int line, bool abilita);
    void fillTick(int line);
    void drainTick();
    void temperatureTick();
    void Aggiorna_AI();
    void showLevelCode(std::string& ingressi);

    MixTemperature temp_;
    std::array<FillLine, 2> lines_{};
    std::array<bool, 3> Pompa_Attiva{};
    std::array<bool, 4> Valvola_Aperta{};
    std::array<MotorPicture, 4> motorPicture_{};
    std::array<ThermalRelay, 4> relays_{ThermalRelay(3), ThermalRelay(4), ThermalRelay(7), ThermalRelay(9)};
    std::array<bool, 5> Selettore_On{};
    PushButton sb1_{11, Contact::NormallyOpen};
    PushButton sb2_{12, Contact::NormallyClosed};
    std::array<float, 3> aiw_{0, 2, 5};
    std::array<std::string, 3> aiText_{"0.0", "2.0", "5.0"};
    std::optional<int> levelCodeShown_;
    bool codeTableShown_ = false;
    std::array<std::unique_ptr<Timer>, 2> timFill_;
    std::unique_ptr<Timer> timP3;
    std::unique_ptr<Timer> timVap;
};

// The window description of frmMiscela.
ProcessoParams plant10Window();

} // namespace brenvik
