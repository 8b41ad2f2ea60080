// Sketch notation for ladder test files.
#include "converter/core/ladder_sketch.h"

#include <cctype>
#include <sstream>
#include <stdexcept>

namespace brenvik::converter::test {

namespace {

// "I0.5" -> I, 0, 5; "T37" -> T, 3, 7; "SM1.2" -> SM, 1, 2.
void setOperand(Cella_KOP& cell, const std::string& text) {
    // Leading letters form the area. The rest is byte.bit when it holds a dot; otherwise it is one
    // number split into tens and units, so C5 gives byte 0, bit 5. std::stoi throws
    // std::invalid_argument when no digits follow the letters.
    std::size_t i = 0;
    while (i < text.size() && std::isalpha(static_cast<unsigned char>(text[i])))
        ++i;
    cell.area = text.substr(0, i);
    const std::string number = text.substr(i);
    const std::size_t dot = number.find('.');
    if (dot != std::string::npos) {
        cell.byte = std::stoi(number.substr(0, dot));
        cell.bit = std::stoi(number.substr(dot + 1));
    } else {
        const int n = std::stoi(number);
        cell.byte = n / 10;
        cell.bit = n % 10;
    }
}

// Uses getline, so a trailing separator adds no empty part, while a leading or doubled one does.
// An empty string gives no parts at all.
std::vector<std::string> split(const std::string& s, char sep) {
    std::vector<std::string> parts;
    std::string part;
    std::istringstream in(s);
    while (std::getline(in, part, sep))
        parts.push_back(part);
    return parts;
}

// Sets one cell from a token of colon-separated parts: a name, then its arguments. arg returns an
// empty string past the last part, and std::stoi throws on that, so a missing preset or operand
// makes the sketch fail. Names are tried in order, so anything that starts with neither a digit
// nor '-' and matches no name becomes a contact.
void applyElement(Cella_KOP& cell, const std::string& token) {
    const std::vector<std::string> p = split(token, ':');
    const std::string& name = p[0];
    auto arg = [&](std::size_t i) { return i < p.size() ? p[i] : std::string(); };
    if (name == ".") return;
    if (name == "H" || name == "H*") {
        cell.codice = TESTA_NETWORK;
        if (name == "H*") cell.segno_contatti = 1;
    } else if (name == "-") {
        cell.codice = LINEA;
    } else if (name == "EU") {
        cell.codice = FRONTE_SALITA;
    } else if (name == "ED") {
        cell.codice = FRONTE_DISCESA;
    } else if (name == "NOT") {
        cell.codice = NEGAZIONE;
    } else if (name == "#") {
        cell.codice = RIGA_CHIUSA;
    } else if (name == "SCRE") {
        cell.codice = FINE_SEQUENZA;
    } else if (name == "CTUDD") {
        cell.codice = CTUD_INDIETRO;
    } else if (name.rfind("=!", 0) == 0) {
        cell.codice = BOBINA_IMM;
        setOperand(cell, name.substr(2));
    } else if (name[0] == '=') {
        cell.codice = BOBINA;
        setOperand(cell, name.substr(1));
    } else if (name == "S" || name == "R" || name == "TON" || name == "TONR" || name == "TOF") {
        cell.codice = name == "S"      ? SET
                      : name == "R"    ? RESET
                      : name == "TON"  ? TON
                      : name == "TONR" ? TONR
                                       : TOF;
        setOperand(cell, arg(1));
        cell.valore = std::stoi(arg(2));
    } else if (name == "JMP" || name == "LBL") {
        cell.codice = name == "JMP" ? SALTO : LABEL_SALTO;
        cell.valore = std::stoi(arg(1));
    } else if (name == "CTU" || name == "CTUD" || name == "LSCR") {
        cell.codice = name == "CTU" ? CTU_CONTEGGIO : name == "CTUD" ? CTUD_AVANTI : INIZIO_SEQUENZA;
        setOperand(cell, arg(1));
    } else if (name == "CTUR" || name == "CTUDR") {
        cell.codice = name == "CTUR" ? CTU_RESET : CTUD_RESET;
        cell.valore = std::stoi(arg(1));
    } else if (std::isdigit(static_cast<unsigned char>(name[0])) || name[0] == '-') {
        cell.codice = std::stoi(name);
    } else {
        // Contacts take an optional '/' and then an optional '!', in that order, so /!I0.2 is a
        // closed immediate contact.
        std::string operand = name;
        bool closed = false, immediate = false;
        if (operand[0] == '/') closed = true, operand.erase(0, 1);
        if (operand[0] == '!') immediate = true, operand.erase(0, 1);
        cell.codice = immediate ? (closed ? CONTATTO_CHIUSO_IMM : CONTATTO_APERTO_IMM)
                                : (closed ? CONTATTO_CHIUSO : CONTATTO_APERTO);
        setOperand(cell, operand);
    }
}

} // namespace

// Fills a row of kGridColumns cells from column 0, and at() throws once a token would land past
// the last column. "-->" wires every column from the current one up to 18, marks column 18 as the
// end of the contacts and leaves col at 19 for the output. "~N" and "_N" fill columns up to N-1
// and do nothing when col is already at or past N.
std::vector<Cella_KOP> sketchRow(const std::string& row) {
    std::vector<Cella_KOP> cells(kGridColumns);
    std::size_t col = 0;
    std::istringstream in(row);
    std::string token;
    auto at = [&]() -> Cella_KOP& {
        if (col >= cells.size()) throw std::invalid_argument("row longer than 20 cells: " + row);
        return cells[col];
    };
    while (in >> token) {
        if (token == "-->") {
            for (; col < 19; ++col)
                at().codice = LINEA;
            cells[18].fine_contatti = 1;
            continue;
        }
        if (token[0] == '~' || token[0] == '_') {
            const std::size_t end = std::stoul(token.substr(1));
            for (; col < end; ++col)
                at().codice = token[0] == '~' ? LINEA : VUOTO;
            continue;
        }
        // A token is a name followed by +suffix parts, and only the first letter of each suffix
        // counts. An empty name such as "+u" leaves the cell empty but still applies its flags.
        // Every suffix except f also sets segmento_verticale, so I0.1+u sets both unisce_sotto and
        // segmento_verticale.
        const std::vector<std::string> parts = split(token, '+');
        Cella_KOP& cell = at();
        applyElement(cell, parts[0].empty() ? std::string(".") : parts[0]);
        for (std::size_t i = 1; i < parts.size(); ++i) {
            const char f = parts[i].empty() ? ' ' : parts[i][0];
            if (f == 'a')
                cell.apre_sotto = 1;
            else if (f == 'u')
                cell.unisce_sotto = 1;
            else if (f == 's')
                cell.fine_ramo_sotto = 1;
            else if (f == 'p')
                cell.fine_ramo_sopra = 1;
            else if (f == 'f')
                cell.fine_contatti = 1;
            else
                throw std::invalid_argument("unknown suffix in " + token);
            if (f != 'f') cell.segmento_verticale = 1;
        }
        // Every element token, "." included, uses up exactly one column.
        ++col;
    }
    return cells;
}

// Rows are appended one after another, so cell index = row * kGridColumns + column. The header
// carries the number of sketched rows.
std::string kopFile(const std::vector<std::string>& rows) {
    std::vector<Cella_KOP> cells;
    for (const std::string& row : rows) {
        const std::vector<Cella_KOP> r = sketchRow(row);
        cells.insert(cells.end(), r.begin(), r.end());
    }
    return kopFileOf(cells, int(rows.size()), kGridColumns);
}

// Writes the rows and columns lines, then 14 CR LF lines per cell in the order the reader expects.
// The area is padded or cut to exactly three characters inside quotes, and any nonzero flag
// becomes #TRUE#. rows and columns are written as given and are not checked against cells.size().
std::string kopFileOf(const std::vector<Cella_KOP>& cells, int rows, int columns) {
    std::string out = std::to_string(rows) + "\r\n" + std::to_string(columns) + "\r\n";
    auto number = [&](int v) { out += std::to_string(v) + "\r\n"; };
    auto flag = [&](int v) { out += v ? "#TRUE#\r\n" : "#FALSE#\r\n"; };
    for (const Cella_KOP& c : cells) {
        std::string area = c.area;
        area.resize(3, ' ');
        number(c.codice);
        out += "\"" + area + "\"\r\n";
        number(c.byte);
        number(c.bit);
        number(c.fine_contatti);
        number(c.valore);
        flag(c.apre_sotto);
        flag(c.unisce_sotto);
        flag(c.fine_ramo_sotto);
        flag(c.fine_ramo_sopra);
        flag(c.segmento_verticale);
        number(c.riservato);
        number(c.segno_contatti);
        number(c.estensione_riga);
    }
    return out;
}

std::string testName(std::string name) {
    for (char& ch : name)
        if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
    return name;
}

} // namespace brenvik::converter::test
