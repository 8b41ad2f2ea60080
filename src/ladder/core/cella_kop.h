// The ladder grid shared by the ladder editor and the converter: the cell record Cella_KOP, the
// element codes Codice_Elemento and the grid Griglia (rows and columns counted from 1).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace brenvik::ladder {

// Element codes. "Grid" codes stand in cells; the palette-only tool codes are never stored.
enum Codice_Elemento : std::int32_t {
    VUOTO = 0,
    LINEA = 4,
    CONTATTO_APERTO = 21,
    CONTATTO_CHIUSO = 22,
    CONTATTO_APERTO_IMM = 23,
    CONTATTO_CHIUSO_IMM = 24,
    FRONTE_SALITA = 30,
    FRONTE_DISCESA = 31,
    NEGAZIONE = 32,
    BOBINA = 41,
    BOBINA_IMM = 42,
    SALTO = 45,
    GOMMA = 50,              // tool: eraser
    CANCELLA_SEGMENTO = 51,  // tool: delete the network dropped on
    INSERISCI_SEGMENTO = 61, // tool: insert an empty network
    CANCELLAZIONE = 90,      // internal: the code that erases what codice_cancellato names
    TESTA_NETWORK = 99,
    CTU = 160, // tool: places an up-counter box
    CTU_CONTEGGIO = 161,
    CTU_RESET = 162,
    CTUD = 170, // tool: places an up/down-counter box
    CTUD_AVANTI = 171,
    CTUD_INDIETRO = 172,
    CTUD_RESET = 173,
    TIMER = 190,
    TON = 191,
    TONR = 192,
    TOF = 193,
    SET = 220,
    RESET = 221,
    START_PARALLELO = 300, // tool: opens a parallel branch
    APERTURA_SOPRA = 301,
    APERTURA_SOTTO = 302,
    CHIUSURA_SOTTO = 311,
    CHIUSURA_SOPRA = 312,
    CHIUDI_PARALLELO = 319, // tool: closes a parallel branch
    INIZIO_SEQUENZA = 400,
    FINE_SEQUENZA = 401,
    LABEL_SALTO = 410,
    RIGA_CHIUSA = 499,
};

// The output column, which is the last one, and the last column for contact-side elements.
constexpr int kColonnaUscite = 20;
constexpr int kUltimaColonnaContatti = 18;

// One cell, fields in ladder file order. Flags hold 0 (false) or non-zero (true; the converter's
// walk also writes -1 to mark a branch end as used). `area` holds the operand letters without the
// blank padding the ladder file gives them ("SM", "I", "" for no operand).
struct Cella_KOP {
    std::int32_t codice = VUOTO;
    std::string area;
    std::int32_t byte = 0;
    std::int32_t bit = 0;
    std::int32_t fine_contatti = 0;
    std::int32_t valore = 0;
    std::int32_t apre_sotto = 0;
    std::int32_t unisce_sotto = 0;
    std::int32_t fine_ramo_sotto = 0;
    std::int32_t fine_ramo_sopra = 0;
    std::int32_t segmento_verticale = 0;
    std::int32_t riservato = 0;
    std::int32_t segno_contatti = 0;
    std::int32_t estensione_riga = 0;

    bool operator==(const Cella_KOP&) const = default;
};

// Contact-side elements: the four contacts, the edges and NOT.
constexpr bool isContatto(std::int32_t k) { return k >= CONTATTO_APERTO && k <= CONTATTO_CHIUSO_IMM; }
constexpr bool isLatoContatti(std::int32_t k) {
    return isContatto(k) || k == FRONTE_SALITA || k == FRONTE_DISCESA || k == NEGAZIONE;
}
constexpr bool isPezzoParallelo(std::int32_t k) {
    return k == APERTURA_SOPRA || k == APERTURA_SOTTO || k == CHIUSURA_SOTTO || k == CHIUSURA_SOPRA;
}
constexpr bool isIstruzioneRiga(std::int32_t k) {
    return k == INIZIO_SEQUENZA || k == FINE_SEQUENZA || k == LABEL_SALTO;
}

// The diagram: n_righe rows of n_colonne cells, row by row. Rows and columns count from 1. A cell
// read outside the grid is an empty cell.
struct Griglia {
    int n_righe = 0;
    int n_colonne = 0;
    std::vector<Cella_KOP> celle;

    bool contiene(int riga, int colonna) const {
        return riga >= 1 && riga <= n_righe && colonna >= 1 && colonna <= n_colonne;
    }
    // The cell (riga, colonna); it must lie inside the grid.
    Cella_KOP& cella(int riga, int colonna) { return celle[indice(riga, colonna)]; }
    const Cella_KOP& cella(int riga, int colonna) const { return celle[indice(riga, colonna)]; }
    // A copy of the cell, or an empty cell outside the grid.
    Cella_KOP leggi(int riga, int colonna) const {
        return contiene(riga, colonna) ? cella(riga, colonna) : Cella_KOP{};
    }
    // Resizes to righe x colonne, keeping every cell that stays inside at its place; new cells
    // are empty.
    void ridimensiona(int righe, int colonne);

    bool operator==(const Griglia&) const = default;

private:
    std::size_t indice(int riga, int colonna) const {
        return std::size_t(riga - 1) * std::size_t(n_colonne) + std::size_t(colonna - 1);
    }
};

} // namespace brenvik::ladder
