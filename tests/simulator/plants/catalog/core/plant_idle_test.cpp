// Every plant linked with the CPU stopped and nobody touching it: nothing it shows changes, so
// it asks for no repaint (an idle plant window costs no drawing).
#include "simulator/plants/plant_harness.h"

namespace brenvik {
namespace {

TEST(PlantIdle, ALinkedPlantLeftAloneAsksForNoRepaint) {
    for (int n = 0; n < kNumPlants; ++n) {
        SCOPED_TRACE(n);
        PlantHarness h;
        h.link(n);
        h.clock.advanceMs(100); // whatever the opening itself set going
        int repaints = 0;
        h.plant->Repaint = [&] { ++repaints; };
        h.clock.advanceMs(2000);
        EXPECT_EQ(repaints, 0);
    }
}

} // namespace
} // namespace brenvik
