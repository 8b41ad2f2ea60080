// Cell and row drawing onto the kept canvas image.
#include "ladder/ui/diagram_painter.h"

#include "ladder/ui/ladder_sprites.h"

#include <QPainter>

#include <cmath>

namespace brenvik::ladder {

namespace {

constexpr double kW = kCellTwips; // cell width
constexpr double kH = kCellTwips; // cell height

int toPixels(double twips) { return static_cast<int>(std::lround(twips / kTwipsPerPixel)); }

bool isNumberArea(const std::string& area) { return area == "T  " || area == "C  "; }

} // namespace

int cellLeftTwips(int column) { return (column - 2) * kCellTwips + kCellTwips / 4 + kOriginXTwips; }
int cellTopTwips(int row) { return (row - 1) * kCellTwips + kOriginYTwips - kCellTwips / 2; }

QImage newCanvasImage(int heightTwips) {
    QImage img((kCanvasWidthTwips + kTwipsPerPixel - 1) / kTwipsPerPixel,
               (heightTwips + kTwipsPerPixel - 1) / kTwipsPerPixel, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::white);
    return img;
}

DiagramPainter::DiagramPainter(QImage& image, GridSource grid, int visibleRows)
    : image_(image), grid_(std::move(grid)), visibleRows_(visibleRows) {}

void DiagramPainter::paint(const QImage& picture, double xTwips, double yTwips) {
    QPainter p(&image_);
    p.drawImage(QPoint(toPixels(xTwips), toPixels(yTwips)), picture);
    if (onPainted_) onPainted_();
}

bool DiagramPainter::inside(int riga, int colonna) const {
    return riga >= 1 && colonna >= 1 && riga <= grid_.rows() && colonna <= grid_.columns();
}

void DiagramPainter::disegna_vuoto(int riga, int colonna) {
    paint(spriteImage(Sprite::IN_IMG), cellLeftTwips(colonna), cellTopTwips(riga));
}

void DiagramPainter::disegna_riga_vuota(int riga) {
    for (int c = 1; c <= grid_.columns(); ++c)
        disegna_vuoto(riga, c);
    disegna_barre();
}

void DiagramPainter::disegna_barre() {
    const int rows = grid_.rows();
    const double bottom = rows < visibleRows_ ? kH * visibleRows_ : kH * (rows + 1);
    QPainter p(&image_);
    p.setPen(QPen(Qt::black, 1));
    const int x = toPixels(kOriginXTwips);
    p.drawLine(x, toPixels(kOriginYTwips - kH / 2), x, toPixels(bottom));
    if (onPainted_) onPainted_();
}

void DiagramPainter::disegna_nodo(int riga) {
    paint(spriteImage(Sprite::Net_point_IMG), cellLeftTwips(1), cellTopTwips(riga));
}

void DiagramPainter::disegna_elemento(int codice, int riga, int colonna) {
    if (const auto s = spriteForCode(codice))
        paint(spriteImage(*s), cellLeftTwips(colonna), cellTopTwips(riga));
}

void DiagramPainter::disegna_operando(int riga, int colonna) {
    if (!inside(riga, colonna)) return;
    const CellPicture cell = grid_.cell(riga, colonna);
    const int k = cell.codice;
    if (k == 4 || k == 30 || k == 31 || k == 32 || k == 99 || k == 45 || k == 410 || k == 162 || k == 172 ||
        k == 173 || (k >= 301 && k <= 312))
        return;
    const double x = cellLeftTwips(colonna);
    const double y = cellTopTwips(riga);
    const double p = x - kW / 4;
    double q = x;
    if (cell.area == "SM ") {
        paint(*redLetter('S'), p - kW / 8, y);
        paint(*redLetter('M'), p + kW / 8, y);
        q = x + 60;
    } else if (cell.area == "M  " || cell.area == "I  " || cell.area == "Q  " || cell.area == "S  ") {
        paint(*redLetter(cell.area[0]), p, y);
        q = x;
    } else if (isNumberArea(cell.area)) {
        const double letterX = cell.byte <= 0 ? p + kW / 8 : p + kW / 16;
        paint(*redLetter(cell.area[0]), letterX, y);
        q = letterX + 120;
    }
    auto digit = [&](int d, double at) {
        if (d >= 0 && d <= 9) paint(redDigit(d), at, y);
    };
    if (isNumberArea(cell.area)) {
        if (cell.byte == 0) {
            digit(cell.bit, q);
        } else {
            digit(cell.byte, q);
            digit(cell.bit, q + kW / 4);
        }
    } else {
        digit(cell.byte, q);
        paint(redPoint(), q + kW / 4, y);
        digit(cell.bit, q + kW / 4 + kW / 16);
    }
}

void DiagramPainter::disegna_valore(int riga, int colonna) {
    if (!inside(riga, colonna)) return;
    const CellPicture cell = grid_.cell(riga, colonna);
    const int k = cell.codice;
    if (!(k == 191 || k == 192 || k == 193 || k == 162 || k == 173 || k == 45 || k == 410)) return;
    const double x = cellLeftTwips(colonna);
    const double y = cellTopTwips(riga);
    double ux = x - kW / 10;
    double uy = y;
    if ((k >= 160 && k <= 162) || (k >= 170 && k <= 173)) {
        uy = y - kH / 2;
    } else if (k >= 190 && k <= 193) {
        uy = y - kH / 32;
    } else if (k == 45) {
        uy = y - (kH / 8) * 5;
        ux -= kW / 4;
    } else if (k == 410) {
        uy = y - (kH / 16) * 11;
        ux -= kW / 8;
    }
    // Values outside 0..9999 show their last four digits, without a sign.
    const int v = std::abs(cell.valore) % 10000;
    paint(blackDigit(v % 10), ux, uy);
    if (v >= 10) paint(blackDigit((v % 100) / 10), ux - kW / 5, uy);
    if (v >= 100) paint(blackDigit((v % 1000) / 100), ux - 2 * kW / 5, uy);
    if (v >= 1000) paint(blackDigit(v / 1000), ux - 3 * kW / 5, uy);
}

void DiagramPainter::disegna_conteggio(int riga, int colonna) {
    if (!inside(riga, colonna)) return;
    const int v = grid_.cell(riga, colonna).valore;
    if (v < 0) return;
    // Up to three digits right of the coil, from column 21 of the square, level with the coil's
    // bottom (rows 23 to 27): clear of the coil, its letter, the operand above and the next row.
    // A count above 999 shows its last three digits.
    const double left = cellLeftTwips(colonna) + (kW / 32) * 21;
    const double top = cellTopTwips(riga) + (kH / 32) * 23;
    const double step = (kW / 32) * 4;
    const int digits = v >= 100 ? 3 : v >= 10 ? 2 : 1;
    int rest = v;
    for (int k = digits - 1; k >= 0; --k, rest /= 10)
        paint(countDigit(rest % 10), left + k * step, top);
}

void DiagramPainter::disegna_tipo_timer(int codice, int riga, int colonna) {
    const char* letters = codice == 191 ? "TON" : codice == 193 ? "TOF" : codice == 192 ? "TOR" : nullptr;
    if (!letters) return;
    const double top = kOriginYTwips + (riga - 1) * kH - (kH / 32) * 5;
    const double x = cellLeftTwips(colonna) - (kW / 32) * 2;
    for (int i = 0; i < 3; ++i)
        paint(*timerTypeLetter(letters[i]), x + i * (kW / 32) * 6, top);
}

void DiagramPainter::disegna_cella(int riga, int colonna) {
    if (!inside(riga, colonna)) return;
    const CellPicture cell = grid_.cell(riga, colonna);
    const int k = cell.codice;
    if (k == 499) return;
    if (k != 0) {
        disegna_elemento(k, riga, colonna);
        disegna_operando(riga, colonna);
        disegna_valore(riga, colonna);
        if (k == 220 || k == 221) disegna_conteggio(riga, colonna);
        if (k == 191 || k == 192 || k == 193) disegna_tipo_timer(k, riga, colonna);
    }
    const double x = cellLeftTwips(colonna);
    const double y = cellTopTwips(riga);
    if (cell.apre_sotto) paint(spriteImage(Sprite::ico_ab_a), x, y);
    if (cell.unisce_sotto) paint(spriteImage(Sprite::ico_ab_b), x, y);
    if (cell.fine_ramo_sotto) paint(spriteImage(Sprite::ico_ba_a), x, y);
    if (cell.fine_ramo_sopra) paint(spriteImage(Sprite::ico_ba_b), x, y);
    if (colonna == 1 && cell.valore != 0) disegna_nodo(riga);
}

void DiagramPainter::disegna_riga(int riga) {
    for (int c = 1; c <= grid_.columns(); ++c)
        if (grid_.cell(riga, c).codice != 0) disegna_cella(riga, c);
    disegna_barre();
}

void DiagramPainter::pulisci_disegno() {
    const int m = std::max(grid_.rows(), visibleRows_);
    const QImage& blank = spriteImage(Sprite::IN_IMG);
    for (int i = 1; i <= m; ++i)
        for (int j = 1; j <= grid_.columns(); ++j)
            paint(blank, (j - 1) * kW, kOriginYTwips - kH / 2 + (i - 1) * kH);
}

} // namespace brenvik::ladder
