// Ladder file reader: two dimension lines, then 14 lines per cell, row by row.
#include "converter/core/ladder_file.h"

#include <charconv>
#include <cstddef>

namespace brenvik::converter {

namespace {

constexpr std::size_t kLinesPerCell = 14;

std::string_view trimBlanks(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t'))
        s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t'))
        s.remove_suffix(1);
    return s;
}

// A whole number: optional sign and decimal digits, nothing else but surrounding blanks.
bool readNumber(std::string_view line, std::int32_t& out) {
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
bool readArea(std::string_view line, std::string& out) {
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

bool readFlag(std::string_view line, std::int32_t& out) {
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
class LineCursor {
public:
    explicit LineCursor(std::string_view text) : text_(text) {}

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
bool leggi_cella(LineCursor& lines, Cella_KOP& cella) {
    std::string_view l[kLinesPerCell];
    for (std::string_view& line : l)
        if (!lines.next(line)) return false;
    return readNumber(l[0], cella.codice) && readArea(l[1], cella.area) && readNumber(l[2], cella.byte) &&
           readNumber(l[3], cella.bit) && readNumber(l[4], cella.fine_contatti) &&
           readNumber(l[5], cella.valore) && readFlag(l[6], cella.apre_sotto) &&
           readFlag(l[7], cella.unisce_sotto) && readFlag(l[8], cella.fine_ramo_sotto) &&
           readFlag(l[9], cella.fine_ramo_sopra) && readFlag(l[10], cella.segmento_verticale) &&
           readNumber(l[11], cella.riservato) && readNumber(l[12], cella.segno_contatti) &&
           readNumber(l[13], cella.estensione_riga);
}

// Reads n_righe x kGridColumns cells, row by row.
bool leggi_griglia(LineCursor& lines, LadderGrid& griglia) {
    griglia.celle.resize(std::size_t(griglia.n_righe) * kGridColumns);
    for (Cella_KOP& cella : griglia.celle)
        if (!leggi_cella(lines, cella)) return false;
    return true;
}

} // namespace

std::optional<LadderGrid> readLadderFile(std::string_view bytes) {
    std::size_t lineCount = 0;
    std::string_view line;
    for (LineCursor counter(bytes); counter.next(line);)
        ++lineCount;

    LineCursor lines(bytes);
    std::string_view l0, l1;
    std::int32_t rows = 0;
    std::int32_t columns = 0;
    if (!lines.next(l0) || !lines.next(l1) || !readNumber(l0, rows) || !readNumber(l1, columns)) return {};
    if (rows < 1 || columns != kGridColumns) return {};
    // Known to be short before any cell is allocated.
    if (lineCount < 2 + std::size_t(rows) * kGridColumns * kLinesPerCell) return {};
    LadderGrid griglia;
    griglia.n_righe = rows;
    if (!leggi_griglia(lines, griglia)) return {};
    while (lines.next(line))
        if (!trimBlanks(line).empty()) return {};
    return griglia;
}

} // namespace brenvik::converter
