// CONTROLLI: the editor state, its start values, the view it draws on and "&Nuovo".
#include "ladder/core/controlli.h"

namespace brenvik::ladder {

// A null view is replaced by nulla_, so vista_ is never null and every call through it has a
// target.
CONTROLLI::CONTROLLI(VistaLadder* vista) : vista_(vista ? vista : &nulla_) {}

void CONTROLLI::collega_vista(VistaLadder* vista) { vista_ = vista ? vista : &nulla_; }

// Outside the grid it returns fuori_, emptied first, so writes there are lost and each call starts
// from an empty cell.
Cella_KOP& CONTROLLI::cella(int riga, int colonna) {
    if (griglia.contiene(riga, colonna)) return griglia.cella(riga, colonna);
    fuori_ = Cella_KOP{};
    return fuori_;
}

void CONTROLLI::inizializza_stato(int altezza_viewport) {
    riga_corrente = 1;
    colonna_corrente = 1;
    griglia = Griglia{};
    nome_file.clear();
    file_aperto = {};
    nome_esito.clear();
    nome_awl.clear();
    modificato = false;
    senza_nome = true;
    trascinamento = false;
    conteggio_abilitato = false;
    liste_timer_contatori_abilitate = false;
    // Integer division: the default 7800 twips gives 7800 / 480 = 16 rows.
    righe_visibili = altezza_viewport / altezza_cella;
}

void CONTROLLI::azzera_vista() {
    nuova_testa_network(1);
    modificato = false;
    vista_->imposta_titolo("Ladder Editor");
    nome_file.clear();
    file_aperto = {};
    testo_salvato.clear();
}

void CONTROLLI::svuota_schema() {
    vista_->pulisci_disegno();
    const int colonne = griglia.n_colonne;
    griglia = Griglia{};
    // Bumping the generation makes a picker still open discard its answer.
    ++generazione_griglia_;
    griglia.n_colonne = colonne; // no cells, but the column count stays
    riga_corrente = 1;
    colonna_corrente = 1;
    azzera_vista();
    senza_nome = true;
}

} // namespace brenvik::ladder
