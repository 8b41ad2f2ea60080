// The ladder editor's "E&sporta": the question about unsaved edits, the converter run through
// `ConverterRun`, and its result (the AWL text or the error listing) in the listing window.
#include "ladder/ui/form1.h"

#include "common/core/text_file.h"
#include "common/ui/text_qt.h"
#include "ladder/core/export_listing.h"
#include "ladder/core/ladder_file.h"
#include "ladder/ui/form1_support.h"
#include "ladder/ui/listato_window.h"

#include <QAction>
#include <QApplication>
#include <QFileInfo>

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
            // The last saved file is converted; the edits on the canvas stay.
            if (m_.nome_file.empty() || m_.senza_nome) return;
            break;
        case Risposta::Annulla:
            return;
        }
    }
    avvia_conversione();
}

void Form1::avvia_conversione() {
    exportPath_ = m_.nome_file;
    exportAwl_ = awlPathFor(m_.nome_file);
    // The converter runs in a folder of its own: the ladder file goes with its full path.
    const QString ladder = QFileInfo(pathText(exportPath_)).absoluteFilePath();
    const QString program = converterProgram_.isEmpty() ? ConverterRun::findConverter() : converterProgram_;
    action("genera_awl")->setEnabled(false);
    QApplication::setOverrideCursor(Qt::WaitCursor);
    converter_.start(program, ladder);
}

void Form1::onConverterDone(const ConverterOutcome& outcome) {
    QApplication::restoreOverrideCursor();
    action("genera_awl")->setEnabled(true);
    const ExportVerdict verdict =
        judgeConverterRun(outcome.end, outcome.exitCode, outcome.result.toStdString(),
                          toBytes(QString::fromUtf8(outcome.says)));
    if (verdict.kind == ExportVerdict::Kind::Failed) {
        // The listing of an earlier export must not pass for this one's result.
        listato_->hide();
        dialogs_.message(fromBytes(verdict.message));
        return;
    }
    if (verdict.kind == ExportVerdict::Kind::ConverterErrors) {
        // The path and the converter's error output are both UTF-8.
        showListing(QString::fromStdString(
            errorListing(exportPath_, outcome.result.toStdString(), outcome.says.toStdString())));
        return;
    }
    QString text = QString::fromStdString(awlListingHeading(exportPath_));
    std::string awl;
    // Read without waiting and within a bound: what stands under the name now may be anything.
    if (int error = 0; !readFileBytes(exportAwl_, awl, kMaxAwlListingBytes, &error)) {
        showListing(text);
        dialogs_.message(fromBytes(readFailureMessage("Errori nel file AWL", error)));
        return;
    }
    showListing(text + fromBytes(awl));
}

void Form1::showListing(const QString& text) {
    QString shown = text;
    shown.replace("\r\n", "\n");
    listato_->setListing(shown);
    listato_->setEnabled(true);
    // Every result comes to the front, from a minimised window too.
    listato_->setWindowState(listato_->windowState() & ~Qt::WindowMinimized);
    listato_->show();
    listato_->raise();
    listato_->activateWindow();
}

} // namespace brenvik::ladder
