// The ladder editor's "Stam&pa": the diagram in pages of 25 rows, each drawn into its own image
// so the diagram on screen is never cut; the file name on the first page (diagram_print.h).
#include "ladder/ui/form1.h"

#include "common/ui/text_qt.h"
#include "ladder/core/export_listing.h"
#include "ladder/ui/diagram_print.h"
#include "ladder/ui/form1_support.h"

#include <QApplication>
#include <QPrinter>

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
    printDiagram(printer, fromFileName(m_.nome_file), int(pages.size()), [this, &pages](int k) {
        const int first = pages[size_t(k)].first;
        const int rows = pages[size_t(k)].second - first + 1;
        return std::make_pair(gridOf(m_, first, rows), rows);
    });
    QApplication::restoreOverrideCursor();
}

} // namespace brenvik::ladder
