// A plant model of type P on the virtual clock with every input string it announces recorded, and
// the table check of momentary gestures that set one input character while held.
#pragma once

#include "common/core/virtual_clock.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace brenvik {

template <class P> struct PlantChangeFixture : ::testing::Test {
    VirtualClock clock;
    P st{clock};
    std::vector<std::string> changes;
    PlantChangeFixture() {
        st.Change = [this] { changes.push_back(st.statoIngressi()); };
    }

    struct GestureCase {
        const char* element;
        Gesture down, up;
        const char* held;
    };
    // Each case: `down` gives the `held` inputs, `up` gives the rest inputs back, and the plant
    // announces exactly those two strings.
    template <std::size_t N> void expectGestureCases(const GestureCase (&cases)[N]) {
        for (const auto& c : cases) {
            SCOPED_TRACE(c.element);
            changes.clear();
            ASSERT_TRUE(st.gesture(c.element, c.down));
            EXPECT_EQ(st.statoIngressi(), c.held);
            ASSERT_TRUE(st.gesture(c.element, c.up));
            EXPECT_EQ(st.statoIngressi(), P::kRest);
            EXPECT_EQ(changes, (std::vector<std::string>{c.held, P::kRest}));
        }
    }
};

} // namespace brenvik
