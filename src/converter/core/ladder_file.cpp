// Ladder file reader: two dimension lines, then 14 lines per cell, row by row.
#include "converter/core/ladder_file.h"

#include <charconv>
#include <cstddef>


namespace brenvik::converter {

namespace {

constexpr std::size_t kRigheCella = 14;

std::string_view trimBlanks(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
    return s;
}

// A whole number: optional sign and decimal digits, nothing else but surrounding blanks.
bool leggiNumero(std::string_view line, std::int32_t& out) {
    std::string_view s = trimBlanks(line);
    if (!s.empty() && s.front() == '+') {
        s.remove_prefix(1);
        if (!s.empty() && s.front() == '-') return false;
    }
    if (s.empty()) return false;
    const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc() && end == s.data() + s.size();
}

// A quoted area: the letters up to the first blank; only blanks may follow them.
bool leggiArea(std::string_view line, std::string& out) {
    const std::string_view s = trimBlanks(line);
    if (s.size() < 2 || s.front() != '"' || s.back() != '"') return false;
    const std::string_view inner = s.substr(1, s.size() - 2);
    if (inner.find('"') != std::string_view::npos) return false;
    const std::size_t blank = inner.find(' ');
    const std::string_view letters = inner.substr(0, blank);
    if (blank != std::string_view::npos && inner.find_first_not_of(' ', blank) != std::string_view::npos)
        return false;
    out.assign(letters);
    return true;
}

bool leggiFlag(std::string_view line, std::int32_t& out) {
    const std::string_view s = trimBlanks(line);
    if (s == "#TRUE#") {
        out = 1;
        return true;
    }
    if (s == "#FALSE#") {
        out = 0;
        return true;
    }
    return false;
}

// Lines of the file one by one, ending at CR LF, a lone CR or a lone LF, without copying.
class Righe {
public:
    explicit Righe(std::string_view text) : text_(text) {}

    bool next(std::string_view& line) {
        if (pos_ >= text_.size()) return false;
        const std::size_t end = text_.find_first_of("\r\n", pos_);
        if (end == std::string_view::npos) {
            line = text_.substr(pos_);
            pos_ = text_.size();
            return true;
        }
        line = text_.substr(pos_, end - pos_);
        pos_ = end + 1;
        if (text_[end] == '\r' && pos_ < text_.size() && text_[pos_] == '\n') ++pos_;
        return true;
    }

private:
    std::string_view text_;
    std::size_t pos_ = 0;
};

// Reads the 14 lines of one cell.
bool leggi_cella(Righe& righe, Cella_KOP& cella) {
    std::string_view l[kRigheCella];
    for (std::string_view& line : l)
        if (!righe.next(line)) return false;
    return leggiNumero(l[0], cella.codice) && leggiArea(l[1], cella.area) && leggiNumero(l[2], cella.byte) &&
           leggiNumero(l[3], cella.bit) && leggiNumero(l[4], cella.fine_contatti) &&
           leggiNumero(l[5], cella.valore) && leggiFlag(l[6], cella.apre_sotto) &&
           leggiFlag(l[7], cella.unisce_sotto) && leggiFlag(l[8], cella.fine_ramo_sotto) &&
           leggiFlag(l[9], cella.fine_ramo_sopra) && leggiFlag(l[10], cella.segmento_verticale) &&
           leggiNumero(l[11], cella.riservato) && leggiNumero(l[12], cella.segno_contatti) &&
           leggiNumero(l[13], cella.estensione_riga);
}

// Reads n_righe x kColonneGriglia cells, row by row.
bool leggi_griglia(Righe& righe, GrigliaKop& griglia) {
    griglia.celle.resize(std::size_t(griglia.n_righe) * kColonneGriglia);
    for (Cella_KOP& cella : griglia.celle)
        if (!leggi_cella(righe, cella)) return false;
    return true;
}

} // namespace

std::optional<GrigliaKop> leggiFileKop(std::string_view bytes) {
    std::size_t linee = 0;
    std::string_view line;
    for (Righe conta(bytes); conta.next(line);) ++linee;

    Righe righe(bytes);
    std::string_view l0, l1;
    std::int32_t n_righe = 0;
    std::int32_t n_colonne = 0;
    if (!righe.next(l0) || !righe.next(l1) || !leggiNumero(l0, n_righe) || !leggiNumero(l1, n_colonne)) return {};
    if (n_righe < 1 || n_colonne != kColonneGriglia) return {};
    // Known to be short before any cell is allocated.
    if (linee < 2 + std::size_t(n_righe) * kColonneGriglia * kRigheCella) return {};
    GrigliaKop griglia;
    griglia.n_righe = n_righe;
    if (!leggi_griglia(righe, griglia)) return {};
    while (righe.next(line))
        if (!trimBlanks(line).empty()) return {};
    return griglia;
}

} // namespace brenvik::converter
