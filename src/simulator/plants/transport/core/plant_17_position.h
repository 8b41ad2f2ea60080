// Plant 17, analog position control: control ctr_Assi. A carriage on a lead screw, driven through
// the power amplifier while AC and MA or MI are on, at a speed set by the control voltage VC that
// the plant samples from Val_AQ(0) every 20 ms; the position (AIW0), set point (AIW2) and
// hysteresis (AIW4) go to Val_AI in volts; two overtravel switches and five operator commands.
// The plant regulates nothing itself.
#pragma once

#include "simulator/plants/framework/core/plant_window.h"
#include "simulator/plants/parts/core/control_blocks.h"

#include <array>
#include <memory>
#include <optional>

namespace brenvik {

class ctr_Assi : public Controllo_Processo {
public:
    static constexpr const char* kRest = "0100011000000000";
    static constexpr int kMoveTickMs = 100;  // timMove
    static constexpr int kScrewTickMs = 100; // timG as designed
    static constexpr int kSampleTickMs = 20; // timIO
    static constexpr double kZero = 1440;    // needle left at 0 V on the ruler
    static constexpr double kTwipsPerVolt = 588;
    static constexpr double kCarriageOffset = 120; // carriage left = position - 120
    static constexpr double kSq1Limit = 1360, kSq2Limit = 7400;
    static constexpr double kStartStep = 15; // Passo_Carrello at creation
    static constexpr double kJogStep = 30;
    static constexpr float kTopVoltage = 12; // above it the formula gives no usable speed

    explicit ctr_Assi(TimerService& timers);
    ~ctr_Assi() override;

    // Element names (the labels drawn on the plant): "SB3" start (I0.0, NO), "SB4" stop (I0.1,
    // NC), "SB1" forward (I0.2), "SB2" backward (I0.3) push buttons and "cmdV1" forward, "cmdV2"
    // backward jog buttons: Press/Release; "SA" the mode selector (I0.4), "SQ1", "SQ2" the
    // overtravel switches' click areas, "UpD1+", "UpD1-" (set point) and "UpD2+", "UpD2-"
    // (hysteresis) the spinners' arrows: Click.
    bool gesture(std::string_view element, Gesture g) override;
    const IoTable& ioTable() const override;

    // The plant writes the position, set point and hysteresis volts into Val_AI(0..2) itself,
    // whenever they change, and samples Val_AQ(0) itself; the window hands no analog value.

    // Enabled: the control-voltage sampling timIO runs. Every window enables it as it loads, so
    // the model starts with it running.
    void setEnabled(bool on) { timIO->setEnabled(on); }
    bool enabled() const { return timIO->enabled(); }
    // ME_VC setter: the carriage step and the screw's animation interval follow the voltage.
    void setVC(float volts);
    float vc() const { return ME_VC; }
    // Value controls "UpD1" (set point, value / 10 V) and "UpD2" (hysteresis, value / 1000 V):
    // whole numbers 0..100.
    bool setValue(std::string_view element, double value) override;
    std::optional<double> value(std::string_view element) const override;
    int setPointSpinner() const { return upD1_; }
    int isteresiSpinner() const { return upD2_; }

    double position() const { return position_; } // left edge of the needle ShIndP
    double carriageLeft() const { return position_ - kCarriageOffset; }
    double setPointMarkerLeft() const { return kZero + setPoint_ * kTwipsPerVolt; }
    float positionVolts() const { return posVolts_; }
    float setPointVolts() const { return setPoint_; }
    float isteresiVolts() const { return isteresi_; }
    double passoCarrello() const { return Passo_Carrello; }
    bool forward() const { return Verso_Carrello == 0; }
    bool moving() const { return timMove->enabled(); }
    int screwInterval() const { return timG->interval(); }
    bool screwTurning() const { return timG->enabled() && timG->interval() > 0; }
    bool screwHatchUp() const { return hatchUp_; } // ShPerno's hatch phase
    bool acOn() const { return AC_On; }
    bool maOn() const { return MA_On; }
    bool miOn() const { return MI_On; }
    bool selectorM() const { return Selettore_M; }
    // Overtravel switch n (1, 2) reads actuated ("0").
    bool switchActuated(int n) const { return charAt(Ingressi_Correnti, n == 1 ? 6 : 7) == '0'; }
    bool buttonPressed(std::string_view name) const;
    bool jogPressed(int n) const { return jog_.at(static_cast<std::size_t>(n - 1)); }
    // Lamps HL1..HL6 (n = 1..6).
    bool lampLit(int n) const { return lamps_.at(static_cast<std::size_t>(n - 1)); }
    const std::string& etPos() const { return EtPos; }
    const std::string& etVc() const { return EtVc; }
    const std::string& etRif() const { return EtRif; }
    const std::string& etIst() const { return EtIst; }

protected:
    void driveOutputs(const std::string& uscite) override;

private:
    void motionRule();
    void tickMove();
    void tickSample();
    void jog(int n, bool press);
    void setSetPointSpinner(int value);
    void setIsteresiSpinner(int value);
    void publish() { publishInputs(Ingressi_Correnti); }

    std::string Ingressi_Correnti;
    std::array<std::optional<char>, 9> Uscite_Prec{};
    int Verso_Carrello = 0;
    double Passo_Carrello = kStartStep;
    bool AC_On = false, MA_On = false, MI_On = false;
    bool Selettore_M = false;
    bool Intervento_SQ1 = false, Intervento_SQ2 = false;
    float ME_VC = 0;
    double position_ = kZero;
    float posVolts_ = 0;
    float setPoint_ = 0;
    float isteresi_ = 0;
    int upD1_ = 0, upD2_ = 0;
    bool hatchUp_ = false;
    std::array<bool, 2> jog_{};
    std::array<bool, 6> lamps_{};
    std::string EtPos = "0.0";
    std::string EtVc = "10.0";
    std::string EtRif, EtIst;
    PushButton start_{1, Contact::NormallyOpen};
    PushButton stop_{2, Contact::NormallyClosed};
    PushButton avanti_{3, Contact::NormallyOpen};
    PushButton indietro_{4, Contact::NormallyOpen};

    std::unique_ptr<Timer> timMove;
    std::unique_ptr<Timer> timG;
    std::unique_ptr<Timer> timIO;
};

// Window of frmAssi: no sliders.
ProcessoParams plant17Window();

// "0.0#": one or two decimals ("5.0", "5.01", "10.0").
std::string formatVc(float volts);
// "#0.00": two decimals ("0.00", "-0.14", "10.00").
std::string formatPos(float volts);

} // namespace brenvik
