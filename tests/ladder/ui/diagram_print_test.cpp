// The printed diagram: the header line stands above the first row and stays visible, and the
// left rail of a page ends just below the page's last row.
#include "ladder/ui/diagram_print.h"

#include "ladder/ui/ladder_sprites.h"

#include <QPainter>

#include <gtest/gtest.h>

using namespace brenvik::ladder;

namespace {

GridSource emptyRows(int rows) {
    GridSource g;
    g.rows = [rows] { return rows; };
    g.columns = [] { return 20; };
    g.cell = [](int, int) { return CellPicture{}; };
    return g;
}

bool isBlack(const QImage& img, int x, int y) { return img.pixelColor(x, y) == QColor(0, 0, 0); }
bool isDark(const QImage& img, int x, int y) { return img.pixelColor(x, y).lightness() < 128; }

} // namespace

TEST(DiagramPrint, HeaderLineEndsAboveTheFirstRowWhateverTheDeviceAndFont) {
    const QSize image = printedPageImage(emptyRows(25), 25).size();
    for (double dpi : {96.0, 300.0, 600.0, 1200.0})
        for (double points : {14.0, 40.0, 120.0}) { // Arial 12's line, a tall font, one too tall
            const double lineSpacing = points / 72.0 * dpi;
            const PrintedPageLayout layout = printedPageLayout(dpi, lineSpacing, image);
            EXPECT_DOUBLE_EQ(layout.diagram.top(), 1500 * dpi / 1440) << dpi;
            EXPECT_DOUBLE_EQ(layout.diagram.left(), 1000 * dpi / 1440) << dpi;
            EXPECT_DOUBLE_EQ(layout.diagram.width(), image.width() * 15 * dpi / 1440) << dpi;
            EXPECT_DOUBLE_EQ(layout.firstRowTop, (1500 + 285) * dpi / 1440) << dpi;
            EXPECT_GE(layout.header.top(), 0) << dpi << " " << points;
            if (points == 120.0) {
                EXPECT_EQ(layout.header.top(), 0) << "as high as the paper allows";
                continue;
            }
            EXPECT_LE(layout.header.bottom(), layout.firstRowTop) << dpi << " " << points;
            if (points == 14.0) {
                EXPECT_DOUBLE_EQ(layout.header.top(), 4 * lineSpacing) << "four empty lines first";
                EXPECT_LE(layout.header.bottom(), layout.diagram.top());
            }
        }
}

TEST(DiagramPrint, FirstPagePaintsItsHeaderVisibleAboveTheDiagram) {
    const double dpi = 96;
    QImage paper(int(8.27 * dpi), int(11.69 * dpi), QImage::Format_ARGB32_Premultiplied);
    paper.fill(Qt::white);
    const QImage page = printedPageImage(emptyRows(3), 3);
    const QString header = "/home/studente/PROVA.KOP";
    {
        QPainter p(&paper);
        paintPrintedPage(p, dpi, page, &header);
    }
    const PrintedPageLayout layout = printedPageLayout(dpi, 0, page.size());
    // Some ink between the top of the paper and the first row, to the right of the 24 blanks.
    int ink = 0;
    for (int y = 0; y < int(layout.firstRowTop); ++y)
        for (int x = 0; x < paper.width(); ++x)
            if (paper.pixelColor(x, y).lightness() < 128) ++ink;
    EXPECT_GT(ink, 50);
    // The rail starts on the first row's square, under the header.
    const int railX = int(layout.diagram.left()) + kOriginXTwips / kTwipsPerPixel;
    EXPECT_TRUE(isDark(paper, railX, int(layout.firstRowTop) + 2) ||
                isDark(paper, railX + 1, int(layout.firstRowTop) + 2));
}

// The rail of a page runs unbroken from the first row's top to its last pixel, 480 x (rows + 1)
// twips down (195 twips below the last row), and no further: in the page image and on paper.
TEST(DiagramPrint, RailEndsJustBelowTheLastRowOfAPage) {
    const int railX = kOriginXTwips / kTwipsPerPixel;
    for (int rows : {2, 3, 25}) {
        const QImage page = printedPageImage(emptyRows(rows), rows);
        const int last = kCellTwips * (rows + 1) / kTwipsPerPixel;
        for (int y = cellTopTwips(1) / kTwipsPerPixel; y <= last; ++y)
            ASSERT_TRUE(isBlack(page, railX, y)) << rows << " rows: gap at " << y;
        for (int y = last + 1; y < page.height(); ++y)
            ASSERT_FALSE(isBlack(page, railX, y)) << rows << " rows: rail at " << y;
        EXPECT_LE(page.height(), last + kCellTwips / kTwipsPerPixel + 1) << rows;

        const double dpi = 96; // one canvas pixel, one paper pixel
        QImage paper(int(8.27 * dpi), int(11.69 * dpi), QImage::Format_ARGB32_Premultiplied);
        paper.fill(Qt::white);
        {
            QPainter p(&paper);
            paintPrintedPage(p, dpi, page, nullptr);
        }
        const QRectF placed = printedPageLayout(dpi, 0, page.size()).diagram;
        const int x = qRound(placed.left()) + railX;
        const int top = qRound(placed.top());
        EXPECT_TRUE(isDark(paper, x, top + last)) << rows;
        EXPECT_FALSE(isDark(paper, x, top + last + 1)) << rows;
    }
}
