// The ladder editor's window over the model: drops open the pickers for their cell, the export
// runs the real converter, the questions keep unsaved work, printing leaves the diagram alone.
#include "ladder/ui/form1.h"

#include "fake_converter.h"

#include "common/core/text_file.h"
#include "common/core/virtual_clock.h"
#include "converter/core/rung_walker.h"
#include "ladder/core/controlli.h"
#include "ladder/core/ladder_file.h"
#include "ladder/ui/element_palette.h"
#include "ladder/ui/ladder_canvas.h"
#include "ladder/ui/listato_window.h"
#include "ladder/ui/operand_pickers.h"
#include "simulator/cpu/ui/about_box.h"
#include "simulator/cpu/ui/browser_window.h"
#include "simulator/editor/core/awl_compile.h"
#include "simulator/editor/core/code_awl.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QDropEvent>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QPushButton>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <deque>

using namespace brenvik;
using namespace brenvik::ladder;

namespace {

// Scripted answers; every question and message is recorded.
struct FakeDialogs : ScalernoDialogs {
    std::deque<Risposta> answers;
    std::optional<QString> savePath;
    std::function<bool(QPrinter&)> printer;
    QStringList questions;
    QStringList messages;

    Risposta askYesNoCancel(const QString& q) override {
        questions << q;
        if (answers.empty()) return Risposta::Annulla;
        const Risposta r = answers.front();
        answers.pop_front();
        return r;
    }
    bool askYesNo(const QString& q) override {
        questions << q;
        return false;
    }
    void message(const QString& text) override { messages << text; }
    std::optional<QString> chooseSavePath(const QString&) override { return savePath; }
    std::optional<QString> chooseOpenPath() override { return std::nullopt; }
    bool choosePrinter(QPrinter& p) override { return printer && printer(p); }
};

// A printer that counts its pages and writes them to a PDF file.
class CountingPrinter : public QPrinter {
public:
    explicit CountingPrinter(const QString& file) {
        setOutputFormat(QPrinter::PdfFormat);
        setOutputFileName(file);
    }
    bool newPage() override {
        ++pages;
        return QPrinter::newPage();
    }
    int pages = 1;
};

struct Editor : ::testing::Test {
    VirtualClock clock;
    CONTROLLI model;
    FakeDialogs dialogs;
    Form1 form{model, clock, dialogs, QCoreApplication::applicationDirPath()};

    // What a palette picture does when the mouse is pressed on it, then the drop on the
    // middle of the cell's square.
    void drop(int code, int row, int column) {
        form.palette()->onDragStart();
        QMimeData mime;
        mime.setData(kElementMime, QByteArray::number(code));
        const QPointF at((CONTROLLI::xCentro(column)) / 15.0, (CONTROLLI::yCentro(row)) / 15.0);
        QDragEnterEvent enter(at.toPoint(), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(form.canvas(), &enter); // makes the canvas the drop target
        QDropEvent event(at, Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(form.canvas(), &event);
    }

    // Contact I0.5 and coil Q0.0 on the first network.
    void drawRung() {
        drop(CONTATTO_APERTO, 1, 2);
        form.contactPicker()->list("Inputs")->setCurrentRow(5);
        form.contactPicker()->okButton()->click();
        drop(BOBINA, 1, 20);
        form.outputPicker()->okButton()->click();
    }
};

} // namespace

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

TEST_F(Editor, ExportSavesAndShowsTheConvertedListingForAPathWithBlanks) {
    QTemporaryDir dir;
    ASSERT_TRUE(QDir(dir.path()).mkdir("mia cartella"));
    drawRung();
    dialogs.answers = {Risposta::Si};
    dialogs.savePath = dir.filePath("mia cartella/prova.KOP");
    form.setConverterProgram(TRAVESSA_PROGRAM);
    form.genera_awl_Click();
    EXPECT_EQ(dialogs.questions, QStringList{"Salvare le ultime modifiche?"});
    EXPECT_FALSE(form.action("genera_awl")->isEnabled());
    ASSERT_TRUE(QTest::qWaitFor([&] { return !form.converter().running(); }, 20000));
    EXPECT_TRUE(form.action("genera_awl")->isEnabled());
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    EXPECT_TRUE(dialogs.messages.isEmpty()) << dialogs.messages.join("|").toStdString();
    ASSERT_TRUE(form.listato()->isVisible());
    const QString listing = form.listato()->listing();
    EXPECT_TRUE(
        listing.startsWith("------- FORMATO AWL file " + dir.filePath("mia cartella/prova.KOP") + " -----\n"))
        << listing.toStdString();
    EXPECT_TRUE(listing.contains("LD") && listing.contains("I0.5") && listing.contains("Q0.0"))
        << listing.toStdString();
    // The simulator's editor reads and compiles the exported file.
    std::string awl;
    ASSERT_TRUE(readFileBytes(QFile::encodeName(dir.filePath("mia cartella/prova.awl")).toStdString(), awl));
    CodeAWL code;
    const CompileOutcome compiled = compileAwlText(code, awl);
    EXPECT_TRUE(compiled.ok) << compiled.listing << awl;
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

TEST_F(Editor, ConverterThatCannotStartGivesAMessageAndRestoresTheCursor) {
    QTemporaryDir dir;
    drawRung();
    dialogs.answers = {Risposta::Si};
    dialogs.savePath = dir.filePath("a.KOP");
    form.setConverterProgram(dir.filePath("manca/travessa"));
    form.genera_awl_Click();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !form.converter().running(); }, 5000));
    ASSERT_EQ(dialogs.messages.size(), 1);
    EXPECT_TRUE(dialogs.messages[0].startsWith("Impossibile avviare il convertitore travessa"));
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    EXPECT_TRUE(form.action("genera_awl")->isEnabled());
    EXPECT_FALSE(form.listato()->isVisible());
}

// A converter that crashed, whose exit code disagrees with its token, or a result of an earlier
// run that cannot be deleted: one message each, and no listing passes for a converted one.
TEST_F(Editor, AFailedExportIsNeverShownAsASuccess) {
    QTemporaryDir dir;
    drawRung();
    dialogs.answers = {Risposta::Si};
    dialogs.savePath = dir.filePath("a.KOP");
    // An earlier export left its .awl: a failed run must not show it.
    ASSERT_TRUE(writeFileAtomic(QFile::encodeName(dir.filePath("a.awl")).toStdString(), "LD I0.0\r\n"));
    struct Case {
        const char* name;
        const char* script;
        const char* message;
    };
    const Case cases[] = {
        {"crash", "printf 0 > conver.err; kill -SEGV $$", "Il convertitore travessa si \u00E8 interrotto"},
        {"exit 0 without 0", "printf 3 > conver.err; exit 0",
         "Il convertitore travessa ha dato un esito incoerente"},
        {"0 with exit 2", "printf 0 > conver.err; exit 2",
         "Il convertitore travessa ha dato un esito incoerente"},
        {"stale result", "printf 0 > conver.err; exit 0", "Impossibile cancellare il risultato precedente"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (std::string(c.name) == "stale result") {
            QFile::remove(dir.filePath("conver.err"));
            ASSERT_TRUE(QDir(dir.path()).mkpath("conver.err/x"));
        }
        dialogs.messages.clear();
        form.setConverterProgram(test::fakeConverter(dir, c.name, c.script));
        form.genera_awl_Click();
        ASSERT_TRUE(QTest::qWaitFor([&] { return !form.converter().running(); }, 5000));
        QTest::qWait(20);
        ASSERT_EQ(dialogs.messages.size(), 1) << dialogs.messages.join("|").toStdString();
        EXPECT_TRUE(dialogs.messages[0].startsWith(QString::fromUtf8(c.message)))
            << dialogs.messages[0].toStdString();
        EXPECT_FALSE(form.listato()->isVisible());
        EXPECT_TRUE(form.action("genera_awl")->isEnabled());
    }
}

TEST_F(Editor, ClosingAChangedDiagramStaysOpenOnAnnullaOrAFailedSave) {
    form.show();
    drawRung();
    dialogs.answers = {Risposta::Annulla};
    EXPECT_FALSE(form.close());
    dialogs.answers = {Risposta::Si}; // the save dialog is cancelled
    form.Esci_Click();
    EXPECT_TRUE(form.isVisible());
    EXPECT_TRUE(model.modificato);
    dialogs.answers = {Risposta::No};
    EXPECT_TRUE(form.close());
    EXPECT_EQ(dialogs.questions.size(), 3);
}

TEST_F(Editor, PrintingKeepsTheEditsAndPrintsEveryRow) {
    model.griglia.ridimensiona(26, 20);
    model.griglia.cella(26, 2).codice = CONTATTO_APERTO;
    model.griglia.cella(26, 2).area = "I";
    model.modificato = true;
    const Griglia before = model.griglia;
    QTemporaryDir dir;
    CountingPrinter* used = nullptr;
    std::unique_ptr<CountingPrinter> printer;
    dialogs.answers = {Risposta::No};
    dialogs.printer = [&](QPrinter& chosen) {
        chosen.setOutputFormat(QPrinter::PdfFormat);
        chosen.setOutputFileName(dir.filePath("stampa.pdf"));
        return true;
    };
    // The print command asks, then prints on the chosen printer: here a counting PDF printer.
    form.stampa_Click();
    EXPECT_GT(QFileInfo(dir.filePath("stampa.pdf")).size(), 0);
    printer = std::make_unique<CountingPrinter>(dir.filePath("schema.pdf"));
    used = printer.get();
    form.stampa_schema(*used);
    EXPECT_EQ(used->pages, 2); // rows 1-25, then row 26
    EXPECT_TRUE(model.griglia == before);
    EXPECT_TRUE(model.modificato);
    EXPECT_EQ(dialogs.questions, QStringList{"Salvare le ultime modifiche?"});
}

TEST_F(Editor, InfoOpensTheLadderHelpPageAndAboutShowsTheEditorsOwnBox) {
    form.mnuInfo_Click();
    ASSERT_NE(form.browser(), nullptr);
    EXPECT_TRUE(form.browser()->isVisible());
    EXPECT_EQ(form.browser()->width(), 12000 / 15);
    EXPECT_TRUE(form.browser()->browser()->source().toLocalFile().endsWith("HTML/Index-KOP.htm"));
    form.infos_Click();
    ASSERT_NE(form.aboutBox(), nullptr);
    EXPECT_TRUE(form.aboutBox()->isVisible());
    EXPECT_FALSE(form.aboutBox()->isModal());
    EXPECT_EQ(form.aboutBox()->descriptionLabel()->text(), "Editor Ladder per simulatore Brenvik");
    EXPECT_NE(form.aboutBox()->findChild<QLabel*>("imgLogo"), nullptr);
}
