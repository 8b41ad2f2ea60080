// The window's shared helpers: the grid source over the model and the path conversions.
#include "ladder/ui/form1_support.h"

#include <QByteArray>
#include <QFile>

namespace brenvik::ladder {

namespace {

CellPicture pictureOf(const Cella_KOP& c) {
    CellPicture p;
    p.codice = c.codice;
    p.area = c.area;
    p.area.resize(3, ' ');
    p.byte = c.byte;
    p.bit = c.bit;
    p.valore = c.valore;
    p.apre_sotto = c.apre_sotto != 0;
    p.unisce_sotto = c.unisce_sotto != 0;
    p.fine_ramo_sotto = c.fine_ramo_sotto != 0;
    p.fine_ramo_sopra = c.fine_ramo_sopra != 0;
    return p;
}

} // namespace

GridSource gridOf(const CONTROLLI& m, int first, int rows) {
    GridSource g;
    g.rows = [&m, rows] { return rows < 0 ? m.n_righe() : rows; };
    g.columns = [&m] { return m.n_colonne(); };
    g.cell = [&m, first](int r, int c) { return pictureOf(m.griglia.leggi(first + r - 1, c)); };
    return g;
}

std::string pathBytes(const QString& path) { return QFile::encodeName(path).toStdString(); }

} // namespace brenvik::ladder
