// The listing window `Listato` ("Listato AWL"): the export's result in an editable text box with
// both scroll bars, and its "Stampa" command, which prints the box's text as it stands.
#pragma once

#include <QWidget>

#include <functional>

class QPlainTextEdit;
class QPrinter;

namespace brenvik::ladder {

class ListatoWindow : public QWidget {
    Q_OBJECT
public:
    explicit ListatoWindow(QWidget* parent = nullptr);

    void setListing(const QString& text);
    QString listing() const;
    QPlainTextEdit* text() const { return text_; }

    // Prints the listing on a chosen printer: Arial 8 pt, four empty lines at the top of each
    // page, 79 lines on the first page and 80 on the others, each with 15 blanks in front.
    void printOn(QPrinter& printer) const;

    // "Stampa": the printer dialog (given by the editor), then the printing.
    std::function<bool(QPrinter&)> choosePrinter;
    void stampa();

private:
    QPlainTextEdit* text_;
};

} // namespace brenvik::ladder
