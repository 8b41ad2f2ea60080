// The ladder editor's "Stam&pa": the diagram in pages of 25 rows, each drawn into its own image
// so the diagram on screen is never cut; the file name on the first page.
#include "ladder/ui/form1.h"

#include "ladder/core/export_listing.h"
#include "ladder/ui/form1_support.h"
#include "ladder/ui/ladder_sprites.h"

#include <QApplication>
#include <QPainter>
#include <QPrinter>

#include <algorithm>

namespace brenvik::ladder {

void Form1::stampa_Click() {
    // No keeps the edits and prints the diagram as it stands.
    if (!settleChanges()) return;
    if (m_.n_righe() <= 1) return;
    QPrinter printer;
    if (!dialogs_.choosePrinter(printer)) return;
    stampa_schema(printer);
}

void Form1::stampa_schema(QPrinter& printer) {
    const auto pages = diagramPages(m_.n_righe(), CONTROLLI::righe_pagina);
    if (pages.empty()) return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    QPainter p(&printer);
    if (p.isActive()) {
        const double dpi = printer.resolution();
        auto dev = [dpi](double twipsValue) { return twipsValue * dpi / 1440.0; };
        QFont arial("Arial");
        arial.setPointSize(12);
        p.setFont(QFont(arial, &printer));
        const int line = QFontMetrics(p.font(), &printer).lineSpacing();
        for (size_t k = 0; k < pages.size(); ++k) {
            if (k > 0) printer.newPage();
            if (k == 0) p.drawText(0, 5 * line, QString(24, ' ') + pathText(m_.nome_file));
            const int first = pages[k].first;
            const int rows = pages[k].second - first + 1;
            const int bottom = std::max(m_.righe_visibili, rows + 1) * kCellTwips;
            QImage page = newCanvasImage(bottom + kCellTwips);
            DiagramPainter painter(page, gridOf(m_, first, rows), m_.righe_visibili);
            for (int r = 1; r <= rows; ++r)
                painter.disegna_riga(r);
            p.drawImage(QRectF(dev(1000), dev(1500), dev(page.width() * kTwipsPerPixel),
                               dev(page.height() * kTwipsPerPixel)),
                        page);
        }
    }
    QApplication::restoreOverrideCursor();
}

} // namespace brenvik::ladder
