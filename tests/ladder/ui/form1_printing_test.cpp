// Printing asks about unsaved edits, keeps them and prints every row, the file's path on the first
// page only.
#include "ladder/ui/form1_fixture.h"

#include <QFile>
#include <QPaintEngine>
#include <QPrintEngine>
#include <QPrinter>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <climits>
#include <vector>

using namespace brenvik;
using namespace brenvik::ladder;
using brenvik::ladder::test::Editor;

namespace {

// A printer whose engines record, page by page, every text and every picture painted on it.
class RecordingPrinter : public QPrinter {
    struct Engine : QPaintEngine, QPrintEngine {
        Engine() : QPaintEngine(QPaintEngine::AllFeatures) {}
        int page = 0;
        bool active = false;
        std::vector<std::pair<int, QString>> texts;
        std::vector<int> pictures;

        bool begin(QPaintDevice*) override { return active = true; }
        bool end() override {
            active = false;
            return true;
        }
        void updateState(const QPaintEngineState&) override {}
        void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override { pictures.push_back(page); }
        void drawImage(const QRectF&, const QImage&, const QRectF&, Qt::ImageConversionFlags) override {
            pictures.push_back(page);
        }
        void drawTextItem(const QPointF&, const QTextItem& item) override {
            texts.push_back({page, item.text()});
        }
        Type type() const override { return QPaintEngine::User; }

        bool newPage() override {
            ++page;
            return true;
        }
        bool abort() override { return false; }
        QPrinter::PrinterState printerState() const override {
            return active ? QPrinter::Active : QPrinter::Idle;
        }
        void setProperty(PrintEnginePropertyKey, const QVariant&) override {}
        QVariant property(PrintEnginePropertyKey key) const override {
            return key == PPK_Resolution ? QVariant(kDpi) : QVariant();
        }
        int metric(QPaintDevice::PaintDeviceMetric m) const override {
            switch (m) {
            case QPaintDevice::PdmWidth:
                return 210 * kDpi * 10 / 254;
            case QPaintDevice::PdmHeight:
                return 297 * kDpi * 10 / 254;
            case QPaintDevice::PdmWidthMM:
                return 210;
            case QPaintDevice::PdmHeightMM:
                return 297;
            case QPaintDevice::PdmDepth:
                return 32;
            case QPaintDevice::PdmNumColors:
                return INT_MAX;
            case QPaintDevice::PdmDevicePixelRatio:
                return 1;
            case QPaintDevice::PdmDevicePixelRatioScaled:
                return int(QPaintDevice::devicePixelRatioFScale());
            default:
                return kDpi; // the four resolutions
            }
        }
        static constexpr int kDpi = 600;
    };

public:
    RecordingPrinter() { setEngines(&engine, &engine); }
    Engine engine;
};

} // namespace

// The file's path heads the first page only: each of the three pages shows its diagram, and the
// only text printed is the header line (24 blanks, then the path) on page 1.
TEST_F(Editor, PrintingPutsThePathOnTheFirstOfThreePagesOnly) {
    model.griglia.ridimensiona(60, 20); // pages of rows 1-25, 26-50 and 51-60
    for (int r = 1; r <= 60; ++r) {
        model.griglia.cella(r, 2).codice = CONTATTO_APERTO;
        model.griglia.cella(r, 2).area = 'I';
    }
    model.nome_file = "/home/studente/schemi/TRE PAGINE.KOP";
    RecordingPrinter printer;
    form.stampa_schema(printer);
    EXPECT_EQ(printer.engine.page, 2);
    EXPECT_EQ(printer.engine.pictures, (std::vector<int>{0, 1, 2}));
    ASSERT_EQ(printer.engine.texts.size(), 1u);
    EXPECT_EQ(printer.engine.texts[0].first, 0);
    EXPECT_EQ(printer.engine.texts[0].second, QString(24, ' ') + "/home/studente/schemi/TRE PAGINE.KOP");
}

TEST_F(Editor, PrintingKeepsTheEditsAndPrintsEveryRow) {
    model.griglia.ridimensiona(26, 20);
    model.griglia.cella(26, 2).codice = CONTATTO_APERTO;
    model.griglia.cella(26, 2).area = 'I';
    model.modificato = true;
    const Griglia before = model.griglia;
    QTemporaryDir dir;
    dialogs.answers = {Risposta::No};
    dialogs.printer = [&](QPrinter& chosen) {
        chosen.setOutputFormat(QPrinter::PdfFormat);
        chosen.setOutputFileName(dir.filePath("stampa.pdf"));
        return true;
    };
    // The print command asks, then prints on the chosen printer: here a PDF file, which holds the
    // diagram pixel for pixel.
    form.stampa_Click();
    QFile pdf(dir.filePath("stampa.pdf"));
    ASSERT_TRUE(pdf.open(QIODevice::ReadOnly));
    const QByteArray printed = pdf.readAll();
    EXPECT_TRUE(printed.contains("/Subtype /Image"));
    EXPECT_FALSE(printed.contains("/DCTDecode")) << "the diagram is printed without lossy compression";
    RecordingPrinter printer;
    form.stampa_schema(printer);
    EXPECT_EQ(printer.engine.pictures, (std::vector<int>{0, 1})); // rows 1-25, then row 26
    EXPECT_TRUE(model.griglia == before);
    EXPECT_TRUE(model.modificato);
    EXPECT_EQ(dialogs.questions, QStringList{"Salvare le ultime modifiche?"});
}
