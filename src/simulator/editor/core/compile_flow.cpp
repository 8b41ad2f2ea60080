// Save, save-and-read-back, compile and load into the CPU.
#include "simulator/editor/core/compile_flow.h"

#include "common/core/text_file.h"
#include "simulator/editor/core/awl_compiler.h"
#include "simulator/editor/core/awl_strings.h"
#include "simulator/editor/core/awl_texts.h"
#include "simulator/editor/core/project_file.h"

namespace brenvik {

namespace t = awl_texts;

std::string fileNameOf(std::string_view path) {
    std::size_t slash = path.find_last_of("/\\");
    return std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
}

std::string folderOf(std::string_view path) {
    const std::size_t slash = path.find_last_of("/\\");
    if (slash == std::string_view::npos) return {};
    return std::string(path.substr(0, slash == 0 ? 1 : slash));
}

std::string proposedSaveName(std::string_view nomeProgetto) {
    if (nomeProgetto.empty()) return t::kNoName;
    constexpr std::string_view kAwl = ".AWL";
    if (nomeProgetto.size() >= kAwl.size() &&
        upperCp1252(nomeProgetto.substr(nomeProgetto.size() - kAwl.size())) == kAwl)
        return std::string(nomeProgetto);
    return Nome_Senza_Est(nomeProgetto) + ".AWL";
}

OpenFile openFileOf(const CodeAWL& code, const EditorState& state) {
    if (code.Path_Progetto.empty() || fileNameOf(code.Path_Progetto) != code.Nome_Progetto) return {};
    return {code.Path_Progetto, state.openFile};
}

bool saveProjectFile(CodeAWL& code, EditorState& state, EditorDialogs& dialogs, std::string_view mainText,
                     int* lastFileLine) {
    if (mainText.empty() && code.N_SBR == 0) {
        dialogs.message(t::kNoCode, t::kTitleAttenzioneShort, MessageIcon::Critical);
        return false;
    }
    FileDialogRequest request;
    request.fileName = proposedSaveName(code.Nome_Progetto);
    request.folder = folderOf(state.projectFile);
    request.openFile = openFileOf(code, state);
    request.filter = t::kFilterAwl;
    request.flags = t::kFlagsSave;
    std::optional<ChosenFile> chosen = dialogs.chooseSavePath(request);
    if (!chosen) {
        code.Salvataggio_Annullato = true;
        return false;
    }
    const std::string& path = chosen->path;
    code.Testo_Main = std::string(mainText) + code.Acapo;
    std::vector<std::string> lines = Scrivi_AWL(mainText, code);
    if (lastFileLine) *lastFileLine = static_cast<int>(lines.size()) - 1;
    std::string bytes = joinFileLines(lines);
    int error = 0;
    bool aclNotKept = false;
    if (!SalvaFile(path, bytes, chosen->choice, &error, &aclNotKept)) {
        // A file that was not written is no save: the caller treats it like a cancelled dialog,
        // and the project keeps the name and path of the last file written.
        dialogs.message(
            saveFailureMessage(t::kWriteError, error, kMaxProjectFileBytes, t::kMenuSaveProject, path),
            t::kTitleErrore, MessageIcon::Critical);
        code.Salvataggio_Annullato = true;
        return false;
    }
    state.Percorso_Salvato = path;
    state.projectFile = path;
    state.openFile = chosen->choice.file;
    state.savedText = std::move(bytes);
    code.Nome_Progetto = fileNameOf(path);
    code.Salvataggio_Annullato = false;
    // Saved all the same: she is told that who may read it now is the mode bits' alone.
    if (aclNotKept) dialogs.message(aclNotKeptNotice(), t::kTitleAttenzione, MessageIcon::Exclamation);
    return true;
}

bool Save_Read(CodeAWL& code, EditorState& state, EditorDialogs& dialogs, CompileHost& host) {
    if (code.Nome_Progetto.empty()) code.Nome_Progetto = t::kNoName;
    state.savedText.clear(); // a save command that wrote nothing leaves nothing to read back
    if (!host.saveCommand()) {
        // Nothing was written (cancel, nothing to save, write error): nothing to read back.
        code.Salvataggio_Annullato = true;
        return false;
    }
    code.Path_Progetto = state.Percorso_Salvato;
    // What the editor holds now: a file that does not read back must not take it away.
    const std::string mainText = code.Testo_Main;
    const auto sources = code.Righe_Sorgente;
    const auto procedures = code.Tab_SBR;
    const std::int16_t nRighe = code.N_Righe;
    const std::uint8_t nSbr = code.N_SBR;
    const ReadOutcome outcome = readProjectText(code, state.savedText, host.parserOptions(), dialogs);
    if (!outcome.ok) {
        code.Testo_Main = mainText;
        code.Righe_Sorgente = sources;
        code.Tab_SBR = procedures;
        code.N_Righe = nRighe;
        code.N_SBR = nSbr;
        code.Path_Progetto = state.Percorso_Salvato;
        host.showReadBackFailure(outcome);
        dialogs.message(readErrorMessage(outcome), t::kTitleErrore, MessageIcon::Critical);
        return false;
    }
    host.showProjectRead(outcome);
    state.Modificato = false;
    state.Formattato = true;
    return true;
}

CompileReport compileProject(CodeAWL& code, EditorState& state, EditorDialogs& dialogs, CompileHost& host) {
    CompileReport report;
    code.Salvataggio_Annullato = false;
    if (!state.Formattato) {
        dialogs.message(std::string(t::kNotFormattedLine1) + code.Acapo + t::kNotFormattedLine2,
                        t::kTitleAttenzione, MessageIcon::Critical);
        if (!Save_Read(code, state, dialogs, host)) return report;
        state.Modificato = false;
    }
    if (state.Modificato) {
        if (!dialogs.askOkCancel(t::kModifiedQuestion, t::kTitleAttenzione)) return report;
        if (!Save_Read(code, state, dialogs, host)) return report;
    }

    CompileOutcome outcome = compileProgramma(code, dialogs);
    report.ran = true;
    report.errors = outcome.errors;
    report.statusErrors = "Errori:" + t::basicStr(outcome.errors);
    report.compiledLines = std::to_string(code.N_Righe);
    report.errorCount = std::to_string(outcome.errors);
    report.listing = outcome.listing;
    report.showListTab = outcome.errors > 0;
    host.showCompileResult(report);

    if (outcome.errors > 0) {
        dialogs.message(compileSummary(code.N_Righe, outcome.errors), t::kTitleAttenzione,
                        MessageIcon::Critical);
        state.Compilato = false;
    } else {
        dialogs.message(compileSummary(code.N_Righe, 0), t::kTitleAttenzione, MessageIcon::None);
        state.Compilato = true;
    }
    return report;
}

bool loadIntoCpu(CodeAWL& code, EditorState& state, EditorDialogs& dialogs, CompileHost& host) {
    CompileReport report = compileProject(code, state, dialogs, host);
    // Only this compile counts: a stopped one must not load the program of an earlier compile.
    if (!report.ran) return false;
    if (!state.Compilato) {
        dialogs.message(t::kCannotLoad, t::kTitleErrori, MessageIcon::Critical);
        return false;
    }
    code.Programma_Caricato =
        1; // the compile handed the program over; a running CPU takes it at its next Stop
    return true;
}

} // namespace brenvik
