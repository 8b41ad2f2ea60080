// Every plant window of the catalog offscreen, against its stated layout: the client size with
// the I/O table hidden and shown (nothing but the height changes), "Info", "Chiudi" and the I/O
// check box at their places, the grid inside the window, and the drawing, recorded by a paint
// device that keeps every text, shape and wash in paint order. Each plant is drawn at rest, with
// every output energised and in the extreme poses of its moving parts (doors, cylinders, cabin,
// bars, cars, carriage, tanks), each with the table hidden and shown: no text cut by the window,
// by its own clip or by a control lying over the drawing, no two texts overlapping; a text, and
// an address box or value display, a pixel clear of every shape but what it stands on, and a text
// a pixel inside the border of the box it stands on, its glyphs centred on that box; a panel's
// title three pixels clear of its frame's line on either side, the line going on two pixels past
// its gap on either side; no frame cut by the window's edge; every lit lamp's glow whole; the
// panels whose places are stated drawn exactly there.
// With BRENVIK_PLANT_SHOTS set to a folder, each window is saved there as plant-NN-closed.png,
// plant-NN-open.png, plant-NN-settings.png, with every output energised plant-NN-energised.png, and
// in each extreme pose plant-NN-<pose>.png.
#include "common/ui/twips.h"
#include "simulator/plants/catalog/core/plant_catalog.h"
#include "simulator/plants/catalog/ui/plant_catalog_ui.h"
#include "simulator/plants/framework/ui/frm_processo.h"
#include "simulator/plants/framework/ui/plant_view.h"
#include "simulator/plants/plant_harness.h"
#include "simulator/plants/transport/core/plant_11_garage.h"
#include "simulator/plants/transport/core/plant_14_elevator.h"

#include <QAbstractSpinBox>
#include <QCheckBox>
#include <QDir>
#include <QFontMetricsF>
#include <QGroupBox>
#include <QImage>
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

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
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

// A wash at most half opaque (a lamp's glow), in device pixels: its area, uncut, the painter's
// clip, and how many shapes were painted before it.
struct DrawnWash {
    QPainterPath area;
    std::optional<QRectF> clip;
    std::size_t shapesBefore = 0;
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
    std::vector<DrawnWash> washes;

private:
    // Whether a brush hides what lies under it: a wash at most half opaque (a lamp's glow) does
    // not.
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
        if (closed && !fills && brush.style() != Qt::NoBrush) {
            DrawnWash w{t.map(path), std::nullopt, shapes.size()};
            if (painter()->hasClipping()) w.clip = t.mapRect(painter()->clipBoundingRect());
            washes.push_back(std::move(w));
        }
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
    const std::vector<DrawnWash>& washes() const { return engine_.washes; }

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

// Whether a fill or a stroke reaches into an area (a text's ink with its room round it).
bool reaches(const QPainterPath& area, const std::optional<QRectF>& clip, const QRectF& room) {
    QRectF seen = room;
    if (clip) seen &= *clip;
    return !seen.isEmpty() && !area.isEmpty() && area.intersects(seen);
}

// Whether a text (or a box) stands whole on a shape's fill (its background), or on its stroke (a
// text on a wide bar).
bool holds(const QPainterPath& area, const std::optional<QRectF>& clip, const QRectF& ink) {
    return (!clip || clip->contains(ink)) && !area.isEmpty() && area.contains(ink);
}

// The pixel of room a text or a box keeps from every shape that is not its own: its ink grown by a
// pixel, less a hair, so that a shape one pixel away passes and a touching one does not.
QRectF room(const QRectF& ink) {
    constexpr qreal kRoom = 1 - 1.0 / 16;
    return ink.adjusted(-kRoom, -kRoom, kRoom, kRoom);
}

// The shapes that spoil something drawn after `before` shapes whose ink (its glyphs' tight box, or
// a box's own area) is `ink`, leaving out the shape `skip` (a box itself). Its own are the last
// shape it stands on whole (its ground) and whatever lies under that. The ground's outline, the
// border of a text's own box too, and every other shape painted after the ground, before or after
// it, keeps a pixel of room. Returns the index and the word for each.
std::vector<std::pair<std::size_t, const char*>> spoilers(const std::vector<DrawnShape>& shapes,
                                                          std::size_t before, const QRectF& ink,
                                                          std::optional<std::size_t> skip = {}) {
    std::vector<std::pair<std::size_t, const char*>> found;
    const QRectF around = room(ink);
    const QRectF inside = ink.adjusted(0.01, 0.01, -0.01, -0.01); // a rounding's worth
    std::size_t ground = before;
    while (ground > 0) {
        const DrawnShape& g = shapes[ground - 1];
        if (holds(g.stroke, g.clip, inside)) break;
        if (holds(g.fill, g.clip, inside)) {
            if (reaches(g.stroke, g.clip, around)) found.emplace_back(ground - 1, "its ground's outline");
            break;
        }
        --ground;
    }
    for (std::size_t j = ground; j < shapes.size(); ++j) {
        const DrawnShape& s = shapes[j];
        if (j == skip || !s.bounds.intersects(around)) continue;
        if (reaches(s.fill, s.clip, around) || reaches(s.stroke, s.clip, around))
            found.emplace_back(j, j < before ? "crossed by" : "under");
    }
    return found;
}

// The box drawn for a text (an address, a value display, a motor's or a coil's outline): the
// filled, outlined shape painted just before it, on which it stands whole.
std::optional<std::size_t> boxOf(const std::vector<DrawnShape>& shapes, const DrawnText& t) {
    if (t.shapesBefore == 0) return std::nullopt;
    const std::size_t i = t.shapesBefore - 1;
    const DrawnShape& b = shapes[i];
    if (b.stroke.isEmpty() || !holds(b.fill, b.clip, t.ink.adjusted(0.01, 0.01, -0.01, -0.01)))
        return std::nullopt;
    return i;
}

// A panel's title gap: the unoutlined fill painted just after the frame, across its top line (even
// where it runs past the frame's side), on which the text stands whole; and that frame.
struct TitleGap {
    QRectF gap, frame;
};
std::optional<TitleGap> titleGap(const std::vector<DrawnShape>& shapes, const DrawnText& t) {
    if (t.shapesBefore < 2) return std::nullopt;
    const DrawnShape& gap = shapes[t.shapesBefore - 1];
    const DrawnShape& frame = shapes[t.shapesBefore - 2];
    if (!frame.frame || !gap.stroke.isEmpty() ||
        !holds(gap.fill, gap.clip, t.ink.adjusted(0.01, 0.01, -0.01, -0.01)))
        return std::nullopt;
    const QRectF g = gap.bounds;
    const bool acrossTop = g.top() < frame.bounds.top() && g.bottom() > frame.bounds.top() &&
                           g.left() < frame.bounds.right() && g.right() > frame.bounds.left();
    if (!acrossTop) return std::nullopt;
    return TitleGap{g, frame.bounds};
}

// Whether a lamp's glow keeps `s` as its own: the face and the marks of the lamp, centred on the
// glow and within it.
bool ownsShape(const QRectF& glow, const DrawnShape& s) {
    const QPointF d = s.bounds.center() - glow.center();
    return std::abs(d.x()) < 0.5 && std::abs(d.y()) < 0.5 && glow.contains(s.bounds);
}

QString where(const QRectF& r) {
    return QString::asprintf("(%.1f,%.1f %.1fx%.1f)", r.x(), r.y(), r.width(), r.height());
}

// One step towards a pose of a plant: write the output string, make a gesture on an element, set
// a value control, or let the plant's time run until its inputs match a pattern ('-': any
// character), or until its drawing stands still.
struct Step {
    enum Kind { Outputs, Gesture, Value, Until, Settle } kind;
    std::string text;
    brenvik::Gesture gesture = brenvik::Gesture::Click;
    double value = 0;
};
Step out(std::string outputs) { return {Step::Outputs, std::move(outputs)}; }
Step press(std::string element) { return {Step::Gesture, std::move(element), Gesture::Press}; }
Step release(std::string element) { return {Step::Gesture, std::move(element), Gesture::Release}; }
Step click(std::string element) { return {Step::Gesture, std::move(element), Gesture::Click}; }
Step set(std::string element, double v) { return {Step::Value, std::move(element), Gesture::Click, v}; }
Step until(std::string inputs) { return {Step::Until, std::move(inputs)}; }
Step settle() { return {Step::Settle, {}}; }

// `steps` `times` times over, then `after`.
std::vector<Step> repeat(int times, const std::vector<Step>& steps, const std::vector<Step>& after = {}) {
    std::vector<Step> all;
    for (int i = 0; i < times; ++i)
        all.insert(all.end(), steps.begin(), steps.end());
    all.insert(all.end(), after.begin(), after.end());
    return all;
}

// A state of a plant the drawing must show cleanly, reached from the plant's rest by its steps.
struct Pose {
    int plant;
    std::string name;
    std::vector<Step> steps;
};

// Where the plants' moving parts go, besides rest and every output energised: the ends of their
// travels, as a PLC program stops them on their switches (or where they stop by themselves), with
// every lamp lit. Output strings give the first characters written; the others stay.
const std::vector<Pose>& extremePoses() {
    static const std::vector<Pose> poses{
        // The cylinders out: air and set coils, no reset coil, the lamps lit.
        {4, "out", {out("1101100000000000"), settle()}},
        {5, "out", {out("1101011000000000"), settle()}},
        {6, "out", {out("1101010111111000"), settle()}},
        {7, "out", {out("1010101011110000"), settle()}},
        {15, "out", {out("1111111111000000"), settle()}},
        // Both tanks full at their max switches (the loading tank emptied into the main one, both
        // filled again), then both empty.
        {8,
         "full",
         {out("0100000"), until("-0"), out("1000000"), until("0"), out("0100000"), until("-0"),
          out("1000000"), until("0"), out("0001111"), settle()}},
        {8, "empty", {out("0110000"), until("-0-0"), out("0011111"), settle()}},
        // The gate at either end of the drawing.
        {9, "gate-open", {out("1101111"), settle()}},
        {9, "gate-closed", {out("1011111"), settle()}},
        // The mixers' tanks full ("Max", or the top switch), every line, valve and lamp on but the
        // drain.
        {10, "full", {out("1101111011111111"), until("----11")}},
        {12, "full", {out("1111011111111111"), until("--11")}},
        {13, "full", {out("1111110111111111"), until("----0")}},
        // The car park: both bars open and a car called to the entry; every bay taken, one car each
        // time called, let in and parked, then the car of bay 1 waiting at the exit.
        {11,
         "bars-open",
         {out("1000000110000000"), until("---0-------0"), out("0011110011000000"), click("cmdIng")}},
        {11, "full",
         repeat(ctr_Garage::kBays,
                {click("cmdIng"), click("SB1"), out("1"), until("---0"), out("0"), settle(), out("01"),
                 until("--0"), out("00"), settle()},
                {click("P1"), settle(), out("0011110011000000")})},
        // The elevator: the doors open with the beam cut, a call held, the selector at maintenance,
        // the load at its top; the cabin at the ground floor.
        {14,
         "doors-open",
         {out("0001"), until("---------------0"), out("0000111111111100"), click("SA1"), press("B1"),
          press("SB1"), set("UpD1", ctr_Ascensore::kMaxLoad)}},
        {14, "ground-floor", {out("01"), until("0"), out("0000111111111100")}},
        // The position control's carriage at each overtravel switch, jogged there.
        {17, "forward-end", {press("cmdV1"), until("------0"), release("cmdV1"), out("0001111110000000")}},
        {17, "backward-end", {press("cmdV2"), until("-----0"), release("cmdV2"), out("0001111110000000")}},
    };
    return poses;
}

// Plant n at rest, with every output energised, and in its extreme poses.
std::vector<Pose> posesOf(int n) {
    std::vector<Pose> poses{{n, "rest", {}}, {n, "energised", {out(std::string(kStatoLength, '1'))}}};
    for (const Pose& p : extremePoses())
        if (p.plant == n) poses.push_back(p);
    return poses;
}

// Whether the inputs match the pattern (its length; '-' any character).
bool matches(const std::string& inputs, const std::string& pattern) {
    for (std::size_t i = 0; i < pattern.size(); ++i)
        if (pattern[i] != '-' && (i >= inputs.size() || inputs[i] != pattern[i])) return false;
    return true;
}

// Runs a pose's steps on an open plant; false when a motion never ends.
bool reach(OpenPlant& open, const Pose& pose) {
    Controllo_Processo& model = open.window->model();
    constexpr std::int64_t kLimitMs = 30 * 60 * 1000;
    for (const Step& s : pose.steps) {
        switch (s.kind) {
        case Step::Outputs: {
            // The output string as the PLC writes it: the pattern's characters over the present
            // ones.
            std::string q = model.statoUscite();
            for (std::size_t i = 0; i < s.text.size(); ++i)
                q[i] = s.text[i];
            open.host.outputs()->setStatoUscite(q);
            break;
        }
        case Step::Gesture:
            if (!model.gesture(s.text, s.gesture)) return false;
            break;
        case Step::Value:
            if (!model.setValue(s.text, s.value)) return false;
            break;
        case Step::Until: {
            std::int64_t t = 0;
            for (; !matches(model.statoIngressi(), s.text) && t < kLimitMs; t += 50)
                open.host.clock.advanceMs(50);
            if (t >= kLimitMs) return false;
            break;
        }
        case Step::Settle: {
            // Still for three seconds of plant time.
            QImage last = open.window->view()->grab().toImage();
            std::int64_t t = 0;
            for (int still = 0; still < 3 && t < kLimitMs; t += 1000) {
                open.host.clock.advanceMs(1000);
                QImage now = open.window->view()->grab().toImage();
                still = now == last ? still + 1 : 0;
                last = std::move(now);
            }
            if (t >= kLimitMs) return false;
            break;
        }
        }
    }
    return true;
}

// Checks the drawing of an open plant window as it stands.
void checkDrawing(FrmProcesso* w, bool ioShown) {
    PlantView* view = w->view();
    DrawingRecorder recorder(view->size());
    view->render(&recorder, QPoint(), QRegion(), QWidget::DrawWindowBackground);
    const std::vector<DrawnText>& texts = recorder.texts();
    const std::vector<DrawnShape>& shapes = recorder.shapes();
    EXPECT_FALSE(texts.empty());

    // In the view's coordinates: what the window shows of it, and what lies over it.
    const QRectF shown =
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

    std::vector<std::size_t> boxes;
    for (std::size_t i = 0; i < texts.size(); ++i) {
        const DrawnText& t = texts[i];
        const std::string name = t.text.toStdString();
        const QRectF box = t.box.adjusted(0.5, 0.5, -0.5, -0.5); // a rounding's worth
        EXPECT_FALSE(t.clipped) << name << " cut by its own clip";
        EXPECT_TRUE(shown.contains(box)) << name << " cut by the window";
        for (const auto& [control, r] : over)
            EXPECT_FALSE(box.intersects(QRectF(r))) << name << " under " << control.toStdString();
        for (std::size_t j = 0; j < i; ++j)
            EXPECT_FALSE(box.intersects(texts[j].box.adjusted(0.5, 0.5, -0.5, -0.5)))
                << name << " over " << texts[j].text.toStdString();
        // A panel's title keeps three pixels of blank between its glyphs and the frame line on
        // either side, and the frame's top line goes on at least two pixels beyond the gap on
        // either side, so that the title stands in the line, not at its end.
        if (const std::optional<TitleGap> tg = titleGap(shapes, t)) {
            constexpr qreal kTitleRoom = 3 - 1.0 / 16, kLineBeyond = 2 - 1.0 / 16;
            const QRectF& gap = tg->gap;
            const std::string at =
                " title " + where(t.ink).toStdString() + " in its gap " + where(gap).toStdString();
            EXPECT_GE(t.ink.left() - gap.left(), kTitleRoom) << name << at;
            EXPECT_GE(gap.right() - t.ink.right(), kTitleRoom) << name << at;
            const std::string in = at + " in its frame " + where(tg->frame).toStdString();
            EXPECT_GE(gap.left() - tg->frame.left(), kLineBeyond) << name << in;
            EXPECT_GE(tg->frame.right() - gap.right(), kLineBeyond) << name << in;
        }
        const std::optional<std::size_t> b = boxOf(shapes, t);
        for (const auto& [j, how] : spoilers(shapes, t.shapesBefore, t.ink))
            ADD_FAILURE() << name << " " << where(t.ink).toStdString() << " " << how << " a "
                          << shapes[j].kind.toStdString() << " " << where(shapes[j].bounds).toStdString();
        // An address box or a value display keeps its pixel of room from everything but what it
        // stands on, as its text does.
        if (b && shapes[*b].kind == "rect") {
            if (std::find(boxes.begin(), boxes.end(), *b) != boxes.end()) continue;
            boxes.push_back(*b);
            const QRectF area = shapes[*b].bounds;
            // Its glyphs centred on it, within the half pixel that puts them on whole pixels.
            const QPointF off = t.ink.center() - area.center();
            EXPECT_TRUE(std::abs(off.x()) <= 0.5 + 1.0 / 64 && std::abs(off.y()) <= 0.5 + 1.0 / 64)
                << name << " at " << where(t.ink).toStdString() << " off the centre of its box "
                << where(area).toStdString();
            EXPECT_TRUE(shown.contains(area)) << name << "'s box cut by the window";
            for (const auto& [j, how] : spoilers(shapes, *b, area, *b))
                ADD_FAILURE() << name << "'s box " << where(area).toStdString() << " " << how << " a "
                              << shapes[j].kind.toStdString() << " " << where(shapes[j].bounds).toStdString();
        }
    }
    // A frame the window shows is shown whole, its lines inside the window.
    for (const DrawnShape& f : shapes) {
        if (f.frame && f.bounds.intersects(shown)) {
            EXPECT_TRUE(shown.contains(f.bounds))
                << "frame " << where(f.bounds).toStdString() << " cut by the window";
        }
    }
    // A lit lamp's glow is whole: inside its clip and the window, on one ground, and nothing but
    // the lamp itself painted over it.
    for (const DrawnWash& g : recorder.washes()) {
        const QRectF glow = g.area.boundingRect();
        EXPECT_TRUE(!g.clip || g.clip->contains(glow))
            << "glow " << where(glow).toStdString() << " cut by its clip";
        EXPECT_TRUE(shown.contains(glow)) << "glow " << where(glow).toStdString() << " cut by the window";
        const QRectF inside = glow.adjusted(0.01, 0.01, -0.01, -0.01);
        // Its ground: the last shape painted before it whose fill holds it whole; that shape's
        // outline and every shape painted after it must keep off the glow.
        std::size_t ground = g.shapesBefore;
        while (ground > 0 && !holds(shapes[ground - 1].fill, shapes[ground - 1].clip, inside))
            --ground;
        for (std::size_t j = ground > 0 ? ground - 1 : 0; j < shapes.size(); ++j) {
            const DrawnShape& s = shapes[j];
            if (!s.bounds.intersects(inside) || (j >= g.shapesBefore && ownsShape(glow, s))) continue;
            const bool fillHits =
                j + 1 != ground && reaches(s.fill, s.clip, inside) && s.fill.intersects(g.area);
            const bool strokeHits = reaches(s.stroke, s.clip, inside) && s.stroke.intersects(g.area);
            if (fillHits || strokeHits)
                ADD_FAILURE() << "glow " << where(glow).toStdString()
                              << (j < g.shapesBefore ? " crossed by a " : " under a ") << s.kind.toStdString()
                              << " " << where(s.bounds).toStdString();
        }
    }
}

// Panels of a plant's drawing whose places are stated, in twips of the window: each is drawn as a
// frame exactly there.
struct StatedPanel {
    int plant;
    const char* name;
    TwipsRect place;
};
const StatedPanel kStatedPanels[] = {
    {14, "selector SA1", {4740, 960, 1035, 615}},
    {14, "Porte Cabina", {4740, 1680, 1035, 1095}},
};

TEST(PlantWindowLayout, StatedPanelsStandAsStated) {
    for (const StatedPanel& s : kStatedPanels) {
        OpenPlant open(s.plant);
        PlantView* view = open.window->view();
        ASSERT_NE(view, nullptr);
        DrawingRecorder recorder(view->size());
        view->render(&recorder, QPoint(), QRegion(), QWidget::DrawWindowBackground);
        const QRectF stated = QRectF(pixels(s.place)).translated(-view->pos());
        std::string near;
        bool found = false;
        for (const DrawnShape& f : recorder.shapes()) {
            if (!f.frame || !f.bounds.intersects(stated)) continue;
            found = found || f.bounds == stated;
            near += ' ' + where(f.bounds).toStdString();
        }
        EXPECT_TRUE(found) << "plant " << s.plant << " " << s.name << " not at "
                           << where(stated).toStdString() << "; frames there:" << near;
    }
}

TEST(PlantWindowLayout, DrawingShowsEveryTextWholeAndEveryFrameInside) {
    for (const Stated& s : kStated) {
        for (const Pose& pose : posesOf(s.plant)) {
            OpenPlant open(s.plant);
            FrmProcesso* w = open.window;
            ASSERT_NE(w->view(), nullptr);
            SCOPED_TRACE(testing::Message() << "plant " << s.plant << " " << pose.name);
            ASSERT_TRUE(reach(open, pose)) << "the plant never reached its pose";
            if (pose.name != "rest") saveShot(w, s.plant, pose.name.c_str());
            // With the I/O table hidden and shown.
            for (const bool ioShown : {false, true}) {
                SCOPED_TRACE(ioShown ? "open" : "closed");
                w->chkIO()->setChecked(ioShown);
                checkDrawing(w, ioShown);
            }
        }
    }
}
} // namespace
} // namespace brenvik
