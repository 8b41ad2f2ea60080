// A mixer control on the virtual clock with every announcement recorded (inputs and analog
// values as the plant window reads them), plus helpers to write outputs and read characters.
#pragma once

#include "common/core/virtual_clock.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace brenvik {

struct Announced {
    std::string inputs;
    std::vector<float> analog;
};

template <class P> struct MixerFixture : ::testing::Test {
    VirtualClock clock;
    P ml{clock};
    std::vector<Announced> changes;
    MixerFixture() {
        ml.Change = [this] { changes.push_back({ml.statoIngressi(), ml.analogInputs()}); };
    }
    char in(int k) const { return ml.statoIngressi()[static_cast<std::size_t>(k - 1)]; }
    // Output string with the characters at the given 1-based positions set to "1".
    static std::string outputs(std::initializer_list<int> on) {
        std::string s(16, '0');
        for (int k : on)
            s[static_cast<std::size_t>(k - 1)] = '1';
        return s;
    }
    void write(std::initializer_list<int> on) { ml.setStatoUscite(outputs(on)); }
};

} // namespace brenvik
