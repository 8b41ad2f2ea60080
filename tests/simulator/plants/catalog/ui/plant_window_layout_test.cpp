// Every plant window of the catalog offscreen, against its stated layout: the client size with
// the I/O table hidden and shown (nothing but the height changes), "Info", "Chiudi" and the I/O
// check box at their places, the grid inside the window, and the drawing's texts, recorded by a
// paint device that keeps the rectangle of every text drawn: none cut by the window, by its own
// clip or by a control lying over the drawing, and no two overlapping.
// With BRENVIK_PLANT_SHOTS set to a folder, each window is saved there as plant-NN-closed.png,
// plant-NN-open.png and plant-NN-settings.png.
#include "common/ui/twips.h"
#include "simulator/plants/catalog/core/plant_catalog.h"
#include "simulator/plants/catalog/ui/plant_catalog_ui.h"
#include "simulator/plants/framework/ui/frm_processo.h"
#include "simulator/plants/framework/ui/plant_view.h"
#include "simulator/plants/plant_harness.h"

#include <QAbstractSpinBox>
#include <QCheckBox>
#include <QDir>
#include <QGroupBox>
#include <QPaintDevice>
#include <QPaintEngine>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTextItem>
#include <gtest/gtest.h>

#include <optional>
#include <vector>

namespace brenvik {
namespace {

// A text as drawn: its box (baseline less ascent to baseline plus descent, advance wide) in
// device pixels, and whether the painter's clip cut it.
struct DrawnText {
    QString text;
    QRectF box;
    bool clipped = false;
};

class TextRecordingEngine : public QPaintEngine {
public:
    TextRecordingEngine() : QPaintEngine(QPaintEngine::AllFeatures) {}
    bool begin(QPaintDevice*) override { return true; }
    bool end() override { return true; }
    void updateState(const QPaintEngineState&) override {}
    void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override {}
    void drawImage(const QRectF&, const QImage&, const QRectF&, Qt::ImageConversionFlags) override {}
    void drawTiledPixmap(const QRectF&, const QPixmap&, const QPointF&) override {}
    void drawPath(const QPainterPath&) override {}
    void drawPolygon(const QPointF*, int, PolygonDrawMode) override {}
    void drawPolygon(const QPoint*, int, PolygonDrawMode) override {}
    void drawRects(const QRectF*, int) override {}
    void drawRects(const QRect*, int) override {}
    void drawLines(const QLineF*, int) override {}
    void drawLines(const QLine*, int) override {}
    void drawEllipse(const QRectF&) override {}
    void drawEllipse(const QRect&) override {}
    void drawPoints(const QPointF*, int) override {}
    void drawPoints(const QPoint*, int) override {}
    void drawTextItem(const QPointF& p, const QTextItem& item) override {
        const QRectF logical(p.x(), p.y() - item.ascent(), item.width(), item.ascent() + item.descent());
        DrawnText t{item.text(), painter()->combinedTransform().mapRect(logical), false};
        if (painter()->hasClipping()) {
            // Half a pixel for rounding: a text that fits its box exactly is not cut.
            const QRectF clip = painter()->clipBoundingRect().adjusted(-0.5, -0.5, 0.5, 0.5);
            t.clipped = !clip.contains(logical);
        }
        if (!t.text.trimmed().isEmpty()) texts.push_back(t);
    }
    Type type() const override { return QPaintEngine::User; }

    std::vector<DrawnText> texts;
};

class TextRecorder : public QPaintDevice {
public:
    explicit TextRecorder(QSize size) : size_(size) {}
    QPaintEngine* paintEngine() const override { return &engine_; }
    const std::vector<DrawnText>& texts() const { return engine_.texts; }

protected:
    int metric(PaintDeviceMetric m) const override {
        switch (m) {
        case PdmWidth:
            return size_.width();
        case PdmHeight:
            return size_.height();
        case PdmWidthMM:
            return size_.width() * 254 / 960;
        case PdmHeightMM:
            return size_.height() * 254 / 960;
        case PdmNumColors:
            return 0x7fffffff;
        case PdmDepth:
            return 32;
        case PdmDpiX:
        case PdmDpiY:
        case PdmPhysicalDpiX:
        case PdmPhysicalDpiY:
            return 96;
        case PdmDevicePixelRatio:
            return 1;
        case PdmDevicePixelRatioScaled:
            return static_cast<int>(devicePixelRatioFScale());
        default:
            return 0;
        }
    }

private:
    QSize size_;
    mutable TextRecordingEngine engine_;
};

struct Stated {
    int plant;
    int clientWidthTwips; // 0: the implementer's choice
    int closedTwips;
    int openTwips;
    // Left, Top, Width, Height of chkIO, cmdSch and cmdEnd; all zero: the implementer's choice.
    TwipsRect chkIO, cmdSch, cmdEnd;
};

const Stated kStated[] = {
    {0, 0, 3495, 5445, {}, {}, {}},
    {1, 0, 4350, 6405, {}, {}, {}},
    {2, 5370, 4110, 6210, {4380, 2460, 555, 315}, {4380, 2880, 855, 375}, {4380, 3300, 855, 375}},
    {3, 6390, 4230, 6345, {60, 3540, 1635, 315}, {5460, 3000, 855, 375}, {5460, 3420, 855, 375}},
    {4, 4410, 4575, 6645, {}, {}, {}},
    {5, 5550, 4575, 6645, {}, {}, {}},
    {6, 7770, 3780, 5820, {6780, 1860, 975, 255}, {6900, 960, 735, 375}, {6900, 1380, 735, 375}},
    {7, 6165, 5955, 8010, {2340, 5280, 1875, 255}, {4260, 5100, 855, 375}, {5160, 5100, 855, 375}},
    {8, 6825, 3765, 5775, {120, 3060, 1635, 255}, {5100, 2940, 735, 375}, {6000, 2940, 735, 375}},
    {9, 6030, 3555, 5565, {4800, 2820, 1215, 255}, {5100, 60, 855, 375}, {5100, 540, 855, 375}},
    {10, 6150, 5400, 7425, {4500, 4140, 1635, 255}, {4500, 4560, 675, 375}, {5220, 4560, 855, 375}},
    {11, 5370, 6210, 8310, {60, 5580, 1395, 255}, {3660, 5400, 795, 375}, {4500, 5400, 795, 375}},
    {12, 6180, 3795, 5865, {60, 3180, 915, 195}, {4620, 3000, 615, 375}, {5280, 3000, 855, 375}},
    {13, 5145, 4305, 6375, {2220, 3660, 1155, 195}, {3600, 3540, 615, 375}, {4260, 3540, 855, 375}},
    {14, 5775, 5955, 8025, {4740, 4860, 975, 195}, {4080, 5220, 615, 315}, {4860, 5220, 855, 315}},
    {15, 6675, 3600, 5685, {5940, 2040, 675, 195}, {5880, 2340, 735, 375}, {5880, 2760, 735, 375}},
    {16, 0, 2865, 4725, {}, {}, {}},
    {17, 7770, 4095, 6210, {4980, 3420, 1635, 195}, {6960, 2880, 735, 375}, {6960, 3300, 735, 375}},
};

// Plant n's window as the plant menu opens it.
struct OpenPlant {
    PlantHarness host;
    FrmProcesso* window = nullptr;
    explicit OpenPlant(int n) {
        host.linkPlc(n);
        window = new FrmProcesso(plantWindow(n), plantCatalog()[static_cast<std::size_t>(n)].helpPage,
                                 makePlantModel(n, host.clock),
                                 plantUiCatalog()[static_cast<std::size_t>(n)].makeView, host);
        window->show();
    }
    ~OpenPlant() { delete window; }
};

void saveShot(QWidget* w, int n, const char* state) {
    const QByteArray dir = qgetenv("BRENVIK_PLANT_SHOTS");
    if (dir.isEmpty()) return;
    w->grab().save(
        QDir(QString::fromLocal8Bit(dir)).filePath(QString::asprintf("plant-%02d-%s.png", n, state)));
}

TEST(PlantWindowLayout, ClientSizeControlsAndGridAsStated) {
    for (const Stated& s : kStated) {
        SCOPED_TRACE(testing::Message() << "plant " << s.plant);
        OpenPlant open(s.plant);
        FrmProcesso* w = open.window;
        const int closedPx = tw(s.closedTwips - kWindowFrameTwips);
        const int openPx = tw(s.openTwips - kWindowFrameTwips);
        if (s.clientWidthTwips) {
            EXPECT_EQ(w->width(), tw(s.clientWidthTwips));
        }
        EXPECT_EQ(w->height(), closedPx);
        saveShot(w, s.plant, "closed");

        const QRect closedClient(0, 0, w->width(), closedPx);
        QWidget* controls[] = {w->chkIO(), w->cmdSch(), w->cmdEnd()};
        const TwipsRect* stated[] = {&s.chkIO, &s.cmdSch, &s.cmdEnd};
        for (int i = 0; i < 3; ++i) {
            if (!stated[i]->empty()) {
                EXPECT_EQ(controls[i]->geometry(), pixels(*stated[i])) << i;
            }
            EXPECT_TRUE(closedClient.contains(controls[i]->geometry())) << i;
            for (int j = 0; j < i; ++j)
                EXPECT_FALSE(controls[i]->geometry().intersects(controls[j]->geometry())) << i << " " << j;
        }

        // Showing the table changes the height and nothing else.
        std::vector<QRect> before;
        for (QWidget* c : w->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
            before.push_back(c->geometry());
        w->chkIO()->setChecked(true);
        EXPECT_EQ(w->height(), openPx);
        EXPECT_EQ(w->width(), closedClient.width());
        std::vector<QRect> after;
        for (QWidget* c : w->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
            after.push_back(c->geometry());
        EXPECT_EQ(before, after);
        saveShot(w, s.plant, "open");
        w->SSTab1()->setCurrentIndex(1);
        saveShot(w, s.plant, "settings");
        w->SSTab1()->setCurrentIndex(0);

        const QRect grid(w->FGr()->mapTo(w, QPoint(0, 0)), w->FGr()->size());
        EXPECT_TRUE(QRect(0, 0, w->width(), openPx).contains(grid)) << grid.x() << "," << grid.y();
        for (QWidget* c : controls)
            EXPECT_FALSE(grid.intersects(c->geometry()));
        w->chkIO()->setChecked(false);
        EXPECT_EQ(w->height(), closedPx);
    }
}

TEST(PlantWindowLayout, DrawingTextsNeitherOverlapNorAreCut) {
    for (const Stated& s : kStated) {
        SCOPED_TRACE(testing::Message() << "plant " << s.plant);
        OpenPlant open(s.plant);
        FrmProcesso* w = open.window;
        PlantView* view = w->view();
        ASSERT_NE(view, nullptr);
        TextRecorder recorder(view->size());
        view->render(&recorder, QPoint(), QRegion(), QWidget::DrawWindowBackground);
        const std::vector<DrawnText>& texts = recorder.texts();
        EXPECT_FALSE(texts.empty());

        // In the view's coordinates: what the window shows of it, and what lies over it.
        const QRect shown = QRect(QPoint(0, 0), view->size()) &
                            QRect(-view->pos(), QSize(w->width(), tw(s.closedTwips - kWindowFrameTwips)));
        std::vector<std::pair<QString, QRect>> over;
        for (QWidget* c : {static_cast<QWidget*>(w->chkIO()), static_cast<QWidget*>(w->cmdSch()),
                           static_cast<QWidget*>(w->cmdEnd())})
            over.emplace_back(c->objectName().isEmpty() ? c->metaObject()->className() : c->objectName(),
                              c->geometry().translated(-view->pos()));
        for (QGroupBox* g : w->findChildren<QGroupBox*>(Qt::FindDirectChildrenOnly))
            over.emplace_back(g->title(), g->geometry().translated(-view->pos()));
        for (QAbstractSpinBox* b : view->findChildren<QAbstractSpinBox*>())
            over.emplace_back(b->objectName(), b->geometry());

        for (std::size_t i = 0; i < texts.size(); ++i) {
            const DrawnText& t = texts[i];
            const QRectF box = t.box.adjusted(0.5, 0.5, -0.5, -0.5); // a rounding's worth
            EXPECT_FALSE(t.clipped) << t.text.toStdString() << " cut by its own clip";
            EXPECT_TRUE(QRectF(shown).contains(box)) << t.text.toStdString() << " cut by the window";
            for (const auto& [name, r] : over)
                EXPECT_FALSE(box.intersects(QRectF(r)))
                    << t.text.toStdString() << " under " << name.toStdString();
            for (std::size_t j = 0; j < i; ++j)
                EXPECT_FALSE(box.intersects(texts[j].box.adjusted(0.5, 0.5, -0.5, -0.5)))
                    << t.text.toStdString() << " over " << texts[j].text.toStdString();
        }
    }
}

} // namespace
} // namespace brenvik
