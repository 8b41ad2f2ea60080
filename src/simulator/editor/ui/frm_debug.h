// frmDebug: the test window. Lists the source table and shows, per line, the parsed fields
// and the compiled record of Programma. Fills its lists when it opens; changes nothing.
#pragma once

#include "simulator/editor/core/code_awl.h"

#include <QWidget>

class QComboBox;
class QGroupBox;
class QLabel;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;

namespace brenvik {

class FrmDebug : public QWidget {
    Q_OBJECT
public:
    explicit FrmDebug(const CodeAWL& code, QWidget* parent = nullptr);

    // Form_Load: refills both lists from the current tables and shows line 0.
    void load();

    QTabWidget* tabs() const { return tabs_; }
    QListWidget* lstI() const { return lstI_; }
    QListWidget* listCod() const { return listCod_; }
    QLabel* etInf(int i) const { return etInf_[i]; }
    QLabel* et1(int i) const { return et1_[i]; } // 1..9
    QLabel* etS(int i) const { return etS_[i]; }
    QLabel* etR() const { return etR_; }
    QComboBox* cmbTim() const { return cmbTim_; }
    QGroupBox* corOp(int i) const { return corOp_[i]; }
    QPlainTextEdit* txt1() const { return txt1_; }

private:
    void showSource(int row);
    void showCompiled(int row);

    const CodeAWL& code_;
    QTabWidget* tabs_;
    QListWidget* lstI_;
    QListWidget* listCod_;
    QLabel* etInf_[5];
    QLabel* et1_[10] = {};
    QLabel* etS_[3];
    QLabel* etR_;
    QComboBox* cmbTim_;
    QGroupBox* corOp_[2];
    QPlainTextEdit* txt1_;
    QPushButton* cmdEsc_;
};

} // namespace brenvik
