/*
 * Tests the about box on a virtual clock, so its timed scroll moves only as the test advances that
 * clock: the scroll bar's range and the picture's start, where the timed scroll stops, that the
 * bar still moves by hand, and that the texts and picture it is given are shown.
 */
#include "common/ui/about_box.h"

#include "common/core/virtual_clock.h"

#include <QLabel>
#include <QScrollBar>

#include <gtest/gtest.h>

using namespace brenvik;

TEST(AboutBox, TimedScrollMovesTheScrollBarAndThePictureUpAndStopsAtTheEnd) {
    VirtualClock clock;
    AboutBox box(simulatorAboutContent(), clock);
    box.show();
    EXPECT_EQ(box.scrollBar()->minimum(), 60);
    EXPECT_EQ(box.scrollBar()->maximum(), 1005);
    EXPECT_EQ(box.picture()->y(), -4);

    // 10500 ms of virtual time bring the bar to 910, short of its maximum 1005, and 5000 ms more
    // leave it there.
    clock.advanceMs(2000 + 8500);
    EXPECT_EQ(box.scrollBar()->value(), 910);
    EXPECT_EQ(box.picture()->y(), -61);
    clock.advanceMs(5000);
    EXPECT_EQ(box.scrollBar()->value(), 910);

    box.scrollBar()->setValue(1005); // the user can still move it
    EXPECT_EQ(box.picture()->y(), -67);
    EXPECT_EQ(box.scroll().value(), 1005);
}

TEST(AboutBox, ShowsTheTextsAndPictureItIsGiven) {
    VirtualClock clock;
    AboutContent c;
    c.title = "Scalerno";
    c.version = VersionRecord{2, 1, 7, "01/01/2003", "Scalerno"};
    c.description = "Editor ladder.";
    c.infoPicture = drawInfoPicture("Scalerno", "Ver. 2.1.7", {"una riga"});
    AboutBox box(c, clock);
    // The version label holds "Ver.", the three numbers joined by dots, three spaces and the date.
    EXPECT_EQ(box.versionLabel()->text(), "Ver. 2.1.7   01/01/2003");
    EXPECT_EQ(box.nameLabel()->text(), "Scalerno");
    EXPECT_EQ(box.descriptionLabel()->text(), "Editor ladder.");
    EXPECT_EQ(box.picture()->pixmap().size(), c.infoPicture.size());
}
