// The .AWL project file in both directions: the reader (LeggiTxt's parsing, Debug_Line), the
// writer (Scrivi_AWL, Formatta_Riga, Formatta_Operandi) and the texts of the TXT export.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "simulator/editor/core/awl_parser.h"
#include "simulator/editor/core/code_awl.h"
#include "simulator/editor/core/editor_dialogs.h"

namespace brenvik {

constexpr const char* kMainBlockHeader = "ORGANIZATION_BLOCK MAIN:OB1";

struct ReadOutcome {
    bool ok = false;
    int linesRead = 0; // file lines read (the editor's "Righe Totali lette" label shows this - 1)
};

// Reads a project file's bytes into `code`: Testo_Main, Tab_SBR/N_SBR with their texts,
// Righe_Sorgente/N_Righe, and Programma recreated with N_Righe + 1 empty records.
// Lines end at CR LF, a lone CR or a lone LF. The empty line directly before a block's END_
// line (the writer's line for a text ending with a line end) joins no text. On a read error
// (interrupt block, parser failure,
// more than 301 entries or 64 procedures, malformed SUBROUTINE_BLOCK line, no entry at all)
// Errore_Lettura is set, N_SBR, N_Righe and every text are emptied and Programma is kept.
ReadOutcome readProjectText(CodeAWL& code, std::string_view bytes, const ParserOptions& options,
                            EditorDialogs& dialogs);

// Reads the file named by Path_Progetto with readProjectText; a file that cannot be read is a
// read error too. After a read error Path_Progetto is emptied as well.
ReadOutcome readProjectFile(CodeAWL& code, const ParserOptions& options, EditorDialogs& dialogs);

// Status panel 2 after a successful reading: "List:" & Str(N_Righe) & "  SBR:" & Str(N_SBR),
// for example "List: 11  SBR: 1".
std::string readStatusText(const CodeAWL& code);

// Pre-processes one read line and returns its editor form; instruction lines are parsed into
// entry N_Righe, which advances when the entry has a mnemonic.
std::string Debug_Line(CodeAWL& code, std::string_view line, const ParserOptions& options,
                       EditorDialogs& dialogs);

// The file lines (Righe_File 0..Ultima_Riga_File) of a project whose main window holds
// `mainText` and whose procedures are Tab_SBR 1..N_SBR. Editor lines may end in CR LF, CR or LF;
// each block's text is written with a line end added (a text ending with one gets an empty line).
std::vector<std::string> Scrivi_AWL(std::string_view mainText, const CodeAWL& code);

// File form of one editor line.
std::string Formatta_Riga(std::string_view line);
// A comma-separated operand list as a blank-separated one (each operand trimmed).
std::string Formatta_Operandi(std::string_view operands);
// The file's bytes: every line followed by CR LF.
std::string joinFileLines(const std::vector<std::string>& lines);
// Writes `lines` (Righe_File) to `path` whole or not at all; false when the file was not written.
bool SalvaFile(const std::string& path, const std::vector<std::string>& lines);

// The characters of `name` before its first "."; the whole name without one.
std::string Nome_Senza_Est(std::string_view name);
// The whole-project TXT export text (main program, then every procedure), final CR LF included.
std::string projectExportText(const CodeAWL& code);

} // namespace brenvik
