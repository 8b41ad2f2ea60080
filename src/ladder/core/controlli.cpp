// CONTROLLI: editor state, cell application, rows and networks, parallel branches.
#include "ladder/core/controlli.h"

#include <algorithm>
#include <vector>

namespace brenvik::ladder {

CONTROLLI::CONTROLLI(VistaLadder* vista) : vista_(vista ? vista : &nulla_) {}

void CONTROLLI::collega_vista(VistaLadder* vista) { vista_ = vista ? vista : &nulla_; }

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
    nome_esito.clear();
    nome_awl.clear();
    modificato = false;
    senza_nome = true;
    trascinamento = false;
    conteggio_abilitato = false;
    liste_timer_contatori_abilitate = false;
    righe_visibili = altezza_viewport / altezza_cella;
}

void CONTROLLI::azzera_vista() {
    nuova_testa_network(1);
    modificato = false;
    vista_->imposta_titolo("Ladder Editor");
    nome_file.clear();
}

void CONTROLLI::svuota_schema() {
    vista_->pulisci_disegno();
    const int colonne = griglia.n_colonne;
    griglia = Griglia{};
    ++generazione_griglia_;
    griglia.n_colonne = colonne; // no cells, but the column count stays
    riga_corrente = 1;
    colonna_corrente = 1;
    azzera_vista();
    senza_nome = true;
}

// ---------------------------------------------------------------------------------------------
// Cell application

void CONTROLLI::imposta_cella(int codice, int riga, int colonna) {
    modificato = true;
    if (riga < 1 || colonna < 1) return;
    const int righe = std::max(griglia.n_righe, riga);
    const int colonne = std::max(griglia.n_colonne, colonna);
    if (righe != griglia.n_righe || colonne != griglia.n_colonne) griglia.ridimensiona(righe, colonne);
    applica_elemento(codice, riga, colonna);
}

void CONTROLLI::mostra(Picker picker) {
    generazione_picker_ = generazione_griglia_;
    vista_->mostra_picker(picker);
    vista_->abilita_palette(false);
}

void CONTROLLI::applica_elemento(int codice, int riga, int colonna) {
    Cella_KOP& c = cella(riga, colonna);
    Cella_KOP& h = cella(riga, 1);
    if (codice != CANCELLAZIONE && colonna > h.estensione_riga) h.estensione_riga = colonna;
    auto fineContattiA = [&](int col) { cella(riga, col).fine_contatti = 1; };

    switch (codice) {
    case RIGA_CHIUSA:
        c.codice = RIGA_CHIUSA;
        break;
    case FRONTE_DISCESA:
    case FRONTE_SALITA:
    case NEGAZIONE:
        c.codice = codice;
        ++h.segno_contatti;
        break;
    case FINE_SEQUENZA:
    case INIZIO_SEQUENZA:
    case LABEL_SALTO:
        c.codice = codice;
        h.segno_contatti = 1;
        h.valore = codice;
        if (codice == INIZIO_SEQUENZA) mostra(Picker::Scr);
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
            h.bit = codice == CTU_CONTEGGIO ? 2 : 3;
            h.valore = codice;
        }
        mostra(Picker::Contatori);
        break;
    case CTUD_INDIETRO:
        c.codice = CTUD_INDIETRO;
        fineContattiA(colonna - 2);
        break;
    case APERTURA_SOPRA:
    case APERTURA_SOTTO:
    case CHIUSURA_SOTTO:
    case CHIUSURA_SOPRA:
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

void CONTROLLI::cancella_cella(int riga, int colonna, int codice) {
    codice_cancellato = codice;
    imposta_cella(CANCELLAZIONE, riga, colonna);
    vista_->disegna_vuoto(riga, colonna);
    vista_->disegna_cella(riga, colonna);
}

bool CONTROLLI::cella_con_elemento(int riga, int colonna) const {
    const std::int32_t k = leggi(riga, colonna).codice;
    return !(k == LINEA || (k >= APERTURA_SOPRA && k <= CHIUSURA_SOPRA));
}

bool CONTROLLI::ingresso_contatore(int riga, int colonna) const {
    const std::int32_t k = leggi(riga, colonna).codice;
    return k == CTU_CONTEGGIO || k == CTU_RESET || k == CTUD_AVANTI || k == CTUD_INDIETRO || k == CTUD_RESET;
}

// ---------------------------------------------------------------------------------------------
// Rows and networks

int CONTROLLI::verifica_colonna2(int riga) const {
    if (isIstruzioneRiga(leggi(riga, 2).codice)) return riga + 1;
    const int nc = griglia.n_colonne;
    if (nc < colonna_uscite) return 0;
    for (int r = 1; r <= griglia.n_righe; ++r) {
        if (leggi(r, 1).codice == TESTA_NETWORK) {
            if (leggi(r, 2).codice == VUOTO) return 0;
            for (int c = 2; c <= nc; ++c) {
                const std::int32_t k = leggi(r, c).codice;
                if (isIstruzioneRiga(k)) break;
                if (k == VUOTO && leggi(r, c - 1).segmento_verticale == 0) return 0;
            }
            continue;
        }
        bool appartiene = false;
        for (int c = 1; c <= nc - 1 && !appartiene; ++c) {
            const Cella_KOP x = leggi(r, c);
            appartiene = isContatto(x.codice) || (x.segmento_verticale != 0 && x.fine_contatti == 0);
        }
        const Cella_KOP uscita = leggi(r, nc);
        appartiene = appartiene || uscita.codice == BOBINA || uscita.codice == BOBINA_IMM ||
                     uscita.segmento_verticale != 0;
        if (!appartiene) return r;
    }
    return griglia.n_righe + 1;
}

void CONTROLLI::nuova_testa_network(int riga) {
    const int r = griglia.n_righe == 0 ? 1 : verifica_colonna2(riga);
    if (r == 0) return;
    vista_->disegna_elemento(TESTA_NETWORK, r, 1);
    imposta_cella(TESTA_NETWORK, r, 1);
    vista_->disegna_barre();
}

void CONTROLLI::completa_linea(int riga, int colonna) {
    if (colonna <= 1) return;
    for (int c = colonna; c >= 1; --c) {
        if (c > griglia.n_colonne) {
            imposta_cella(LINEA, riga, c);
            vista_->disegna_cella(riga, c);
            continue;
        }
        const Cella_KOP x = leggi(riga, c);
        if ((x.codice >= CONTATTO_APERTO && x.codice <= NEGAZIONE) || c == 1) return;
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

void CONTROLLI::inserisci_righe(int riga) {
    const int vecchie = griglia.n_righe;
    const int nc = griglia.n_colonne;
    if (vecchie == 0 || riga < 1 || riga >= vecchie) return;

    Griglia appoggio;
    appoggio.ridimensiona(vecchie + 1, nc);
    Cella_KOP scarto;
    auto at = [&](int r, int c) -> Cella_KOP& {
        if (appoggio.contiene(r, c)) return appoggio.cella(r, c);
        scarto = Cella_KOP{};
        return scarto;
    };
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
        if (x.fine_contatti == 1 && (box_aperti != 0 || x.fine_ramo_sotto != 0)) colonne.push_back(c);
    }
    for (const int c : colonne) {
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
    griglia = std::move(appoggio);

    for (int r = riga + 1; r <= griglia.n_righe - 1; ++r)
        for (int c = 1; c <= nc; ++c)
            vista_->disegna_vuoto(r, c);
    for (int r = riga + 1; r <= griglia.n_righe; ++r)
        vista_->disegna_riga(r);
}

void CONTROLLI::elimina_riga(int riga) {
    if (riga < 1 || riga >= griglia.n_righe) return;
    vista_->disegna_riga_vuota(riga);
    const int nc = griglia.n_colonne;
    for (int r = riga; r < griglia.n_righe; ++r)
        for (int c = 1; c <= nc; ++c)
            griglia.cella(r, c) = std::move(griglia.cella(r + 1, c));
    griglia.ridimensiona(griglia.n_righe - 1, nc);
    for (int r = riga; r <= griglia.n_righe + 1; ++r)
        vista_->disegna_riga_vuota(r);
    vista_->disegna_vuoto(griglia.n_righe + 2, 1);
    for (int r = riga; r <= griglia.n_righe; ++r)
        vista_->disegna_riga(r);
}

void CONTROLLI::elimina_riga_vuota(int riga) {
    if (!griglia.contiene(riga, 1)) return;
    for (int c = 1; c <= griglia.n_colonne; ++c)
        if (griglia.cella(riga, c).codice != VUOTO) return;
    elimina_riga(riga);
}

void CONTROLLI::elimina_network(int riga) {
    if (riga < 1 || riga >= griglia.n_righe) return;
    vista_->cursore_attesa(true);
    modificato = true;
    int e = riga + 1;
    while (leggi(e, 1).valore == 0 && e < griglia.n_righe)
        ++e;
    if (e == griglia.n_righe && leggi(e, 1).codice != TESTA_NETWORK) {
        // The diagram still ends with an empty network.
        griglia.ridimensiona(griglia.n_righe + 1, griglia.n_colonne);
        griglia.cella(griglia.n_righe, 1).codice = TESTA_NETWORK;
        e = griglia.n_righe;
    }
    for (int i = riga; i < e; ++i)
        elimina_riga(riga);
    nuova_testa_network(griglia.n_righe);
    vista_->cursore_attesa(false);
}

// ---------------------------------------------------------------------------------------------
// Parallel branches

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
