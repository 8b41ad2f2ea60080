// Listing window and its printing.
#include "ladder/ui/listato_window.h"

#include "common/ui/text_qt.h"
#include "ladder/core/export_listing.h"

#include <QApplication>
#include <QFontMetrics>
#include <QMenuBar>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QVBoxLayout>

namespace brenvik::ladder {

ListatoWindow::ListatoWindow(QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::MSWindowsFixedSizeDialogHint) {
    setObjectName("Listato");
    setWindowTitle("Listato AWL");
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    auto* menu = new QMenuBar(this);
    QAction* print = menu->addAction("Stampa");
    print->setObjectName("stampa");
    connect(print, &QAction::triggered, this, &ListatoWindow::stampa);
    layout->setMenuBar(menu);
    text_ = new QPlainTextEdit(this);
    text_->setObjectName("Text1");
    // An ordinary text box: the student may edit the listing before printing it.
    text_->setLineWrapMode(QPlainTextEdit::NoWrap);
    text_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    text_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    QFont courier("Courier New");
    courier.setStyleHint(QFont::Monospace);
    courier.setPointSizeF(9.75);
    text_->setFont(courier);
    layout->addWidget(text_);
    setFixedSize(8085 / 15, 5820 / 15 + menu->sizeHint().height());
}

void ListatoWindow::setListing(const QString& text) { text_->setPlainText(text); }

QString ListatoWindow::listing() const { return text_->toPlainText(); }

void ListatoWindow::printOn(QPrinter& printer) const {
    QPainter p(&printer);
    if (!p.isActive()) return;
    QFont arial("Arial");
    arial.setPointSize(8);
    p.setFont(QFont(arial, &printer));
    const int lineHeight = QFontMetrics(p.font(), &printer).lineSpacing();
    const auto pages = listingPages(toBytes(listing().replace('\n', "\r\n")));
    for (size_t k = 0; k < pages.size(); ++k) {
        if (k > 0) printer.newPage();
        int y = 5 * lineHeight; // four empty lines, then the first line's baseline
        for (const std::string& line : pages[k]) {
            p.drawText(0, y, fromBytes(line));
            y += lineHeight;
        }
    }
}

void ListatoWindow::stampa() {
    QPrinter printer;
    if (!choosePrinter || !choosePrinter(printer)) return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    printOn(printer);
    QApplication::restoreOverrideCursor();
}

} // namespace brenvik::ladder
