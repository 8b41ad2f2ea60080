// frmStampe: the modal project print window (main program and/or procedures).
#pragma once

#include "simulator/editor/core/code_awl.h"

#include <QDialog>

class QCheckBox;
class QPushButton;

namespace brenvik {

class WindowDialogs;

class FrmStampe : public QDialog {
    Q_OBJECT
public:
    FrmStampe(CodeAWL& code, WindowDialogs& dialogs, QWidget* parent = nullptr);

    QCheckBox* chkStp(int i) const { return chkStp_[i]; }
    QPushButton* cmdStp(int i) const { return cmdStp_[i]; }
    // The text the last "&Stampa" built (the print buffer).
    const std::string& buffer() const { return buffer_; }

private:
    void print();

    CodeAWL& code_;
    WindowDialogs& dialogs_;
    QCheckBox* chkStp_[2];
    QPushButton* cmdStp_[3];
    std::string buffer_;
};

} // namespace brenvik
