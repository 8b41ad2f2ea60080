// The contact picker commits its last pick once, for the cell it was opened for; its close box
// stores I0.0.
#include "ladder/ui/contact_picker.h"
#include "ladder/ui/output_picker.h"
#include "ladder/ui/picker_recorder.h"

#include "common/ui/text_fit.h"

#include <QFontMetrics>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QStyle>

#include <set>

#include <gtest/gtest.h>

using namespace brenvik::ladder;

TEST(ContactPicker, CommitsTheLastPickForTheCellItWasOpenedFor) {
    ContactPicker p;
    Recorder r;
    r.attach(p);
    p.openFor(3, 5);
    p.openFor(4, 6); // already open: keeps its cell
    EXPECT_TRUE(p.isModal() || p.windowModality() != Qt::NonModal);
    p.list("Merkers")->setCurrentRow(10); // M1.2
    EXPECT_TRUE(p.list("Inputs")->selectedItems().isEmpty());
    p.okButton()->click();
    ASSERT_EQ(r.commits.size(), 1u);
    EXPECT_EQ(r.commits[0].row, 3);
    EXPECT_EQ(r.commits[0].column, 5);
    expectOperand(r.commits[0], "M", 1, 2);
    EXPECT_FALSE(p.isVisible());

    p.openFor(2, 2); // defaults again; the close box stores I0.0
    p.list("SpecialMerkers")->setCurrentRow(15);
    p.close();
    ASSERT_EQ(r.commits.size(), 2u);
    expectOperand(r.commits[1], "I", 0, 0);
    EXPECT_EQ(r.commits[1].row, 2);
}

// The list captions of a picker share one size ("Special Merker" is the longest), and each shows
// its whole text over its own list.
TEST(ContactPicker, ListCaptionsShareOneSizeEachOverItsOwnList) {
    ContactPicker contact;
    OutputPicker output;
    for (QDialog* picker : {static_cast<QDialog*>(&contact), static_cast<QDialog*>(&output)}) {
        std::set<double> sizes;
        for (QListWidget* list : picker->findChildren<QListWidget*>()) {
            const std::string what = list->objectName().toStdString();
            QLabel* caption = nullptr;
            for (QLabel* l : picker->findChildren<QLabel*>())
                if (l->buddy() == list) caption = l;
            ASSERT_NE(caption, nullptr) << what;
            sizes.insert(caption->font().pointSizeF());
            EXPECT_TRUE(brenvik::labelFits(caption)) << what;
            const QFontMetrics fm(caption->font());
            const QRect text = QStyle::alignedRect(caption->layoutDirection(), caption->alignment(),
                                                   QSize(fm.horizontalAdvance(caption->text()), fm.height()),
                                                   caption->contentsRect())
                                   .translated(caption->pos());
            EXPECT_GE(text.center().x(), list->geometry().left()) << what;
            EXPECT_LE(text.center().x(), list->geometry().right()) << what;
        }
        EXPECT_EQ(sizes.size(), 1u) << picker->objectName().toStdString();
    }
}
