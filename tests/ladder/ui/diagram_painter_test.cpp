// Sprites land where the canvas geometry puts them: operand labels, number positions, the rail.
#include "ladder/ui/diagram_painter.h"

#include "ladder/ui/diagram_print.h"
#include "ladder/ui/ladder_sprites.h"

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <set>
#include <vector>

using namespace brenvik::ladder;

namespace {

// A grid of `rows` rows and 20 columns holding the given cells.
struct FakeGrid {
    int rows = 1;
    std::map<std::pair<int, int>, CellPicture> cells;
    GridSource source() {
        GridSource g;
        g.rows = [this] { return rows; };
        g.columns = [] { return 20; };
        g.cell = [this](int r, int c) {
            const auto it = cells.find({r, c});
            return it == cells.end() ? CellPicture{} : it->second;
        };
        return g;
    }
};

bool isRed(const QImage& img, int x, int y) { return img.pixelColor(x, y) == QColor(255, 0, 0); }
bool isBlack(const QImage& img, int x, int y) { return img.pixelColor(x, y) == QColor(0, 0, 0); }

// A placed box with its operand, preset and timer type drawn: the pixels of the text under test
// (`text`) and everything else painted (`rest`), in the box's squares of column 20 from row 2.
struct BoxPicture {
    QImage text;
    QImage rest;
    QRect squares;
};

BoxPicture drawBox(const std::vector<int>& codes, int preset, bool typeUnderTest) {
    FakeGrid grid;
    grid.rows = int(codes.size()) + 2;
    for (size_t k = 0; k < codes.size(); ++k) {
        CellPicture cell;
        cell.codice = codes[k];
        cell.area = k == 0 ? (codes[0] == 161 || codes[0] == 171 ? "C  " : "T  ") : "   ";
        cell.byte = k == 0 ? 3 : 0;
        cell.bit = k == 0 ? 7 : 0;
        cell.valore = preset;
        grid.cells[{int(k) + 2, 20}] = cell;
    }
    const int heightTwips = kCellTwips * (grid.rows + 1);
    BoxPicture b{newCanvasImage(heightTwips), newCanvasImage(heightTwips), {}};
    DiagramPainter text(b.text, grid.source(), 16);
    DiagramPainter rest(b.rest, grid.source(), 16);
    for (size_t k = 0; k < codes.size(); ++k) {
        const int r = int(k) + 2;
        rest.disegna_elemento(codes[k], r, 20);
        rest.disegna_operando(r, 20);
        (typeUnderTest ? rest : text).disegna_valore(r, 20);
        (typeUnderTest ? text : rest).disegna_tipo_timer(codes[k], r, 20);
    }
    b.squares = QRect(cellLeftTwips(20) / kTwipsPerPixel, cellTopTwips(2) / kTwipsPerPixel, kSpritePixels,
                      kSpritePixels * int(codes.size()));
    return b;
}

bool isInk(const QImage& img, QPoint p) { return img.pixel(p) != QColor(Qt::white).rgb(); }

// The blank pixels reachable from `seed` without crossing ink (4-neighbours), or nothing when
// that reaches the edge of `squares`, that is leaves the box.
std::optional<std::set<std::pair<int, int>>> enclosedRegion(const QImage& ink, QPoint seed, QRect squares) {
    std::set<std::pair<int, int>> region;
    std::vector<QPoint> todo = {seed};
    while (!todo.empty()) {
        const QPoint p = todo.back();
        todo.pop_back();
        if (isInk(ink, p) || !region.insert({p.x(), p.y()}).second) continue;
        if (p.x() <= squares.left() || p.x() >= squares.right() || p.y() <= squares.top() ||
            p.y() >= squares.bottom())
            return std::nullopt;
        for (const QPoint d : {QPoint(1, 0), QPoint(-1, 0), QPoint(0, 1), QPoint(0, -1)})
            todo.push_back(p + d);
    }
    return region;
}

// The first pixel of `count` that is outside the square `square`, in its last row (next to the
// row below), or next to (8-neighbours) any ink of `rest`, as "x,y" in the square; empty when
// none is.
std::string countPixelNotClear(const QImage& count, const QImage& rest, QRect square) {
    for (int y = 0; y < count.height(); ++y)
        for (int x = 0; x < count.width(); ++x) {
            if (!isInk(count, QPoint(x, y))) continue;
            const std::string at = std::to_string(x - square.left()) + "," + std::to_string(y - square.top());
            if (!square.adjusted(0, 0, 0, -1).contains(x, y)) return at + " outside";
            for (int dy = -1; dy <= 1; ++dy)
                for (int dx = -1; dx <= 1; ++dx)
                    if (isInk(rest, QPoint(x + dx, y + dy))) return at + " touches";
        }
    return {};
}

// The widths of the runs of columns with ink and of the blank runs between them, left to right,
// as "3 1 3": a count's digits and the gaps that part them.
std::string inkColumnRuns(const QImage& img) {
    std::vector<bool> ink(size_t(img.width()), false);
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            if (isInk(img, QPoint(x, y))) ink[size_t(x)] = true;
    std::string runs;
    int x = 0;
    while (x < img.width() && !ink[size_t(x)])
        ++x;
    int last = img.width() - 1;
    while (last >= x && !ink[size_t(last)])
        --last;
    while (x <= last) {
        int end = x;
        while (end <= last && ink[size_t(end)] == ink[size_t(x)])
            ++end;
        runs += (runs.empty() ? "" : " ") + std::to_string(end - x);
        x = end;
    }
    return runs;
}

} // namespace

TEST(DiagramPainter, ContactLabelReadsLetterDigitPointDigitOverTheWire) {
    FakeGrid grid;
    CellPicture contact;
    contact.codice = 21;
    contact.area = "I  ";
    contact.bit = 3;
    grid.cells[{1, 2}] = contact;
    QImage img = newCanvasImage();
    DiagramPainter painter(img, grid.source(), 16);
    painter.disegna_cella(1, 2);
    // Cell (1, 2): square at (360, 285) twips = (24, 19) pixels; wire on its pixel row 21.
    EXPECT_TRUE(isBlack(img, 24, 40));
    EXPECT_TRUE(isBlack(img, 55, 40));
    EXPECT_TRUE(isRed(img, 16 + 14, 19 + 3));  // I at x - 120
    EXPECT_TRUE(isRed(img, 24 + 12, 19 + 4));  // 0 at x
    EXPECT_TRUE(isRed(img, 32 + 12, 19 + 10)); // point at x + 120
    EXPECT_TRUE(isRed(img, 34 + 12, 19 + 3));  // 3 at x + 150
}

TEST(DiagramPainter, TimerLetterStandsFurtherRightForOneDigitNumbers) {
    struct Case {
        int byte, bit;
        int letterLeft; // pixel column of the T's top bar start
    };
    // Column 20: x = 9000 twips = 600 px; T at x - 90 (two digits) or x - 60 (one digit).
    for (const Case& c : {Case{3, 7, 594 + 13}, Case{0, 5, 596 + 13}}) {
        FakeGrid grid;
        CellPicture timer;
        timer.codice = 191;
        timer.area = "T  ";
        timer.byte = c.byte;
        timer.bit = c.bit;
        grid.cells[{1, 20}] = timer;
        QImage img = newCanvasImage();
        DiagramPainter painter(img, grid.source(), 16);
        painter.disegna_operando(1, 20);
        EXPECT_TRUE(isRed(img, c.letterLeft, 19 + 3)) << c.byte;
        EXPECT_FALSE(isRed(img, c.letterLeft - 1, 19 + 3)) << c.byte;
    }
}

// The preset and the timer type stand inside their box, each with a blank pixel all round: no
// digit or letter touches the border, the box's own labels (IN, PT, CU, CD, R, PV) or another
// text, whatever the box and however wide the preset.
TEST(DiagramPainter, PresetsAndTimerTypesStandClearInsideTheirBox) {
    struct Box {
        const char* name;
        std::vector<int> codes; // the box's cells, top down
    };
    const Box boxes[] = {
        {"TON", {191}}, {"TONR", {192}}, {"TOF", {193}}, {"CTU", {161, 162}}, {"CTUD", {171, 172, 173}}};
    for (const Box& box : boxes)
        for (int preset : {8888, 9999, 1200, 7, 0, -32768})
            for (bool typeUnderTest : {false, true}) {
                const bool timer = box.codes[0] >= 191;
                if (typeUnderTest && (!timer || preset != 8888)) continue;
                const BoxPicture b = drawBox(box.codes, preset, typeUnderTest);
                const std::string what = std::string(box.name) + " " + std::to_string(preset) +
                                         (typeUnderTest ? " type" : " preset");
                std::vector<QPoint> text;
                for (int y = 0; y < b.text.height(); ++y)
                    for (int x = 0; x < b.text.width(); ++x)
                        if (isInk(b.text, QPoint(x, y))) text.push_back(QPoint(x, y));
                ASSERT_FALSE(text.empty()) << what;
                const auto inside = enclosedRegion(b.rest, text.front(), b.squares);
                ASSERT_TRUE(inside.has_value()) << what << ": not enclosed by the box";
                std::string touching;
                for (const QPoint& p : text)
                    for (int dy = -1; dy <= 1; ++dy)
                        for (int dx = -1; dx <= 1; ++dx)
                            if (!inside->count({p.x() + dx, p.y() + dy}) && touching.empty())
                                touching = std::to_string(p.x() - b.squares.left()) + "," +
                                           std::to_string(p.y() - b.squares.top());
                EXPECT_EQ(touching, "") << what << ": this pixel of the box touches the border or a letter";
            }
}

// The widest presets keep two blank columns between their digits and the box's side borders,
// in every row of the digits.
TEST(DiagramPainter, FourDigitPresetsKeepTwoBlankColumnsToTheBorders) {
    const std::vector<std::vector<int>> boxes = {{191}, {192}, {193}, {161, 162}, {171, 172, 173}};
    for (const std::vector<int>& codes : boxes)
        for (int preset : {8888, 1000, 4040, 2222}) {
            const std::string what = std::to_string(codes[0]) + " " + std::to_string(preset);
            const BoxPicture b = drawBox(codes, preset, false);
            QRect digits;
            for (int y = 0; y < b.text.height(); ++y)
                for (int x = 0; x < b.text.width(); ++x)
                    if (isInk(b.text, QPoint(x, y))) digits |= QRect(x, y, 1, 1);
            ASSERT_FALSE(digits.isEmpty()) << what;
            for (int y = digits.top(); y <= digits.bottom(); ++y) {
                int left = digits.left() - 1;
                while (left > b.squares.left() && !isInk(b.rest, QPoint(left, y)))
                    --left;
                int right = digits.right() + 1;
                while (right < b.squares.right() && !isInk(b.rest, QPoint(right, y)))
                    ++right;
                EXPECT_GE(digits.left() - left - 1, 2) << what << " row " << y - b.squares.top();
                EXPECT_GE(right - digits.right() - 1, 2) << what << " row " << y - b.squares.top();
            }
        }
}

// A counter box's two side borders stand in the same columns in each of its cells, the reset
// cell too: the box is one frame from the count input down to the reset input.
TEST(DiagramPainter, CounterBoxBordersStandInTheSameColumnsInEveryCell) {
    for (const std::vector<int>& codes : {std::vector<int>{161, 162}, std::vector<int>{171, 172, 173}}) {
        const BoxPicture b = drawBox(codes, 8888, false);
        for (size_t k = 0; k < codes.size(); ++k) {
            // The columns whose ink runs down the whole lower half of the cell: the side borders.
            const int top = b.squares.top() + int(k) * kSpritePixels;
            std::vector<int> borders;
            for (int x = b.squares.left(); x <= b.squares.right(); ++x) {
                bool whole = true;
                for (int y = top + kSpritePixels / 2; y < top + kSpritePixels; ++y)
                    whole = whole && isBlack(b.rest, x, y);
                if (whole) borders.push_back(x - b.squares.left());
            }
            EXPECT_EQ(borders, (std::vector<int>{2, 31})) << codes[k];
        }
    }
}

TEST(DiagramPainter, RailReachesTheViewportBottomOrBelowTheLastRow) {
    FakeGrid grid;
    QImage img = newCanvasImage();
    DiagramPainter painter(img, grid.source(), 16);
    painter.disegna_barre();
    EXPECT_TRUE(isBlack(img, 16, 19));
    EXPECT_TRUE(isBlack(img, 16, 511)); // 7680 twips
    EXPECT_FALSE(isBlack(img, 16, 530));
    grid.rows = 20;
    painter.disegna_barre();
    EXPECT_TRUE(isBlack(img, 16, 671)); // 480 x 21 twips
    EXPECT_FALSE(isBlack(img, 16, 690));
}

TEST(DiagramPainter, ValueFieldIsRightAlignedAndOutOfRangeValuesDoNotFail) {
    FakeGrid grid;
    CellPicture timer;
    timer.codice = 191;
    grid.cells[{1, 20}] = timer;
    QImage seven = newCanvasImage();
    QImage many = newCanvasImage();
    grid.cells[{1, 20}].valore = 7;
    DiagramPainter(seven, grid.source(), 16).disegna_valore(1, 20);
    grid.cells[{1, 20}].valore = 1200;
    DiagramPainter(many, grid.source(), 16).disegna_valore(1, 20);
    // Units at x - 48 twips, y - 15: the last digit occupies the same pixels in both.
    const QRect units(600 - 3 + 26, 19 - 1 + 25, 6, 7);
    EXPECT_EQ(seven.copy(units) == many.copy(units), false); // 7 against 0
    const QRect thousands(600 - 3 - 19 + 26, 19 - 1 + 25, 6, 7);
    EXPECT_EQ(seven.copy(thousands), newCanvasImage().copy(thousands));
    EXPECT_NE(many.copy(thousands), newCanvasImage().copy(thousands));
    grid.cells[{1, 20}].valore = -32768;
    DiagramPainter(many, grid.source(), 16).disegna_valore(1, 20);
}

// A SET or RESET count stands inside its coil's square, clear of the coil, its letter, the
// operand above it and the row below, on the canvas and on the printed page, however many
// digits it has; its digits (three at most) stand one blank column apart.
TEST(DiagramPainter, SetResetCountStandsClearInsideItsSquareOnScreenAndInPrint) {
    struct Operand {
        const char* area;
        int byte, bit;
    };
    for (int code : {220, 221})
        for (const Operand& op : {Operand{"SM ", 1, 7}, Operand{"Q  ", 0, 2}, Operand{"C  ", 4, 0}})
            for (int count : {1, 3, 8, 10, 47, 88, 100, 888, 1000, 1234, 9999}) {
                if (op.area[0] == 'C' && code == 220) continue; // a SET takes no counter
                const std::string what = std::to_string(code) + " " + op.area + " " + std::to_string(count);
                // Row 2 under test, a coil with the widest label above it and a SET below it.
                FakeGrid grid;
                grid.rows = 3;
                CellPicture above;
                above.codice = 41;
                above.area = "SM ";
                above.byte = 1;
                above.bit = 7;
                CellPicture cell = above;
                cell.codice = code;
                cell.area = op.area;
                cell.byte = op.byte;
                cell.bit = op.bit;
                cell.valore = count;
                CellPicture below = above;
                below.codice = 220;
                below.valore = 100;
                grid.cells[{1, 20}] = above;
                grid.cells[{2, 20}] = cell;
                grid.cells[{3, 20}] = below;
                const int height = kCellTwips * 5;
                const QRect square(cellLeftTwips(20) / kTwipsPerPixel, cellTopTwips(2) / kTwipsPerPixel,
                                   kSpritePixels, kSpritePixels);

                // Everything but the count (a negative count draws nothing), and the count alone.
                grid.cells[{2, 20}].valore = -1;
                QImage rest = newCanvasImage(height);
                for (int r = 1; r <= 3; ++r)
                    DiagramPainter(rest, grid.source(), 16).disegna_cella(r, 20);
                grid.cells[{2, 20}].valore = count;
                QImage shown = newCanvasImage(height);
                DiagramPainter(shown, grid.source(), 16).disegna_conteggio(2, 20);
                ASSERT_NE(shown, newCanvasImage(height)) << what;
                EXPECT_EQ(countPixelNotClear(shown, rest, square), "") << what << " on screen";
                EXPECT_EQ(inkColumnRuns(shown), count >= 100  ? "3 1 3 1 3"
                                                : count >= 10 ? "3 1 3"
                                                              : "3")
                    << what << ": digit and gap widths";

                // The printed page: its count is the difference from the page without one.
                const QImage printed = printedPageImage(grid.source(), 3);
                grid.cells[{2, 20}].valore = -1;
                const QImage printedRest = printedPageImage(grid.source(), 3);
                QImage printedCount = newCanvasImage(printed.height() * kTwipsPerPixel);
                for (int y = 0; y < printed.height(); ++y)
                    for (int x = 0; x < printed.width(); ++x)
                        if (printed.pixel(x, y) != printedRest.pixel(x, y))
                            printedCount.setPixelColor(x, y, printed.pixelColor(x, y));
                ASSERT_NE(printedCount, newCanvasImage(printed.height() * kTwipsPerPixel)) << what;
                EXPECT_EQ(countPixelNotClear(printedCount, printedRest, square), "") << what << " in print";
            }
}
