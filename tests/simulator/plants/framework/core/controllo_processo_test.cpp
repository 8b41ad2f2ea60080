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
    p.setStatoUscite("1");                // the first announcement always counts
    p.setStatoUscite("1000000000000001"); // same inputs: nothing
    p.gesture("B", Gesture::Press);
    p.gesture("B", Gesture::Press); // already pressed: nothing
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

// Records every host call as one line, so the order of the link steps can be checked. Its
// unlink resets the output rows the way the PLC window does: the plant still receives them.
class RecordingHost : public PlantHost {
public:
    std::vector<std::string> log;
    PlantOutputPort* outputs = nullptr;
    void setInputRow(int row, const std::string& s) override {
        log.push_back("SI" + std::to_string(row) + "=" + s);
    }
    void setAnalogInput(int index, float v) override {
        log.push_back("AI" + std::to_string(index) + "=" + std::to_string(int(v * 10)));
    }
    void PLC_Sportello(InputSource s) override {
        log.push_back(s == InputSource::Processo ? "Sportello Processo" : "Sportello Pannello");
    }
    void setPlantOutputs(PlantOutputPort* port) override {
        outputs = port;
        log.push_back(port ? "outputs linked" : "outputs unlinked");
    }
    void unlinkPlant() override {
        log.push_back("unlink");
        if (outputs) outputs->setStatoUscite("0000000000000000");
        log.push_back("unlinked");
    }
    void closeStatiL() override { log.push_back("StatiL closed"); }
};

TEST(PlantSession, OpenAndCloseRunTheirStepsInOrderWhileThePlantIsAlive) {
    VirtualClock clock;
    FakePlant p{clock};
    RecordingHost host;
    PlantSession session{p, host};
    session.open();
    host.outputs->setStatoUscite("1"); // the contact follows inside the write
    EXPECT_EQ(host.log, (std::vector<std::string>{"outputs linked", "SI0=00000000", "SI1=00000001",
                                                  "SI0=10000000", "SI1=00000001"}));
    host.log.clear();
    session.close();
    // The unlink's reset of the output rows still drives the plant, whose input change is still
    // forwarded; only then the plant is let go.
    EXPECT_EQ(host.log, (std::vector<std::string>{"unlink", "SI0=00000000", "SI1=00000001", "unlinked",
                                                  "StatiL closed", "outputs unlinked"}));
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

TEST(PlantSession, PerPlantVariantsOfForwardingAndOfTheSimulatorBox) {
    struct Case {
        const char* name;
        InputOrder order;
        SimCheckRule rule;
        std::vector<std::string> ticked, cleared;
    };
    const Case cases[] = {
        {"second row first",
         InputOrder::SecondRowFirst,
         SimCheckRule::Standard,
         {"Sportello Pannello"},
         {"Sportello Processo", "SI1=00000000", "SI0=00000000"}},
        {"no resend",
         InputOrder::FirstRowFirst,
         SimCheckRule::NoResend,
         {"Sportello Pannello"},
         {"Sportello Processo"}},
        {"no action", InputOrder::FirstRowFirst, SimCheckRule::NoAction, {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        VirtualClock clock;
        FakePlant p{clock};
        RecordingHost host;
        ProcessoParams params;
        params.inputOrder = c.order;
        params.simCheck = c.rule;
        PlantSession session{p, host, params};
        session.open();
        host.log.clear();
        session.setUsaSimulatore(true);
        EXPECT_EQ(host.log, c.ticked);
        p.gesture("B", Gesture::Press);
        host.log.clear();
        session.setUsaSimulatore(false);
        EXPECT_EQ(host.log, c.cleared);
        EXPECT_EQ(session.usaSimulatore(), false);
    }
}

TEST(PlantSession, AnalogValuesTravelWithTheInputs) {
    VirtualClock clock;
    FakePlant p{clock};
    p.analog = {2.5f, 10.0f};
    RecordingHost host;
    PlantSession session{p, host};
    session.open();
    EXPECT_EQ(host.log, (std::vector<std::string>{"outputs linked", "SI0=00000000", "SI1=00000001", "AI0=25",
                                                  "AI1=100"}));
}

} // namespace
} // namespace brenvik
