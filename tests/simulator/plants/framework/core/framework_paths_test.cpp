// A small test plant linked to a CPU on the virtual clock proves each framework path headless:
// slider frames (with and without the load value reaching the model), typed speed settings refused
// at the boundary, a value control, analog values handed over by the window, written directly and
// sampled from Val_AQ on the plant's own timer, and the analog rows of the I/O grid.
#include "simulator/plants/framework/test_tank.h"
#include "simulator/plants/plant_harness.h"

#include <limits>

namespace brenvik {
namespace {

struct FrameworkPaths : ::testing::Test {
    PlantHarness h;
    TestTank* tank = nullptr;
    void SetUp() override { tank = &h.linkNew<TestTank>(10, testTankWindow()); }
};

TEST_F(FrameworkPaths, SlidersShowTheirLoadPositionsAndOnlyTheAppliedOneReachesTheModel) {
    EXPECT_EQ(h.session->sliderPosition(0), 8);
    EXPECT_EQ(h.session->sliderPosition(1), 5);
    // The load runs the rule once, for the slider that applies: it writes every setting it handles.
    EXPECT_EQ(tank->speed("ME_Speed"), 8);
    EXPECT_EQ(tank->speed("ME_SpedS"), 200);
    EXPECT_EQ(tank->heard, (std::vector<std::string>{"ME_Speed=8", "ME_SpedS=200"}));

    EXPECT_TRUE(h.session->moveSlider(1, 2));
    EXPECT_EQ(tank->speed("ME_SpedS"), 500);
    EXPECT_FALSE(h.session->moveSlider(0, 11)); // outside the range: nothing moves
    EXPECT_FALSE(h.session->moveSlider(2, 1));
    EXPECT_EQ(h.session->sliderPosition(0), 8);

    // The factor from the slider drives the plant's timer steps.
    h.outputs()->setStatoUscite("1");
    h.clock.advanceMs(300);
    EXPECT_EQ(tank->level, 24);
}

TEST_F(FrameworkPaths, SpeedSettingsRefuseBadValuesAndKeepThePreviousOne) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    struct Case {
        const char* name;
        double value;
        bool ok;
        double after;
    };
    const Case cases[] = {
        {"ME_Speed", 2.5, true, 2.5},  {"ME_Speed", 0, false, 2.5},     {"ME_Speed", -1, false, 2.5},
        {"ME_Speed", nan, false, 2.5}, {"ME_Speed", inf, false, 2.5},   {"ME_Fill", 40, true, 40},
        {"ME_Fill", 0.4, false, 40},   {"ME_DeltaS", 12.5, true, 12.5}, {"ME_Nothing", 1, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name) + " " + std::to_string(c.value));
        tank->heard.clear();
        EXPECT_EQ(tank->setSpeed(c.name, c.value), c.ok);
        EXPECT_EQ(tank->speed(c.name), c.after);
        EXPECT_EQ(tank->heard.size(), c.ok ? 1u : 0u);
    }
    for (const char* text : {"", "abc", "12x", "0", "-300", " 300"}) {
        SCOPED_TRACE(text);
        EXPECT_FALSE(tank->setSpeedText("ME_SpedS", text));
        EXPECT_EQ(tank->speed("ME_SpedS"), 200);
    }
    EXPECT_TRUE(tank->setSpeedText("ME_SpedS", "300"));
    EXPECT_EQ(tank->speed("ME_SpedS"), 300);

    // The faster fill interval reaches the plant's timer: three ticks of 2.5 in 120 ms.
    h.outputs()->setStatoUscite("1");
    h.clock.advanceMs(120);
    EXPECT_EQ(tank->level, 7.5);
}

TEST_F(FrameworkPaths, AnalogValuesTravelWithTheInputsUnlessThePanelDrivesThem) {
    h.outputs()->setStatoUscite("1");
    h.clock.advanceMs(700); // seven ticks of 8: 56 -> 0.56 V
    EXPECT_FLOAT_EQ(h.cpu.Val_AI[0], 0.56f);
    h.session->setUsaSimulatore(true);
    h.clock.advanceMs(100);
    EXPECT_FLOAT_EQ(h.cpu.Val_AI[0], 0.56f);
    h.session->setUsaSimulatore(false); // re-sent at once
    EXPECT_FLOAT_EQ(h.cpu.Val_AI[0], 0.64f);
    h.clock.advanceMs(6000); // full: I0.0 and the level arrive together
    EXPECT_EQ(h.si0.Stato_I(), "10000000");
    EXPECT_FLOAT_EQ(h.cpu.Val_AI[0], static_cast<float>(tank->level / 100));
}

TEST_F(FrameworkPaths, DirectAnalogWritesAndTheValueControlIgnoreTheSimulatorBox) {
    EXPECT_FLOAT_EQ(h.cpu.Val_AI[2], 0.5f); // written before the link, sent by it
    h.session->setUsaSimulatore(true);
    EXPECT_TRUE(tank->setValue("UpD", 5));
    EXPECT_EQ(tank->value("UpD"), 5);
    EXPECT_FLOAT_EQ(h.cpu.Val_AI[2], 2.5f);
    EXPECT_FALSE(tank->setValue("UpD", 10));
    EXPECT_FALSE(tank->setValue("Other", 1));
    EXPECT_EQ(tank->value("UpD"), 5);
    EXPECT_EQ(tank->value("Other"), std::nullopt);
    h.closeWindow(); // closing leaves Val_AI as the plant wrote it
    EXPECT_FLOAT_EQ(h.cpu.Val_AI[2], 2.5f);
}

TEST_F(FrameworkPaths, ThePlantSamplesValAqOnItsOwnTimerWhileAProgramWritesAqw0) {
    h.load("LD SM0.0\nMOVW +16000 AQW0");
    ASSERT_TRUE(h.run());
    h.scans(1);
    EXPECT_EQ(tank->pump, 0.0f);
    h.clock.advanceMs(20); // the CPU's analog tick converts AQW0, then the plant samples it
    h.clock.advanceMs(20);
    EXPECT_FLOAT_EQ(h.cpu.Val_AQ[0], 5.0f);
    EXPECT_FLOAT_EQ(tank->pump, 5.0f);
    h.control.stop(); // the CPU's analog tick stops; the plant's sampling goes on, box or not
    h.session->setUsaSimulatore(true);
    h.cpu.Val_AQ[0] = 7.5f;
    h.clock.advanceMs(20);
    EXPECT_FLOAT_EQ(tank->pump, 7.5f);
}

TEST(FrameworkIoGrid, AnalogRowsTakeTheirOwnKindAndShade) {
    VirtualClock clock;
    TestTank tank{clock};
    const IoGrid g = Assegna_IO(tank.ioTable());
    const std::vector<IoCellKind> kinds = {IoCellKind::Plain,  IoCellKind::Input,  IoCellKind::Output,
                                           IoCellKind::Analog, IoCellKind::Analog, IoCellKind::Analog};
    EXPECT_EQ(g.rowKind, kinds);
    EXPECT_EQ(g.shade[3], AnalogShade::LightYellow14);
    EXPECT_EQ(g.shade[4], AnalogShade::LightRed12);
    EXPECT_EQ(g.shade[5], AnalogShade::ToolTip);
    EXPECT_EQ(g.text[4][2], "AQW0");
    EXPECT_EQ(ioRowKind({"X", "Q1.7", "", IoCellKind::Analog}), IoCellKind::Analog);
}

} // namespace
} // namespace brenvik
