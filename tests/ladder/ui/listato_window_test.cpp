// The listing window: an ordinary text box the student can edit, whose text is what "Stampa"
// prints.
#include "ladder/ui/listato_window.h"

#include <QPlainTextEdit>
#include <QTest>

#include <gtest/gtest.h>

using namespace brenvik::ladder;

TEST(ListatoWindow, TheListingIsAnOrdinaryEditableTextBox) {
    ListatoWindow w;
    w.setListing("NETWORK 1\nLD I0.0\n= Q0.0\n");
    w.show();
    QPlainTextEdit* box = w.text();
    EXPECT_FALSE(box->isReadOnly());
    EXPECT_TRUE(box->textInteractionFlags() & Qt::TextEditable);
    EXPECT_EQ(box->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    EXPECT_EQ(box->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);

    box->setFocus();
    box->moveCursor(QTextCursor::End);
    QTest::keyClicks(box, "// fine");
    EXPECT_EQ(w.listing(), "NETWORK 1\nLD I0.0\n= Q0.0\n// fine");
}
