// CONTROLLI: the vertical pieces of parallel branches: joining them to an element,
// rebuilding a column piece after an erase, the closing pair.
#include "ladder/core/controlli.h"

namespace brenvik::ladder {

void CONTROLLI::aggiorna_colonna_parallelo(int riga, int colonna) {
    Cella_KOP& c = cella(riga, colonna);
    c.codice = VUOTO;
    if (c.segmento_verticale == 0) return;
    c.segmento_verticale = 0;
    if (c.apre_sotto != 0) c.codice = APERTURA_SOPRA, c.segmento_verticale = 1;
    if (c.unisce_sotto != 0) c.codice = APERTURA_SOTTO, c.segmento_verticale = 1;
    if (c.fine_ramo_sotto != 0) c.codice = CHIUSURA_SOTTO, c.segmento_verticale = 1;
    if (c.fine_ramo_sopra != 0) c.codice = CHIUSURA_SOPRA, c.segmento_verticale = 1;
}

void CONTROLLI::collega_parallelo(int codice, int riga, int colonna) {
    Cella_KOP& c = cella(riga, colonna);
    c.area.clear();
    c.byte = c.bit = c.fine_contatti = c.valore = c.riservato = 0;
    vista_->disegna_vuoto(riga, colonna);
    if (c.apre_sotto != 0) vista_->disegna_elemento(APERTURA_SOPRA, riga, colonna);
    if (c.unisce_sotto != 0) vista_->disegna_elemento(APERTURA_SOTTO, riga, colonna);
    if (c.fine_ramo_sotto != 0) vista_->disegna_elemento(CHIUSURA_SOTTO, riga, colonna);
    if (c.fine_ramo_sopra != 0) vista_->disegna_elemento(CHIUSURA_SOPRA, riga, colonna);
    vista_->disegna_elemento(codice, riga, colonna);
    imposta_cella(codice, riga, colonna);
    // The replaced element may have been a contact, an edge or NOT: count the row again.
    ricalcola_segno_contatti(riga);
}

void CONTROLLI::disegna_pezzo_parallelo(int riga, int colonna) {
    imposta_cella(CHIUSURA_SOPRA, riga, colonna);
    cella(riga, colonna).fine_contatti = 1;
    vista_->disegna_cella(riga, colonna);
    imposta_cella(CHIUSURA_SOTTO, riga + 1, colonna);
    cella(riga + 1, colonna).fine_contatti = 1;
    vista_->disegna_cella(riga + 1, colonna);
}

} // namespace brenvik::ladder
