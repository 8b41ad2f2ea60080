// Diagram printing: page images, their place on the paper and the header line.
#include "ladder/ui/diagram_print.h"

#include "ladder/ui/ladder_sprites.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPrinter>

#include <algorithm>

namespace brenvik::ladder {

namespace {

constexpr double kTwipsPerInch = 1440.0;
constexpr int kHeaderEmptyLines = 4;
constexpr int kHeaderBlanks = 24;

} // namespace

QImage printedPageImage(const GridSource& page, int rows) {
    // The page is its own viewport: the rail stops under the page's last row, not at the bottom
    // of the window's viewport.
    QImage image = newCanvasImage((rows + 2) * kCellTwips);
    DiagramPainter painter(image, page, rows);
    for (int r = 1; r <= rows; ++r)
        painter.disegna_riga(r);
    painter.disegna_barre();
    return image;
}

PrintedPageLayout printedPageLayout(double dpi, double lineSpacing, QSize imagePixels) {
    auto dev = [dpi](double twipsValue) { return twipsValue * dpi / kTwipsPerInch; };
    PrintedPageLayout layout;
    layout.diagram =
        QRectF(dev(kPrintLeftTwips), dev(kPrintTopTwips), dev(imagePixels.width() * kTwipsPerPixel),
               dev(imagePixels.height() * kTwipsPerPixel));
    layout.firstRowTop = dev(kPrintTopTwips + cellTopTwips(1));
    // Four empty lines, then the header; a font too tall for that space moves the line up so that
    // it still ends where the diagram begins.
    const double top =
        std::max(0.0, std::min(kHeaderEmptyLines * lineSpacing, layout.diagram.top() - lineSpacing));
    layout.header = QRectF(0, top, layout.diagram.right(), lineSpacing);
    return layout;
}

void paintPrintedPage(QPainter& p, double dpi, const QImage& page, const QString* header) {
    QFont arial("Arial");
    arial.setPointSize(12);
    p.setFont(arial);
    const double lineSpacing = QFontMetricsF(p.font(), p.device()).lineSpacing();
    const PrintedPageLayout layout = printedPageLayout(dpi, lineSpacing, page.size());
    // Pixel for pixel: a lossy encoding would blur the one-pixel gaps between the box texts and
    // their borders.
    p.setRenderHint(QPainter::LosslessImageRendering);
    p.drawImage(layout.diagram, page);
    if (header)
        p.drawText(layout.header, Qt::AlignLeft | Qt::AlignBottom | Qt::TextSingleLine | Qt::TextDontClip,
                   QString(kHeaderBlanks, ' ') + *header);
}

void printDiagram(QPrinter& printer, const QString& header, int pageCount,
                  const std::function<std::pair<GridSource, int>(int)>& pageGrid) {
    QPainter p(&printer);
    if (!p.isActive()) return;
    for (int k = 0; k < pageCount; ++k) {
        if (k > 0) printer.newPage();
        const auto [grid, rows] = pageGrid(k);
        paintPrintedPage(p, printer.resolution(), printedPageImage(grid, rows), k == 0 ? &header : nullptr);
    }
}

} // namespace brenvik::ladder
