// The ladder editor's File and ? menu commands: Nuovo, Apri, Salva, Salva con nome, Esci and
// the window's closing with its question about unsaved edits; the help pages and the about box.
#include "ladder/ui/form1.h"

#include "common/core/help_pages.h"
#include "common/ui/about_box.h"
#include "common/ui/browser_window.h"
#include "ladder/ui/form1_support.h"
#include "ladder/ui/ladder_sprites.h"
#include "ladder/ui/listato_window.h"
#include "ladder/ui/picker_dialog.h"
#include "ladder/ui/scalerno_about.h"

#include <QCloseEvent>
#include <QScrollBar>

namespace brenvik::ladder {

bool Form1::settleChanges(bool* discarded) {
    if (!m_.modificato) return true;
    switch (dialogs_.askYesNoCancel(kDomandaSalva)) {
    case Risposta::Si:
        return m_.salva_file();
    case Risposta::No:
        if (discarded) *discarded = true;
        return true;
    case Risposta::Annulla:
        break;
    }
    return false;
}

void Form1::New_Click() {
    if (!settleChanges()) return;
    m_.svuota_schema();
    vscroll1_->setValue(0);
    vscroll2_->setValue(0);
}

void Form1::load_Click() {
    if (!settleChanges()) return;
    if (!m_.dialogo_apri()) return;
    const std::string chosen = m_.nome_file;
    m_.svuota_schema();
    vscroll1_->setValue(0);
    vscroll2_->setValue(0);
    m_.nome_file = chosen;
    if (m_.carica_file()) m_.senza_nome = false;
}

void Form1::Save_Click() { m_.salva_file(); }

void Form1::rinomina_Click() { m_.salva_con_nome(); }

void Form1::Esci_Click() { close(); }

void Form1::closeEvent(QCloseEvent* event) {
    // A changed diagram: Sì saves and stays open if the save fails, Annulla stays open.
    if (m_.modificato) {
        const Risposta r = dialogs_.askYesNoCancel(kDomandaSalva);
        if (r == Risposta::Annulla || (r == Risposta::Si && !m_.salva_file())) {
            event->ignore();
            return;
        }
    }
    for (PickerDialog* p : {picker(Picker::Ingressi_f), picker(Picker::Uscite), picker(Picker::Timers),
                            picker(Picker::Contatori), picker(Picker::Scr), picker(Picker::Valore_Numerico)})
        p->dismiss();
    listato_->close();
    if (browser_) browser_->close();
    if (about_) about_->close();
    event->accept();
}

void Form1::mnuInfo_Click() {
    if (!browser_) browser_ = new BrowserWindow(this);
    browser_->showPage(pathHelp_ + helpPageName(HelpPage::LadderEditor), 12000 / kTwipsPerPixel);
}

void Form1::infos_Click() {
    if (!about_) {
        about_ = new AboutBox(scalernoAboutContent(), timers_, this);
        about_->setModal(false);
    }
    // Shown again while it stands behind the editor, it comes to the front with the keyboard.
    about_->show();
    about_->raise();
    about_->activateWindow();
}

} // namespace brenvik::ladder
