// Project file reader and writer.
#include "simulator/editor/core/project_file.h"

#include "common/core/text_file.h"
#include "simulator/editor/core/awl_strings.h"
#include "simulator/editor/core/awl_texts.h"

namespace brenvik {

namespace t = awl_texts;

namespace {

const std::string kCrLf = "\r\n";
constexpr std::size_t kSubroutineKeywordLength = 17; // "SUBROUTINE_BLOCK "

// A block keyword counts only at the very start of its line. Led by blanks or commas it would be
// read as an instruction and saved back at the start of a line, in a file that no longer opens.
bool keywordNotAtStart(std::string_view line) {
    const std::size_t lead = line.find_first_not_of(" ,");
    if (lead == 0 || lead == std::string_view::npos) return false;
    const std::string_view rest = line.substr(lead);
    for (const char* keyword :
         {"BEGIN", "TITLE=", "ORGANIZATION_BLOCK", "SUBROUTINE_BLOCK", "INTERRUPT_BLOCK",
          "END_ORGANIZATION_BLOCK", "END_SUBROUTINE_BLOCK", "END_INTERRUPT_BLOCK"})
        if (startsWith(rest, keyword)) return true;
    return false;
}

void clearTexts(CodeAWL& code) {
    code.Testo_Main.clear();
    for (Voce_SBR& v : code.Tab_SBR)
        v = Voce_SBR{};
    code.N_SBR = 0;
}

void readErrorPath(CodeAWL& code) {
    code.Errore_Lettura = true;
    clearTexts(code);
    code.N_Righe = 0;
}

// Splits a SUBROUTINE_BLOCK line into the next Tab_SBR entry; false when the line is malformed.
bool addProcedure(CodeAWL& code, std::string_view line, std::string& entryLine) {
    if (code.N_SBR >= kMaxSBR || line.size() <= kSubroutineKeywordLength) return false;
    std::string_view rest = line.substr(kSubroutineKeywordLength);
    std::size_t colon = rest.find(':');
    if (colon == std::string_view::npos || colon == 0) return false;
    std::string name(rest.substr(0, colon));
    std::string title(rest.substr(colon + 1));
    if (title.size() < 3) return false;
    long long number = leadingNumber(std::string_view(title).substr(3));
    if (number < 0 || number >= 255) return false;
    code.N_SBR = static_cast<std::uint8_t>(code.N_SBR + 1);
    Voce_SBR& v = code.Tab_SBR[code.N_SBR];
    v.Numero = static_cast<std::uint8_t>(number + 1);
    v.Nome = name;
    v.Titolo = title;
    v.Testo.clear();
    entryLine = title + " " + name;
    return true;
}

// Splits editor text into lines ended by CR LF, CR or LF; a last line without an end is kept.
std::vector<std::string> editorLines(std::string_view text) {
    std::vector<std::string> lines;
    std::string current;
    for (std::size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (c == '\r' || c == '\n') {
            lines.push_back(current);
            current.clear();
            if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
        } else {
            current += c;
        }
    }
    if (!current.empty()) lines.push_back(current);
    return lines;
}

// One block's lines as the writer gives them: the text with a line end added, so a text that
// already ends with one is written with an empty last line (the reader drops that line again).
void writeBlock(std::vector<std::string>& out, std::string_view blockText) {
    std::string t = trimLeftBlanks(std::string(blockText) + kCrLf);
    for (char& c : t)
        if (c == '\t') c = ' ';
    const std::vector<std::string> lines = editorLines(t);
    bool inNetwork = false;
    for (std::size_t k = 0; k < lines.size(); ++k) {
        const std::string& line = lines[k];
        if (k == 0) {
            if (startsWith(line, "//")) {
                out.push_back("TITLE=" + trimBlanks(std::string_view(line).substr(2)));
            } else {
                out.emplace_back("TITLE=");
                out.push_back(Formatta_Riga(line));
            }
            continue;
        }
        if (!inNetwork && startsWith(line, "NETWORK")) {
            out.emplace_back("BEGIN");
            inNetwork = true;
        }
        out.push_back(Formatta_Riga(line));
    }
}

} // namespace

std::string Debug_Line(CodeAWL& code, std::string_view line, const ParserOptions& options,
                       EditorDialogs& dialogs, std::string* failReason) {
    if (line.empty() || startsWith(line, "//")) return std::string(line);
    if (startsWith(line, " //")) return std::string(36, ' ') + trimLeftBlanks(line);
    if (startsWith(line, "TITLE=")) return "//" + std::string(line.substr(6));
    std::string editorForm = Cerca_Com(code, line, options, dialogs, failReason);
    if (!code.Errore_Lettura) {
        const std::string& m = code.Righe_Sorgente[static_cast<std::size_t>(code.N_Righe)].Mnemonico;
        if (!m.empty() && !startsWith(m, "     ")) ++code.N_Righe;
    }
    return editorForm;
}

ReadOutcome readProjectText(CodeAWL& code, std::string_view bytes, const ParserOptions& options,
                            EditorDialogs& dialogs) {
    ReadOutcome outcome;
    clearTexts(code);
    code.N_Righe = 0;
    code.Errore_Lettura = false;
    enum class Main { NotYet, Open, Ended } main = Main::NotYet;
    bool inProcedure = false;
    int blockLine = 0; // where the open block began, for the error that it never ends
    std::string blockText;
    // An empty line joins its text only once another line follows: the empty line that the
    // writer puts before a block's end is no line of the block, so texts read and save back
    // unchanged however often they go round.
    std::string* pendingEmpty = nullptr;
    auto flushPending = [&pendingEmpty] {
        if (pendingEmpty) *pendingEmpty += kCrLf;
        pendingEmpty = nullptr;
    };
    auto failAt = [&](int lineNo, std::string_view text, std::string reason) {
        readErrorPath(code);
        outcome.ok = false;
        outcome.errorLine = lineNo;
        outcome.errorText = std::string(text);
        outcome.reason = std::move(reason);
        return outcome;
    };

    const std::vector<std::string> fileLines = splitLines(bytes);
    for (std::size_t k = 0; k < fileLines.size(); ++k) {
        const int lineNo = static_cast<int>(k) + 1;
        const std::string& raw = fileLines[k];
        std::string line = raw;
        for (char& c : line)
            if (c == '\t') c = ' ';
        bool skip = false;
        bool parsedOnly = false; // a block keyword turned into an implicit instruction
        if (keywordNotAtStart(line)) return failAt(lineNo, raw, t::kReasonKeywordNotAtStart);
        if (startsWith(line, "ORGANIZATION_BLOCK")) {
            if (main != Main::NotYet) return failAt(lineNo, raw, t::kReasonSecondMain);
            main = Main::Open;
            blockLine = lineNo;
            blockText = raw;
            skip = true;
        } else if (startsWith(line, "END_ORGANIZATION_BLOCK")) {
            if (main != Main::Open) return failAt(lineNo, raw, t::kReasonEndWithoutBlock);
            main = Main::Ended;
            if (pendingEmpty == &code.Testo_Main) pendingEmpty = nullptr;
            line = "MEND";
            parsedOnly = true;
        } else if (startsWith(line, "SUBROUTINE_BLOCK")) {
            if (inProcedure) return failAt(blockLine, blockText, t::kReasonProcedureWithoutEnd);
            if (main != Main::Ended) return failAt(lineNo, raw, t::kReasonProcedureBeforeMain);
            std::string entryLine;
            if (!addProcedure(code, line, entryLine))
                return failAt(lineNo, raw,
                              code.N_SBR >= kMaxSBR ? t::kReasonTooManyProcedures
                                                    : t::kReasonBadProcedureLine);
            inProcedure = true;
            blockLine = lineNo;
            blockText = raw;
            line = entryLine;
            parsedOnly = true;
        } else if (startsWith(line, "END_SUBROUTINE_BLOCK")) {
            if (!inProcedure) return failAt(lineNo, raw, t::kReasonEndWithoutBlock);
            inProcedure = false;
            if (pendingEmpty != &code.Testo_Main) pendingEmpty = nullptr;
            line = "RET";
            parsedOnly = true;
        } else if (startsWith(line, "INTERRUPT_BLOCK")) {
            dialogs.message(t::kInterruptRefused, t::kTitleAttenzione, MessageIcon::Critical);
            return failAt(lineNo, raw, t::kReasonInterrupt);
        } else if (startsWith(line, "END_INTERRUPT_BLOCK")) {
            // Its block is always refused, so this end never has one.
            return failAt(lineNo, raw, t::kReasonEndWithoutBlock);
        } else if (startsWith(line, "TITLE=")) {
            line = "//" + line.substr(6);
        } else if (startsWith(line, "BEGIN")) {
            skip = true;
        }

        const bool inMain = main == Main::Open;
        std::string reason;
        if (parsedOnly) {
            Debug_Line(code, line, options, dialogs, &reason);
        } else if (!skip && (inMain || inProcedure)) {
            std::string editorForm = Debug_Line(code, line, options, dialogs, &reason);
            if (!code.Errore_Lettura) {
                std::string& target = inMain ? code.Testo_Main : code.Tab_SBR[code.N_SBR].Testo;
                flushPending();
                if (line.empty())
                    pendingEmpty = &target;
                else
                    target += editorForm + kCrLf;
            }
        }
        if (code.Errore_Lettura) return failAt(lineNo, raw, reason);
        ++outcome.linesRead;
    }
    flushPending();
    if (main == Main::Open) return failAt(blockLine, blockText, t::kReasonMainWithoutEnd);
    if (inProcedure) return failAt(blockLine, blockText, t::kReasonProcedureWithoutEnd);
    if (main == Main::NotYet) return failAt(0, {}, t::kReasonNoMain);

    code.N_Righe = static_cast<std::int16_t>(code.N_Righe - 1);
    if (code.N_Righe < 0) return failAt(0, {}, t::kReasonNoMain); // no MEND: nothing to size
    code.Programma.assign(static_cast<std::size_t>(code.N_Righe) + 1, Istruzione{});
    outcome.ok = true;
    return outcome;
}

std::string readErrorDetail(const ReadOutcome& outcome) {
    if (outcome.errorLine <= 0) {
        std::string r = outcome.reason;
        if (!r.empty() && r[0] >= 'a' && r[0] <= 'z') r[0] = static_cast<char>(r[0] - 'a' + 'A');
        return r;
    }
    return "Riga " + std::to_string(outcome.errorLine) + " del file: " + outcome.reason;
}

std::string readErrorMessage(const ReadOutcome& outcome) {
    return std::string(outcome.unreadable ? t::kReadFileError : t::kReadFormatError) + kCrLf +
           readErrorDetail(outcome);
}

std::string readErrorListing(const ReadOutcome& outcome) {
    std::string listing = readErrorMessage(outcome) + kCrLf;
    if (outcome.errorLine > 0) listing += "    " + outcome.errorText + kCrLf;
    return listing;
}

std::string readStatusText(const CodeAWL& code) {
    return "List:" + awl_texts::basicStr(code.N_Righe) + "  SBR:" + awl_texts::basicStr(code.N_SBR);
}

ReadOutcome readProjectFile(CodeAWL& code, const ParserOptions& options, EditorDialogs& dialogs) {
    std::string bytes;
    ReadOutcome outcome;
    FileIdentity file;
    if (int error = 0; readFileBytes(code.Path_Progetto, bytes, kMaxProjectFileBytes, &error, &file)) {
        outcome = readProjectText(code, bytes, options, dialogs);
        outcome.file = file;
    } else {
        readErrorPath(code);
        outcome.reason = readFailureReason(error, kMaxProjectFileBytes);
        outcome.unreadable = true;
    }
    if (!outcome.ok) code.Path_Progetto.clear();
    return outcome;
}

std::string Formatta_Operandi(std::string_view operands) {
    if (operands.find(',') == std::string_view::npos) {
        std::string out;
        for (char c : operands)
            if (c != ' ' || out.empty() || out.back() != ' ') out += c;
        return out;
    }
    std::string out;
    std::size_t from = 0;
    while (true) {
        std::size_t comma = operands.find(',', from);
        std::string part = trimBlanks(
            operands.substr(from, comma == std::string_view::npos ? std::string_view::npos : comma - from));
        out += (from ? " " : "") + part;
        if (comma == std::string_view::npos) break;
        from = comma + 1;
    }
    return out;
}

std::string Formatta_Riga(std::string_view line) {
    if (line.empty()) return {};
    if (startsWith(line, "//") || startsWith(line, "TITLE=")) return std::string(line);
    if (startsWith(line, "NETWORK")) {
        std::size_t slash = line.find('/');
        if (slash != std::string_view::npos)
            return trimBlanks(line.substr(0, slash)) + " " + trimBlanks(line.substr(slash));
        return trimBlanks(line) + " ";
    }
    if (startsWith(line, " ") && startsWith(trimLeftBlanks(line), "//")) return " " + trimLeftBlanks(line);
    std::size_t blank = line.find(' ');
    std::string mnemonic(line.substr(0, blank));
    std::string rest = blank == std::string_view::npos ? std::string() : trimBlanks(line.substr(blank + 1));
    if (rest.empty()) return mnemonic;
    std::size_t slash = rest.find("//");
    if (slash != std::string::npos) {
        std::string operands = trimBlanks(std::string_view(rest).substr(0, slash));
        std::string comment = trimBlanks(std::string_view(rest).substr(slash));
        return mnemonic + " " + Formatta_Operandi(operands) + " " + comment;
    }
    return mnemonic + " " + Formatta_Operandi(rest);
}

std::vector<std::string> Scrivi_AWL(std::string_view mainText, const CodeAWL& code) {
    std::vector<std::string> out;
    out.emplace_back(kMainBlockHeader);
    writeBlock(out, mainText);
    out.emplace_back("END_ORGANIZATION_BLOCK");
    out.emplace_back();
    for (int j = 1; j <= code.N_SBR && j <= kMaxSBR; ++j) {
        const Voce_SBR& v = code.Tab_SBR[static_cast<std::size_t>(j)];
        out.push_back("SUBROUTINE_BLOCK " + v.Nome + ":" + v.Titolo);
        writeBlock(out, v.Testo);
        out.emplace_back("END_SUBROUTINE_BLOCK");
        out.emplace_back();
    }
    out.emplace_back();
    return out;
}

std::string joinFileLines(const std::vector<std::string>& lines) {
    std::string bytes;
    for (const std::string& line : lines)
        bytes += line + kCrLf;
    return bytes;
}

bool SalvaFile(const std::string& path, std::string_view bytes, SaveChoice& choice, int* error,
               bool* aclNotKept) {
    return writeChosenFile(path, bytes, kMaxProjectFileBytes, choice, error, aclNotKept);
}

std::string Nome_Senza_Est(std::string_view name) { return std::string(name.substr(0, name.find('.'))); }

std::string projectExportText(const CodeAWL& code) {
    std::string t = "----  Main Program ----" + kCrLf + code.Testo_Main + kCrLf + kCrLf +
                    "---- End Main Program ----" + kCrLf + kCrLf;
    for (int j = 1; j <= code.N_SBR && j <= kMaxSBR; ++j) {
        const Voce_SBR& v = code.Tab_SBR[static_cast<std::size_t>(j)];
        t += "--------- Procedura:" + v.Nome + " ------------------" + kCrLf + v.Testo +
             "--------- END Procedura:" + v.Nome + " --------------" + kCrLf + kCrLf;
    }
    return t + kCrLf;
}

} // namespace brenvik
