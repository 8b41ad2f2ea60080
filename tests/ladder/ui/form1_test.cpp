// The ladder editor's window over the model: it starts with one network head and its menus,
// and a drop opens the picker for its cell, whose commit writes that cell.
#include "ladder/ui/form1_fixture.h"

#include "converter/core/rung_walker.h"
#include "ladder/core/ladder_file.h"
#include "ladder/ui/contact_picker.h"
#include "ladder/ui/counter_picker.h"
#include "ladder/ui/element_palette.h"
#include "ladder/ui/ladder_canvas.h"

#include <QAction>
#include <QColor>
#include <QDir>
#include <QImage>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScrollBar>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace brenvik;
using namespace brenvik::ladder;
using brenvik::ladder::test::Editor;

TEST_F(Editor, StartsWithOneNetworkHeadAndItsMenus) {
    EXPECT_EQ(form.windowTitle(), "Ladder Editor");
    EXPECT_EQ(model.n_righe(), 1);
    EXPECT_EQ(model.griglia.leggi(1, 1).codice, TESTA_NETWORK);
    EXPECT_EQ(form.palette()->images().size(), 24u);
    EXPECT_EQ(form.action("genera_awl")->shortcut(), QKeySequence(Qt::Key_F2));
    EXPECT_EQ(form.action("Save")->shortcut(), QKeySequence(Qt::Key_F4));
    EXPECT_EQ(form.action("genera_awl")->text(), "E&sporta");
    form.canvasScroll()->setValue(250);
    EXPECT_EQ(form.canvas()->y(), -25000 / 15);
    EXPECT_TRUE(form.pathHelp().endsWith("/HTML/"));
}

// The caption names the file as the file system spells it, the letters of a folder past ASCII
// whole, after a save and after an opening.
TEST_F(Editor, TheCaptionShowsThePathOfAFolderWithAnAccentedNameWhole) {
    QTemporaryDir dir;
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("Universit\u00e0")));
    const QString path = dir.filePath(QStringLiteral("Universit\u00e0/primo.KOP"));
    drawRung();
    dialogs.savePath = path;
    form.Save_Click();
    EXPECT_EQ(form.windowTitle(), "Ladder " + path);
    form.New_Click();
    ASSERT_EQ(form.windowTitle(), "Ladder Editor");
    dialogs.openPath = path;
    form.load_Click();
    EXPECT_EQ(form.windowTitle(), "Ladder " + path);
    EXPECT_TRUE(dialogs.messages.isEmpty()) << dialogs.messages.join('|').toStdString();
}

TEST_F(Editor, DropOpensThePickerForItsCellAndTheCommitWritesThatCell) {
    drop(CONTATTO_APERTO, 1, 2);
    ASSERT_TRUE(form.contactPicker()->isOpen());
    EXPECT_EQ(form.contactPicker()->row(), 1);
    EXPECT_EQ(form.contactPicker()->column(), 2);
    EXPECT_FALSE(form.palette()->isEnabled());
    form.contactPicker()->list("Inputs")->setCurrentRow(5);
    form.contactPicker()->okButton()->click();
    EXPECT_TRUE(form.palette()->isEnabled());
    const Cella_KOP contact = model.griglia.leggi(1, 2);
    EXPECT_EQ(contact.codice, CONTATTO_APERTO);
    EXPECT_EQ(contact.area, "I");
    EXPECT_EQ(contact.bit, 5);
    // The label's I stands in red above the contact.
    EXPECT_EQ(form.canvas()->image().pixelColor(16 + 14, 19 + 3), QColor(255, 0, 0));

    drop(BOBINA, 1, 20);
    ASSERT_TRUE(form.outputPicker()->isOpen());
    EXPECT_EQ(form.outputPicker()->column(), 20);
    form.outputPicker()->list("Merkers")->setCurrentRow(10);
    form.outputPicker()->okButton()->click();
    EXPECT_EQ(model.griglia.leggi(1, 20).area, "M");
    EXPECT_EQ(model.griglia.leggi(1, 20).byte, 1);
    EXPECT_GT(model.n_righe(), 1);
}

// The up/down counter's picker puts the preset on the reset input's cell, where the converter
// reads it: the diagram drawn by drops converts to "CTUD Cn +preset".
TEST_F(Editor, UpDownCounterPresetReachesTheConvertedInstruction) {
    auto contact = [&](int row, int input) {
        drop(CONTATTO_APERTO, row, 2);
        ASSERT_TRUE(form.contactPicker()->isOpen());
        form.contactPicker()->list("Inputs")->setCurrentRow(input);
        form.contactPicker()->okButton()->click();
    };
    contact(1, 0);
    drop(CTUD, 1, 5);
    ASSERT_TRUE(form.counterPicker()->isOpen());
    form.counterPicker()->list()->setCurrentRow(7);
    form.counterPicker()->presetBox()->setText("12");
    form.counterPicker()->okButton()->click();
    EXPECT_FALSE(form.counterPicker()->isOpen());
    EXPECT_EQ(model.griglia.cella(3, 20).codice, CTUD_RESET);
    EXPECT_EQ(model.griglia.cella(3, 20).valore, 12);
    contact(2, 1);
    drop(LINEA, 2, 18);
    contact(3, 2);
    drop(LINEA, 3, 19);
    const converter::ConversionOutcome out = converter::convertLadder(writeLadderFile(model.griglia));
    EXPECT_EQ(out.token(), "0");
    EXPECT_NE(out.awlText.find("NETWORK 1 \r\nLD I0.0\r\nLD I0.1\r\nLD I0.2\r\nCTUD C7 +12\r\n"),
              std::string::npos)
        << out.awlText;
}
