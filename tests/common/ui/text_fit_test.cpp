// Fitting texts into the place the layout gives them.
#include "common/ui/text_fit.h"

#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>

#include <gtest/gtest.h>

#include <vector>

using namespace brenvik;

TEST(TextFit, ANarrowLabelShrinksItsFontUntilTheTextFitsAndAWideOneKeepsIt) {
    QWidget parent;
    QLabel narrow("Special Merker", &parent);
    narrow.setGeometry(0, 0, 60, 16);
    QLabel wide("Uscite:", &parent);
    wide.setGeometry(0, 20, 200, 30);
    const double before = wide.font().pointSizeF();
    ASSERT_FALSE(labelFits(&narrow));
    fitLabel(&narrow);
    fitLabel(&wide);
    EXPECT_TRUE(labelFits(&narrow));
    EXPECT_LT(narrow.font().pointSizeF(), before);
    EXPECT_EQ(wide.font().pointSizeF(), before);
}

TEST(TextFit, AGroupBoxTitleShrinksAloneItsContentsKeepTheirFont) {
    QWidget parent;
    QGroupBox box("Valore Impostazione", &parent);
    box.setGeometry(0, 0, 90, 70);
    auto* text = new QLineEdit("0", &box);
    QFont bold = text->font();
    bold.setBold(true);
    bold.setPointSize(12);
    text->setFont(bold);
    auto* plain = new QLabel("TON", &box);
    const double plainSize = plain->font().pointSizeF();
    ASSERT_FALSE(titleFits(&box));
    fitTitle(&box);
    EXPECT_TRUE(titleFits(&box));
    EXPECT_LT(box.font().pointSizeF(), plainSize);
    EXPECT_EQ(text->font().pointSizeF(), 12);
    EXPECT_EQ(plain->font().pointSizeF(), plainSize);
}

// A text with room for its width but not for its font's height is cut at the top and bottom: it
// shrinks too, for a label as for a group-box title; one with room both ways keeps its font.
TEST(TextFit, ATextTooTallForItsPlaceShrinksEvenWhenItsWidthFits) {
    struct Case {
        int height;
        bool shrinks;
    };
    for (const Case c : {Case{10, true}, Case{40, false}}) {
        QWidget parent;
        QLabel label("Uscite", &parent);
        label.setGeometry(0, 0, 200, c.height);
        QGroupBox box("Uscite", &parent);
        box.setGeometry(0, 50, 200, c.height);
        const double before = label.font().pointSizeF();
        ASSERT_EQ(box.font().pointSizeF(), before);
        ASSERT_LE(QFontMetrics(label.font()).horizontalAdvance("Uscite"), 100);
        EXPECT_EQ(labelFits(&label), !c.shrinks) << c.height;
        EXPECT_EQ(titleFits(&box), !c.shrinks) << c.height;
        fitLabel(&label);
        fitTitle(&box);
        EXPECT_EQ(label.font().pointSizeF() < before, c.shrinks) << c.height;
        EXPECT_EQ(box.font().pointSizeF() < before, c.shrinks) << c.height;
        if (c.shrinks) { // as small as allowed, or small enough to fit
            EXPECT_TRUE(labelFits(&label) || label.font().pointSizeF() == 6) << c.height;
            EXPECT_TRUE(titleFits(&box) || box.font().pointSizeF() == 6) << c.height;
        }
    }
}

// Every fitted text shrinks by one step to the largest size that fits, no smaller than its use
// allows (a size that does not fall on a step stops short of it), and is left set at that size.
TEST(TextFit, ASizeShrinksByStepsToTheLargestThatFitsAndNeverBelowTheSmallestAllowed) {
    struct Case {
        double start, largestFitting, smallest, chosen;
    };
    for (const Case c : {Case{8, 7, kFitSmallestPoints, 7}, Case{8, 7.5, kFitSmallestPoints, 7.5},
                         Case{8, 0, kFitSmallestPoints, 6}, Case{7, 0, 5, 5}, Case{8.25, 0, 5, 5.25},
                         Case{5.5, 0, kFitSmallestPoints, 5.5}}) {
        std::vector<double> tried;
        const double chosen = fitPoints(
            c.start,
            [&](double points) {
                tried.push_back(points);
                return points <= c.largestFitting;
            },
            c.smallest);
        EXPECT_EQ(chosen, c.chosen) << c.start << " " << c.smallest;
        ASSERT_FALSE(tried.empty());
        EXPECT_EQ(tried.back(), chosen) << c.start;
        for (std::size_t i = 1; i < tried.size(); ++i)
            EXPECT_EQ(tried[i - 1] - tried[i], kFitStepPoints) << c.start;
    }
}
