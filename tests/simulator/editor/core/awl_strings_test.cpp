// Number reading of operands: the classic Val with rounding half to even into 16 bits.
#include "simulator/editor/core/awl_strings.h"

#include <gtest/gtest.h>

namespace brenvik {
namespace {

TEST(ToInt16, ReadsNumbersAsTheClassicValAndFlagsOverflow) {
    struct Case {
        std::string text;
        int value;
        bool overflow;
    };
    const std::vector<Case> cases = {
        {"100", 100, false},       {"+5", 5, false},
        {"-5", -5, false},         {"", 0, false},
        {"+", 0, false},           {"12AB", 12, false},
        {"1,5", 1, false},         {"1E3", 1000, false},
        {"2.5", 2, false},         {"3.5", 4, false},
        {"15E-1", 2, false},       {"32767", 32767, false},
        {"-32768", -32768, false}, {"32768", 32767, true},
        {"+40000", 32767, true},   {"-70000", -32768, true},
        {"1E400", 32767, true},    {"99999999999999999999", 32767, true},
    };
    for (const Case& c : cases) {
        bool overflow = !c.overflow;
        EXPECT_EQ(toInt16(c.text, overflow), c.value) << c.text;
        EXPECT_EQ(overflow, c.overflow) << c.text;
    }
}

} // namespace
} // namespace brenvik
