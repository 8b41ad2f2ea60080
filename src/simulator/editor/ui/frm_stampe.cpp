// Print window: builds the print text in the core and hands it to the print dialog.
#include "simulator/editor/ui/frm_stampe.h"

#include "simulator/editor/core/print_text.h"
#include "simulator/editor/ui/window_dialogs.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace brenvik {

FrmStampe::FrmStampe(CodeAWL& code, WindowDialogs& dialogs, QWidget* parent)
    : QDialog(parent), code_(code), dialogs_(dialogs) {
    setObjectName(QStringLiteral("frmStampe"));
    setWindowTitle(QStringLiteral("  Stampe Progetto."));
    setModal(true);

    auto* frame = new QGroupBox(QStringLiteral("Stampa"), this);
    auto* frameLayout = new QVBoxLayout(frame);
    const char* captions[2] = {"Main Program", "Procedure"};
    for (int i = 0; i < 2; ++i) {
        chkStp_[i] = new QCheckBox(QString::fromLatin1(captions[i]), frame);
        chkStp_[i]->setObjectName(QStringLiteral("chkStp%1").arg(i));
        frameLayout->addWidget(chkStp_[i]);
        // Any click on either check box empties buffer_, so buffer() reads empty until the next
        // "&Stampa".
        connect(chkStp_[i], &QCheckBox::clicked, this, [this] { buffer_.clear(); });
    }
    chkStp_[0]->setChecked(true);
    // Without procedures the box is disabled, and print() then ignores its checked state.
    chkStp_[1]->setEnabled(code_.N_SBR > 0);

    auto* buttons = new QVBoxLayout;
    const char* labels[3] = {"&Annulla", "&Stampa", "&Imposta"};
    for (int i = 0; i < 3; ++i) {
        cmdStp_[i] = new QPushButton(QString::fromLatin1(labels[i]), this);
        cmdStp_[i]->setObjectName(QStringLiteral("cmdStp%1").arg(i));
        // With auto-default off, no button becomes the dialog's default, so Enter presses none of
        // them.
        cmdStp_[i]->setAutoDefault(false);
    }
    // The buttons are stacked top to bottom as Imposta, Stampa, Annulla, while cmdStp_ keeps the
    // caption order 0 Annulla, 1 Stampa, 2 Imposta.
    for (int i : {2, 1, 0})
        buttons->addWidget(cmdStp_[i]);
    buttons->addStretch();

    auto* layout = new QHBoxLayout(this);
    layout->addWidget(frame, 1);
    layout->addLayout(buttons);
    // The window is fixed at its layout's size, but never smaller than 223 by 96 pixels.
    setFixedSize(sizeHint().expandedTo(QSize(223, 96)));

    connect(cmdStp_[0], &QPushButton::clicked, this, &QDialog::reject); // also the Esc key
    connect(cmdStp_[2], &QPushButton::clicked, this, [this] { dialogs_.printSetup(); });
    connect(cmdStp_[1], &QPushButton::clicked, this, &FrmStampe::print);
}

void FrmStampe::print() {
    // buffer_ keeps the built text even when the print dialog is then cancelled.
    buffer_ =
        buildPrintText(code_, chkStp_[0]->isChecked(), chkStp_[1]->isEnabled() && chkStp_[1]->isChecked());
    // A cancelled print dialog prints nothing and leaves the window open for another choice.
    if (dialogs_.printText(buffer_)) accept();
}

} // namespace brenvik
