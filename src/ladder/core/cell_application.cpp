// CONTROLLI: writing an element into a cell with its side effects (the picker it opens,
// the row's contact mark), and erasing one.
#include "ladder/core/controlli.h"

#include <algorithm>
#include <cstdint>

namespace brenvik::ladder {

// modificato is set before the bounds check, so a call with a row or column below 1 still marks
// the diagram changed while leaving the grid as it is.
void CONTROLLI::imposta_cella(int codice, int riga, int colonna) {
    modificato = true;
    if (riga < 1 || colonna < 1) return;
    // The grid only grows. For a 10x20 grid and cell (12, 5) it becomes 12x20, and every existing
    // cell keeps its place.
    const int righe = std::max(griglia.n_righe, riga);
    const int colonne = std::max(griglia.n_colonne, colonna);
    if (righe != griglia.n_righe || colonne != griglia.n_colonne) griglia.ridimensiona(righe, colonne);
    applica_elemento(codice, riga, colonna);
}

// The current grid generation is recorded first, so the picker's answer is taken only if the
// diagram is not emptied or read while it waits.
void CONTROLLI::mostra(Picker picker) {
    generazione_picker_ = generazione_griglia_;
    vista_->mostra_picker(picker);
    vista_->abilita_palette(false);
}

// c is the target cell and h is the row's column-1 cell, which holds the row-wide data: contact
// mark, extent and value code.
void CONTROLLI::applica_elemento(int codice, int riga, int colonna) {
    Cella_KOP& c = cella(riga, colonna);
    Cella_KOP& h = cella(riga, 1);
    // Every code except erasure pushes the row's extent right to this column. Erasing never
    // shrinks it.
    if (codice != CANCELLAZIONE && colonna > h.estensione_riga) h.estensione_riga = colonna;
    // At column 1 the column to the left is 0 (or -1 for CTUD_INDIETRO). cella then returns the
    // outside cell, and the mark is dropped.
    auto fineContattiA = [&](int col) { cella(riga, col).fine_contatti = 1; };

    switch (codice) {
    case RIGA_CHIUSA:
        c.codice = RIGA_CHIUSA;
        break;
    case FRONTE_DISCESA:
    case FRONTE_SALITA:
    case NEGAZIONE:
        c.codice = codice;
        // Edges and NOT raise the row's contact mark but open no picker.
        ++h.segno_contatti;
        break;
    case FINE_SEQUENZA:
    case INIZIO_SEQUENZA:
    case LABEL_SALTO:
        c.codice = codice;
        // Row instructions set the mark to 1 outright, as ricalcola_segno_contatti does, and keep
        // their code in the head's valore.
        h.segno_contatti = 1;
        h.valore = codice;
        if (codice == INIZIO_SEQUENZA) mostra(Picker::Scr);
        // The number picker is opened directly rather than through mostra, so that tipo_numero
        // first tells it which code's number it edits.
        if (codice == LABEL_SALTO) {
            generazione_picker_ = generazione_griglia_;
            vista_->abilita_palette(false);
            tipo_numero = LABEL_SALTO;
            vista_->mostra_picker(Picker::Valore_Numerico);
        }
        break;
    case CONTATTO_APERTO:
    case CONTATTO_CHIUSO:
    case CONTATTO_APERTO_IMM:
    case CONTATTO_CHIUSO_IMM:
        c.codice = codice;
        ++h.segno_contatti;
        mostra(Picker::Ingressi_f);
        break;
    case LINEA:
        c.codice = LINEA;
        break;
    case TESTA_NETWORK:
        c.codice = TESTA_NETWORK;
        // A new head takes the bit of the nearest head above minus one. It keeps its own bit when
        // that bit is 0 or when no head lies above.
        for (int r = riga - 1; r >= 1; --r) {
            const Cella_KOP& sopra = cella(r, 1);
            if (sopra.codice != TESTA_NETWORK) continue;
            if (sopra.bit > 0) h.bit = sopra.bit - 1;
            break;
        }
        break;
    case BOBINA:
    case BOBINA_IMM:
    case SET:
    case RESET:
        c.codice = codice;
        fineContattiA(colonna - 1);
        h.valore = codice;
        // Only SET and RESET enable the output picker's count box, and only RESET enables its
        // timer and counter lists.
        conteggio_abilitato = codice == SET || codice == RESET;
        liste_timer_contatori_abilitate = codice == RESET;
        mostra(Picker::Uscite);
        break;
    case SALTO:
        c.codice = SALTO;
        fineContattiA(colonna - 1);
        h.valore = SALTO;
        generazione_picker_ = generazione_griglia_;
        vista_->abilita_palette(false);
        tipo_numero = SALTO;
        vista_->mostra_picker(Picker::Valore_Numerico);
        break;
    case TIMER:
        c.codice = TIMER;
        h.valore = TIMER;
        fineContattiA(colonna - 1);
        mostra(Picker::Timers);
        break;
    case CTU_CONTEGGIO:
    case CTU_RESET:
    case CTUD_AVANTI:
    case CTUD_RESET:
        c.codice = codice;
        fineContattiA(colonna - 1);
        if (codice == CTU_CONTEGGIO || codice == CTUD_AVANTI) {
            // A counting input stores 2 (up-counter) or 3 (up/down counter) in the head's bit.
            // Reset inputs leave the head as it is.
            h.bit = codice == CTU_CONTEGGIO ? 2 : 3;
            h.valore = codice;
        }
        mostra(Picker::Contatori);
        break;
    case CTUD_INDIETRO:
        c.codice = CTUD_INDIETRO;
        // The down input marks the cell two columns to its left as the end of the contacts.
        fineContattiA(colonna - 2);
        break;
    case APERTURA_SOPRA:
    case APERTURA_SOTTO:
    case CHIUSURA_SOTTO:
    case CHIUSURA_SOPRA:
        // Each branch piece sets its own flag, so several can share one cell. The code is written
        // only into an empty cell, leaving an element already there.
        c.segmento_verticale = 1;
        (codice == APERTURA_SOPRA   ? c.apre_sotto
         : codice == APERTURA_SOTTO ? c.unisce_sotto
         : codice == CHIUSURA_SOTTO ? c.fine_ramo_sotto
                                    : c.fine_ramo_sopra) = 1;
        if (c.codice == VUOTO) c.codice = codice;
        break;
    case CANCELLAZIONE:
        switch (codice_cancellato) {
        case LINEA:
            c.codice = VUOTO;
            break;
        case CHIUSURA_SOTTO:
        case CHIUSURA_SOPRA:
        case APERTURA_SOPRA:
        case APERTURA_SOTTO: {
            // An element sharing the cell with the branch piece is kept here so it can be written
            // back after aggiorna_colonna_parallelo. A bare piece gives 0.
            const int resta = c.codice >= APERTURA_SOPRA && c.codice <= CHIUSURA_SOPRA ? 0 : c.codice;
            (codice_cancellato == CHIUSURA_SOTTO   ? c.fine_ramo_sotto
             : codice_cancellato == CHIUSURA_SOPRA ? c.fine_ramo_sopra
             : codice_cancellato == APERTURA_SOPRA ? c.apre_sotto
                                                   : c.unisce_sotto) = 0;
            aggiorna_colonna_parallelo(riga, colonna);
            if (resta != 0) cella(riga, colonna).codice = resta;
            break;
        }
        case CONTATTO_APERTO:
        case CONTATTO_CHIUSO:
        case CONTATTO_APERTO_IMM:
        case CONTATTO_CHIUSO_IMM:
        case FRONTE_SALITA:
        case FRONTE_DISCESA:
        case NEGAZIONE:
        case TON:
        case TONR:
        case TOF:
        case BOBINA:
        case BOBINA_IMM:
        case CTU_CONTEGGIO:
        case CTU_RESET:
        case CTUD_AVANTI:
        case CTUD_INDIETRO:
        case CTUD_RESET:
        case SALTO:
        case SET:
        case RESET:
            // Only the code and riservato are cleared; area, byte, bit and the flags stay.
            c.codice = VUOTO;
            c.riservato = 0;
            aggiorna_colonna_parallelo(riga, colonna);
            break;
        default:
            break;
        }
        // An erased contact must not leave the row looking as if it still had one.
        ricalcola_segno_contatti(riga);
        break;
    default:
        break;
    }
}

// Row 0 or a row beyond the grid is skipped. For contacts in columns 2 and 3 and NOT in 4 the mark
// is 3; a row instruction in column 2 gives 1 whatever follows.
void CONTROLLI::ricalcola_segno_contatti(int riga) {
    if (!griglia.contiene(riga, 1)) return;
    int n = 0;
    for (int c = 2; c <= griglia.n_colonne; ++c) {
        const std::int32_t k = griglia.cella(riga, c).codice;
        if (c == 2 && isIstruzioneRiga(k)) {
            n = 1;
            break;
        }
        if (isLatoContatti(k)) ++n;
    }
    griglia.cella(riga, 1).segno_contatti = n;
}

void CONTROLLI::svuota_cella(Cella_KOP& cella) { cella = Cella_KOP{}; }

// codice_cancellato must be set before imposta_cella, because the CANCELLAZIONE branch reads it to
// decide what to erase.
void CONTROLLI::cancella_cella(int riga, int colonna, int codice) {
    codice_cancellato = codice;
    imposta_cella(CANCELLAZIONE, riga, colonna);
    vista_->disegna_vuoto(riga, colonna);
    vista_->disegna_cella(riga, colonna);
}

// An empty cell is VUOTO, which is neither a wire nor a branch piece, so it counts as holding an
// element. A cell outside the grid reads as empty.
bool CONTROLLI::cella_con_elemento(int riga, int colonna) const {
    const std::int32_t k = leggi(riga, colonna).codice;
    return !(k == LINEA || (k >= APERTURA_SOPRA && k <= CHIUSURA_SOPRA));
}

bool CONTROLLI::ingresso_contatore(int riga, int colonna) const {
    const std::int32_t k = leggi(riga, colonna).codice;
    return k == CTU_CONTEGGIO || k == CTU_RESET || k == CTUD_AVANTI || k == CTUD_INDIETRO || k == CTUD_RESET;
}

} // namespace brenvik::ladder
