// Qt message boxes, file dialogs and the printer dialog of the ladder editor.
#include "ladder/ui/scalerno_dialogs.h"

#include "common/ui/file_dialog.h"
#include "common/ui/questions.h"
#include "common/ui/text_qt.h"

#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>

namespace brenvik::ladder {

Risposta QtScalernoDialogs::askYesNoCancel(const QString& question) {
    switch (yesNoCancelQuestion(parent_, QString(), question)) {
    case Reply::Yes:
        return Risposta::Si;
    case Reply::No:
        return Risposta::No;
    case Reply::Cancel:
        break;
    }
    return Risposta::Annulla;
}

bool QtScalernoDialogs::askYesNo(const QString& question) {
    QMessageBox box(QMessageBox::Question, QString(), question, QMessageBox::NoButton, parent_);
    QPushButton* yes = box.addButton(QStringLiteral("Sì"), QMessageBox::YesRole);
    QPushButton* no = box.addButton(QStringLiteral("No"), QMessageBox::NoRole);
    box.setEscapeButton(no);
    box.exec();
    return box.clickedButton() == yes;
}

void QtScalernoDialogs::message(const QString& text) {
    QMessageBox box(QMessageBox::NoIcon, QString(), text, QMessageBox::Ok, parent_);
    box.exec();
}

QString withKopExtension(const QString& path) {
    return path.endsWith(QLatin1String(".KOP"), Qt::CaseInsensitive) ? path : path + QLatin1String(".KOP");
}

std::optional<SaveDialogChoice> QtScalernoDialogs::chooseSavePath(const OpenFile& opened) {
    // The editor proposes the file it has open.
    SaveDialogChoice chosen =
        askSaveFileName(parent_, fromFileName(opened.path), kKopFilter, withKopExtension, opened);
    if (chosen.path.isEmpty()) return std::nullopt;
    return chosen;
}

std::optional<QString> QtScalernoDialogs::chooseOpenPath() {
    const QString path = askOpenFileName(parent_, QString(), kKopFilter);
    if (path.isEmpty()) return std::nullopt;
    return path;
}

bool QtScalernoDialogs::choosePrinter(QPrinter& printer) {
    QPrintDialog dialog(&printer, parent_);
    return dialog.exec() == QDialog::Accepted;
}

} // namespace brenvik::ladder
