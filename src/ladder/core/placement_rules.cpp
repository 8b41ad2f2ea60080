// CONTROLLI: the drop on the canvas and the placement rule of every palette element and tool.
#include "ladder/core/controlli.h"

#include <algorithm>
#include <cmath>

namespace brenvik::ladder {

namespace {

// Bounds are computed in floating point and rounded to single precision before a comparison.
double singola(double v) { return double(float(v)); }

// Rounds to the nearest integer, a half to the even neighbour.
int arrotonda(double v) { return int(std::nearbyint(v)); }

} // namespace

// Turns the drop point of a palette drag into the current cell and places the element there. It
// gives false when no drag was under way, the point is outside the canvas bounds, or the cell is
// off the grid's rows or past the output column. Every drop ends the drag, even a rejected one.
bool CONTROLLI::rilascia(int codice, double x, double y) {
    if (!trascinamento) return false;
    trascinamento = false;
    if (!std::isfinite(x) || !std::isfinite(y)) return false; // no cell, and no number to round
    if (x < singola(origine_x)) return false;
    if (x > singola(origine_x + larghezza_cella / 4.0 + (colonna_uscite - 1) * double(larghezza_cella)))
        return false;
    if (y < singola(origine_y - altezza_cella / 2.0)) return false;
    if (y > singola(max_righe * double(altezza_cella) + origine_y)) return false;
    // Row centres lie at origine_y + (r - 1) * altezza_cella, so the nearest centre gives the row.
    // Example: altezza_cella 400 and origine_y 200 turn y 750 into 2.375, which rounds to row 2.
    riga_corrente = arrotonda((y - origine_y) / altezza_cella + 1);
    // The left strip (the first 12/32 of a cell width) counts as column 2, or column 1 for the
    // network-delete tool, which acts on the head. Past it, the rounded distance beyond the
    // quarter-width margin is divided by the cell width in integer division. Example: width 500
    // and origine_x 0 turn x 1400 into 1275 / 500 = 2, so column 4.
    if (x <= singola(origine_x + (larghezza_cella / 32.0) * 12))
        colonna_corrente = codice == CANCELLA_SEGMENTO ? 1 : 2;
    else
        colonna_corrente = arrotonda(x - origine_x - larghezza_cella / 4.0) / larghezza_cella + 2;
    // Columns up to colonna_uscite are accepted even when the grid is narrower; rows must lie in
    // the grid.
    if (riga_corrente > griglia.n_righe || riga_corrente < 1 || colonna_corrente > colonna_uscite)
        return false;
    colloca(codice, x, y);
    return true;
}

// Dispatches on the element code to its placement rule; a code with no rule places nothing. x and
// y are passed on only to the output and set/reset rules, which may erase by position, and to the
// eraser.
void CONTROLLI::colloca(int codice, double x, double y) {
    const int r = riga_corrente;
    const int c = colonna_corrente;
    if (codice == LINEA)
        colloca_linea(r, c);
    else if (codice == CTU)
        colloca_ctu(r, c);
    else if (codice == START_PARALLELO)
        colloca_apri_parallelo(r, c);
    else if (codice == CHIUDI_PARALLELO)
        colloca_chiudi_parallelo(r, c);
    else if (isContatto(codice))
        colloca_contatto(r, c, codice);
    else if (codice == BOBINA || codice == BOBINA_IMM || codice == SALTO)
        colloca_uscita(codice, r, c, x, y);
    else if (codice == TIMER)
        colloca_timer(r, c);
    else if (codice == CTUD)
        colloca_ctud(r, c);
    else if (codice == GOMMA)
        colloca_gomma(r, c, x, y);
    else if (codice == CANCELLA_SEGMENTO)
        colloca_cancella_segmento(r, c);
    else if (codice == INSERISCI_SEGMENTO)
        colloca_inserisci_segmento(r, c);
    else if (codice == FINE_SEQUENZA)
        colloca_scre(r, c);
    else if (codice == INIZIO_SEQUENZA)
        colloca_lscr(r, c);
    else if (codice == SET || codice == RESET)
        colloca_set_reset(codice, r, c, x, y);
    else if (codice == LABEL_SALTO)
        colloca_lbl(r, c);
    else if (codice == NEGAZIONE || codice == FRONTE_SALITA || codice == FRONTE_DISCESA)
        colloca_fronte_not(r, c, codice);
}

// ---------------------------------------------------------------------------------------------
// Contacts, wire and parallel branches

void CONTROLLI::colloca_contatto(int riga, int colonna, int codice) {
    // Contacts go only in columns 2 to ultima_colonna_contatti.
    if (colonna > ultima_colonna_contatti || colonna < 2) return;
    const Cella_KOP bersaglio = leggi(riga, colonna);
    // A drop on an occupied cell or a vertical piece replaces that element in place and keeps its
    // branch pieces.
    if (colonna <= griglia.n_colonne && (bersaglio.codice != VUOTO || bersaglio.segmento_verticale != 0)) {
        collega_parallelo(codice, riga, colonna);
        return;
    }
    if (leggi(riga, 1).codice == VUOTO) {
        // A branch row takes a contact only to the right of something already on it.
        bool qualcosa = false;
        for (int k = std::min(colonna, griglia.n_colonne); k >= 1 && !qualcosa; --k) {
            const Cella_KOP x = leggi(riga, k);
            qualcosa = x.codice != VUOTO || x.segmento_verticale != 0;
        }
        if (!qualcosa) return;
    }
    // Wire fills leftwards from the column before back to the last contact, so the new contact
    // joins the line.
    completa_linea(riga, colonna - 1);
    imposta_cella(codice, riga, colonna);
    vista_->disegna_elemento(codice, riga, colonna);
    // In column 2 no branch opening can be needed, but a head is still offered.
    if (colonna <= 2) {
        nuova_testa_network(riga);
        return;
    }
    // When the cell to the left closes a branch on this row, an opening pair is set in the
    // contact's column: bottom piece on this row, top piece on the row above.
    if (leggi(riga, colonna - 1).fine_ramo_sotto != 0) {
        imposta_cella(APERTURA_SOTTO, riga, colonna);
        vista_->disegna_elemento(APERTURA_SOTTO, riga, colonna);
        imposta_cella(APERTURA_SOPRA, riga - 1, colonna);
        vista_->disegna_elemento(APERTURA_SOPRA, riga - 1, colonna);
    }
    nuova_testa_network(riga);
}

// Edges and NOT follow the contact rule exactly.
void CONTROLLI::colloca_fronte_not(int riga, int colonna, int codice) {
    colloca_contatto(riga, colonna, codice);
}

// Wire goes only from column 2 to the column before the outputs.
void CONTROLLI::colloca_linea(int riga, int colonna) {
    if (colonna >= colonna_uscite || colonna < 2) return;
    const Cella_KOP bersaglio = leggi(riga, colonna);
    // On a cell that closes a branch from below at the end of its contacts, the wire runs leftward
    // from that cell itself.
    if (colonna <= griglia.n_colonne && bersaglio.fine_ramo_sotto != 0 && bersaglio.fine_contatti == 1) {
        completa_linea(riga, colonna);
        nuova_testa_network(riga);
        return;
    }
    // Any other occupied cell has its element replaced by wire, with its branch pieces kept.
    if (colonna <= griglia.n_colonne && bersaglio.codice != VUOTO) {
        collega_parallelo(LINEA, riga, colonna);
        return;
    }
    completa_linea(riga, colonna);
    nuova_testa_network(riga);
}

// Opens a branch under an existing element, or under a cell that already joins a branch from
// above. The top piece goes on this row and the bottom piece on the row below.
void CONTROLLI::colloca_apri_parallelo(int riga, int colonna) {
    if (riga > griglia.n_righe || colonna > griglia.n_colonne || riga < 1 || colonna < 2) return;
    const Cella_KOP bersaglio = leggi(riga, colonna);
    if (bersaglio.codice == VUOTO && bersaglio.unisce_sotto == 0) return;
    // When the row below holds a head, an empty row is inserted first, so the lower piece does not
    // land on the next network.
    if (riga < griglia.n_righe && leggi(riga + 1, 1).codice != VUOTO) inserisci_righe(riga);
    imposta_cella(APERTURA_SOPRA, riga, colonna);
    vista_->disegna_elemento(APERTURA_SOPRA, riga, colonna);
    imposta_cella(APERTURA_SOTTO, riga + 1, colonna);
    vista_->disegna_elemento(APERTURA_SOTTO, riga + 1, colonna);
}

// Closes a branch from this row up into the row above, at the dropped column. It is refused on a
// head row, in row 1, past the contact columns or the grid width, and on an empty cell.
void CONTROLLI::colloca_chiudi_parallelo(int riga, int colonna) {
    if (leggi(riga, 1).codice == TESTA_NETWORK) return;
    if (colonna > ultima_colonna_contatti || colonna > griglia.n_colonne) return;
    if (riga < 2 || colonna <= 1) return;
    if (leggi(riga, colonna).codice == VUOTO) return;
    // The upper branch must not end or open another branch between its last contact and here.
    for (int k = colonna; k >= 1; --k) {
        const Cella_KOP x = leggi(riga - 1, k);
        if (x.codice >= CONTATTO_APERTO && x.codice <= NEGAZIONE) break;
        if (x.fine_ramo_sopra != 0 || x.apre_sotto != 0) return;
    }
    // Right of the drop, along this row's line up to the next contact or empty cell, no branch may
    // already close from above.
    for (int k = colonna + 1; k <= griglia.n_colonne; ++k) {
        const Cella_KOP x = leggi(riga, k);
        if (isContatto(x.codice) || x.codice == VUOTO) break;
        if (x.fine_ramo_sotto != 0) return;
    }
    // The pair is a closing-bottom piece on this row and a closing-top piece on the row above.
    imposta_cella(CHIUSURA_SOTTO, riga, colonna);
    vista_->disegna_elemento(CHIUSURA_SOTTO, riga, colonna);
    imposta_cella(CHIUSURA_SOPRA, riga - 1, colonna);
    vista_->disegna_elemento(CHIUSURA_SOPRA, riga - 1, colonna);
}

// ---------------------------------------------------------------------------------------------
// Output column

namespace {

// Whether an output already in the output column may give way to the dropped one. Set and reset
// replace only coils, set or reset. Coils and jumps also replace a jump.
bool sostituibile(int codice, int presente) {
    const bool uscita = presente == BOBINA || presente == BOBINA_IMM || presente == SET || presente == RESET;
    if (codice == SET || codice == RESET) return uscita;
    return uscita || presente == SALTO;
}

} // namespace

// Refused when the grid reaches the output column and ingresso_contatore holds for this row.
void CONTROLLI::colloca_uscita(int codice, int riga, int colonna, double x, double y) {
    if (griglia.n_colonne == colonna_uscite && ingresso_contatore(riga, colonna_uscite)) return;
    if (colonna == colonna_uscite) {
        if (leggi(riga, 1).codice == VUOTO) {
            // A branch row takes an output only under an output that opened a parallel.
            if (leggi(riga, colonna_uscite).unisce_sotto != 0) {
                imposta_cella(codice, riga, colonna_uscite);
                vista_->disegna_elemento(codice, riga, colonna_uscite);
            }
            return;
        }
        // An output that sostituibile allows is erased first through the eraser at the drop
        // position, and the new one is set in its place. This path adds no wire and no head.
        if (sostituibile(codice, leggi(riga, colonna_uscite).codice)) {
            colloca_gomma(riga, colonna_uscite, x, y);
            colonna_corrente = colonna_uscite;
            imposta_cella(codice, riga, colonna_uscite);
            vista_->disegna_elemento(codice, riga, colonna_uscite);
            return;
        }
    }
    // Drops in other columns land here too. Only a head row whose columns 1 to its estensione_riga
    // hold a contact takes the output, always in the output column, with wire run back to that
    // contact.
    const Cella_KOP testa = leggi(riga, 1);
    if (testa.codice != TESTA_NETWORK) return;
    bool contatto = false;
    for (int k = testa.estensione_riga; k >= 1 && !contatto; --k)
        contatto = isContatto(leggi(riga, k).codice);
    if (!contatto) return;
    completa_linea(riga, colonna_uscite - 1);
    colonna_corrente = colonna_uscite;
    imposta_cella(codice, riga, colonna_uscite);
    vista_->disegna_elemento(codice, riga, colonna_uscite);
    vista_->disegna_nodo(riga);
    nuova_testa_network(riga);
}

// Set and reset share the output rule; sostituibile limits what they replace.
void CONTROLLI::colloca_set_reset(int codice, int riga, int colonna, double x, double y) {
    colloca_uscita(codice, riga, colonna, x, y);
}

// A timer always goes in the output column, with wire run up to it from the row's last element.
void CONTROLLI::colloca_timer(int riga, int colonna) {
    if (!box_ammesso(riga, colonna)) return;
    colonna_corrente = colonna_uscite;
    completa_linea(riga, colonna_uscite - 1);
    imposta_cella(TIMER, riga, colonna_uscite);
    vista_->disegna_nodo(riga);
    vista_->disegna_elemento(TIMER, riga, colonna_uscite);
    nuova_testa_network(riga);
}

namespace {

// The first row below `riga` whose column 1 holds a network head, or n_righe + 1.
int testaSotto(const Griglia& g, int riga) {
    for (int k = riga + 1; k <= g.n_righe; ++k)
        if (g.cella(k, 1).codice == TESTA_NETWORK) return k;
    return g.n_righe + 1;
}

} // namespace

// A box needs a non-empty column 1 with a nonzero segno_contatti, and a drop right of the column
// recorded in estensione_riga.
bool CONTROLLI::box_ammesso(int riga, int colonna) const {
    const Cella_KOP testa = leggi(riga, 1);
    return testa.codice != VUOTO && testa.segno_contatti != 0 && colonna > testa.estensione_riga;
}

void CONTROLLI::prepara_box(int riga, int righe_sotto) {
    // The lower inputs never land on a later network's output: empty rows go in before it.
    const int righe = griglia.n_righe;
    // The first later row whose column 1 has a nonzero valore gets righe_sotto empty rows inserted
    // above it. Example: a CTU at row 3 with the next head at 4 moves that head to 5 and frees row
    // 4 for the reset input. With no such row nothing is inserted.
    for (int k = riga + 1; k <= righe; ++k)
        if (leggi(k, 1).valore != 0) {
            for (int i = 0; i < righe_sotto; ++i)
                inserisci_righe(k - 1);
            break;
        }
    colonna_corrente = colonna_uscite;
    completa_linea(riga, colonna_uscite - 1);
}

void CONTROLLI::colloca_ctu(int riga, int colonna) {
    if (!box_ammesso(riga, colonna)) return;
    prepara_box(riga, 1);
    imposta_cella(CTU_CONTEGGIO, riga, colonna_uscite);
    vista_->disegna_elemento(CTU_CONTEGGIO, riga, colonna_uscite);
    vista_->disegna_nodo(riga);
    imposta_cella(CTU_RESET, riga + 1, colonna_uscite);
    vista_->disegna_elemento(CTU_RESET, riga + 1, colonna_uscite);
    nuova_testa_network(riga);
    // From riga + 1 down to the row above the next head, each row gets a closing-top piece, with a
    // closing-bottom in the row below, in the last contact column.
    const int s = testaSotto(griglia, riga);
    for (int k = riga + 1; k <= s - 1; ++k)
        disegna_pezzo_parallelo(k, colonna_uscite - 1);
}

void CONTROLLI::colloca_ctud(int riga, int colonna) {
    // Rows are inserted under the same condition as for the up-counter.
    if (!box_ammesso(riga, colonna)) return;
    prepara_box(riga, 2);
    imposta_cella(CTUD_AVANTI, riga, colonna_uscite);
    vista_->disegna_elemento(CTUD_AVANTI, riga, colonna_uscite);
    vista_->disegna_nodo(riga);
    // The middle row's input gets wire in the last contact column beside the down-count input.
    imposta_cella(LINEA, riga + 1, colonna_uscite - 1);
    vista_->disegna_elemento(LINEA, riga + 1, colonna_uscite - 1);
    imposta_cella(CTUD_INDIETRO, riga + 1, colonna_uscite);
    vista_->disegna_elemento(CTUD_INDIETRO, riga + 1, colonna_uscite);
    imposta_cella(CTUD_RESET, riga + 2, colonna_uscite);
    vista_->disegna_elemento(CTUD_RESET, riga + 2, colonna_uscite);
    nuova_testa_network(riga);
    // Closing pairs go two columns left of the output from riga + 1 down, and one column left from
    // riga + 2 down.
    const int s = testaSotto(griglia, riga);
    for (int k = riga + 1; k <= s - 1; ++k)
        disegna_pezzo_parallelo(k, colonna_uscite - 2);
    for (int k = riga + 2; k <= s - 1; ++k)
        disegna_pezzo_parallelo(k, colonna_uscite - 1);
}

// ---------------------------------------------------------------------------------------------
// Row instructions and network tools

void CONTROLLI::colloca_istruzione_riga(int codice, int riga) {
    // A row instruction takes the whole row: column 2 holds it, columns 3 onward are erased, and
    // the output column is marked RIGA_CHIUSA. It is refused when the head's estensione_riga is
    // past 1.
    if (leggi(riga, 1).estensione_riga > 1) return;
    colonna_corrente = 2;
    imposta_cella(codice, riga, 2);
    vista_->disegna_elemento(codice, riga, 2);
    for (int k = 3; k <= colonna_uscite; ++k)
        imposta_cella(CANCELLAZIONE, riga, k);
    imposta_cella(RIGA_CHIUSA, riga, colonna_uscite);
    vista_->disegna_nodo(riga);
    nuova_testa_network(riga);
}

// Label and sequence start and end ignore the drop column.
void CONTROLLI::colloca_lscr(int riga, int) { colloca_istruzione_riga(INIZIO_SEQUENZA, riga); }
void CONTROLLI::colloca_scre(int riga, int) { colloca_istruzione_riga(FINE_SEQUENZA, riga); }
void CONTROLLI::colloca_lbl(int riga, int) { colloca_istruzione_riga(LABEL_SALTO, riga); }

// Acts only on a head in column 1. riga_corrente then walks up to the nearest row whose column 1
// has a nonzero valore (or row 1), and the network is deleted from there.
void CONTROLLI::colloca_cancella_segmento(int riga, int colonna) {
    if (colonna != 1 || leggi(riga, 1).codice != TESTA_NETWORK) return;
    while (riga_corrente > 1 && leggi(riga_corrente, 1).valore == 0)
        --riga_corrente;
    (void)riga;
    elimina_network(riga_corrente);
}

// Inserts an empty row above riga and gives it a head, opening an empty network before the one at
// riga. It is refused in row 1 or when riga's column 1 has valore 0.
void CONTROLLI::colloca_inserisci_segmento(int riga, int) {
    if (riga <= 1 || leggi(riga, 1).valore == 0) return;
    modificato = true;
    inserisci_righe(riga - 1);
    vista_->disegna_elemento(TESTA_NETWORK, riga, 1);
    imposta_cella(TESTA_NETWORK, riga, 1);
}

// ---------------------------------------------------------------------------------------------
// Eraser

void CONTROLLI::rimuovi_pezzo(int codice, int riga, int colonna) {
    // Erases one branch piece, setting codice_cancellato before the CANCELLAZIONE write. Cells off
    // the grid are skipped, so the corner strips need no edge checks.
    if (!griglia.contiene(riga, colonna)) return;
    codice_cancellato = codice;
    imposta_cella(CANCELLAZIONE, riga, colonna);
    vista_->disegna_vuoto(riga, colonna);
    vista_->disegna_cella(riga, colonna);
}

// Erases by drop position. A drop within 160 of the cell centre erases the element; a left or
// right strip taken with an upper or lower strip erases the branch pieces in that corner. A row
// left empty is then deleted.
void CONTROLLI::colloca_gomma(int riga, int colonna, double x, double y) {
    const int r = riga;
    colonna_corrente = colonna;
    const int c = colonna;
    if (c == 2 && leggi(r, 1).codice == TESTA_NETWORK && r < griglia.n_righe) {
        // Only on the user's word: a drop meant for the element in column 2 must not cost a
        // whole network. No leaves the diagram as it was.
        if (vista_->chiedi_conferma(kDomandaCancellaNetwork)) elimina_network(r);
        return;
    }
    vista_->cursore_attesa(true);

    // In the output column a counter box is erased with all its rows, which the switch gives as
    // offsets from the row dropped on. Example: CTUD_INDIETRO at row 6 clears rows 6, 5 and 7.
    // Single outputs and timers are erased at once.
    if (c == colonna_uscite) {
        auto cancella = [&](int rr) {
            if (griglia.contiene(rr, colonna_uscite))
                cancella_cella(rr, colonna_uscite, leggi(rr, colonna_uscite).codice);
        };
        const std::int32_t e = leggi(r, colonna_uscite).codice;
        int altre[2] = {0, 0}; // the box's other rows, relative to r
        int quante = -1;       // -1: no box
        switch (e) {
        case TON:
        case TONR:
        case TOF:
        case BOBINA:
        case BOBINA_IMM:
        case SALTO:
        case SET:
        case RESET:
            cancella_cella(r, colonna_uscite, e);
            break;
        case CTU_CONTEGGIO:
            altre[0] = 1, quante = 1;
            break;
        case CTU_RESET:
            altre[0] = -1, quante = 1;
            break;
        case CTUD_AVANTI:
            altre[0] = 1, altre[1] = 2, quante = 2;
            break;
        case CTUD_INDIETRO:
            altre[0] = -1, altre[1] = 1, quante = 2;
            break;
        case CTUD_RESET:
            altre[0] = -1, altre[1] = -2, quante = 2;
            break;
        default:
            break;
        }
        if (quante > 0) {
            cancella(r);
            for (int i = 0; i < quante; ++i)
                cancella(r + altre[i]);
            // After a box goes, the head's extent is set to the last contact column.
            cella(r, 1).estensione_riga = colonna_uscite - 1;
        }
    }

    // Columns from 2 are laid out after a quarter-width margin, and column 1 sits half a cell left
    // of it. Example: width 500 and origine_x 0 put column 3's centre at 125 + 500 + 250 = 875.
    const double xc =
        c > 1 ? origine_x + larghezza_cella / 4.0 + (c - 2) * double(larghezza_cella) + larghezza_cella / 2.0
              : origine_x + larghezza_cella / 4.0 - larghezza_cella / 2.0;
    const double yc = (r - 1) * double(altezza_cella) + origine_y;
    auto s = [](double v) { return double(float(v)); };
    // The centre box overlaps the strips between 140 and 160 from the centre, so one drop can
    // erase both the element and a branch pair.
    const bool centro = x >= s(xc - 160) && x <= s(xc + 160) && y >= s(yc - 160) && y <= s(yc + 160);
    const bool sinistra = x >= s(xc - 240) && x < s(xc - 140);
    const bool destra = x > s(xc + 140) && x <= s(xc + 240);
    const bool sopra = y > s(yc - 240) && y < s(yc - 10);
    const bool sotto = y > s(yc + 10) && y < s(yc + 240);

    if (centro) {
        const std::int32_t e = leggi(r, c).codice;
        codice_cancellato = e;
        imposta_cella(CANCELLAZIONE, r, c);
        vista_->disegna_vuoto(r, c);
        vista_->disegna_cella(r, c);
        aggiorna_colonna_parallelo(r, c);
        ricalcola_segno_contatti(r);
        // colonna_corrente steps left past empty cells and records each step as the extent in
        // column 1, ending on the last non-empty cell or column 1.
        while (colonna_corrente > 1 && leggi(r, colonna_corrente).codice == VUOTO) {
            --colonna_corrente;
            cella(r, 1).estensione_riga = colonna_corrente;
        }
    }
    const int k = colonna_corrente; // the strips work where the middle erase left the column
    const int n = griglia.n_righe;
    // Each corner removes an opening pair at one column and the closing pair at the column before
    // it. Left corners use k and k - 1, right corners k + 1 and k. Upper corners pair with the row
    // above, lower corners with the row below.
    if (sinistra && sotto) {
        rimuovi_pezzo(APERTURA_SOPRA, r, k);
        if (r < n) rimuovi_pezzo(APERTURA_SOTTO, r + 1, k);
        if (k > 2) {
            rimuovi_pezzo(CHIUSURA_SOPRA, r, k - 1);
            if (r < n) rimuovi_pezzo(CHIUSURA_SOTTO, r + 1, k - 1);
        }
    }
    if (sinistra && sopra) {
        rimuovi_pezzo(APERTURA_SOTTO, r, k);
        if (r > 1) rimuovi_pezzo(APERTURA_SOPRA, r - 1, k);
        if (k > 2) {
            rimuovi_pezzo(CHIUSURA_SOTTO, r, k - 1);
            if (r > 1) rimuovi_pezzo(CHIUSURA_SOPRA, r - 1, k - 1);
        }
    }
    if (destra && sopra) {
        if (k > 1) {
            rimuovi_pezzo(CHIUSURA_SOTTO, r, k);
            if (r > 1) rimuovi_pezzo(CHIUSURA_SOPRA, r - 1, k);
        }
        if (k < griglia.n_colonne) {
            rimuovi_pezzo(APERTURA_SOTTO, r, k + 1);
            if (r > 1) rimuovi_pezzo(APERTURA_SOPRA, r - 1, k + 1);
        }
    }
    if (destra && sotto) {
        if (k > 1) {
            rimuovi_pezzo(CHIUSURA_SOPRA, r, k);
            if (r < n) rimuovi_pezzo(CHIUSURA_SOTTO, r + 1, k);
        }
        if (k < griglia.n_colonne) {
            rimuovi_pezzo(APERTURA_SOPRA, r, k + 1);
            if (r < n) rimuovi_pezzo(APERTURA_SOTTO, r + 1, k + 1);
        }
    }
    // A row the erase left wholly empty is removed, except the last row.
    elimina_riga_vuota(r);
    vista_->cursore_attesa(false);
}

} // namespace brenvik::ladder
