// A small plant for the framework's tests only: a tank filled on a timer with two slider frames,
// typed speed settings, a value control, analog values handed over and written directly, and
// Val_AQ sampled on its own timer.
#pragma once

#include "simulator/plants/framework/core/plant_window.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace brenvik {

// A tank filled on a timer: each tick adds ME_Speed to the level, whose volts (level / 100) the
// window hands into Val_AI(0) with the inputs; I0.0 is "full" (level 500 or more). A spinner "UpD"
// (1 to 9) sets the volts of a set point written directly into Val_AI(2); every 20 ms the plant
// samples Val_AQ(0) into its pump voltage.
class TestTank : public Controllo_Processo {
public:
    explicit TestTank(TimerService& t) : Controllo_Processo(t, "0000000000000000") {
        declareSpeed("ME_Speed", SpeedKind::Factor, 1);
        declareSpeed("ME_Fill", SpeedKind::IntervalMs, 100);
        declareSpeed("ME_SpedS", SpeedKind::Text, 200);
        declareSpeed("ME_DeltaS", SpeedKind::Step, 20);
        fill_ = timers_.createTimer(100, [this] { tick(); });
        sample_ = timers_.createTimer(20, [this] { pump = readAnalogOutput(0); });
        sample_->setEnabled(true);
        writeAnalogInput(2, 0.5f); // before any link: sent when the window links the plant
    }
    const IoTable& ioTable() const override {
        static const IoTable table{3500,
                                   {{"BL", "I0.0", "full"},
                                    {"KM1", "Q0.0", "pump"},
                                    {"Level", "AIW0", "level"},
                                    {"VC", "AQW0", "pump voltage", IoCellKind::Auto, AnalogShade::LightRed12},
                                    {"Set", "AIW4", "set point", IoCellKind::Auto, AnalogShade::ToolTip}}};
        return table;
    }
    bool setValue(std::string_view element, double v) override {
        if (element != "UpD" || v < 1 || v > 9) return false;
        upd_ = v;
        writeAnalogInput(2, static_cast<float>(v) / 2);
        return true;
    }
    std::optional<double> value(std::string_view element) const override {
        return element == "UpD" ? std::optional<double>(upd_) : std::nullopt;
    }
    std::vector<float> analogInputs() const override { return {static_cast<float>(level / 100)}; }

    double level = 0;
    float pump = 0;
    std::vector<std::string> heard; // speed settings as the plant heard them

protected:
    void driveOutputs(const std::string& uscite) override { fill_->setEnabled(uscite[0] == '1'); }
    std::string changeText() const override { return statoIngressi() + std::to_string(level); }
    void speedChanged(const SpeedSetting& s) override {
        heard.push_back(s.name + "=" + std::to_string(static_cast<int>(s.value)));
        if (s.name == "ME_Fill") fill_->setInterval(static_cast<int>(s.value));
    }

private:
    void tick() {
        level += speed("ME_Speed");
        std::string s = statoIngressi();
        s[0] = level >= 500 ? '1' : '0';
        publishInputs(s);
    }
    std::unique_ptr<Timer> fill_;
    std::unique_ptr<Timer> sample_;
    double upd_ = 1;
};

// Two slider frames: "Velocità" (1-10, 8 at load, reaching the model at load) writes ME_Speed;
// "Scarico" (1-6, 5 shown at load, not applied) writes ME_SpedS as the text of (7 - p) x 100.
inline ProcessoParams testTankWindow() {
    ProcessoParams p;
    p.caption = " 99-Serbatoio di prova.";
    p.sliders = {{"Velocit\xE0", 1, 10, 1, 2, 8, true}, {"Scarico", 1, 6, 1, 2, 5, false}};
    p.onSliders = [](Controllo_Processo& plant, const std::vector<int>& pos, int) {
        plant.setSpeed("ME_Speed", pos[0]);
        plant.setSpeedText("ME_SpedS", std::to_string((7 - pos[1]) * 100));
    };
    return p;
}

} // namespace brenvik
