// Printing asks about unsaved edits, keeps them and prints every row.
#include "ladder/ui/form1_fixture.h"

#include <QFileInfo>
#include <QPrinter>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace brenvik;
using namespace brenvik::ladder;
using brenvik::ladder::test::Editor;

namespace {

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

} // namespace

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
