// Every plant window of the catalog offscreen, against its stated layout: the client size with
// the I/O table hidden and shown (nothing but the height changes), "Info", "Chiudi" and the I/O
// check box at their places, the grid inside the window, and the drawing, recorded by a paint
// device that keeps every text and every shape in paint order: no text cut by the window, by its
// own clip or by a control lying over the drawing, no two texts overlapping, no shape covering or
// crossing a text's glyphs, and no frame cut by the window's edge.
// With BRENVIK_PLANT_SHOTS set to a folder, each window is saved there as plant-NN-closed.png,
// plant-NN-open.png, plant-NN-settings.png and, with every output energised, plant-NN-energised.png.
#include "common/ui/twips.h"
#include "simulator/plants/catalog/core/plant_catalog.h"
#include "simulator/plants/catalog/ui/plant_catalog_ui.h"
#include "simulator/plants/framework/ui/frm_processo.h"
#include "simulator/plants/framework/ui/plant_view.h"
#include "simulator/plants/plant_harness.h"

#include <QAbstractSpinBox>
#include <QCheckBox>
#include <QDir>
#include <QFontMetricsF>
#include <QGroupBox>
#include <QPaintDevice>
#include <QPaintEngine>
#include <QPainter>
#include <QPainterPath>
#include <QPainterPathStroker>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTextItem>
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <optional>
#include <vector>

namespace brenvik {
namespace {

// A text as drawn, in device pixels: its box (baseline less ascent to baseline plus descent,
// advance wide), its ink (the tight box of its glyphs), whether the painter's clip cut it, and how
// many shapes were painted before it.
struct DrawnText {
    QString text;
    QRectF box;
    QRectF ink;
    bool clipped = false;
    std::size_t shapesBefore = 0;
};

// What a fill or a stroke painted, in device pixels: the area its brush and its pen reach, cut to
// the painter's clip, and whether it was a rectangle drawn with a visible pen (a frame).
struct DrawnShape {
    QString kind;
    QPainterPath fill, stroke;
    QRectF bounds;
    std::optional<QRectF> clip;
    bool frame = false;
};

// Keeps every text and every shape a view paints, in paint order.
class DrawingRecordingEngine : public QPaintEngine {
public:
    DrawingRecordingEngine() : QPaintEngine(QPaintEngine::AllFeatures) {}
    bool begin(QPaintDevice*) override { return true; }
    bool end() override { return true; }
    void updateState(const QPaintEngineState&) override {}
    void drawPixmap(const QRectF& r, const QPixmap&, const QRectF&) override { image(r); }
    void drawImage(const QRectF& r, const QImage&, const QRectF&, Qt::ImageConversionFlags) override {
        image(r);
    }
    void drawTiledPixmap(const QRectF& r, const QPixmap&, const QPointF&) override { image(r); }
    void drawPath(const QPainterPath& path) override { shape("path", path, true); }
    void drawPolygon(const QPointF* points, int n, PolygonDrawMode mode) override {
        QPolygonF polygon;
        for (int i = 0; i < n; ++i)
            polygon << points[i];
        QPainterPath path;
        path.addPolygon(polygon);
        if (mode != PolylineMode) path.closeSubpath();
        shape("polygon", path, mode != PolylineMode);
    }
    void drawPolygon(const QPoint* points, int n, PolygonDrawMode mode) override {
        std::vector<QPointF> f(points, points + n);
        drawPolygon(f.data(), n, mode);
    }
    void drawRects(const QRectF* rects, int n) override {
        for (int i = 0; i < n; ++i) {
            QPainterPath path;
            path.addRect(rects[i]);
            shape("rect", path, true, true);
        }
    }
    void drawRects(const QRect* rects, int n) override {
        for (int i = 0; i < n; ++i)
            drawRects(std::array{QRectF(rects[i])}.data(), 1);
    }
    void drawLines(const QLineF* lines, int n) override {
        for (int i = 0; i < n; ++i) {
            QPainterPath path(lines[i].p1());
            path.lineTo(lines[i].p2());
            shape("line", path, false);
        }
    }
    void drawLines(const QLine* lines, int n) override {
        for (int i = 0; i < n; ++i)
            drawLines(std::array{QLineF(lines[i])}.data(), 1);
    }
    void drawEllipse(const QRectF& r) override {
        QPainterPath path;
        path.addEllipse(r);
        shape("ellipse", path, true);
    }
    void drawEllipse(const QRect& r) override { drawEllipse(QRectF(r)); }
    void drawPoints(const QPointF* points, int n) override {
        for (int i = 0; i < n; ++i) {
            QPainterPath path(points[i]);
            path.lineTo(points[i]);
            shape("point", path, false);
        }
    }
    void drawPoints(const QPoint* points, int n) override {
        for (int i = 0; i < n; ++i)
            drawPoints(std::array{QPointF(points[i])}.data(), 1);
    }
    void drawTextItem(const QPointF& p, const QTextItem& item) override {
        const QRectF logical(p.x(), p.y() - item.ascent(), item.width(), item.ascent() + item.descent());
        const QRectF ink =
            QFontMetricsF(item.font(), painter()->device()).tightBoundingRect(item.text()).translated(p);
        const QTransform& t = painter()->combinedTransform();
        DrawnText d{item.text(), t.mapRect(logical), t.mapRect(ink), false, shapes.size()};
        if (painter()->hasClipping()) {
            // Half a pixel for rounding: a text that fits its box exactly is not cut.
            const QRectF clip = painter()->clipBoundingRect().adjusted(-0.5, -0.5, 0.5, 0.5);
            d.clipped = !clip.contains(logical);
        }
        if (!d.text.trimmed().isEmpty()) texts.push_back(d);
    }
    Type type() const override { return QPaintEngine::User; }

    std::vector<DrawnText> texts;
    std::vector<DrawnShape> shapes;

private:
    // Whether a brush hides what lies under it: a wash at most half opaque (a lamp's glow) does not.
    static bool hides(const QBrush& b) {
        if (b.style() == Qt::NoBrush) return false;
        if (const QGradient* g = b.gradient()) {
            for (const auto& [at, colour] : g->stops())
                if (colour.alpha() > 127) return true;
            return false;
        }
        return b.color().alpha() > 127;
    }
    // A shape in the painter's coordinates: its inside where a brush fills it (`closed`), its
    // outline as wide as the pen strokes it.
    void shape(const char* kind, const QPainterPath& path, bool closed, bool rect = false) {
        const QPen pen = painter()->pen();
        const QBrush brush = painter()->brush();
        const QTransform& t = painter()->combinedTransform();
        const bool fills = closed && hides(brush);
        const bool strokes = pen.style() != Qt::NoPen && hides(pen.brush());
        DrawnShape s{kind, {}, {}, {}, std::nullopt, rect && strokes};
        if (fills) s.fill = t.map(path);
        if (strokes) {
            // A cosmetic pen is as wide in pixels as it says (at least one); another one scales.
            const qreal scale = std::sqrt(std::abs(t.determinant()));
            QPainterPathStroker stroker;
            stroker.setWidth(pen.isCosmetic() ? std::max<qreal>(1, pen.widthF())
                                              : std::max<qreal>(pen.widthF() * scale, 1));
            stroker.setCapStyle(pen.capStyle());
            stroker.setJoinStyle(pen.joinStyle());
            s.stroke = stroker.createStroke(t.map(path)).simplified();
        }
        keep(std::move(s));
    }
    // A picture covers its whole rectangle.
    void image(const QRectF& r) {
        DrawnShape s{"picture", {}, {}, {}, std::nullopt, false};
        s.fill.addRect(painter()->combinedTransform().mapRect(r));
        keep(std::move(s));
    }
    // Keeps a shape that shows anything, cut to the painter's clip.
    void keep(DrawnShape s) {
        s.bounds = s.fill.boundingRect() | s.stroke.boundingRect();
        if (painter()->hasClipping()) {
            s.clip = painter()->combinedTransform().mapRect(painter()->clipBoundingRect());
            s.bounds &= *s.clip;
        }
        if (!s.bounds.isEmpty()) shapes.push_back(std::move(s));
    }
};

class DrawingRecorder : public QPaintDevice {
public:
    explicit DrawingRecorder(QSize size) : size_(size) {}
    QPaintEngine* paintEngine() const override { return &engine_; }
    const std::vector<DrawnText>& texts() const { return engine_.texts; }
    const std::vector<DrawnShape>& shapes() const { return engine_.shapes; }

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
    mutable DrawingRecordingEngine engine_;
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

// Whether a fill or a stroke reaches into a text's ink (the tight box of its glyphs). An outline
// round a text that crosses no glyph does not.
bool reaches(const QPainterPath& area, const std::optional<QRectF>& clip, const QRectF& ink) {
    QRectF seen = ink;
    if (clip) seen &= *clip;
    return !seen.isEmpty() && !area.isEmpty() && area.intersects(seen);
}

// Whether a text stands whole on a shape's fill (its background), or on its stroke (a text on a
// wide bar).
bool holds(const QPainterPath& area, const std::optional<QRectF>& clip, const QRectF& ink) {
    return (!clip || clip->contains(ink)) && !area.isEmpty() && area.contains(ink);
}

// The shapes that spoil a text drawn after `before` shapes: on the last shape it stands on whole,
// no edge runs through its glyphs (that shape's own outline included), and no shape painted after
// it reaches into them. Returns the index and the word for each.
std::vector<std::pair<std::size_t, const char*>> spoilers(const std::vector<DrawnShape>& shapes,
                                                          std::size_t before, const QRectF& ink) {
    std::vector<std::pair<std::size_t, const char*>> found;
    std::size_t ground = before;
    while (ground > 0) {
        const DrawnShape& g = shapes[ground - 1];
        if (holds(g.stroke, g.clip, ink)) break;
        if (holds(g.fill, g.clip, ink)) {
            if (reaches(g.stroke, g.clip, ink)) found.emplace_back(ground - 1, "its ground's outline");
            break;
        }
        --ground;
    }
    for (std::size_t j = ground; j < shapes.size(); ++j) {
        const DrawnShape& s = shapes[j];
        if (s.bounds.intersects(ink) && (reaches(s.fill, s.clip, ink) || reaches(s.stroke, s.clip, ink)))
            found.emplace_back(j, j < before ? "crossed by" : "under");
    }
    return found;
}

QString where(const QRectF& r) {
    return QString::asprintf("(%.0f,%.0f %.0fx%.0f)", r.x(), r.y(), r.width(), r.height());
}

TEST(PlantWindowLayout, DrawingShowsEveryTextWholeAndEveryFrameInside) {
    for (const Stated& s : kStated) {
        OpenPlant open(s.plant);
        FrmProcesso* w = open.window;
        PlantView* view = w->view();
        ASSERT_NE(view, nullptr);
        // At rest and with every output energised (lamps lit, pipes full, beacons shown), each with
        // the I/O table hidden and shown.
        for (const int step : {0, 1, 2, 3}) {
            const bool energised = step >= 2;
            const bool ioShown = step % 2 == 1;
            SCOPED_TRACE(testing::Message() << "plant " << s.plant << (energised ? " energised" : " at rest")
                                            << (ioShown ? ", open" : ", closed"));
            if (step == 2) open.host.outputs()->setStatoUscite(std::string(kStatoLength, '1'));
            w->chkIO()->setChecked(ioShown);
            if (step == 2) saveShot(w, s.plant, "energised");
            DrawingRecorder recorder(view->size());
            view->render(&recorder, QPoint(), QRegion(), QWidget::DrawWindowBackground);
            const std::vector<DrawnText>& texts = recorder.texts();
            const std::vector<DrawnShape>& shapes = recorder.shapes();
            EXPECT_FALSE(texts.empty());

            // In the view's coordinates: what the window shows of it, and what lies over it.
            const QRect shown =
                QRect(QPoint(0, 0), view->size()) & QRect(-view->pos(), QSize(w->width(), w->height()));
            std::vector<std::pair<QString, QRect>> over;
            for (QWidget* c : {static_cast<QWidget*>(w->chkIO()), static_cast<QWidget*>(w->cmdSch()),
                               static_cast<QWidget*>(w->cmdEnd())})
                over.emplace_back(c->objectName().isEmpty() ? c->metaObject()->className() : c->objectName(),
                                  c->geometry().translated(-view->pos()));
            for (QGroupBox* g : w->findChildren<QGroupBox*>(Qt::FindDirectChildrenOnly))
                over.emplace_back(g->title(), g->geometry().translated(-view->pos()));
            if (ioShown) over.emplace_back("SSTab1", w->SSTab1()->geometry().translated(-view->pos()));
            for (QAbstractSpinBox* b : view->findChildren<QAbstractSpinBox*>())
                over.emplace_back(b->objectName(), b->geometry());

            for (std::size_t i = 0; i < texts.size(); ++i) {
                const DrawnText& t = texts[i];
                const std::string name = t.text.toStdString();
                const QRectF box = t.box.adjusted(0.5, 0.5, -0.5, -0.5); // a rounding's worth
                // The glyphs' own pixels: a stroke that touches their outermost pixel reaches them.
                const QRectF ink = t.ink.adjusted(0.01, 0.01, -0.01, -0.01);
                EXPECT_FALSE(t.clipped) << name << " cut by its own clip";
                EXPECT_TRUE(QRectF(shown).contains(box)) << name << " cut by the window";
                for (const auto& [control, r] : over)
                    EXPECT_FALSE(box.intersects(QRectF(r))) << name << " under " << control.toStdString();
                for (std::size_t j = 0; j < i; ++j)
                    EXPECT_FALSE(box.intersects(texts[j].box.adjusted(0.5, 0.5, -0.5, -0.5)))
                        << name << " over " << texts[j].text.toStdString();
                for (const auto& [j, how] : spoilers(shapes, t.shapesBefore, ink))
                    ADD_FAILURE() << name << " " << where(ink).toStdString() << " " << how << " a "
                                  << shapes[j].kind.toStdString() << " "
                                  << where(shapes[j].bounds).toStdString();
            }
            // A frame the window shows is shown whole.
            for (const DrawnShape& f : shapes) {
                if (f.frame && f.bounds.intersects(QRectF(shown))) {
                    EXPECT_TRUE(QRectF(shown).adjusted(-0.5, -0.5, 0.5, 0.5).contains(f.bounds))
                        << "frame " << where(f.bounds).toStdString() << " cut by the window";
                }
            }
        }
    }
}

} // namespace
} // namespace brenvik
