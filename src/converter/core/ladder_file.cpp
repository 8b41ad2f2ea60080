// Ladder file reader: two dimension lines, then 14 lines per cell, row by row.
#include "converter/core/ladder_file.h"

#include <charconv>
#include <cstddef>

#include "common/core/text_file.h"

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

// Reads the 14 lines of one cell starting at `lines[first]`.
bool leggi_cella(const std::vector<std::string>& lines, std::size_t first, Cella_KOP& cella) {
    const std::string* l = &lines[first];
    return leggiNumero(l[0], cella.codice) && leggiArea(l[1], cella.area) && leggiNumero(l[2], cella.byte) &&
           leggiNumero(l[3], cella.bit) && leggiNumero(l[4], cella.fine_contatti) &&
           leggiNumero(l[5], cella.valore) && leggiFlag(l[6], cella.apre_sotto) &&
           leggiFlag(l[7], cella.unisce_sotto) && leggiFlag(l[8], cella.fine_ramo_sotto) &&
           leggiFlag(l[9], cella.fine_ramo_sopra) && leggiFlag(l[10], cella.segmento_verticale) &&
           leggiNumero(l[11], cella.riservato) && leggiNumero(l[12], cella.segno_contatti) &&
           leggiNumero(l[13], cella.estensione_riga);
}

// Reads n_righe x kColonneGriglia cells after the two dimension lines.
bool leggi_griglia(const std::vector<std::string>& lines, GrigliaKop& griglia) {
    const std::size_t n = std::size_t(griglia.n_righe) * kColonneGriglia;
    griglia.celle.resize(n);
    for (std::size_t i = 0; i < n; ++i)
        if (!leggi_cella(lines, 2 + i * kRigheCella, griglia.celle[i])) return false;
    return true;
}

} // namespace

std::optional<GrigliaKop> leggiFileKop(std::string_view bytes) {
    const std::vector<std::string> lines = splitLines(bytes);
    std::int32_t righe = 0;
    std::int32_t colonne = 0;
    if (lines.size() < 2 || !leggiNumero(lines[0], righe) || !leggiNumero(lines[1], colonne)) return {};
    if (righe < 1 || colonne != kColonneGriglia) return {};
    const std::size_t needed = 2 + std::size_t(righe) * kColonneGriglia * kRigheCella;
    if (lines.size() < needed) return {};
    for (std::size_t i = needed; i < lines.size(); ++i)
        if (!trimBlanks(lines[i]).empty()) return {};
    GrigliaKop griglia;
    griglia.n_righe = righe;
    if (!leggi_griglia(lines, griglia)) return {};
    return griglia;
}

} // namespace brenvik::converter
