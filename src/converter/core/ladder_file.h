// The ladder grid as the converter holds it (rows of 20 Cella_KOP cells, counted from 0) and the
// reader of ladder files (.KOP) that refuses truncated or malformed files instead of guessing.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace brenvik::converter {

// Element codes stored in the `codice` field of a ladder cell.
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
    TESTA_NETWORK = 99,
    CTU_CONTEGGIO = 161,
    CTU_RESET = 162,
    CTUD_AVANTI = 171,
    CTUD_INDIETRO = 172,
    CTUD_RESET = 173,
    TON = 191,
    TONR = 192,
    TOF = 193,
    SET = 220,
    RESET = 221,
    APERTURA_SOPRA = 301,
    APERTURA_SOTTO = 302,
    CHIUSURA_SOTTO = 311,
    CHIUSURA_SOPRA = 312,
    INIZIO_SEQUENZA = 400,
    FINE_SEQUENZA = 401,
    LABEL_SALTO = 410,
    RIGA_CHIUSA = 499,
};

// Code the rung walk writes into a cell it has consumed.
constexpr std::int32_t kConsumedCell = -1;

// Cells per row of the grid the converter walks (column 0 heads, column 19 outputs).
constexpr int kGridColumns = 20;

// One cell, fields in ladder file order. Flags hold 1 (true) or 0 (false); the walk may also
// write -1 into the branch-end flags to mark them used.
struct Cella_KOP {
    std::int32_t codice = VUOTO;
    std::string area; // operand area letters without the padding blanks ("SM", "I", "")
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
};

// The diagram: n_righe rows of kGridColumns cells, row by row.
struct LadderGrid {
    int n_righe = 0;
    std::vector<Cella_KOP> celle;
};

// Reads a whole ladder file (CR LF or LF lines). Gives nothing when the file is truncated, holds
// a value in the wrong notation, announces zero rows or a column count other than 20, or carries
// further non-blank lines after the announced cells.
std::optional<LadderGrid> readLadderFile(std::string_view bytes);

} // namespace brenvik::converter
