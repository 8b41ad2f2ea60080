// Test window over the core's debug views.
#include "simulator/editor/ui/frm_debug.h"

#include "common/ui/text_qt.h"
#include "simulator/editor/core/debug_view.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace brenvik {

namespace {

QFont listFont() {
    QFont f(QStringLiteral("Courier New"));
    f.setStyleHint(QFont::TypeWriter);
    f.setPointSizeF(8.25);
    return f;
}

QLabel* valueLabel(QWidget* parent, const char* colour = nullptr, bool large = false) {
    auto* l = new QLabel(parent);
    l->setFrameShape(QFrame::Panel);
    l->setFrameShadow(QFrame::Sunken);
    l->setMinimumWidth(60);
    if (colour) {
        l->setAutoFillBackground(true);
        l->setStyleSheet(QStringLiteral("background-color: %1;").arg(QLatin1String(colour)));
    }
    if (large) {
        QFont f = listFont();
        f.setPointSize(12);
        f.setBold(true);
        l->setFont(f);
    }
    return l;
}

} // namespace

FrmDebug::FrmDebug(const CodeAWL& code, QWidget* parent) : QWidget(parent, Qt::Window), code_(code) {
    setObjectName(QStringLiteral("frmDebug"));
    setWindowTitle(QStringLiteral("Finestra Test"));

    tabs_ = new QTabWidget(this);

    // Tab "Listato": the source table.
    auto* listato = new QWidget;
    lstI_ = new QListWidget(listato);
    lstI_->setFont(listFont());
    lstI_->setStyleSheet(QStringLiteral("background-color: #ffffe1;"));
    auto* infoForm = new QFormLayout;
    const char* infoCaptions[5] = {"NOp :", "Codice Ist. :", "Op 1 :", "Op 2 :", "Op 3 :"};
    for (int i = 0; i < 5; ++i) {
        etInf_[i] = valueLabel(listato);
        infoForm->addRow(QString::fromLatin1(infoCaptions[i]), etInf_[i]);
    }
    auto* listatoLayout = new QHBoxLayout(listato);
    listatoLayout->addWidget(lstI_, 2);
    listatoLayout->addLayout(infoForm, 1);
    tabs_->addTab(listato, QStringLiteral("Listato"));

    // Tab "HEX": the compiled record.
    auto* hex = new QWidget;
    listCod_ = new QListWidget(hex);
    listCod_->setFont(listFont());
    listCod_->setStyleSheet(QStringLiteral("background-color: cyan;"));
    txt1_ = new QPlainTextEdit(hex);
    txt1_->setReadOnly(true);
    txt1_->setFont(listFont());
    txt1_->setMaximumHeight(40);
    for (int i = 1; i <= 9; ++i) {
        const bool code = i == 1 || i == 2 || i == 5;
        const bool byte = i == 3 || i == 6;
        const bool bit = i == 4 || i == 7;
        et1_[i] = valueLabel(hex,
                             code   ? "yellow"
                             : byte ? "cyan"
                             : bit  ? "lime"
                                    : nullptr,
                             code || byte || bit);
    }
    etR_ = new QLabel(QStringLiteral("0"), hex);
    auto* top = new QFormLayout;
    auto* codeRow = new QHBoxLayout;
    codeRow->addWidget(et1_[1]);
    codeRow->addWidget(etR_);
    top->addRow(QStringLiteral("Codice Istruzione:"), codeRow);

    const char* opTitles[2] = {"Primo Operando", "Secondo Operando"};
    const char* opCaptions[2][3] = {{"Codice Op1 :", "Indirizzo Byte Op1:", "Indirizzo Bit Op1 :"},
                                    {"Codice Op2 :", "Indirizzo Byte Op2 :", "Indirizzo Bit Op2 :"}};
    auto* operands = new QHBoxLayout;
    for (int k = 0; k < 2; ++k) {
        corOp_[k] = new QGroupBox(QString::fromLatin1(opTitles[k]), hex);
        auto* form = new QFormLayout(corOp_[k]);
        for (int j = 0; j < 3; ++j)
            form->addRow(QString::fromLatin1(opCaptions[k][j]), et1_[2 + 3 * k + j]);
        operands->addWidget(corOp_[k]);
    }
    auto* scr = new QGroupBox(QStringLiteral("SCR"), hex);
    auto* scrForm = new QFormLayout(scr);
    const char* scrCaptions[3] = {"SCr :", "SSCr :", "ESCr :"};
    for (int i = 0; i < 3; ++i) {
        etS_[i] = valueLabel(scr);
        scrForm->addRow(QString::fromLatin1(scrCaptions[i]), etS_[i]);
    }
    cmbTim_ = new QComboBox(hex);
    auto* misc = new QFormLayout;
    misc->addRow(QStringLiteral("Stak  Old:"), et1_[8]);
    misc->addRow(QStringLiteral("A. Jmp:"), et1_[9]);
    misc->addRow(QStringLiteral("Timer Disabiliti:"), cmbTim_);
    auto* lower = new QHBoxLayout;
    lower->addLayout(misc);
    lower->addWidget(scr);

    auto* details = new QVBoxLayout;
    details->addWidget(txt1_);
    details->addLayout(top);
    details->addLayout(operands);
    details->addLayout(lower);
    details->addStretch();
    auto* hexLayout = new QHBoxLayout(hex);
    hexLayout->addWidget(listCod_, 1);
    hexLayout->addLayout(details, 2);
    tabs_->addTab(hex, QStringLiteral("HEX"));

    tabs_->addTab(new QWidget, QStringLiteral("Lista errori"));

    cmdEsc_ = new QPushButton(QStringLiteral("Termina"), this);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(tabs_);
    layout->addWidget(cmdEsc_, 0, Qt::AlignRight);
    resize(760, 420);

    connect(lstI_, &QListWidget::currentRowChanged, this, &FrmDebug::showSource);
    connect(listCod_, &QListWidget::currentRowChanged, this, &FrmDebug::showCompiled);
    connect(cmdEsc_, &QPushButton::clicked, this, &QWidget::close);
    load();
}

void FrmDebug::load() {
    lstI_->clear();
    listCod_->clear();
    for (const std::string& row : debugRows(code_)) {
        lstI_->addItem(fromBytes(row));
        listCod_->addItem(fromBytes(row));
    }
    if (lstI_->count() > 0) lstI_->setCurrentRow(0);
}

void FrmDebug::showSource(int row) {
    if (row < 0) return;
    const DebugSourceView v = debugSourceView(code_, row);
    etInf_[0]->setText(fromBytes(v.nOperandi));
    etInf_[1]->setText(fromBytes(v.mnemonico));
    etInf_[2]->setText(fromBytes(v.operando1));
    etInf_[3]->setText(fromBytes(v.operando2));
    etInf_[4]->setText(fromBytes(v.operando3));
}

void FrmDebug::showCompiled(int row) {
    DebugCompiledView v;
    if (!debugCompiledView(code_, row, v)) return;
    txt1_->setPlainText(fromBytes(v.listing));
    et1_[1]->setText(fromBytes(v.mnemonico));
    cmbTim_->clear();
    for (const std::string& t : v.timers)
        cmbTim_->addItem(fromBytes(t));
    if (!v.timers.empty()) cmbTim_->setCurrentIndex(0);
    cmbTim_->setEnabled(v.timersEnabled);
    const std::string* fields[6] = {&v.area1, &v.num1, &v.bit1, &v.area2, &v.num2, &v.bit2};
    for (int i = 0; i < 6; ++i)
        et1_[2 + i]->setText(fromBytes(*fields[i]));
    et1_[8]->setText(fromBytes(v.fronte));
    et1_[9]->setText(fromBytes(v.rigaSalto));
    etR_->setText(fromBytes(v.riga));
    etS_[0]->setText(fromBytes(v.abilita));
    etS_[1]->setText(fromBytes(v.scrInizio));
    etS_[2]->setText(fromBytes(v.scrFine));
    corOp_[0]->setVisible(v.showFirstOperand);
    corOp_[1]->setVisible(v.showSecondOperand);
}

} // namespace brenvik
