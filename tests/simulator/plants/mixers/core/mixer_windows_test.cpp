// The three mixer windows headless, as the plant menu opens them: the analog values sent at open,
// the sliders' rule and which positions reach the plant at load, the I/O grids with their analog
// rows, and the analog values left behind at close.
#include "simulator/plants/mixers/core/plant_10_misc.h"
#include "simulator/plants/mixers/core/plant_12_mis2.h"
#include "simulator/plants/mixers/core/plant_13_mis4.h"

#include "simulator/plants/plant_harness.h"

namespace brenvik {
namespace {

TEST(MixerWindows, OpeningSendsTheAnalogValuesAndClosingLeavesThem) {
    PlantHarness h;
    h.cpu.Val_AI = {7.0f, 8.0f, 9.0f};
    h.link(12);
    EXPECT_EQ(h.cpu.Val_AI, (std::array<float, 3>{0.0f, 8.0f, 9.0f})); // AIW0 only
    EXPECT_EQ(h.inputRows(), ctr_Mis2::kRest);
    h.closeWindow();
    EXPECT_EQ(h.statiLCloses, 1);
    h.link(10);
    EXPECT_EQ(h.cpu.Val_AI, (std::array<float, 3>{0.0f, 2.0f, 5.0f}));
    static_cast<ctr_Misc&>(*h.plant).setSetPoint(70);
    h.closeWindow();
    EXPECT_EQ(h.cpu.Val_AI, (std::array<float, 3>{0.0f, 2.0f, 7.0f}));
}

TEST(MixerWindows, Plants10And12TakeTheirSliderPositionsAtLoadAndEveryMoveRewritesAllSpeeds) {
    PlantHarness h;
    h.link(10);
    auto& ml = static_cast<ctr_Misc&>(*h.plant);
    EXPECT_EQ(ml.fillInterval(0), 400);
    EXPECT_EQ(ml.fillInterval(1), 400);
    EXPECT_EQ(ml.drainInterval(), 400);
    ASSERT_TRUE(h.session->moveSlider(2, 6));
    EXPECT_EQ(ml.drainInterval(), 100);
    ASSERT_TRUE(h.session->moveSlider(0, 1));
    EXPECT_EQ(ml.fillInterval(0), 600);
    EXPECT_EQ(ml.speed("ME_Speed2"), 400);
    EXPECT_FALSE(h.session->moveSlider(0, 7));
    h.closeWindow();

    h.link(12);
    auto& m2 = static_cast<ctr_Mis2&>(*h.plant);
    EXPECT_EQ(m2.fillInterval(0), 200);
    EXPECT_EQ(m2.drainInterval(), 100);
    ASSERT_TRUE(h.session->moveSlider(2, 1)); // the draining interval arrives as "600"
    EXPECT_EQ(m2.drainInterval(), 600);
    EXPECT_EQ(m2.speed("ME_SpedS"), 600);
    EXPECT_EQ(m2.fillInterval(1), 200);
}

TEST(MixerWindows, Plant13RunsOnItsShownPositionsFromLoadAndAClickRewritesBothIntervals) {
    PlantHarness h;
    h.link(13);
    auto& ms = static_cast<ctr_Mis4&>(*h.plant);
    EXPECT_EQ(h.session->sliderPosition(0), 30);
    EXPECT_EQ(h.session->sliderPosition(1), 20);
    EXPECT_EQ(ms.fillInterval(), 300);
    EXPECT_EQ(ms.drainInterval(), 400); // "Velocità Scarico" shows 20
    // A click that leaves the thumb where it is still hands both shown positions to the plant.
    ms.setSpeed("ME_SpedP", 150);
    ms.setSpeed("ME_SpedS", 150);
    h.session->touchSlider(1);
    EXPECT_EQ(ms.fillInterval(), 300);
    EXPECT_EQ(ms.drainInterval(), 400);
    ASSERT_TRUE(h.session->moveSlider(1, 50));
    EXPECT_EQ(ms.drainInterval(), 100);
    EXPECT_EQ(ms.fillInterval(), 300);
}

TEST(MixerWindows, GridsEndWithTheirAnalogRows) {
    struct Case {
        int plant;
        std::size_t rows;
        const char* lastAddress;
        AnalogShade shade;
    };
    const Case cases[] = {{10, 36, "AIW4", AnalogShade::LightYellow14},
                          {12, 33, "AIW0", AnalogShade::ToolTip},
                          {13, 31, "AIW0", AnalogShade::ToolTip}};
    VirtualClock clock;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.plant);
        const IoGrid g = Assegna_IO(makePlantModel(c.plant, clock)->ioTable());
        ASSERT_EQ(g.text.size(), c.rows);
        EXPECT_EQ(g.text.back()[2], c.lastAddress);
        EXPECT_EQ(g.rowKind.back(), IoCellKind::Analog);
        EXPECT_EQ(g.shade.back(), c.shade);
        EXPECT_EQ(g.columnWidthsTwips, (std::vector<int>{400, 700, 700, 3880}));
    }
}

} // namespace
} // namespace brenvik
