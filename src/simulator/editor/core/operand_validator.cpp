// Operand splitter and the validator's tables of supported instructions and operand ranges.
#include "simulator/editor/core/operand_validator.h"

#include <algorithm>
#include <optional>
#include <vector>

#include "simulator/editor/core/awl_strings.h"
#include "simulator/editor/core/awl_texts.h"

namespace brenvik {

namespace {

bool isNumericChar(char c) { return c >= 43 && c <= 57; }

using Names = std::vector<std::string_view>;

bool contains(const Names& names, std::string_view s) {
    return std::find(names.begin(), names.end(), s) != names.end();
}

struct Verdict {
    std::uint8_t code = 0;
    std::string reason;
    void set(std::uint8_t c, std::string_view r) {
        code = c;
        reason = std::string(r);
    }
};

// One allowed area of an operand: either a highest number, no limit, or a list of numbers.
struct AreaRule {
    std::string_view area;
    int limit = 0;
    bool unlimited = false;
    std::vector<int> only = {};
};

AreaRule upTo(std::string_view area, int limit) { return {area, limit, false, {}}; }
AreaRule anyNumber(std::string_view area) { return {area, 0, true, {}}; }
AreaRule onlyNumbers(std::string_view area, std::vector<int> numbers) {
    return {area, 0, false, std::move(numbers)};
}

const AreaRule* findRule(const std::vector<AreaRule>& rules, std::string_view area) {
    for (const AreaRule& r : rules)
        if (r.area == area) return &r;
    return nullptr;
}

bool withinRule(const AreaRule& r, int number) {
    if (r.unlimited) return true;
    if (!r.only.empty()) return std::find(r.only.begin(), r.only.end(), number) != r.only.end();
    return number <= r.limit;
}

// ---- bit instructions ----

struct BitGroup {
    Names mnemonics;
    int operands;
    std::vector<AreaRule> allowed;
    Names refused;
    bool loadGroup; // LD group: its own texts, code 9 for an unknown area
};

const std::vector<BitGroup>& bitGroups() {
    static const std::vector<BitGroup> groups = {
        {{"LD", "LDN", "A", "O", "AN", "ON"},
         1,
         {upTo("I", 1), upTo("Q", 1), upTo("M", 4), upTo("SM", 2), upTo("T", 40), upTo("C", 20),
          upTo("S", 2)},
         {"V", "L"},
         true},
        {{"LDI", "LDNI", "AI", "ANI", "OI", "ONI"},
         1,
         {upTo("I", 1)},
         {"Q", "T", "C", "V", "L", "K", "M", "SM", "S"},
         false},
        {{"="}, 1, {upTo("Q", 1), upTo("M", 4), upTo("S", 2)}, {"I", "T", "C", "V", "L", "K", "SM"}, false},
        {{"=I"}, 1, {upTo("Q", 1)}, {"I", "T", "C", "V", "L", "K", "SM", "M", "S"}, false},
        {{"S"}, 2, {upTo("Q", 1), upTo("M", 4), upTo("S", 2)}, {"I", "T", "C", "V", "L", "K", "SM"}, false},
        {{"R"},
         2,
         {upTo("Q", 1), upTo("M", 4), upTo("S", 2), upTo("T", 40), upTo("C", 20)},
         {"I", "V", "L", "K", "SM"},
         false},
        {{"SI", "RI"}, 2, {upTo("Q", 1)}, {"I", "T", "C", "V", "L", "K", "SM", "M", "S"}, false},
    };
    return groups;
}

void checkBit(const BitGroup& g, const Istruzione& p, Verdict& v) {
    if (p.N_Operandi != g.operands)
        v.set(5, g.loadGroup ? "-> Numero di operandi errarto" : "-> Numero Operandi non supportati");
    // Without any operand there is no operand 1 to look at: the count error stands.
    if (p.N_Operandi >= 1) {
        if (const AreaRule* r = findRule(g.allowed, p.Area1)) {
            if (!withinRule(*r, p.Num1))
                v.set(6, g.loadGroup ? "-> Indirizzo non supportato" : "-> Indirizzo Byte non supportato");
        } else if (contains(g.refused, p.Area1)) {
            v.set(6, g.loadGroup ? "-> Operando non supportato" : "-> Codice elemento non supportato");
        } else if (g.loadGroup) {
            v.set(9, "-> Codice operando non riconosciuto");
        } else {
            v.set(6, "-> Codice elemento non riconosciuto");
        }
    }
    if (p.Bit1 > 7) v.set(9, "-> Indirizzo Bit OP1 non ammesso");
}

// ---- timers and counters ----

bool checkBox(const Istruzione& p, Verdict& v) {
    const std::string& m = p.Mnemonico;
    bool timer = contains({"TON", "TOF", "TONR"}, m);
    bool counter = contains({"CTU", "CTD", "CTUD"}, m);
    if (!timer && !counter) return false;
    if (p.N_Operandi != 2) {
        v.set(5, "-> Numero Operandi non supportati");
        return true;
    }
    if (timer) {
        if (p.Num1 > 63) v.set(6, "-> Indirizzo non supportato dal Timer");
        if (!contains({"I", "Q", "M", "SM", "S", "T", "C"}, p.Area1))
            v.set(6, "-> Codice elemento non supportato");
        if (contains({"QW", "IW", "MW", "SMW", "SW", "LW", "T"}, p.Area2))
            v.set(6, "-> Codice elemento non supportato");
    } else {
        if (p.Num1 > 20) v.set(6, "-> Indirizzo Byte non supportato");
        if (p.Area1 != "C") v.set(6, "-> Codice elemento non supportato");
        if (p.Area2 != "VW" && p.Area2 != "K") v.set(6, "-> Codice elemento non supportato");
    }
    return true;
}

// ---- byte, word and double-word instructions ----

struct DataGroup {
    std::vector<std::string> mnemonics;
    int operands;
    std::vector<AreaRule> op1, op2;
    std::string_view value1 = "-> Valore troppo Grande in OP1";
    std::string_view area1 = "-> Codice elemento non supportato";
    std::string_view area2 = "-> Codice elemento non supportato";
};

std::vector<std::string> comparisons(std::string_view size) {
    std::vector<std::string> out;
    for (std::string_view op : {"=", "<>", "<", "<=", ">", ">="})
        for (std::string_view prefix : {"LD", "A", "O"})
            out.push_back(std::string(prefix) + std::string(size) + std::string(op));
    return out;
}

const std::vector<DataGroup>& dataGroups() {
    static const std::vector<AreaRule> byteSources = {upTo("IB", 1), upTo("QB", 1), upTo("MB", 4),
                                                      upTo("VB", 100), onlyNumbers("SMB", {28, 29, 34, 35})};
    static const std::vector<DataGroup> groups = [] {
        std::vector<DataGroup> g;
        std::vector<AreaRule> movb1 = byteSources;
        movb1.push_back(upTo("AC", 3));
        movb1.push_back(upTo("K", 255));
        g.push_back({{"MOVB"}, 2, movb1, {upTo("VB", 100), upTo("AC", 3)}});
        g.push_back(
            {{"MOVW"},
             2,
             {upTo("IW", 0), upTo("QW", 0), upTo("MW", 3), upTo("VW", 100), upTo("AC", 3), upTo("T", 40),
              upTo("C", 20), onlyNumbers("AIW", {0, 2, 4}), upTo("K", 32767)},
             {upTo("VW", 100), upTo("T", 40), upTo("C", 20), upTo("AC", 3), onlyNumbers("AQW", {0, 2})}});
        g.push_back({{"MOVD"},
                     2,
                     {upTo("VD", 100), upTo("AC", 3), upTo("K", 255)},
                     {upTo("VD", 100), upTo("AC", 3)}});
        DataGroup bir{{"BIR"}, 2, {upTo("IB", 1)}, {upTo("VB", 100), upTo("AC", 3)}};
        bir.area2 = "-> Codice elemento in OP2 non supportato";
        g.push_back(bir);
        DataGroup biw{{"BIW"}, 2, {upTo("VB", 100), upTo("K", 255)}, {upTo("QB", 1), upTo("AC", 3)}};
        biw.value1 = "-> Valore OP1 troppo Grande";
        biw.area2 = "-> Codice elemento in OP2 non supportato";
        g.push_back(biw);
        std::vector<AreaRule> bti1 = byteSources;
        bti1.push_back(upTo("K", 255));
        DataGroup bti{{"BTI"}, 2, bti1, {upTo("VW", 100), upTo("T", 40), upTo("C", 20), upTo("AC", 3)}};
        bti.value1 = "-> Valore troppo grande in OP1";
        bti.area1 = "-> Codice elemento in OP1 non supportato";
        g.push_back(bti);
        g.push_back({{"+I", "-I", "*I", "/I"},
                     2,
                     {upTo("VW", 100), upTo("AC", 3), upTo("T", 40), upTo("C", 20),
                      onlyNumbers("AIW", {0, 2, 4}), upTo("K", 32767)},
                     {upTo("VW", 100), upTo("T", 40), upTo("C", 20), upTo("AC", 3)}});
        g.push_back({{"+D", "-D", "*D", "/D"},
                     2,
                     {upTo("VD", 100), upTo("AC", 3), anyNumber("K")},
                     {upTo("VD", 100), upTo("AC", 3)}});
        g.push_back({{"INCB", "DECB"}, 1, {upTo("VB", 100), upTo("AC", 3)}, {}});
        g.push_back({{"INCW", "DECW"}, 1, {upTo("VW", 100), upTo("AC", 3)}, {}});
        g.push_back({{"INCD", "DECD"}, 1, {upTo("VD", 100), upTo("AC", 3)}, {}});
        std::vector<AreaRule> byteCmp = {
            upTo("IB", 1), upTo("QB", 1), upTo("MB", 4), upTo("VB", 100), onlyNumbers("SMB", {28, 29}),
            upTo("AC", 3), upTo("K", 255)};
        std::vector<AreaRule> wordCmp = {upTo("IW", 0),
                                         upTo("QW", 0),
                                         upTo("VW", 100),
                                         upTo("T", 40),
                                         upTo("C", 20),
                                         upTo("AC", 3),
                                         onlyNumbers("AIW", {0, 2, 4}),
                                         upTo("K", 32767)};
        DataGroup cb{comparisons("B"), 2, byteCmp, byteCmp};
        DataGroup cw{comparisons("W"), 2, wordCmp, wordCmp};
        DataGroup cd{comparisons("D"),
                     2,
                     {upTo("VD", 100), upTo("AC", 3), anyNumber("K")},
                     {upTo("VD", 100), upTo("AC", 3), upTo("K", 32767)}};
        for (DataGroup* c : {&cb, &cw, &cd}) {
            c->area1 = "-> Codice elemento non supportato in OP1";
            c->area2 = "-> Codice elemento non supportato in OP2";
            g.push_back(*c);
        }
        return g;
    }();
    return groups;
}

void checkDataOperand(const std::vector<AreaRule>& rules, const std::string& area, int number,
                      std::string_view addressText, std::string_view valueText, std::string_view areaText,
                      Verdict& v) {
    const AreaRule* r = findRule(rules, area);
    if (!r)
        v.set(6, areaText);
    else if (!withinRule(*r, number))
        v.set(6, area == "K" ? valueText : addressText);
}

bool checkData(const Istruzione& p, Verdict& v) {
    for (const DataGroup& g : dataGroups()) {
        if (std::find(g.mnemonics.begin(), g.mnemonics.end(), p.Mnemonico) == g.mnemonics.end()) continue;
        if (p.N_Operandi != g.operands) {
            v.set(5, "-> Numero Operandi non supportati");
            return true;
        }
        checkDataOperand(g.op1, p.Area1, p.Num1, "-> Indirizzo Byte OP1 non supportato", g.value1, g.area1,
                         v);
        if (g.operands == 2)
            checkDataOperand(g.op2, p.Area2, p.Num2, "-> Indirizzo Byte OP2 non supportato",
                             "-> Valore troppo Grande in OP2", g.area2, v);
        return true;
    }
    return false;
}

const Names kNoCheck = {"NETW", "MEND", "RET",  "RETI", "SBR",  "INT",
                        "JMP",  "LBL",  "CALL", "LSCR", "SCRE", "CRET"};

// XORD is refused like its sister instructions: the CPU has no executor for it.
const Names kUnsupported = {
    "LDS",  "AENO", "HDEF",  "HSC",   "PLS",  "MOVR",  "BMB",  "BMW",  "BMD",   "SWAP",  "ITB",  "ITD",
    "DTI",  "DTR",  "ROUND", "TRUNC", "BCDI", "IBCD",  "ITA",  "DTA",  "RTA",   "DECO",  "ENCO", "ATH",
    "HTA",  "SEG",  "DIV",   "MUL",   "+R",   "-R",    "*R",   "/R",   "SQRT",  "SIN",   "COS",  "TAN",
    "LN",   "EXP",  "PID",   "INVB",  "INVW", "INVD",  "ANDB", "ANDW", "ANDD",  "ORB",   "ORW",  "ORD",
    "XORB", "XORW", "XORD",  "FOR",   "NEXT", "SCRT",  "END",  "STOP", "WDR",   "CRETI", "ENI",  "DISI",
    "ATCH", "DTCH", "LDR=",  "AR=",   "OR=",  "LDR<>", "AR<>", "OR<>", "LDR>=", "AR>=",  "OR>=", "LDR<=",
    "AR<=", "OR<=", "LDR>",  "AR>",   "OR>",  "LDR<",  "AR<",  "OR<",  "SLB",   "SLW",   "SLD",  "SRB",
    "SRW",  "SRD",  "RLB",   "RLW",   "RLD",  "RRB",   "RRW",  "RRD",  "SHRB"};

const Names kNoOperands = {"NOT", "EU", "ED", "ALD", "OLD", "NOP", "LPP", "LPS", "LRD"};

bool prefixNoCase(std::string_view s, std::string_view prefix) {
    return s.size() >= prefix.size() && upperCp1252(s.substr(0, prefix.size())) == prefix;
}

std::string standardForm(const std::string& m) {
    if (m.size() > 7 && prefixNoCase(m, "NETWORK")) return "NETW";
    if (m.size() > 3 && prefixNoCase(m, "SBR")) return "SBR";
    if (m.size() > 3 && prefixNoCase(m, "INT")) return "INT";
    return m;
}

void applyOverflow(const Istruzione& p, const OperandOverflow& overflow, Verdict& v) {
    const std::string* areas[3] = {&p.Area1, &p.Area2, &p.Area3};
    for (int k = 0; k < 3; ++k) {
        std::string op = "OP" + std::to_string(k + 1);
        if (overflow.number[k])
            v.set(6, *areas[k] == "K" ? "-> Valore troppo Grande in " + op
                                      : "-> Indirizzo Byte " + op + " non supportato");
        if (overflow.bit[k]) v.set(6, "-> Indirizzo Bit " + op + " non ammesso");
    }
}

} // namespace

bool OperandOverflow::any() const {
    for (int k = 0; k < 3; ++k)
        if (number[k] || bit[k]) return true;
    return false;
}

OperandParts Dividi_Operando(std::string_view operand) {
    OperandParts parts;
    std::string_view work = operand;
    if (std::size_t dot = operand.find('.'); dot != std::string_view::npos) {
        parts.bit = std::string(operand.substr(dot + 1));
        work = operand.substr(0, dot);
    } else {
        parts.bit = "-1";
        if (startsWith(operand, "+") || std::all_of(operand.begin(), operand.end(), isNumericChar)) {
            parts.area = "K";
            parts.number = std::string(operand);
            return parts;
        }
    }
    std::size_t first = 0;
    while (first < work.size() && !isNumericChar(work[first]))
        ++first;
    parts.area = std::string(work.substr(0, first));
    parts.number = std::string(work.substr(first));
    return parts;
}

std::string listingLine(int i, std::uint8_t errorCode, std::string_view listText, std::string_view reason) {
    std::string index = std::to_string(i < 0 ? -i : i);
    if (index.size() < 4) index.insert(0, 4 - index.size(), '0');
    std::string tag = errorCode == 0 ? "[Ok!   ]" : "[Err." + awl_texts::basicStr(errorCode) + "]";
    return index + " " + tag + ": " + std::string(listText) + " " + std::string(reason);
}

std::uint8_t Verifica_Istruzione(CodeAWL& code, int i, const OperandOverflow& overflow) {
    // A line outside the tables is checked as an empty, unrecognised line.
    static const Istruzione kNoLine{};
    const bool inRange =
        i >= 0 && static_cast<std::size_t>(i) < code.Programma.size() && i < kMaxRigheSorgente;
    const Istruzione& p = inRange ? code.Programma[static_cast<std::size_t>(i)] : kNoLine;
    Verdict v;
    const std::string m = standardForm(p.Mnemonico);
    Istruzione view = p;
    view.Mnemonico = m;

    if (contains(kNoCheck, m)) {
    } else if (contains(kUnsupported, m)) {
        v.set(2, awl_texts::kNotSupported);
    } else if (contains(kNoOperands, m)) {
        if (p.N_Operandi != 0) v.set(3, awl_texts::kOperandsNotSupported);
    } else {
        bool known = false;
        for (const BitGroup& g : bitGroups()) {
            if (contains(g.mnemonics, m)) {
                checkBit(g, view, v);
                known = true;
                break;
            }
        }
        if (!known) known = checkBox(view, v) || checkData(view, v);
        if (!known) v.set(3, awl_texts::kNotRecognised);
    }
    // A number that did not fit 16 bits was stored clipped: the line must not pass.
    if (overflow.any() && v.code != 2 && v.code != 3) applyOverflow(p, overflow, v);

    code.Lista_Compilazione +=
        listingLine(i, v.code, inRange ? code.Righe_Sorgente[static_cast<std::size_t>(i)].Testo_Lista : "",
                    v.reason) +
        "\r";
    return v.code;
}

} // namespace brenvik
