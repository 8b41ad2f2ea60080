// Sprites land where the canvas geometry puts them: operand labels, number positions, the rail.
#include "ladder/ui/diagram_painter.h"

#include "ladder/ui/ladder_sprites.h"

#include <gtest/gtest.h>

#include <map>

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

// The labels inside the timer box ("IN", "PT") and the counters' reset cell ("PV", "R") stay
// readable whatever preset and timer type are drawn into the box.
TEST(DiagramPainter, PresetsAndTimerTypesLeaveTheBoxLabelsClear) {
    struct Case {
        int code;
        Sprite sprite;
        int firstRow; // below the box's top border, if the cell has one
    };
    for (const Case& c :
         {Case{191, Sprite::TIM_IMG, 11}, Case{192, Sprite::TIM_IMG, 11}, Case{193, Sprite::TIM_IMG, 11},
          Case{162, Sprite::CU_IMGb, 0}, Case{173, Sprite::CUD_IMGc, 0}}) {
        // Label pixels: the black pixels inside the bare box's borders (column 20 of row 2 is at
        // pixel (600, 51)).
        const QImage box = spriteImage(c.sprite);
        std::vector<QPoint> label;
        for (int y = c.firstRow; y <= 30; ++y)
            for (int x = 4; x <= 29; ++x)
                if (box.pixelColor(x, y) == QColor(0, 0, 0)) label.push_back(QPoint(600 + x, 51 + y));
        ASSERT_GE(label.size(), 12u) << c.code;
        for (int preset : {8888, 1000, 7}) {
            FakeGrid grid;
            grid.rows = 3;
            CellPicture cell;
            cell.codice = c.code;
            cell.valore = preset;
            grid.cells[{2, 20}] = cell;
            QImage img = newCanvasImage();
            DiagramPainter painter(img, grid.source(), 16);
            painter.disegna_valore(2, 20);
            painter.disegna_tipo_timer(c.code, 2, 20);
            for (const QPoint& p : label)
                for (int dy = -1; dy <= 1; ++dy)
                    for (int dx = -1; dx <= 1; ++dx)
                        ASSERT_EQ(img.pixelColor(p + QPoint(dx, dy)), QColor(Qt::white))
                            << c.code << " " << preset << " near label pixel " << p.x() << "," << p.y();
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
