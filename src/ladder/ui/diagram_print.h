// Printing of the ladder diagram: each page of rows drawn on a canvas image of its own and
// painted on the printer at (1000, 1500) twips, the first page under its header line.
#pragma once

#include "ladder/ui/diagram_painter.h"

#include <QImage>
#include <QRectF>
#include <QString>

#include <functional>

class QPainter;
class QPrinter;

namespace brenvik::ladder {

// Top-left corner of the page image on the paper, in twips of the printable area.
constexpr int kPrintLeftTwips = 1000;
constexpr int kPrintTopTwips = 1500;

// The canvas image of one printed page: rows 1 to `rows` of `page`, with the left rail ending
// just below the last row (at 480 x (rows + 1) twips).
QImage printedPageImage(const GridSource& page, int rows);

// Where the header line and the page image stand on the paper, in device pixels.
struct PrintedPageLayout {
    QRectF header;      // the header line: after four empty lines, and always above the diagram
    QRectF diagram;     // the page image at its natural size
    double firstRowTop; // top of the first row's square
};

// The layout for a device of `dpi` pixels per inch, a header font of `lineSpacing` pixels and a
// page image of `imagePixels` canvas pixels (15 twips each).
PrintedPageLayout printedPageLayout(double dpi, double lineSpacing, QSize imagePixels);

// Paints one page image and, when `header` is given, the header line (24 blanks, then the text,
// in Arial 12) on a painter whose device has `dpi` pixels per inch. The header is painted after
// the diagram, so the diagram never covers it.
void paintPrintedPage(QPainter& p, double dpi, const QImage& page, const QString* header);

// Prints `pageCount` pages on `printer`: page k shows the rows `pageGrid(k)` gives (its grid and
// row count); the first page carries the header line.
void printDiagram(QPrinter& printer, const QString& header, int pageCount,
                  const std::function<std::pair<GridSource, int>(int)>& pageGrid);

} // namespace brenvik::ladder
