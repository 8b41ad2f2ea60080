// Fitting texts into the place the layout gives them.
#include "common/ui/text_fit.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>

#include <gtest/gtest.h>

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
