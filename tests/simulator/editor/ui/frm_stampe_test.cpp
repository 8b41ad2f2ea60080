// Print window with a scripted print dialog, and the file dialogs' filters and extensions.
#include "simulator/editor/ui/frm_stampe.h"

#include "simulator/editor/core/print_text.h"
#include "simulator/editor/ui/fake_dialogs.h"
#include "simulator/editor/ui/window_dialogs.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFileDialog>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

using namespace brenvik;
using brenvik::test::FakeDialogs;

namespace {

// Builds a project whose main program is a single LD line and whose one procedure, SBR_0, sits in
// slot 1 of Tab_SBR; with N_SBR at 1 the procedures checkbox is enabled.
CodeAWL projectWithOneProcedure() {
    CodeAWL code;
    code.Testo_Main = "LD     I0.0\r\n";
    code.N_SBR = 1;
    code.Tab_SBR[1] = {1, "SBR_0", "SBR0", "// SBR_0\r\n"};
    return code;
}

TEST(FrmStampe, PrintsTheTickedPartsAndCloses) {
    CodeAWL code = projectWithOneProcedure();
    FakeDialogs dialogs;
    FrmStampe stampe(code, dialogs);
    EXPECT_EQ(stampe.windowTitle(), "  Stampe Progetto.");
    EXPECT_TRUE(stampe.chkStp(0)->isChecked());
    EXPECT_TRUE(stampe.chkStp(1)->isEnabled());
    stampe.show();
    // chkStp(0) starts ticked, so ticking the second box selects both parts, which is what
    // buildPrintText(code, true, true) renders.
    QTest::mouseClick(stampe.chkStp(1), Qt::LeftButton);
    // FakeDialogs records the text in printed instead of sending it to a printer; printing accepts
    // and hides the window.
    stampe.cmdStp(1)->click();
    ASSERT_EQ(dialogs.printed.size(), 1u);
    EXPECT_EQ(dialogs.printed[0], buildPrintText(code, true, true));
    EXPECT_EQ(stampe.result(), QDialog::Accepted);
    EXPECT_FALSE(stampe.isVisible());
}

TEST(FrmStampe, CancelledPrintDialogPrintsNothingAndSetupPrintsNothing) {
    CodeAWL code = projectWithOneProcedure();
    FakeDialogs dialogs;
    // With printAccepted false the fake print dialog answers as cancelled.
    dialogs.printAccepted = false;
    FrmStampe stampe(code, dialogs);
    stampe.show();
    // cmdStp(2) only opens print setup, which the fake counts.
    stampe.cmdStp(2)->click();
    EXPECT_EQ(dialogs.printSetups, 1);
    stampe.cmdStp(1)->click();
    EXPECT_TRUE(dialogs.printed.empty());
    EXPECT_TRUE(stampe.isVisible()); // the user may choose again or cancel
    // cmdStp(0) closes the window without printing.
    stampe.cmdStp(0)->click();
    EXPECT_FALSE(stampe.isVisible());
}

TEST(FrmStampe, WithoutProceduresOnlyTheMainProgramCanBePrinted) {
    CodeAWL code = projectWithOneProcedure();
    code.N_SBR = 0;
    FakeDialogs dialogs;
    FrmStampe stampe(code, dialogs);
    // N_SBR at 0 disables the procedures box even though Tab_SBR still holds SBR_0, so the printed
    // text is the main program's header, its line and two blank CRLF lines.
    EXPECT_FALSE(stampe.chkStp(1)->isEnabled());
    stampe.cmdStp(1)->click();
    ASSERT_EQ(dialogs.printed.size(), 1u);
    EXPECT_EQ(dialogs.printed[0], "----  Main Program ----\r\nLD     I0.0\r\n\r\n\r\n");
}

TEST(QtFileFilter, AlsoMatchesLowerCaseExtensions) {
    // The Qt form of each classic "description|pattern" filter adds the lower-case pattern, so
    // prova.awl is listed too; "*.*" gets no second pattern.
    const std::pair<const char*, const char*> cases[] = {
        {"File AWL (*.AWL)|*.AWL", "File AWL (*.AWL *.awl)"},
        {"File di testo (*.TXT)|*.TXT", "File di testo (*.TXT *.txt)"},
        {"File di Testo  (*.TXT)|*.TXT", "File di Testo  (*.TXT *.txt)"},
        {"Tutti|*.*", "Tutti (*.*)"},
    };
    for (const auto& [classic, qt] : cases)
        EXPECT_EQ(qtFileFilter(classic).toStdString(), qt) << classic;
}

TEST(SaveDialog, AddsTheFilterExtensionToANameTypedWithoutOne) {
    // The suffix is the filter pattern's extension; "*.*" gives none. It is added only to a file
    // name with no extension, and a dot in a folder name such as /tmp.d does not count.
    EXPECT_EQ(defaultSuffix("File AWL (*.AWL)|*.AWL"), "AWL");
    EXPECT_EQ(defaultSuffix("File di testo (*.TXT)|*.TXT"), "TXT");
    EXPECT_EQ(defaultSuffix("Tutti|*.*"), "");
    EXPECT_EQ(withDefaultExtension("/tmp/prova", "File AWL (*.AWL)|*.AWL"), "/tmp/prova.AWL");
    EXPECT_EQ(withDefaultExtension("/tmp/prova.awl", "File AWL (*.AWL)|*.AWL"), "/tmp/prova.awl");
    EXPECT_EQ(withDefaultExtension("/tmp.d/prova", "File di testo (*.TXT)|*.TXT"), "/tmp.d/prova.TXT");

    // The real dialog: the student types a bare name and confirms.
    QTemporaryDir dir;
    QtWindowDialogs dialogs;
    // The zero-delay timer fires once chooseSavePath's modal dialog runs its event loop, so the
    // lambda finds that dialog as the active modal widget.
    QTimer::singleShot(0, [&dir] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        dialog->setDirectory(dir.path());
        dialog->selectFile(QStringLiteral("esercizio"));
        QMetaObject::invokeMethod(dialog, "accept");
    });
    FileDialogRequest request;
    request.fileName = "NoName.AWL";
    request.filter = "File AWL (*.AWL)|*.AWL";
    const std::optional<ChosenFile> chosen = dialogs.chooseSavePath(request);
    ASSERT_TRUE(chosen.has_value());
    // The bare name typed comes back with the filter's extension added.
    EXPECT_EQ(QString::fromStdString(chosen->path), QDir(dir.path()).filePath("esercizio.AWL"));
}

} // namespace
