// Source line parser: network headers, procedure entry lines and instruction lines.
#include "simulator/editor/core/awl_parser.h"

#include <vector>

#include "simulator/editor/core/awl_strings.h"
#include "simulator/editor/core/awl_texts.h"

namespace brenvik {

namespace {

constexpr std::size_t kMnemonicColumn = 7;
constexpr std::size_t kListColumn = 22;
constexpr std::size_t kEditorColumn = 36;
constexpr std::size_t kNetworkColumn = 16;
constexpr std::size_t kNetworkListColumn = 12;

std::string fail(CodeAWL& code, std::string* reason, const char* why) {
    code.Errore_Lettura = true;
    if (reason) *reason = why;
    return {};
}

// Each comma of an operand list, with the blanks around it, becomes one blank separator.
std::string commasAsSeparators(std::string_view s) {
    std::string out;
    for (std::size_t i = 0; i < s.size(); ++i) {
        if (s[i] != ',') {
            out += s[i];
            continue;
        }
        while (!out.empty() && out.back() == ' ')
            out.pop_back();
        out += ' ';
        while (i + 1 < s.size() && s[i + 1] == ' ')
            ++i;
    }
    return trimBlanks(out);
}

std::string parseNetwork(CodeAWL& code, Riga_Sorgente& r, std::string s, const ParserOptions& options,
                         std::string* reason) {
    std::string listing;
    std::size_t k = s.find('/');
    if (k != std::string::npos) {
        std::string head = trimBlanks(std::string_view(s).substr(0, k));
        std::string comment = s.substr(k);
        if (head.size() > kNetworkColumn) return fail(code, reason, awl_texts::kReasonNetworkTooLong);
        s = padTo(head, kNetworkColumn) + comment;
        listing = head;
        if (options.networkComments) {
            if (head.size() > kNetworkListColumn) return fail(code, reason, awl_texts::kReasonNetworkTooLong);
            listing = padTo(head, kNetworkListColumn) + comment;
        }
    } else {
        listing = trimBlanks(s);
    }
    r.Mnemonico = upperCp1252(s);
    r.N_Operandi = 0;
    r.Testo_Editor = s;
    r.Testo_Lista = listing;
    return s;
}

std::string parseEntryLine(Riga_Sorgente& r, std::string_view s) {
    std::size_t k = s.find(' ');
    if (k != std::string_view::npos) {
        r.Mnemonico = trimBlanks(s.substr(0, k));
        r.N_Operandi = 1;
        r.Operando1 = trimBlanks(s.substr(k + 1));
    } else {
        // No blank: the line still counts, as its own mnemonic without operands.
        r.Mnemonico = std::string(s);
        r.N_Operandi = 0;
    }
    r.Testo_Editor = std::string(s);
    r.Testo_Lista = std::string(s);
    return r.Testo_Editor;
}

std::string parseInstruction(CodeAWL& code, Riga_Sorgente& r, std::string_view line,
                             const ParserOptions& options, EditorDialogs& dialogs, std::string* reason) {
    std::string comment;
    std::string_view body = line;
    if (std::size_t p = line.find("//"); p != std::string_view::npos) {
        comment = std::string(line.substr(p));
        body = line.substr(0, p);
    }
    std::string s = commasAsSeparators(trimBlanks(body));

    std::vector<std::size_t> separators;
    for (std::size_t i = 0; i < s.size(); ++i) {
        if (s[i] != ' ') continue;
        if (separators.size() == 4) return fail(code, reason, awl_texts::kReasonTooManyBlanks);
        separators.push_back(i);
    }
    const std::size_t n = separators.size();
    r.N_Operandi = static_cast<std::uint8_t>(n);
    r.Mnemonico = upperCp1252(n == 0 ? std::string_view(s) : std::string_view(s).substr(0, separators[0]));

    std::string text;
    if (n == 0) {
        text = s;
    } else {
        // A mnemonic that fills its column would run into its first operand in the editor form.
        if (r.Mnemonico.size() >= kMnemonicColumn)
            return fail(code, reason, awl_texts::kReasonMnemonicTooLong);
        std::vector<std::string> ops;
        for (std::size_t k = 0; k < n; ++k) {
            std::size_t from = separators[k] + 1;
            std::size_t to = k + 1 < n ? separators[k + 1] : s.size();
            ops.push_back(upperCp1252(std::string_view(s).substr(from, to - from)));
        }
        if (n == 4) {
            dialogs.message(awl_texts::kOperandReadError, awl_texts::kTitleErrore, MessageIcon::Critical);
            // The operands stay out of the table (the validator refuses the count); the editor
            // form lists all four, so the line is saved as it was read.
        } else {
            r.Operando1 = ops[0];
            if (n >= 2) r.Operando2 = ops[1];
            if (n >= 3) {
                r.Operando3 = ops[2];
                dialogs.message(awl_texts::kThreeOperands, awl_texts::kTitleAttenzioneShort,
                                MessageIcon::Critical);
            }
        }
        text = padTo(r.Mnemonico, kMnemonicColumn);
        for (std::size_t k = 0; k < n; ++k)
            text += (k ? ", " : "") + ops[k];
    }
    if (text.size() > kListColumn && n != 4) return fail(code, reason, awl_texts::kReasonTextTooLong);

    r.Testo_Editor = padTo(text, kEditorColumn) + comment;
    r.Testo_Lista = padTo(text, kListColumn);
    if (options.lineComments) r.Testo_Lista += comment;
    return r.Testo_Editor;
}

} // namespace

std::string Cerca_Com(CodeAWL& code, std::string_view line, const ParserOptions& options,
                      EditorDialogs& dialogs, std::string* failReason) {
    if (code.N_Righe < 0 || code.N_Righe >= kMaxRigheSorgente)
        return fail(code, failReason, awl_texts::kReasonTableFull);
    Riga_Sorgente& r = code.Righe_Sorgente[static_cast<std::size_t>(code.N_Righe)];
    r = Riga_Sorgente{};
    if (startsWith(line, "NETWORK")) return parseNetwork(code, r, std::string(line), options, failReason);
    if (startsWith(line, "SBR") || startsWith(line, "INT")) return parseEntryLine(r, line);
    return parseInstruction(code, r, line, options, dialogs, failReason);
}

} // namespace brenvik
