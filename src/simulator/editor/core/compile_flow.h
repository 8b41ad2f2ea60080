// The editor's save, compile and load commands without their window: Save (mnuFileSave_Click's
// file side), Save_Read, the compile of mnuPlcCompile_Click and the load of mnuPlcCarica_Click.
// The window supplies its own steps through CompileHost and its dialogs through EditorDialogs.
#pragma once

#include <string>
#include <string_view>

#include "simulator/editor/core/awl_parser.h"
#include "simulator/editor/core/code_awl.h"
#include "simulator/editor/core/editor_dialogs.h"
#include "simulator/editor/core/project_file.h"

namespace brenvik {

// Form-level state of the editor window that the flows read and write.
struct EditorState {
    bool Modificato = false;      // a text changed since the last reading
    bool Formattato = false;      // the content is what the last successful reading produced
    bool Compilato = false;       // the last compile that ran to its end succeeded
    std::string Percorso_Salvato; // path of the last save or TXT export
    // The project file last read or saved, in whose folder the Save dialog opens; empty for a
    // new project. TXT files written or read elsewhere do not move it.
    std::string projectFile;
    // The file the window has open (Path_Progetto, see openFileOf) as the window read or wrote it
    // last: what a save of it writes into, whoever moves another file under its name.
    FileIdentity openFile;
    // The bytes the last save of the project wrote: what its read back reads, so that nothing done
    // to the file since (another file renamed over the name, the file rewritten) reaches the
    // editor.
    std::string savedText;
};

// What the window shows after a compile that ran.
struct CompileReport {
    bool ran = false; // false: stopped before compiling (cancel, failed save or reading)
    int errors = 0;
    std::string statusErrors;  // status panel 3: "Errori: 0"
    std::string compiledLines; // etNR(0): N_Righe as plain digits
    std::string errorCount;    // etNR(1): the error count as plain digits
    std::string listing;       // txtLst: Lista_Compilazione
    bool showListTab = false;  // errors: the window shows the " List Error" tab
};

// Window-side steps of the compile flow; the editor window implements them, tests fake them.
class CompileHost {
public:
    virtual ~CompileHost() = default;
    // The Save command with its dialog (mnuFileSave_Click); true only when the file was written.
    virtual bool saveCommand() = 0;
    // The compiler options of the window, which the reading of the saved project uses.
    virtual ParserOptions parserOptions() const { return {}; }
    // The saved project was read back: the window shows the texts and counts just read.
    virtual void showProjectRead(const ReadOutcome& outcome) = 0;
    // The saved project did not read back: the window keeps its texts and names the file line
    // and the reason on the listing tab.
    virtual void showReadBackFailure(const ReadOutcome& outcome) = 0;
    // Shows the listing, the counters and the status panel, before the summary message.
    virtual void showCompileResult(const CompileReport& report) = 0;
};

// The name the Save dialog proposes for the project `nomeProgetto`: the opened file's own name, as
// the file system holds it, when it ends in ".awl" in any case (so that the save goes back to that
// very file where names tell case apart); "NoName.AWL" for a new project; otherwise the name before
// its first "." with ".AWL".
std::string proposedSaveName(std::string_view nomeProgetto);

// The file the editor window has open, for the save dialogs: the project or text file last opened,
// imported or saved (Path_Progetto) while the window still names it, as the window read or wrote it
// last (state.openFile); none after New.
OpenFile openFileOf(const CodeAWL& code, const EditorState& state);

// File side of the Save command: refuses a project without code ("Nessuna riga di codice
// inserita!"), asks for the path (in the folder of `state.projectFile`), then writes the project
// file of `mainText` and Tab_SBR whole or not at all, into only the file the student chose in the
// dialog (a new one, or the one she has open or agreed to replace: SalvaFile). Sets
// Percorso_Salvato, projectFile, openFile, savedText, Nome_Progetto
// (the file's name as the file system holds it), Testo_Main and Salvataggio_Annullato (True after a
// cancel or a failed write, which is reported). A file written that lost its ACL on the way is
// told under "Attenzione!" (aclNotKeptNotice), a save all the same. Returns true only when the file
// was written; `lastFileLine` gets Ultima_Riga_File.
bool saveProjectFile(CodeAWL& code, EditorState& state, EditorDialogs& dialogs, std::string_view mainText,
                     int* lastFileLine = nullptr);

// Saves the project and reads it back; false (after its message, if any) when the save did not
// happen or the reading failed, in which case the compile must stop. The reading takes the very
// bytes the save wrote (state.savedText), not the file: whatever happens to the file afterwards is
// for the next Open. A failed reading (the text itself refused, such as an interrupt block or too
// many lines) leaves the texts, the tables, Programma and Modificato as they were (Path_Progetto
// names the file just saved) and says which file line failed and why.
bool Save_Read(CodeAWL& code, EditorState& state, EditorDialogs& dialogs, CompileHost& host);

// The compile command: saves and reads back first when needed (with its notice or question),
// compiles, shows the result and the summary message, sets Compilato.
CompileReport compileProject(CodeAWL& code, EditorState& state, EditorDialogs& dialogs, CompileHost& host);

// "Carica nella CPU": compiles; on success sets Programma_Caricato = 1 and returns true (the
// window then shows the PLC window and closes). A compile with errors reports "Impossibile
// caricare nella CPU"; a compile that stopped loads nothing, silently.
bool loadIntoCpu(CodeAWL& code, EditorState& state, EditorDialogs& dialogs, CompileHost& host);

// The file name of a path (after its last "/" or "\").
std::string fileNameOf(std::string_view path);
// The folder of a path (before its last "/" or "\"; "/" for a file at the root); empty for a bare
// name.
std::string folderOf(std::string_view path);

} // namespace brenvik
