/*
 * Checks the help viewer's history. A revisited address moves to the front instead of repeating,
 * and an empty one is not kept. indexOf counts from the front and gives -1 when absent, and a
 * typed address loses only its outer blanks.
 */
#include "common/core/help_history.h"

#include <gtest/gtest.h>

using brenvik::HelpHistory;

TEST(HelpHistory, KeepsEachAddressOnceWithTheMostRecentFirst) {
    HelpHistory h;
    h.visited("/p/HTML/Index.htm");
    h.visited("/p/HTML/SET_IST.htm");
    h.visited("/p/HTML/Index-AWL.htm");
    h.visited("/p/HTML/Index.htm");
    // An empty address adds nothing, so three entries remain.
    h.visited("");
    const std::vector<std::string> expected{"/p/HTML/Index.htm", "/p/HTML/Index-AWL.htm",
                                            "/p/HTML/SET_IST.htm"};
    EXPECT_EQ(h.entries(), expected);
    EXPECT_EQ(h.indexOf("/p/HTML/SET_IST.htm"), 2);
    EXPECT_EQ(h.indexOf("/p/HTML/US-00.htm"), -1);

    h.visited("/p/HTML/Index.htm"); // visiting the top again changes nothing
    EXPECT_EQ(h.entries(), expected);
}

TEST(HelpHistory, RequestedAddressIsTheTypedTextWithoutSurroundingBlanks) {
    EXPECT_EQ(HelpHistory::requestedAddress("  /p/HTML/Index.htm \r\n"), "/p/HTML/Index.htm");
    // Inner spaces stay part of the address.
    EXPECT_EQ(HelpHistory::requestedAddress("/p/My Help/a b.htm"), "/p/My Help/a b.htm");
    EXPECT_EQ(HelpHistory::requestedAddress("   "), "");
    EXPECT_EQ(HelpHistory::requestedAddress(""), "");
}
