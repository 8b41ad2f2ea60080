// Records what a picker commits and the messages it shows, for the picker tests.
#pragma once

#include "ladder/ui/picker_dialog.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace brenvik::ladder {

// Records the commits and messages of one picker.
struct Recorder {
    std::vector<PickerChoice> commits;
    std::vector<QString> messages;
    void attach(PickerDialog& d) {
        d.onCommit = [this](const PickerChoice& c) { commits.push_back(c); };
        d.showMessage = [this](const QString& m) { messages.push_back(m); };
    }
};

inline void expectOperand(const PickerChoice& c, const std::string& area, int byte, int bit) {
    EXPECT_EQ(c.area, area);
    EXPECT_EQ(c.byte, byte);
    EXPECT_EQ(c.bit, bit);
}

} // namespace brenvik::ladder
