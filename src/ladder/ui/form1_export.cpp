// The ladder editor's "E&sporta": the question about unsaved edits, the converter run through
// `ConverterRun` on the saved diagram, and its result (the AWL text, which the editor writes beside
// the ladder file, or the error listing) in the listing window.
#include "ladder/ui/form1.h"

#include "common/ui/screen_place.h"
#include "common/ui/text_qt.h"
#include "ladder/core/export_result.h"
#include "ladder/ui/form1_support.h"
#include "ladder/ui/listato_window.h"

#include <QAction>
#include <QApplication>

#include <filesystem>

namespace brenvik::ladder {

void Form1::genera_awl_Click() {
    if (converter_.running()) return;
    if (m_.n_righe() <= 1) return;
    if (m_.modificato) {
        switch (dialogs_.askYesNoCancel(kDomandaSalva)) {
        case Risposta::Si:
            // The listing of an earlier export must not stand beside a failure of the save, whose
            // message the save itself gives: it goes first, and a new result shows it again.
            listato_->hide();
            if (!m_.salva_file()) return;
            break;
        case Risposta::No:
            // The diagram as last saved is converted; the edits on the canvas stay.
            if (m_.nome_file.empty() || m_.senza_nome) return;
            break;
        case Risposta::Annulla:
            return;
        }
    }
    avvia_conversione();
}

void Form1::avvia_conversione() {
    // The converter takes the saved diagram as this editor wrote or read it, never what stands
    // under its name now: a classmate may have renamed a file of theirs over it since.
    if (m_.testo_salvato.empty()) return;
    exportPath_ = m_.nome_file;
    exportDiagram_ = m_.file_aperto;
    const QString program = converterProgram_.isEmpty() ? ConverterRun::findConverter() : converterProgram_;
    action("genera_awl")->setEnabled(false);
    QApplication::setOverrideCursor(Qt::WaitCursor);
    converter_.start(program, std::filesystem::path(exportPath_).filename().string(), m_.testo_salvato);
}

void Form1::onConverterDone(const ConverterOutcome& outcome) {
    QApplication::restoreOverrideCursor();
    action("genera_awl")->setEnabled(true);
    const ExportResult result = concludeExport(exportPath_, exportDiagram_, outcome);
    // The export's own hold of its diagram ends with it; the diagram the window has open stays held
    // through m_.file_aperto as long as the window has it open.
    exportDiagram_ = {};
    if (!result.showListing) {
        // The listing of an earlier export must not pass for this one's result.
        listato_->hide();
        dialogs_.message(fromBytes(result.message));
        return;
    }
    showListing(QString::fromStdString(result.listing));
    if (!result.message.empty()) dialogs_.message(fromBytes(result.message));
}

void Form1::showListing(const QString& text) {
    QString shown = text;
    shown.replace("\r\n", "\n");
    listato_->setListing(shown);
    listato_->setEnabled(true);
    // Every result comes to the front, from a minimised window too.
    listato_->setWindowState(listato_->windowState() & ~Qt::WindowMinimized);
    listato_->show();
    // Each result shows whole, frame included, wherever the window system put the window (X11
    // frames it only once shown) or the student moved it.
    if (listato_->frameGeometry() == listato_->geometry())
        whenFramed(*listato_, [this] { keepOnScreen(*listato_); });
    else
        keepOnScreen(*listato_);
    listato_->raise();
    listato_->activateWindow();
}

} // namespace brenvik::ladder
