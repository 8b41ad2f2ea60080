// Ladder file reader and writer.
#include "ladder/core/ladder_file.h"

#include <charconv>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <limits>

namespace brenvik::ladder {

namespace {

constexpr std::size_t kLinesPerCell = 14;
constexpr std::size_t kAreaWidth = 3; // the quoted field: letters, then at least one blank
constexpr const char* kCrLf = "\r\n";

std::string_view trimBlanks(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t'))
        s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t'))
        s.remove_suffix(1);
    return s;
}

bool inInt16(std::int64_t v) {
    return v >= std::numeric_limits<std::int16_t>::min() && v <= std::numeric_limits<std::int16_t>::max();
}

// A whole number of the 16-bit range: optional sign and decimal digits, nothing else but
// surrounding blanks.
bool readNumber(std::string_view line, std::int32_t& out) {
    std::string_view s = trimBlanks(line);
    if (!s.empty() && s.front() == '+') {
        s.remove_prefix(1);
        if (!s.empty() && s.front() == '-') return false;
    }
    if (s.empty()) return false;
    const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc() && end == s.data() + s.size() && inInt16(out);
}

// A quoted area: at most two letters up to the first blank, then only blanks. The field is three
// characters wide; longer padding is accepted, longer letters are not.
bool readArea(std::string_view line, std::string& out) {
    const std::string_view s = trimBlanks(line);
    if (s.size() < 2 || s.front() != '"' || s.back() != '"') return false;
    const std::string_view inner = s.substr(1, s.size() - 2);
    if (inner.find('"') != std::string_view::npos) return false;
    const std::size_t blank = inner.find(' ');
    const std::string_view letters = inner.substr(0, blank);
    if (blank != std::string_view::npos && inner.find_first_not_of(' ', blank) != std::string_view::npos)
        return false;
    if (letters.size() >= kAreaWidth) return false;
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

// The line's leading decimal number: blanks, an optional sign, then digits up to the first other
// character; a line with no digits there gives 0. Refused only outside the 16-bit range.
bool readLeadingNumber(std::string_view line, std::int32_t& out) {
    std::size_t i = 0;
    while (i < line.size() && (line[i] == ' ' || line[i] == '\t'))
        ++i;
    bool negative = false;
    if (i < line.size() && (line[i] == '+' || line[i] == '-')) negative = line[i++] == '-';
    std::int64_t v = 0;
    for (; i < line.size() && line[i] >= '0' && line[i] <= '9'; ++i) {
        v = v * 10 + (line[i] - '0');
        if (v > std::int64_t(std::numeric_limits<std::int16_t>::max()) + 1) return false;
    }
    if (negative) v = -v;
    if (!inInt16(v)) return false;
    out = std::int32_t(v);
    return true;
}

// The area from the second character of the line (the first is the opening quote) up to the first
// blank or quote. More than two letters do not fit the file's field and are refused.
bool readLeadingArea(std::string_view line, std::string& out) {
    const std::string_view rest = line.size() > 1 ? line.substr(1) : std::string_view{};
    const std::string_view letters = rest.substr(0, rest.find_first_of(" \""));
    if (letters.size() >= kAreaWidth) return false;
    out.assign(letters);
    return true;
}

// The line cut after the first "#" that follows its first character: 0 for "#FALSE#", else 1.
std::int32_t readLeadingFlag(std::string_view line) {
    const std::size_t hash = line.size() > 1 ? line.find('#', 1) : std::string_view::npos;
    const std::string_view cut = hash == std::string_view::npos ? line : line.substr(0, hash + 1);
    return cut == "#FALSE#" ? 0 : 1;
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

struct FieldReader {
    FieldReading reading;

    bool number(std::string_view line, std::int32_t& out) const {
        return reading == FieldReading::Strict ? readNumber(line, out) : readLeadingNumber(line, out);
    }
    bool area(std::string_view line, std::string& out) const {
        return reading == FieldReading::Strict ? readArea(line, out) : readLeadingArea(line, out);
    }
    bool flag(std::string_view line, std::int32_t& out) const {
        if (reading == FieldReading::Strict) return readFlag(line, out);
        out = readLeadingFlag(line);
        return true;
    }
};

// Reads the 14 lines of one cell.
bool leggi_cella(LineCursor& lines, const FieldReader& read, Cella_KOP& cella) {
    std::string_view l[kLinesPerCell];
    for (std::string_view& line : l)
        if (!lines.next(line)) return false;
    return read.number(l[0], cella.codice) && read.area(l[1], cella.area) && read.number(l[2], cella.byte) &&
           read.number(l[3], cella.bit) && read.number(l[4], cella.fine_contatti) &&
           read.number(l[5], cella.valore) && read.flag(l[6], cella.apre_sotto) &&
           read.flag(l[7], cella.unisce_sotto) && read.flag(l[8], cella.fine_ramo_sotto) &&
           read.flag(l[9], cella.fine_ramo_sopra) && read.flag(l[10], cella.segmento_verticale) &&
           read.number(l[11], cella.riservato) && read.number(l[12], cella.segno_contatti) &&
           read.number(l[13], cella.estensione_riga);
}

// Reads n_righe x n_colonne cells, row by row.
bool leggi_griglia(LineCursor& lines, const FieldReader& read, Griglia& griglia) {
    for (Cella_KOP& cella : griglia.celle)
        if (!leggi_cella(lines, read, cella)) return false;
    return true;
}

void scrivi_numero(std::string& out, std::int32_t v) {
    out += std::to_string(v);
    out += kCrLf;
}

void scrivi_flag(std::string& out, std::int32_t v) {
    out += v != 0 ? "#TRUE#" : "#FALSE#";
    out += kCrLf;
}

} // namespace

std::string writeLadderFile(const Griglia& griglia) {
    std::string out;
    scrivi_numero(out, griglia.n_righe);
    scrivi_numero(out, griglia.n_colonne);
    for (const Cella_KOP& c : griglia.celle) {
        std::string area = c.area;
        area.resize(kAreaWidth, ' ');
        scrivi_numero(out, c.codice);
        out += "\"" + area + "\"" + kCrLf;
        scrivi_numero(out, c.byte);
        scrivi_numero(out, c.bit);
        scrivi_numero(out, c.fine_contatti);
        scrivi_numero(out, c.valore);
        scrivi_flag(out, c.apre_sotto);
        scrivi_flag(out, c.unisce_sotto);
        scrivi_flag(out, c.fine_ramo_sotto);
        scrivi_flag(out, c.fine_ramo_sopra);
        scrivi_flag(out, c.segmento_verticale);
        scrivi_numero(out, c.riservato);
        scrivi_numero(out, c.segno_contatti);
        scrivi_numero(out, c.estensione_riga);
    }
    return out;
}

std::optional<Griglia> readLadderFile(std::string_view bytes, FieldReading reading) {
    std::size_t lineCount = 0;
    std::string_view line;
    for (LineCursor counter(bytes); counter.next(line);)
        ++lineCount;

    const FieldReader read{reading};
    LineCursor lines(bytes);
    std::string_view l0, l1;
    std::int32_t rows = 0;
    std::int32_t columns = 0;
    if (!lines.next(l0) || !lines.next(l1) || !read.number(l0, rows) || !read.number(l1, columns)) return {};
    if (rows < 1 || rows > kMaxRigheFile || columns < 1 || columns > kMaxColonneFile) return {};
    // Known to be short before any cell is allocated.
    if (lineCount < 2 + std::size_t(rows) * std::size_t(columns) * kLinesPerCell) return {};
    Griglia griglia;
    griglia.ridimensiona(rows, columns);
    if (!leggi_griglia(lines, read, griglia)) return {};
    return griglia; // lines after the announced cells are not the reader's business
}

std::string awlPathFor(const std::string& kopPath) {
    return std::filesystem::path(kopPath).replace_extension("awl").string();
}

} // namespace brenvik::ladder
