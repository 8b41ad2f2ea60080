// The editor window's commands on projects and files: New, Open, Save, the TXT export and
// import, compile and "Carica nella CPU". The steps run in the editor core; this file shows
// their outcome in the window.
#include "simulator/editor/ui/frm_main.h"

#include "common/core/text_file.h"
#include "common/ui/text_qt.h"
#include "simulator/editor/core/awl_texts.h"
#include "simulator/editor/core/project_file.h"
#include "simulator/editor/ui/editor_text.h"
#include "simulator/editor/ui/editor_window_text.h"
#include "simulator/editor/ui/window_dialogs.h"

#include <QCheckBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>

namespace brenvik {

namespace t = awl_texts;

// ---- project files ------------------------------------------------------------------------

ParserOptions FrmMain::parserOptions() const { return {chkCom_[0]->isChecked(), chkCom_[1]->isChecked()}; }

bool FrmMain::readProject() {
    lastRead_ = readProjectFile(code_, parserOptions(), dialogs_);
    // The Save dialog opens where the project was read from.
    state_.projectFile = lastRead_.ok ? code_.Path_Progetto : std::string();
    state_.openFile = lastRead_.ok ? lastRead_.file : FileIdentity{};
    // The file read is held by the open file alone, and let go once a save replaces it.
    lastRead_.file = {};
    if (!lastRead_.ok) {
        refreshProcedureTabs(0);
        setWindowText(txtList_, std::string());
        setWindowText(txtP_, std::string());
        panels_[1]->setText(QString::fromLatin1(t::kStatusReadErrorCounts));
        panels_[0]->setText(QString::fromLatin1(t::kStatusNoFile));
        panels_[2]->setText(QString::fromLatin1(t::kStatusReadError));
        gestioneVoci(0);
        cmdNet_[1]->setEnabled(false);
        state_.Modificato = false;
        unsaved_ = false;
        state_.Compilato = false; // the tables no longer hold what was compiled
        etNR_[2]->setText(QStringLiteral("0"));
        unsetCursor();
        return false;
    }
    showProjectRead(lastRead_);
    return true;
}

void FrmMain::showProjectName() {
    panels_[0]->setText(QStringLiteral("File: ") + fromFileName(code_.Nome_Progetto));
}

void FrmMain::showProjectRead(const ReadOutcome& outcome) {
    etNR_[2]->setText(QString::number(outcome.linesRead - 1));
    setWindowText(txtList_, code_.Testo_Main);
    refreshProcedureTabs(code_.N_SBR > 0 ? 1 : 0);
    showProcedure(code_.N_SBR > 0 ? 1 : 0);
    cmdNet_[1]->setEnabled(code_.N_SBR > 0);
    panels_[1]->setText(fromBytes(readStatusText(code_)));
    // A project just read is not compiled yet, and an earlier read error no longer holds.
    panels_[2]->setText(QString::fromLatin1(t::kStatusNotCompiled));
    state_.Modificato = false;
    unsaved_ = false;
}

void FrmMain::showReadBackFailure(const ReadOutcome& outcome) {
    unsetCursor();
    panels_[2]->setText(QString::fromLatin1(t::kStatusReadError));
    setWindowText(txtLst_, readErrorListing(outcome));
    // Nothing was compiled: the counts of an earlier compile would belong to another text.
    etNR_[0]->clear();
    etNR_[1]->clear();
    sstb2_->setCurrentIndex(2);
}

bool FrmMain::saveProject() {
    int lastLine = 0;
    if (!saveProjectFile(code_, state_, dialogs_, mainText(), &lastLine)) return false;
    showProjectName();
    etNR_[2]->setText(QString::number(lastLine));
    // A later "&Modifica Progetto" reopens the file just written, not an older one.
    code_.Path_Progetto = state_.Percorso_Salvato;
    unsaved_ = false; // Modificato stays: the tables still hold the last reading
    return true;
}

void FrmMain::fileNew() {
    if (!confirmDiscard()) return;
    code_.Testo_Main = newProjectTemplate();
    setWindowText(txtList_, code_.Testo_Main);
    code_.N_SBR = 0;
    refreshProcedureTabs(0);
    showProcedure(0);
    cmdNet_[1]->setEnabled(false);
    gestioneVoci(1);
    code_.Nome_Progetto = t::kNoName;
    state_.projectFile.clear();
    state_.openFile = {};
    showProjectName();
    panels_[2]->setText(QString::fromLatin1(t::kStatusNotCompiled));
    state_.Modificato = false;
    unsaved_ = false;
    state_.Formattato = false;
    state_.Compilato = false;
    takeTyping();
}

void FrmMain::fileOpen() {
    if (!confirmDiscard()) return;
    openChosenProject();
    takeTyping(); // the dialog and any message are closed by now
}

void FrmMain::openChosenProject() {
    FileDialogRequest request;
    request.filter = t::kFilterAwl;
    request.flags = t::kFlagsOpen;
    const std::optional<std::string> path = dialogs_.chooseOpenPath(request);
    if (!path) return;
    setCursor(Qt::WaitCursor);
    code_.Path_Progetto = *path;
    code_.Nome_Progetto = fileNameOf(*path);
    showProjectName();
    const bool ok = readProject();
    unsetCursor();
    if (!ok) {
        dialogs_.message(readErrorMessage(lastRead_), t::kTitleErrore, MessageIcon::Critical);
        return;
    }
    gestioneVoci(1);
    state_.Formattato = true;
    state_.Compilato = false;
}

void FrmMain::fileSave() { saveProject(); }

std::optional<ChosenFile> FrmMain::chooseTxtExportPath() {
    FileDialogRequest request;
    request.fileName = code_.Nome_Progetto.empty() ? std::string("NoName.TXT")
                                                   : Nome_Senza_Est(code_.Nome_Progetto) + ".TXT";
    request.openFile = openFileOf(code_, state_);
    request.filter = t::kFilterTxtSave;
    request.flags = t::kFlagsSave;
    std::optional<ChosenFile> chosen = dialogs_.chooseSavePath(request);
    if (chosen) state_.Percorso_Salvato = chosen->path;
    return chosen;
}

void FrmMain::writeTxtExport(ChosenFile chosen, const std::string& text, const char* saveAs) {
    int error = 0;
    bool aclNotKept = false;
    const SaveChoice before = chosen.choice;
    // No longer than the import takes: a window imported with LF line ends is exported with CR LF.
    if (!writeChosenFile(chosen.path, text, kMaxTxtFileBytes, chosen.choice, &error, &aclNotKept)) {
        dialogs_.message(saveFailureMessage(t::kWriteError, error, kMaxTxtFileBytes, saveAs, chosen.path),
                         t::kTitleErrore, MessageIcon::Critical);
        return;
    }
    // Written over the text file the window has open (imported): the next save of it writes this
    // one.
    if (before.kind == SaveChoice::Kind::ThisFile && state_.openFile.known && before.file == state_.openFile)
        state_.openFile = chosen.choice.file;
    if (aclNotKept) dialogs_.message(aclNotKeptNotice(), t::kTitleAttenzione, MessageIcon::Exclamation);
}

void FrmMain::exportWindowTxt() {
    std::optional<ChosenFile> chosen = chooseTxtExportPath();
    if (!chosen) return;
    const int tab = sstb2_->currentIndex();
    if (tab == 0 || tab == 1)
        writeTxtExport(std::move(*chosen), tab == 0 ? mainText() : procedureText(), t::kMenuExportWindowTxt);
}

void FrmMain::exportProjectTxt() {
    std::optional<ChosenFile> chosen = chooseTxtExportPath();
    if (chosen) writeTxtExport(std::move(*chosen), projectExportText(code_), t::kMenuExportProjectTxt);
}

void FrmMain::importTxt() {
    // Into the main window the file's text replaces the main program: ask first, as New does.
    if (sstb2_->currentIndex() == 0 && !confirmDiscard()) return;
    FileDialogRequest request;
    request.filter = t::kFilterTxtOpen;
    request.flags = t::kFlagsOpen;
    const std::optional<std::string> path = dialogs_.chooseOpenPath(request);
    if (!path) return;
    std::string bytes;
    FileIdentity file;
    if (int error = 0; !readFileBytes(*path, bytes, kMaxTxtFileBytes, &error, &file)) {
        dialogs_.message(readFailureMessage("Impossibile leggere il file!", error, kMaxTxtFileBytes),
                         t::kTitleErrore, MessageIcon::Critical);
        return;
    }
    code_.Path_Progetto = *path;
    state_.openFile = file;
    code_.Nome_Progetto = fileNameOf(*path);
    showProjectName();
    const std::string text = toCoreText(toWindowText(bytes));
    const int tab = sstb2_->currentIndex();
    if (tab == 0) {
        code_.Testo_Main = text;
        setWindowText(txtList_, text);
        markChanged();
    } else if (tab == 1) {
        newSubTxt(text);
    }
    state_.Formattato = false;
    gestioneVoci(1);
    state_.Compilato = false;
}

// ---- compile and load ------------------------------------------------------------------

void FrmMain::showCompileResult(const CompileReport& report) {
    panels_[2]->setText(fromBytes(report.statusErrors));
    // Each listing line ends with CR CR LF: one line on screen.
    std::string listing = report.listing;
    for (std::size_t at = listing.find("\r\r\n"); at != std::string::npos;
         at = listing.find("\r\r\n", at + 2))
        listing.erase(at, 1);
    setWindowText(txtLst_, listing);
    etNR_[0]->setText(fromBytes(report.compiledLines));
    etNR_[1]->setText(fromBytes(report.errorCount));
    if (report.showListTab) sstb2_->setCurrentIndex(2);
}

void FrmMain::compile() { compileProject(code_, state_, dialogs_, *this); }

void FrmMain::carica() {
    if (!loadIntoCpu(code_, state_, dialogs_, *this)) return;
    if (hooks_.showPlcWindow) hooks_.showPlcWindow();
    closingByLoad_ = true;
    close();
}

} // namespace brenvik
