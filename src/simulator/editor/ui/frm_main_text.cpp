// The editor window's text handling: the main and procedure texts kept in step with the
// program data, the procedure tabs, and the insertion of networks and procedures.
#include "simulator/editor/ui/frm_main.h"

#include "common/ui/text_qt.h"
#include "simulator/editor/core/awl_texts.h"
#include "simulator/editor/ui/editor_text.h"
#include "simulator/editor/ui/editor_window_text.h"
#include "simulator/editor/ui/window_dialogs.h"

#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTextCursor>
#include <QTextDocument>

namespace brenvik {

namespace t = awl_texts;

// ---- texts --------------------------------------------------------------------------------

std::string FrmMain::mainText() const { return toCoreText(txtList_->toPlainText()); }
std::string FrmMain::procedureText() const { return toCoreText(txtP_->toPlainText()); }

// updating_ is raised around the program's own setPlainText, so the textChanged handlers return at
// once and a loaded text is not stored back or counted as an edit. It is a count, so a caller that
// already holds it keeps it raised.
void FrmMain::setWindowText(QPlainTextEdit* edit, const std::string& text) {
    ++updating_;
    edit->setPlainText(toWindowText(text));
    --updating_;
}

// Both flags are set together: Modificato in the program state and unsaved_ in the window.
void FrmMain::markChanged() {
    state_.Modificato = true;
    unsaved_ = true;
}

void FrmMain::onMainChanged() {
    if (updating_) return;
    code_.Testo_Main = mainText();
    markChanged();
    // Save is only ever enabled here, and only while the main window holds some text; clearing the
    // text does not disable it again.
    if (!txtList_->toPlainText().isEmpty()) {
        actions_["mnuFileSave"]->setEnabled(true);
        toolButtons_["Save"]->setEnabled(true);
    }
}

void FrmMain::onProcedureChanged() {
    if (updating_) return;
    // Tabs are numbered from 0 and Tab_SBR from 1, so tab 0 is entry 1. With no procedures the
    // single blank tab also gives entry 1, which fails the N_SBR check, so nothing is stored.
    const int entry = tabSP_->currentIndex() + 1;
    if (code_.N_SBR > 0 && entry >= 1 && entry <= code_.N_SBR) {
        code_.Tab_SBR[entry].Testo = procedureText();
        markChanged();
    }
}

// ---- procedures --------------------------------------------------------------------------

void FrmMain::refreshProcedureTabs(int select) {
    // updating_ silences the text handlers and the signal blocker silences the tab bar's
    // current-changed signal while every tab is removed and rebuilt.
    ++updating_;
    QSignalBlocker block(tabSP_);
    while (tabSP_->count() > 0)
        tabSP_->removeTab(0);
    txtP_->setReadOnly(code_.N_SBR == 0); // without a procedure, typed text would be kept nowhere
    for (int k = 1; k <= code_.N_SBR; ++k)
        tabSP_->addTab(fromBytes(code_.Tab_SBR[k].Nome));
    // With no procedures one unnamed tab is kept so the bar is never empty; onProcedureChanged and
    // insertNetwork reject its entry number.
    if (code_.N_SBR == 0) tabSP_->addTab(QString());
    // A select outside 1..N_SBR, such as 0, leaves whatever current index the tab bar chose while
    // the tabs were added.
    if (select >= 1 && select <= code_.N_SBR) tabSP_->setCurrentIndex(select - 1);
    --updating_;
}

void FrmMain::showProcedure(int entry) {
    if (entry >= 1 && entry <= code_.N_SBR) {
        QSignalBlocker block(tabSP_);
        tabSP_->setCurrentIndex(entry - 1);
        setWindowText(txtP_, code_.Tab_SBR[entry].Testo);
    } else {
        setWindowText(txtP_, std::string());
    }
}

void FrmMain::newSub() { addProcedure(newProcedureTemplate); }

void FrmMain::newSubTxt(const std::string& text) {
    // The lambda holds `text` by reference, so it may only be called while newSubTxt is still
    // running.
    addProcedure([&](const std::string& nome) { return importedProcedureHeader(nome) + text; });
}

void FrmMain::addProcedure(const std::function<std::string(const std::string&)>& makeText) {
    const int p = insertProcedure(code_, makeText);
    // insertProcedure returns 0 when the procedure could not be inserted; otherwise it returns the
    // new entry, which is then selected and shown.
    if (p == 0) {
        dialogs_.message("Impossibile inserire altre procedure: il progetto ne contiene gi\xE0 64!",
                         t::kTitleAttenzione, MessageIcon::Critical);
        return;
    }
    refreshProcedureTabs(p);
    showProcedure(p);
    cmdDelP_->setEnabled(true);
    cmdNet_[1]->setEnabled(true);
    markChanged();
}

void FrmMain::removeSub() {
    if (code_.N_SBR == 0) {
        dialogs_.message("Nessuna procedura inserita!", t::kTitleAttenzione, MessageIcon::Critical);
        return;
    }
    // The current tab gives the 1-based entry to delete. removeProcedure returns the entry to show
    // next; when that is outside 1..N_SBR, showProcedure empties the procedure text.
    const int s = tabSP_->currentIndex() + 1;
    const int next = removeProcedure(code_, s);
    refreshProcedureTabs(next);
    showProcedure(next);
    if (code_.N_SBR == 0) {
        cmdDelP_->setEnabled(false);
        cmdNet_[1]->setEnabled(false);
    }
    markChanged();
}

void FrmMain::insertNetwork(int window) {
    QPlainTextEdit* edit = window == 0 ? txtList_ : txtP_;
    if (window != 0) {
        const int entry = tabSP_->currentIndex() + 1;
        // A procedure network needs a real procedure tab; the blank tab shown with no procedures
        // adds nothing.
        if (code_.N_SBR == 0 || entry < 1 || entry > code_.N_SBR) return;
    }
    const std::string text = window == 0 ? mainText() : procedureText();
    // Typed in like the user's own text: the change handlers keep the tables, Modificato and
    // the Save command in step, and the block stays in the undo history.
    QTextCursor cursor(edit->document());
    cursor.movePosition(QTextCursor::End);
    // appendNetwork returns the whole text with the block added, and substr keeps only the part
    // after the old text. For an old text of 10 characters, characters 10 onward are inserted at
    // the end of the document.
    cursor.insertText(toWindowText(appendNetwork(text).substr(text.size())));
    edit->setTextCursor(cursor);
    edit->ensureCursorVisible();
}

} // namespace brenvik
