// The Sì / No / Annulla question box.
#include "common/ui/questions.h"

#include <QMessageBox>
#include <QPushButton>

namespace brenvik {

Reply yesNoCancelQuestion(QWidget* parent, const QString& title, const QString& text) {
    QMessageBox box(QMessageBox::Question, title, text, QMessageBox::NoButton, parent);
    // Sì and No with their access keys, as Qt's own show them (the save dialog's "esiste già"); Esc
    // answers Annulla.
    QPushButton* yes = box.addButton(QStringLiteral("&Sì"), QMessageBox::YesRole);
    QPushButton* no = box.addButton(QStringLiteral("&No"), QMessageBox::NoRole);
    QPushButton* cancel = box.addButton(QStringLiteral("Annulla"), QMessageBox::RejectRole);
    box.setEscapeButton(cancel);
    box.exec();
    if (box.clickedButton() == yes) return Reply::Yes;
    if (box.clickedButton() == no) return Reply::No;
    return Reply::Cancel;
}

} // namespace brenvik
