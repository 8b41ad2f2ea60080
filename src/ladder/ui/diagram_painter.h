// Paints a ladder grid into a kept image from sprites: cell squares, operand labels, value
// fields, set/reset counts, timer types and the left rail. Positions are in canvas twips, turned
// into pixels at 15 twips per pixel only where a sprite is painted.
#pragma once

#include <QImage>

#include <functional>
#include <string>

namespace brenvik::ladder {

// What the painter reads of one cell.
struct CellPicture {
    int codice = 0;
    std::string area = "   "; // three characters, blank-padded
    int byte = 0;
    int bit = 0;
    int valore = 0;
    bool apre_sotto = false;
    bool unisce_sotto = false;
    bool fine_ramo_sotto = false;
    bool fine_ramo_sopra = false;
};

// The grid as the painter sees it: its size and its cells, rows and columns from 1.
struct GridSource {
    std::function<int()> rows;
    std::function<int()> columns;
    std::function<CellPicture(int row, int column)> cell;
};

// Canvas geometry in twips.
constexpr int kCellTwips = 480;
constexpr int kOriginXTwips = 240;
constexpr int kOriginYTwips = 525;
constexpr int kCanvasWidthTwips = 9700;
constexpr int kCanvasHeightTwips = 37125;

// Top-left corner of a cell's square: ((c - 2) * 480 + 360, (r - 1) * 480 + 285).
int cellLeftTwips(int column);
int cellTopTwips(int row);

// A canvas image of the given height in twips (white).
QImage newCanvasImage(int heightTwips = kCanvasHeightTwips);

class DiagramPainter {
public:
    // Paints into `image`; `visibleRows` is the viewport's row count (the rail reaches at least
    // its bottom).
    DiagramPainter(QImage& image, GridSource grid, int visibleRows);

    void disegna_vuoto(int riga, int colonna);
    void disegna_riga_vuota(int riga);
    void disegna_barre();
    void disegna_nodo(int riga);
    void disegna_elemento(int codice, int riga, int colonna);
    void disegna_operando(int riga, int colonna);
    void disegna_valore(int riga, int colonna);
    void disegna_conteggio(int riga, int colonna);
    void disegna_tipo_timer(int codice, int riga, int colonna);
    void disegna_cella(int riga, int colonna);
    void disegna_riga(int riga);
    void pulisci_disegno();

    void setVisibleRows(int rows) { visibleRows_ = rows; }
    // Heard after every paint (the canvas widget schedules its repaint).
    void setOnPainted(std::function<void()> f) { onPainted_ = std::move(f); }
    int visibleRows() const { return visibleRows_; }

private:
    // Paints a picture with its top-left corner at a canvas point in twips.
    void paint(const QImage& picture, double xTwips, double yTwips);
    bool inside(int riga, int colonna) const;

    QImage& image_;
    GridSource grid_;
    int visibleRows_;
    std::function<void()> onPainted_;
};

} // namespace brenvik::ladder
