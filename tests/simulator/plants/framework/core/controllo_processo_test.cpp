// The plant contract: output strings normalised at the boundary, Change only for a new change text
// and inside the call that caused it; the plant window's link logic against a recording host.
#include "common/core/virtual_clock.h"
#include "simulator/plants/framework/core/plant_session.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace brenvik {
namespace {

// A plant whose output character 1 closes input character 1 (like a contactor's auxiliary
// contact) and whose "B" button drives input character 16.
class FakePlant : public Controllo_Processo {
public:
    explicit FakePlant(TimerService& t) : Controllo_Processo(t, "0000000000000001") {}
    const IoTable& ioTable() const override {
        static const IoTable table{3300, {{"B", "I1.7", "b"}, {"Y", "Q0.0", "y"}}};
        return table;
    }
    bool gesture(std::string_view element, Gesture g) override {
        if (element != "B") return false;
        std::string s = statoIngressi();
        s[15] = g == Gesture::Press ? '0' : '1';
        publishInputs(s);
        return true;
    }
    std::vector<std::string> driven;
    std::vector<float> analog;
    std::vector<float> analogInputs() const override { return analog; }

protected:
    void driveOutputs(const std::string& uscite) override {
        driven.push_back(uscite);
        std::string s = statoIngressi();
        s[0] = uscite[0];
        publishInputs(s);
    }
};

TEST(Controllo_Processo, OutputStringsAreNormalisedToSixteenCharacters) {
    VirtualClock clock;
    FakePlant p{clock};
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"", "0000000000000000"},
        {"1", "1000000000000000"},
        {"10100000000000001111", "1010000000000000"},
        {"0000000000000001", "0000000000000001"},
    };
    for (const auto& [in, out] : cases) {
        p.setStatoUscite(in);
        EXPECT_EQ(p.statoUscite(), out) << in;
        EXPECT_EQ(p.driven.back(), out) << in;
    }
}

TEST(Controllo_Processo, ChangeIsRaisedOnlyForANewTextAndInsideTheCausingCall) {
    VirtualClock clock;
    FakePlant p{clock};
    std::vector<std::string> seen;
    p.Change = [&] { seen.push_back(p.statoIngressi()); };
    p.setStatoUscite("1");                   // the first announcement always counts
    p.setStatoUscite("1000000000000001");    // same inputs: nothing
    p.gesture("B", Gesture::Press);
    p.gesture("B", Gesture::Press);          // already pressed: nothing
    EXPECT_FALSE(p.gesture("C", Gesture::Press));
    EXPECT_EQ(seen, (std::vector<std::string>{"1000000000000001", "1000000000000000"}));
}

TEST(Controllo_Processo, SettingTheInputPropertyOnlyStoresIt) {
    VirtualClock clock;
    FakePlant p{clock};
    int changes = 0;
    p.Change = [&] { ++changes; };
    p.setStatoIngressi("11");
    EXPECT_EQ(p.statoIngressi(), "1100000000000000");
    EXPECT_EQ(changes, 0);
    EXPECT_TRUE(p.driven.empty());
}

// Records every host call as one line, so the order of the link steps can be checked.
class RecordingHost : public PlantHost {
public:
    std::vector<std::string> log;
    Controllo_Processo* linked = nullptr;
    void setInputRow(int row, const std::string& s) override { log.push_back("SI" + std::to_string(row) + "=" + s); }
    void resetLedRows() override {
        log.push_back("LED_Reset");
        if (linked) linked->setStatoUscite("0000000000000000"); // the output rows' change reaches the plant
    }
    void enableOutputReports() override { log.push_back("INT_ON"); }
    void PLC_Sportello(InputSource s) override {
        log.push_back(s == InputSource::Processo ? "Sportello Processo" : "Sportello Pannello");
    }
    void setLinked(bool aperto, int num, Controllo_Processo* plant) override {
        linked = plant;
        log.push_back(std::string(aperto ? "Aperto " : "Chiuso ") + std::to_string(num));
    }
    void setPlantMenu(int checked, bool enabled) override {
        log.push_back("Menu " + std::to_string(checked) + (enabled ? " on" : " off"));
    }
    void setAnalogInput(int index, float v) override {
        log.push_back("AI" + std::to_string(index) + "=" + std::to_string(int(v * 10)));
    }
    void closeStatiL() override { log.push_back("StatiL closed"); }
};

TEST(PlantSession, LinkOpenAndCloseRunTheirStepsInOrder) {
    VirtualClock clock;
    FakePlant p{clock};
    RecordingHost host;
    linkPlant(host, 16, p);
    PlantSession session{p, host};
    session.open();
    p.setStatoUscite("1"); // the contact follows inside the write
    EXPECT_EQ(host.log, (std::vector<std::string>{"Chiuso 16", "LED_Reset", "INT_ON", "Sportello Processo",
                                                  "Aperto 16", "Menu 16 off", "SI0=00000000", "SI1=00000001",
                                                  "SI0=10000000", "SI1=00000001"}));
    host.log.clear();
    session.close();
    // The reset of the output rows still drives the plant, whose input change is still forwarded.
    EXPECT_EQ(host.log, (std::vector<std::string>{"LED_Reset", "SI0=00000000", "SI1=00000001", "StatiL closed",
                                                  "Sportello Pannello", "Chiuso 0", "Menu -1 on"}));
    host.log.clear();
    p.gesture("B", Gesture::Press);
    session.close();
    EXPECT_TRUE(host.log.empty());
}

TEST(PlantSession, TheSimulatorBoxStopsForwardingAndClearingItResendsAtOnce) {
    VirtualClock clock;
    FakePlant p{clock};
    RecordingHost host;
    PlantSession session{p, host};
    session.open();
    host.log.clear();
    session.setUsaSimulatore(true);
    p.gesture("B", Gesture::Press);
    EXPECT_EQ(p.statoIngressi(), "0000000000000000");
    EXPECT_EQ(host.log, (std::vector<std::string>{"Sportello Pannello"}));
    host.log.clear();
    session.setUsaSimulatore(false);
    EXPECT_EQ(host.log, (std::vector<std::string>{"Sportello Processo", "SI0=00000000", "SI1=00000000"}));
}

TEST(PlantSession, AnalogValuesTravelWithTheInputs) {
    VirtualClock clock;
    FakePlant p{clock};
    p.analog = {2.5f, 10.0f};
    RecordingHost host;
    PlantSession session{p, host};
    session.open();
    EXPECT_EQ(host.log, (std::vector<std::string>{"SI0=00000000", "SI1=00000001", "AI0=25", "AI1=100"}));
}

} // namespace
} // namespace brenvik
