// CONTROLLI: rows and networks: where a network head belongs, completing a line, inserting
// and deleting rows, deleting a network.
#include "ladder/core/controlli.h"

#include <cstdint>
#include <utility>
#include <vector>

namespace brenvik::ladder {

// Finds the row that should take a new network head. It gives riga + 1 when column 2 of riga holds
// a row instruction. It gives 0 (no head) while the grid is narrower than the output column or
// some network is still open. Otherwise it gives the first row holding nothing of a network, or
// n_righe + 1 when every row does.
int CONTROLLI::verifica_colonna2(int riga) const {
    if (isIstruzioneRiga(leggi(riga, 2).codice)) return riga + 1;
    const int nc = griglia.n_colonne;
    if (nc < colonna_uscite) return 0;
    for (int r = 1; r <= griglia.n_righe; ++r) {
        if (leggi(r, 1).codice == TESTA_NETWORK) {
            // A head with nothing in column 2 is an empty network, so no second one is opened.
            if (leggi(r, 2).codice == VUOTO) return 0;
            for (int c = 2; c <= nc; ++c) {
                const std::int32_t k = leggi(r, c).codice;
                if (isIstruzioneRiga(k)) break;
                // An empty cell not bridged by a vertical piece in the cell to its left is a gap
                // in the line, so that network is still open.
                if (k == VUOTO && leggi(r, c - 1).segmento_verticale == 0) return 0;
            }
            continue;
        }
        // A non-head row belongs to the network above when columns 1 to nc - 1 hold a contact or a
        // vertical piece that does not end a contact run, or the output column holds a coil or a
        // vertical piece.
        bool appartiene = false;
        for (int c = 1; c <= nc - 1 && !appartiene; ++c) {
            const Cella_KOP x = leggi(r, c);
            appartiene = isContatto(x.codice) || (x.segmento_verticale != 0 && x.fine_contatti == 0);
        }
        const Cella_KOP uscita = leggi(r, nc);
        appartiene = appartiene || uscita.codice == BOBINA || uscita.codice == BOBINA_IMM ||
                     uscita.segmento_verticale != 0;
        // The first row with none of these is where the new head goes.
        if (!appartiene) return r;
    }
    return griglia.n_righe + 1;
}

// An empty grid takes its head in row 1. Otherwise verifica_colonna2 chooses the row, and 0 adds
// nothing; riga only matters when column 2 of that row holds a row instruction.
void CONTROLLI::nuova_testa_network(int riga) {
    const int r = griglia.n_righe == 0 ? 1 : verifica_colonna2(riga);
    if (r == 0) return;
    vista_->disegna_elemento(TESTA_NETWORK, r, 1);
    imposta_cella(TESTA_NETWORK, r, 1);
    vista_->disegna_barre();
}

// Fills row riga with wire from colonna leftwards. It stops at a contact, edge or NOT (codes
// CONTATTO_APERTO to NEGAZIONE) or at column 1. Left of the start it also stops at a branch end,
// or where the cell to the right opens or joins a branch downward. Columns past the grid width are
// wired without checks. Example: colonna 6 with a contact in 3 wires 6, 5 and 4.
void CONTROLLI::completa_linea(int riga, int colonna) {
    // Column 1 holds the head, so there is nothing to fill at or left of it.
    if (colonna <= 1) return;
    for (int c = colonna; c >= 1; --c) {
        if (c > griglia.n_colonne) {
            imposta_cella(LINEA, riga, c);
            vista_->disegna_cella(riga, c);
            continue;
        }
        const Cella_KOP x = leggi(riga, c);
        if ((x.codice >= CONTATTO_APERTO && x.codice <= NEGAZIONE) || c == 1) return;
        // The starting column itself is wired even when it closes a branch; only cells left of it
        // stop the fill at branch ends.
        if (c < colonna) {
            if (x.fine_ramo_sotto != 0 || x.fine_ramo_sopra != 0) return;
            if (c < griglia.n_colonne) {
                const Cella_KOP destra = leggi(riga, c + 1);
                if (destra.apre_sotto != 0 || destra.unisce_sotto != 0) return;
            }
        }
        imposta_cella(LINEA, riga, c);
        vista_->disegna_cella(riga, c);
    }
}

// Opens an empty row under riga by copying into a grid one row taller. Rows after riga move down
// one, so row riga + 1 is new and empty.
void CONTROLLI::inserisci_righe(int riga) {
    const int vecchie = griglia.n_righe;
    const int nc = griglia.n_colonne;
    // Refused on an empty grid, below row 1, or at or past the last row, so a shifted row always
    // exists below the new one.
    if (vecchie == 0 || riga < 1 || riga >= vecchie) return;

    Griglia appoggio;
    appoggio.ridimensiona(vecchie + 1, nc);
    Cella_KOP scarto;
    // Reads and writes cells of the new grid. A cell off the grid maps to a throwaway cell, so
    // writes past the bottom (vecchia + 1 on the last row) are dropped and reads there give an
    // empty cell.
    auto at = [&](int r, int c) -> Cella_KOP& {
        if (appoggio.contiene(r, c)) return appoggio.cella(r, c);
        scarto = Cella_KOP{};
        return scarto;
    };
    // Counts counter boxes opened and not yet reset in rows 1 to riga. A nonzero count means the
    // new row falls inside a box, whose lower inputs must stay joined to its top.
    int box_aperti = 0;
    for (int r = 1; r <= riga; ++r)
        for (int c = 1; c <= nc; ++c) {
            const Cella_KOP& x = griglia.cella(r, c);
            if (x.codice == CTU_CONTEGGIO || x.codice == CTUD_AVANTI) ++box_aperti;
            if (x.codice == CTU_RESET || x.codice == CTUD_RESET) --box_aperti;
            appoggio.cella(r, c) = x;
        }
    for (int r = riga + 1; r <= vecchie; ++r)
        for (int c = 1; c <= nc; ++c)
            appoggio.cella(r + 1, c) = griglia.cella(r, c);

    // The old row's output (or box input) moves up into the new row; its contacts join it from
    // below through a closing pair.
    const int nuova = riga + 1;
    const int vecchia = riga + 2;
    std::vector<int> colonne;
    for (int c = 1; c <= nc; ++c) {
        const Cella_KOP& x = appoggio.cella(vecchia, c);
        // Only columns where the shifted row ends its contacts are rewired, and only inside a box
        // or where that row closes a branch from above.
        if (x.fine_contatti == 1 && (box_aperti != 0 || x.fine_ramo_sotto != 0)) colonne.push_back(c);
    }
    for (const int c : colonne) {
        // Closing in the last contact column: the new row takes a closing-top piece plus the
        // shifted row's output cell. The shifted row keeps a closing-bottom piece and its output
        // cell is cleared. The old cell's contents are kept only if it had a vertical piece.
        if (c == nc - 1) {
            Cella_KOP n = at(vecchia, c).segmento_verticale != 0 ? at(vecchia, c) : Cella_KOP{};
            n.segmento_verticale = 1;
            n.fine_ramo_sopra = 1;
            n.codice = CHIUSURA_SOPRA;
            n.fine_contatti = 1;
            at(nuova, c) = n;
            at(nuova, c + 1) = at(vecchia, c + 1);
            Cella_KOP& v = at(vecchia, c);
            v.fine_contatti = 1;
            v.segmento_verticale = 1;
            v.fine_ramo_sotto = 1;
            if (v.codice == VUOTO) v.codice = CHIUSURA_SOTTO;
            at(vecchia, c + 1) = Cella_KOP{};
        } else if (c == nc - 2) {
            Cella_KOP n = at(vecchia, c + 1).segmento_verticale != 0 ? at(vecchia, c) : Cella_KOP{};
            at(nuova, c + 1) = at(vecchia, c + 1);
            at(nuova, c + 2) = at(vecchia, c + 2);
            n.segmento_verticale = 1;
            n.fine_ramo_sopra = 1;
            n.codice = CHIUSURA_SOPRA;
            at(nuova, c) = n;
            Cella_KOP& v = at(vecchia, c);
            v.segmento_verticale = 1;
            v.fine_ramo_sotto = 1;
            if (v.codice == VUOTO) v.codice = CHIUSURA_SOTTO;
            v.fine_contatti = 1;
            at(vecchia, c + 1) = at(vecchia + 1, c + 1);
            at(vecchia, c + 2) = at(vecchia + 1, c + 2);
            Cella_KOP& su = at(vecchia, c + 1);
            su.segmento_verticale = 1;
            su.fine_ramo_sopra = 1;
            su.codice = CHIUSURA_SOPRA;
            Cella_KOP& giu = at(vecchia + 1, c + 1);
            giu.segmento_verticale = 1;
            giu.fine_ramo_sotto = 1;
            if (giu.codice == VUOTO) giu.codice = CHIUSURA_SOTTO;
            giu.fine_contatti = 1;
            at(vecchia + 1, c + 2) = Cella_KOP{};
        }
    }
    // The grid is swapped whole before anything is drawn, so the view redraws from the new layout.
    griglia = std::move(appoggio);

    // Rows from the insertion down are blanked first, so no piece of the old layout stays on
    // screen.
    for (int r = riga + 1; r <= griglia.n_righe - 1; ++r)
        for (int c = 1; c <= nc; ++c)
            vista_->disegna_vuoto(r, c);
    for (int r = riga + 1; r <= griglia.n_righe; ++r)
        vista_->disegna_riga(r);
}

// Removes row riga by moving every later row up one and shrinking the grid by one. The last row is
// never removed, and riga past it is ignored.
void CONTROLLI::elimina_riga(int riga) {
    if (riga < 1 || riga >= griglia.n_righe) return;
    vista_->disegna_riga_vuota(riga);
    const int nc = griglia.n_colonne;
    for (int r = riga; r < griglia.n_righe; ++r)
        for (int c = 1; c <= nc; ++c)
            griglia.cella(r, c) = std::move(griglia.cella(r + 1, c));
    griglia.ridimensiona(griglia.n_righe - 1, nc);
    // Screen rows from riga to one past the new end are blanked, plus column 1 of the row after,
    // so the old bottom rows leave no trace before the shifted rows are drawn again.
    for (int r = riga; r <= griglia.n_righe + 1; ++r)
        vista_->disegna_riga_vuota(r);
    vista_->disegna_vuoto(griglia.n_righe + 2, 1);
    for (int r = riga; r <= griglia.n_righe; ++r)
        vista_->disegna_riga(r);
}

// Deletes the row only when every cell has code VUOTO. A row off the grid, or with anything in it,
// is kept.
void CONTROLLI::elimina_riga_vuota(int riga) {
    if (!griglia.contiene(riga, 1)) return;
    for (int c = 1; c <= griglia.n_colonne; ++c)
        if (griglia.cella(riga, c).codice != VUOTO) return;
    elimina_riga(riga);
}

// Deletes the network starting at riga. e walks down to the next row whose column 1 has a nonzero
// valore, stopping at the last row. The last row itself cannot start a deletion.
void CONTROLLI::elimina_network(int riga) {
    if (riga < 1 || riga >= griglia.n_righe) return;
    vista_->cursore_attesa(true);
    modificato = true;
    int e = riga + 1;
    // Every row whose column 1 has valore 0 is taken as part of the network being deleted.
    while (leggi(e, 1).valore == 0 && e < griglia.n_righe)
        ++e;
    // When the walk reaches the last row and it is no head, a head row is appended so that it
    // becomes the stop, and the old last row goes with the network.
    if (e == griglia.n_righe && leggi(e, 1).codice != TESTA_NETWORK) {
        // The diagram still ends with an empty network.
        griglia.ridimensiona(griglia.n_righe + 1, griglia.n_colonne);
        griglia.cella(griglia.n_righe, 1).codice = TESTA_NETWORK;
        e = griglia.n_righe;
    }
    // Each pass deletes at riga because later rows move up; e - riga rows go in all. Example: riga
    // 3 and e 6 delete the old rows 3, 4 and 5.
    for (int i = riga; i < e; ++i)
        elimina_riga(riga);
    // A head is added afterwards only where verifica_colonna2 allows one.
    nuova_testa_network(griglia.n_righe);
    vista_->cursore_attesa(false);
}

} // namespace brenvik::ladder
