// The .AWL project file in both directions: the reader (LeggiTxt's parsing, Debug_Line), the
// writer (Scrivi_AWL, Formatta_Riga, Formatta_Operandi) and the texts of the TXT export.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "simulator/editor/core/awl_parser.h"
#include "simulator/editor/core/code_awl.h"
#include "simulator/editor/core/editor_dialogs.h"

namespace brenvik {

constexpr const char* kMainBlockHeader = "ORGANIZATION_BLOCK MAIN:OB1";

// The longest project file the reader takes. A project full to its 301 entries, each instruction
// with a comment of 60 characters, is a file of about 22 KB: 128 KiB leaves room for six times
// that. No more, for the editor window that shows what is read: its text widget spends about 440
// bytes and 2 microseconds on each line, so a file of empty lines at this bound costs the window
// about 57 MB and 0.6 s (measured; at 256 KiB 114 MB and 0.9 s), while the reader's own work is
// linear and small (70 ms for 262,144 empty lines).
constexpr std::size_t kMaxProjectFileBytes = std::size_t(128) << 10;
// The longest TXT file "Importa File TXT" takes: what the TXT exports write of a project, shown
// in the same window.
constexpr std::size_t kMaxTxtFileBytes = kMaxProjectFileBytes;

struct ReadOutcome {
    bool ok = false;
    int linesRead = 0;       // file lines read (the editor's "Righe Totali lette" label shows this - 1)
    int errorLine = 0;       // after a read error: the file line (from 1) it names; 0 for the whole file
    std::string errorText;   // that line as it stands in the file
    std::string reason;      // why the file could not be read (Italian, Windows-1252)
    bool unreadable = false; // the file itself could not be read (readFileBytes), not a format error
    FileIdentity file;       // the file read (readProjectFile), for the window's next save of it
};

// Reads a project file's bytes into `code`: Testo_Main, Tab_SBR/N_SBR with their texts,
// Righe_Sorgente/N_Righe, and Programma recreated with N_Righe + 1 empty records.
// Lines end at CR LF, a lone CR or a lone LF; a TAB reads as a blank, as the writer writes it.
// The empty line directly before a block's END_ line (the writer's line for a text ending with a
// line end) joins no text. Read errors, each with its line and reason: an interrupt block, a
// parser failure (more than 301 entries, five blanks, a text too long for its column), more
// than 64 procedures, a malformed SUBROUTINE_BLOCK line, a block that begins inside another or
// before the main program has ended, a second main block, an END_ line without its block, a
// block without its END_ line, no main block at all. After one, Errore_Lettura is set, N_SBR,
// N_Righe and every text are emptied and Programma is kept. So whatever reads without error is
// written back by Scrivi_AWL into a file that reads to the same source table.
ReadOutcome readProjectText(CodeAWL& code, std::string_view bytes, const ParserOptions& options,
                            EditorDialogs& dialogs);

// Reads the file named by Path_Progetto with readProjectText; a file that cannot be read
// (readFileBytes: missing, a pipe, a device, a folder, too long) is a read error too, its reason
// that of readFailureReason. After a read error Path_Progetto is emptied as well.
ReadOutcome readProjectFile(CodeAWL& code, const ParserOptions& options, EditorDialogs& dialogs);

// The second line of "Impossibile Caricare il progetto per errori nel formato!": the file line
// and the reason, for example "Riga 12 del file: testo dell'istruzione troppo lungo ...".
std::string readErrorDetail(const ReadOutcome& outcome);
// The whole read-error message: the fixed first line (for a file that could not be read at all,
// kReadFileError in place of the format error's), CR LF, readErrorDetail.
std::string readErrorMessage(const ReadOutcome& outcome);
// The compile listing after a failed read-back: the message, then the failing file line itself.
std::string readErrorListing(const ReadOutcome& outcome);

// Status panel 2 after a successful reading: "List:" & Str(N_Righe) & "  SBR:" & Str(N_SBR),
// for example "List: 11  SBR: 1".
std::string readStatusText(const CodeAWL& code);

// Pre-processes one read line and returns its editor form; instruction lines are parsed into
// entry N_Righe, which advances when the entry has a mnemonic. A parser failure's reason goes
// into `failReason` when given.
std::string Debug_Line(CodeAWL& code, std::string_view line, const ParserOptions& options,
                       EditorDialogs& dialogs, std::string* failReason = nullptr);

// The file lines (Righe_File 0..Ultima_Riga_File) of a project whose main window holds
// `mainText` and whose procedures are Tab_SBR 1..N_SBR. Editor lines may end in CR LF, CR or LF;
// each block's text is written with a line end added (a text ending with one gets an empty line).
std::vector<std::string> Scrivi_AWL(std::string_view mainText, const CodeAWL& code);

// File form of one editor line. An instruction's comment begins at "//", as the parser reads
// it; a line of blanks before a comment keeps one blank, so it reads back as an indented comment.
std::string Formatta_Riga(std::string_view line);
// A comma-separated operand list as a blank-separated one (each operand trimmed); a list
// without commas has each run of blanks written as one blank.
std::string Formatta_Operandi(std::string_view operands);
// The file's bytes: every line followed by CR LF.
std::string joinFileLines(const std::vector<std::string>& lines);
// Writes `bytes` (Righe_File joined by joinFileLines) to `path` whole or not at all, into only what
// the student chose there (`choice`, see writeChosenFile; on success the file written, and
// `aclNotKept` whether it lost its ACL on the way); false when the file was not written, also when
// it would be longer than kMaxProjectFileBytes (kTooLong, nothing written: comments have no length
// limit, the reader has one).
bool SalvaFile(const std::string& path, std::string_view bytes, SaveChoice& choice, int* error = nullptr,
               bool* aclNotKept = nullptr);

// The characters of `name` before its first "."; the whole name without one.
std::string Nome_Senza_Est(std::string_view name);
// The whole-project TXT export text (main program, then every procedure), final CR LF included.
std::string projectExportText(const CodeAWL& code);

} // namespace brenvik
