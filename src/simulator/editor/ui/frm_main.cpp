// Editor window: layout, text handling, procedure tabs, enabling rules and the commands.
#include "simulator/editor/ui/frm_main.h"

#include "common/core/text_file.h"
#include "common/ui/italian_ui.h"
#include "common/ui/pictograms.h"
#include "common/ui/text_qt.h"
#include "simulator/editor/core/awl_compiler.h"
#include "simulator/editor/core/awl_texts.h"
#include "simulator/editor/core/project_file.h"
#include "simulator/editor/ui/editor_text.h"
#include "simulator/editor/ui/frm_debug.h"
#include "simulator/editor/ui/frm_stampe.h"
#include "simulator/editor/ui/window_dialogs.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QFontDatabase>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QResizeEvent>
#include <QScreen>
#include <QStatusBar>
#include <QStyle>
#include <QTabBar>
#include <QTabWidget>
#include <QTextCursor>
#include <QTextDocument>
#include <QTimer>
#include <QToolBar>
#include <QVBoxLayout>

namespace brenvik {

namespace t = awl_texts;

namespace {

QFont monospaced() {
    QFont f(QStringLiteral("Courier New"));
    f.setStyleHint(QFont::TypeWriter);
    f.setFixedPitch(true);
    if (!QFontInfo(f).fixedPitch()) f = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    f.setPointSize(10);
    return f;
}

QPlainTextEdit* textWindow(const QString& name, bool readOnly = false) {
    auto* e = new QPlainTextEdit;
    e->setObjectName(name);
    e->setFont(monospaced());
    e->setLineWrapMode(QPlainTextEdit::NoWrap);
    e->setReadOnly(readOnly);
    e->setTabChangesFocus(false); // the Tab key types a TAB into the text
    return e;
}

// Text as the core keeps it: CR LF line ends.
std::string toCoreText(const QString& text) {
    QString s = text;
    s.replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
    s.replace(QLatin1String("\n"), QLatin1String("\r\n"));
    return toBytes(s);
}

// The file name of a path from the dialogs (file system bytes), as the windows show it.
std::string displayName(const std::string& path) {
    return toBytes(QFileInfo(QFile::decodeName(QByteArray::fromStdString(path))).fileName());
}

QString toWindowText(const std::string& bytes) {
    QString s = fromBytes(bytes);
    s.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    s.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return s;
}

} // namespace

FrmMain::FrmMain(CodeAWL& code, WindowDialogs& dialogs, EditorHooks hooks, QWidget* parent)
    : QMainWindow(parent), code_(code), dialogs_(dialogs), hooks_(std::move(hooks)) {
    setObjectName(QStringLiteral("frmMain"));
    setWindowTitle(QStringLiteral(" Editor AWL per Brenvik."));
    setContextMenuPolicy(Qt::NoContextMenu); // the bars are shown and hidden by the View menu only
    buildTabs();
    buildMenus();
    buildToolBar();
    buildStatusBar();
    resize(601, fittingHeight());
}

FrmMain::~FrmMain() = default;

FrmDebug* FrmMain::testWindow() const { return frmDebug_.data(); }

QAction* FrmMain::action(const QString& name) const {
    auto it = actions_.find(name);
    return it == actions_.end() ? nullptr : it->second;
}

QAction* FrmMain::toolButton(const QString& key) const {
    auto it = toolButtons_.find(key);
    return it == toolButtons_.end() ? nullptr : it->second;
}

void FrmMain::buildTabs() {
    auto* picF = new QWidget(this);
    picF->setObjectName(QStringLiteral("picF"));
    sstb2_ = new QTabWidget(picF);
    sstb2_->setObjectName(QStringLiteral("SSTb2"));

    // Tab 0: main program.
    auto* tabMain = new QWidget;
    txtList_ = textWindow(QStringLiteral("txtList"));
    tabS1_ = new QTabBar;
    tabS1_->setObjectName(QStringLiteral("TabS1"));
    tabS1_->addTab(QStringLiteral("MAIN"));
    cmdNet_[0] = new QPushButton(QStringLiteral("Inserisci Network"));
    cmdTest_ = new QPushButton(QStringLiteral("Finestra Test"));
    cmdTest_->setObjectName(QStringLiteral("cmdTest"));
    {
        auto* bar = new QHBoxLayout;
        bar->addWidget(tabS1_);
        bar->addStretch();
        bar->addWidget(cmdNet_[0]);
        bar->addWidget(cmdTest_);
        auto* l = new QVBoxLayout(tabMain);
        l->addWidget(txtList_, 1);
        l->addLayout(bar);
    }
    sstb2_->addTab(tabMain, QStringLiteral(" Main"));

    // Tab 1: procedures.
    auto* tabProc = new QWidget;
    txtP_ = textWindow(QStringLiteral("txtP"));
    tabSP_ = new QTabBar;
    tabSP_->setObjectName(QStringLiteral("TabSP"));
    tabSP_->setExpanding(false);
    tabSP_->setUsesScrollButtons(true);
    tabSP_->addTab(QString());
    cmdNet_[1] = new QPushButton(QStringLiteral("Inserisci Network"));
    cmdDelP_ = new QPushButton(QStringLiteral("Rimuovi SBR"));
    cmdDelP_->setObjectName(QStringLiteral("cmdDelP"));
    cmdSub_ = new QPushButton(QStringLiteral("Inserisci SBR"));
    cmdSub_->setObjectName(QStringLiteral("cmdSub"));
    {
        auto* bar = new QHBoxLayout;
        bar->addWidget(tabSP_, 1);
        bar->addWidget(cmdNet_[1]);
        bar->addWidget(cmdDelP_);
        bar->addWidget(cmdSub_);
        auto* l = new QVBoxLayout(tabProc);
        l->addWidget(txtP_, 1);
        l->addLayout(bar);
    }
    sstb2_->addTab(tabProc, QStringLiteral(" Procedure"));
    for (int i = 0; i < 2; ++i)
        cmdNet_[i]->setObjectName(QStringLiteral("CmdNet%1").arg(i));

    // Tab 2: compile listing.
    auto* tabLst = new QWidget;
    txtLst_ = textWindow(QStringLiteral("txtLst"), true);
    {
        auto* counts = new QHBoxLayout;
        const char* captions[3] = {
            "Istruzioni Compilate :", "Errori Rilevati :", "Righe Totali lette nel progetto :"};
        for (int i = 0; i < 3; ++i) {
            etNR_[i] = new QLabel;
            etNR_[i]->setObjectName(QStringLiteral("etNR%1").arg(i));
            etNR_[i]->setMinimumWidth(40);
            counts->addWidget(new QLabel(QString::fromLatin1(captions[i])));
            counts->addWidget(etNR_[i]);
        }
        counts->addStretch();
        auto* l = new QVBoxLayout(tabLst);
        l->addWidget(txtLst_, 1);
        l->addLayout(counts);
    }
    sstb2_->addTab(tabLst, QStringLiteral(" List Error"));

    // Tab 3: compiler options (reachable by clicking its tab).
    auto* tabOpt = new QWidget;
    {
        auto* frame = new QGroupBox(QStringLiteral("Compilatore"));
        auto* fl = new QVBoxLayout(frame);
        chkCom_[0] = new QCheckBox(QStringLiteral("Inserisci commenti di riga nel listato CPU"));
        chkCom_[1] = new QCheckBox(QStringLiteral("Inserisci commenti di Network  nel listato CPU"));
        for (int i = 0; i < 2; ++i) {
            chkCom_[i]->setObjectName(QStringLiteral("chkCom%1").arg(i));
            fl->addWidget(chkCom_[i]);
        }
        auto* l = new QVBoxLayout(tabOpt);
        l->addWidget(frame);
        l->addStretch();
    }
    sstb2_->addTab(tabOpt, QStringLiteral("Tab 3"));

    auto* picLayout = new QVBoxLayout(picF);
    picLayout->setContentsMargins(0, 0, 0, 0);
    picLayout->addWidget(sstb2_);
    picF->setFixedHeight(4215 / 15); // the tab container keeps its size; the window fits around it
    setCentralWidget(picF);

    connect(txtList_, &QPlainTextEdit::textChanged, this, &FrmMain::onMainChanged);
    connect(txtP_, &QPlainTextEdit::textChanged, this, &FrmMain::onProcedureChanged);
    connect(sstb2_, &QTabWidget::currentChanged, this, &FrmMain::onTabChanged);
    connect(tabSP_, &QTabBar::currentChanged, this, [this](int index) {
        if (index >= 0 && index < code_.N_SBR) showProcedure(index + 1);
    });
    connect(cmdNet_[0], &QPushButton::clicked, this, [this] { insertNetwork(0); });
    connect(cmdNet_[1], &QPushButton::clicked, this, [this] { insertNetwork(1); });
    connect(cmdSub_, &QPushButton::clicked, this, &FrmMain::newSub);
    connect(cmdDelP_, &QPushButton::clicked, this, &FrmMain::removeSub);
    connect(cmdTest_, &QPushButton::clicked, this, &FrmMain::showTestWindow);
}

void FrmMain::buildMenus() {
    auto add = [this](QMenu* menu, const QString& name, const QString& text, auto slot) {
        QAction* a = menu->addAction(text);
        a->setObjectName(name);
        connect(a, &QAction::triggered, this, slot);
        actions_[name] = a;
        return a;
    };
    QMenu* file = menuBar()->addMenu(QStringLiteral("&File"));
    add(file, "mnuFileNew", "&Nuovo File .AWL", [this] { fileNew(); });
    add(file, "mnuFileOpen", "&Apri File .AWL", [this] { fileOpen(); });
    add(file, "mnuFileSave", "&Salva File .AWL", [this] { fileSave(); });
    file->addSeparator();
    add(file, "mnuFileTxtImp", "&Importa File TXT in finestra corrente", [this] { importTxt(); });
    add(file, "mnuFileTxtExp", "&Esporta finestra corrente Come File TXT", [this] { exportWindowTxt(); });
    add(file, "mnufiltxtT", "Salva Progetto come File T&XT", [this] { exportProjectTxt(); });
    file->addSeparator();
    add(file, "mnuFileStp", "Sta&mpa", [this] { showPrint(); });
    file->addSeparator();
    add(file, "mnuFileEnd", "&Termina", [this] { termina(); });

    QMenu* plc = menuBar()->addMenu(QStringLiteral("&PLC"));
    add(plc, "mnuPlcCompile", "Compila &Progetto", [this] { compile(); });
    add(plc, "mnuPlcCarica", "Carica nella &CPU", [this] { carica(); });

    QMenu* view = menuBar()->addMenu(QStringLiteral("&Visualizza"));
    QAction* tb = add(view, "mnuViewTB", "&Tool Bar", [this] { toggleBar(tB1_, actions_["mnuViewTB"]); });
    QAction* sb =
        add(view, "mnuViewSTB", "&Status Bar", [this] { toggleBar(statusBar(), actions_["mnuViewSTB"]); });
    for (QAction* a : {tb, sb}) {
        a->setCheckable(true);
        a->setChecked(true);
    }
    view->addSeparator();
    QMenu* code = view->addMenu(QStringLiteral("&Finestra Editor"));
    code->setObjectName(QStringLiteral("mnuViewCode"));
    const char* views[3] = {"&Main", "&Procedure", "&Lista Errori Compilazione"};
    for (int k = 0; k < 3; ++k)
        add(code, QStringLiteral("mnuViewC%1").arg(k), QString::fromLatin1(views[k]),
            [this, k] { showTab(k); });

    QMenu* help = menuBar()->addMenu(QStringLiteral("&Help"));
    add(help, "MnuHLPIndex", "&Indice", [this] {
        if (hooks_.showHelp) hooks_.showHelp(code_.Path_Help + "Index-AWL.htm");
    });
    add(help, "MnuHlpList", "&Lista istruzioni Supportate", [this] {
        if (hooks_.showHelp) hooks_.showHelp(code_.Path_Help + "SET_IST.htm");
    });
    help->addSeparator();
    add(help, "MnuHLPInfo", "&About", [this] {
        if (hooks_.showAbout) hooks_.showAbout();
    });
}

void FrmMain::buildToolBar() {
    tB1_ = addToolBar(QStringLiteral("tB1"));
    tB1_->setObjectName(QStringLiteral("tB1"));
    tB1_->setMovable(false);
    struct Button {
        const char* key;
        const char* tip;
        Pictogram icon;
        std::function<void()> run;
    } buttons[] = {
        {"New", "Nuovo Progetto", Pictogram::New, [this] { fileNew(); }},
        {"Open", "Apri Progetto", Pictogram::Open, [this] { fileOpen(); }},
        {"Save", "Salva Progetto", Pictogram::Save, [this] { fileSave(); }},
        {"Compila", "Compila Progetto", Pictogram::Compile, [this] { compile(); }},
        {"Carica", "Carica nella CPU", Pictogram::Load, [this] { carica(); }},
        {"Stampa", "Stampa", Pictogram::Print, [this] { showPrint(); }},
        {"Centra", "Centra Finestra", Pictogram::Centre, [this] { centraForm(); }},
        {"Info", "Informazioni", Pictogram::Info,
         [this] {
             if (hooks_.showAbout) hooks_.showAbout();
         }},
        {"Termina", "Termina", Pictogram::Quit, [this] { termina(); }},
    };
    for (const Button& b : buttons) {
        QAction* a = tB1_->addAction(pictogram(b.icon), QString::fromLatin1(b.tip));
        a->setObjectName(QString::fromLatin1(b.key));
        a->setToolTip(QString::fromLatin1(b.tip));
        connect(a, &QAction::triggered, this, b.run);
        toolButtons_[QString::fromLatin1(b.key)] = a;
    }
}

void FrmMain::buildStatusBar() {
    for (int i = 0; i < 5; ++i) {
        panels_[i] = new QLabel;
        panels_[i]->setObjectName(QStringLiteral("stBPanel%1").arg(i + 1));
        panels_[i]->setFrameShape(QFrame::Panel);
        panels_[i]->setFrameShadow(QFrame::Sunken);
        statusBar()->addWidget(panels_[i], i < 3 ? 1 : 0);
    }
    auto* clock = new QTimer(this);
    auto tick = [this] {
        const QDateTime now = QDateTime::currentDateTime();
        panels_[3]->setText(statusDate(now));
        panels_[4]->setText(statusTime(now));
    };
    connect(clock, &QTimer::timeout, this, tick);
    clock->start(1000);
    tick();
}

// ---- opening and closing -------------------------------------------------------------

void FrmMain::resetWindow() {
    ++updating_;
    txtList_->clear();
    txtP_->clear();
    txtLst_->clear();
    --updating_;
    for (QCheckBox* c : chkCom_)
        c->setChecked(false);
    for (QLabel* l : etNR_)
        l->clear();
    panels_[0]->setText(QStringLiteral("File:"));
    panels_[1]->clear();
    panels_[2]->setText(QStringLiteral("Errori: ----"));
    while (tabSP_->count() > 0)
        tabSP_->removeTab(0);
    tabSP_->addTab(QString());
    txtP_->setReadOnly(true);
    for (auto& [name, a] : actions_)
        a->setEnabled(true);
    for (auto& [key, a] : toolButtons_)
        a->setEnabled(true);
    cmdNet_[1]->setEnabled(true);
    cmdDelP_->setEnabled(true);
    tB1_->setVisible(true); // both bars shown, with their check marks
    statusBar()->setVisible(true);
    actions_["mnuViewTB"]->setChecked(true);
    actions_["mnuViewSTB"]->setChecked(true);
    fitHeight();
    state_.Modificato = false;
    unsaved_ = false;
    state_.Formattato = false;
    state_.Compilato = false;
    closingByLoad_ = false;
    ending_ = false;
}

void FrmMain::open() {
    if (isVisible()) {
        raise();
        activateWindow();
        return;
    }
    resetWindow();
    show();
    loadByMode();
}

void FrmMain::loadByMode() {
    sstb2_->setCurrentIndex(0);
    switch (code_.Modo_Editor) {
    case Editor_Modifica:
        panels_[0]->setText(QStringLiteral("File: ") + fromBytes(code_.Nome_Progetto));
        if (!readProject()) {
            dialogs_.message(readErrorMessage(lastRead_), t::kTitleErrore, MessageIcon::Critical);
            break;
        }
        gestioneVoci(1);
        state_.Compilato = false;
        state_.Formattato = true;
        break;
    case Editor_Nuovo:
        code_.N_SBR = 0;
        cmdNet_[1]->setEnabled(false);
        cmdDelP_->setEnabled(false);
        state_.Formattato = false;
        gestioneVoci(0);
        fileNew();
        break;
    case Editor_Apri:
        // The editor starts empty: a cancelled Open leaves nothing of an earlier project to be
        // saved unseen, and nothing to compile.
        code_.N_SBR = 0;
        code_.Testo_Main.clear();
        gestioneVoci(0);
        cmdNet_[1]->setEnabled(false);
        fileOpen();
        break;
    default:
        break;
    }
    sstb2_->setCurrentIndex(0);
}

bool FrmMain::confirmDiscard() {
    if (!unsaved_) return true;
    switch (dialogs_.askYesNoCancel("Salvare il progetto corrente?", t::kTitleAttenzione)) {
    case Reply::Yes:
        return saveProject();
    case Reply::No:
        return true;
    case Reply::Cancel:
        return false;
    }
    return false;
}

bool FrmMain::confirmClose() {
    if (isVisible() && !confirmDiscard()) return false;
    ending_ = true;
    return true;
}

void FrmMain::closeEvent(QCloseEvent* event) {
    if (ending_) {
        event->accept();
        return;
    }
    if (!closingByLoad_ && !confirmDiscard()) {
        event->ignore();
        return;
    }
    closingByLoad_ = false;
    if (frmDebug_) frmDebug_->close();
    event->accept();
    if (hooks_.showPlcWindow) hooks_.showPlcWindow();
}

void FrmMain::termina() {
    if (!confirmDiscard()) return;
    if (hooks_.requestStop) hooks_.requestStop();
    code_.Programma_Caricato = 0;
    closingByLoad_ = true; // the question has been asked already
    close();
}

// ---- texts --------------------------------------------------------------------------------

std::string FrmMain::mainText() const { return toCoreText(txtList_->toPlainText()); }
std::string FrmMain::procedureText() const { return toCoreText(txtP_->toPlainText()); }

void FrmMain::setWindowText(QPlainTextEdit* edit, const std::string& text) {
    ++updating_;
    edit->setPlainText(toWindowText(text));
    --updating_;
}

void FrmMain::markChanged() {
    state_.Modificato = true;
    unsaved_ = true;
}

void FrmMain::onMainChanged() {
    if (updating_) return;
    code_.Testo_Main = mainText();
    markChanged();
    if (!txtList_->toPlainText().isEmpty()) {
        actions_["mnuFileSave"]->setEnabled(true);
        toolButtons_["Save"]->setEnabled(true);
    }
}

void FrmMain::onProcedureChanged() {
    if (updating_) return;
    const int entry = tabSP_->currentIndex() + 1;
    if (code_.N_SBR > 0 && entry >= 1 && entry <= code_.N_SBR) {
        code_.Tab_SBR[entry].Testo = procedureText();
        markChanged();
    }
}

// ---- procedures --------------------------------------------------------------------------

void FrmMain::refreshProcedureTabs(int select) {
    ++updating_;
    QSignalBlocker block(tabSP_);
    while (tabSP_->count() > 0)
        tabSP_->removeTab(0);
    txtP_->setReadOnly(code_.N_SBR == 0); // without a procedure, typed text would be kept nowhere
    for (int k = 1; k <= code_.N_SBR; ++k)
        tabSP_->addTab(fromBytes(code_.Tab_SBR[k].Nome));
    if (code_.N_SBR == 0) tabSP_->addTab(QString());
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
    addProcedure([&](const std::string& nome) { return importedProcedureHeader(nome) + text; });
}

void FrmMain::addProcedure(const std::function<std::string(const std::string&)>& makeText) {
    const int p = insertProcedure(code_, makeText);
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
        if (code_.N_SBR == 0 || entry < 1 || entry > code_.N_SBR) return;
    }
    const std::string text = window == 0 ? mainText() : procedureText();
    // Typed in like the user's own text: the change handlers keep the tables, Modificato and
    // the Save command in step, and the block stays in the undo history.
    QTextCursor cursor(edit->document());
    cursor.movePosition(QTextCursor::End);
    cursor.insertText(toWindowText(appendNetwork(text).substr(text.size())));
    edit->setTextCursor(cursor);
    edit->ensureCursorVisible();
}

// ---- enabling rules, tabs, bars -------------------------------------------------------

void FrmMain::gestioneVoci(int mode) {
    if (mode != 0 && mode != 1) return;
    const bool on = mode == 1;
    for (const char* name : {"mnuFileSave", "mnuPlcCompile", "mnuPlcCarica", "mnuFileStp"})
        actions_[QString::fromLatin1(name)]->setEnabled(on);
    for (const char* key : {"Save", "Compila", "Carica", "Stampa"})
        toolButtons_[QString::fromLatin1(key)]->setEnabled(on);
    cmdDelP_->setEnabled(on && code_.N_SBR > 0);
}

void FrmMain::showTab(int tab) { sstb2_->setCurrentIndex(tab); }

void FrmMain::onTabChanged(int tab) {
    const bool textTab = tab >= 0 && tab <= 2;
    actions_["mnuFileTxtImp"]->setEnabled(textTab);
    actions_["mnuFileTxtExp"]->setEnabled(textTab);
}

void FrmMain::toggleBar(QWidget* bar, QAction* item) {
    const bool show = !bar->isVisibleTo(this);
    item->setChecked(show);
    bar->setVisible(show);
    fitHeight();
}

int FrmMain::fittingHeight() const {
    // Menu bar, the bars that are shown and the tab container: nothing more, nothing less.
    layout()->activate();
    return minimumSizeHint().height();
}

void FrmMain::fitHeight() {
    if (windowState() != Qt::WindowNoState) return;
    const int h = fittingHeight();
    if (height() != h) resize(width(), h);
}

void FrmMain::resizeEvent(QResizeEvent* event) {
    QMainWindow::resizeEvent(event);
    if (fitting_) return;
    fitting_ = true;
    fitHeight(); // in the normal state the height always fits the bars and the tab container
    fitting_ = false;
}

void FrmMain::centraForm() {
    const QScreen* screen = this->screen() ? this->screen() : QApplication::primaryScreen();
    if (!screen) return;
    const QRect area = screen->geometry();
    move(area.x() + (area.width() - frameGeometry().width()) / 2,
         area.y() + (area.height() - frameGeometry().height()) / 2);
}

void FrmMain::showTestWindow() {
    if (!frmDebug_)
        frmDebug_ = new FrmDebug(code_, this);
    else if (!frmDebug_->isVisible())
        frmDebug_->load(); // an open window keeps its lists
    frmDebug_->show();
    frmDebug_->raise();
}

void FrmMain::showPrint() {
    FrmStampe stampe(code_, dialogs_, this);
    stampe.exec();
}

} // namespace brenvik

namespace brenvik {

// ---- project files ------------------------------------------------------------------------

ParserOptions FrmMain::parserOptions() const { return {chkCom_[0]->isChecked(), chkCom_[1]->isChecked()}; }

bool FrmMain::readProject() {
    lastRead_ = readProjectFile(code_, parserOptions(), dialogs_);
    if (!lastRead_.ok) {
        refreshProcedureTabs(0);
        setWindowText(txtList_, std::string());
        setWindowText(txtP_, std::string());
        panels_[1]->setText(QStringLiteral("List: 0   SBR: 0"));
        panels_[0]->setText(QStringLiteral("File:"));
        panels_[2]->setText(QStringLiteral("Read Error"));
        gestioneVoci(0);
        cmdNet_[1]->setEnabled(false);
        state_.Modificato = false;
        unsaved_ = false;
        state_.Compilato = false; // the tables no longer hold what was compiled
        etNR_[2]->setText(QStringLiteral("0"));
        unsetCursor();
        return false;
    }
    showProjectRead(lastRead_);
    return true;
}

void FrmMain::showProjectRead(const ReadOutcome& outcome) {
    etNR_[2]->setText(QString::number(outcome.linesRead - 1));
    setWindowText(txtList_, code_.Testo_Main);
    refreshProcedureTabs(code_.N_SBR > 0 ? 1 : 0);
    showProcedure(code_.N_SBR > 0 ? 1 : 0);
    cmdNet_[1]->setEnabled(code_.N_SBR > 0);
    panels_[1]->setText(
        fromBytes("List:" + t::basicStr(code_.N_Righe) + "  SBR:" + t::basicStr(code_.N_SBR)));
    state_.Modificato = false;
    unsaved_ = false;
}

void FrmMain::showReadBackFailure(const ReadOutcome& outcome) {
    unsetCursor();
    panels_[2]->setText(QStringLiteral("Read Error"));
    setWindowText(txtLst_, readErrorListing(outcome));
    sstb2_->setCurrentIndex(2);
}

bool FrmMain::saveProject() {
    int lastLine = 0;
    if (!saveProjectFile(code_, state_, dialogs_, mainText(), &lastLine)) return false;
    code_.Nome_Progetto = displayName(state_.Percorso_Salvato);
    panels_[0]->setText(QStringLiteral("File: ") + fromBytes(code_.Nome_Progetto));
    etNR_[2]->setText(QString::number(lastLine));
    // A later "&Modifica Progetto" reopens the file just written, not an older one.
    code_.Path_Progetto = state_.Percorso_Salvato;
    unsaved_ = false; // Modificato stays: the tables still hold the last reading
    return true;
}

void FrmMain::fileNew() {
    if (!confirmDiscard()) return;
    code_.Testo_Main = newProjectTemplate();
    setWindowText(txtList_, code_.Testo_Main);
    code_.N_SBR = 0;
    refreshProcedureTabs(0);
    showProcedure(0);
    cmdNet_[1]->setEnabled(false);
    gestioneVoci(1);
    code_.Nome_Progetto = t::kNoName;
    panels_[0]->setText(QStringLiteral("File: ") + fromBytes(code_.Nome_Progetto));
    state_.Modificato = false;
    unsaved_ = false;
    state_.Formattato = false;
    state_.Compilato = false;
}

void FrmMain::fileOpen() {
    if (!confirmDiscard()) return;
    FileDialogRequest request;
    request.filter = t::kFilterAwl;
    request.flags = t::kFlagsOpen;
    const std::optional<std::string> path = dialogs_.chooseOpenPath(request);
    if (!path) return;
    setCursor(Qt::WaitCursor);
    code_.Path_Progetto = *path;
    code_.Nome_Progetto = displayName(*path);
    panels_[0]->setText(QStringLiteral("File: ") + fromBytes(code_.Nome_Progetto));
    const bool ok = readProject();
    unsetCursor();
    if (!ok) {
        dialogs_.message(readErrorMessage(lastRead_), t::kTitleErrore, MessageIcon::Critical);
        return;
    }
    gestioneVoci(1);
    state_.Formattato = true;
    state_.Compilato = false;
}

void FrmMain::fileSave() { saveProject(); }

std::optional<std::string> FrmMain::chooseTxtExportPath() {
    FileDialogRequest request;
    request.fileName = code_.Nome_Progetto.empty() ? std::string("NoName.TXT")
                                                   : Nome_Senza_Est(code_.Nome_Progetto) + ".TXT";
    request.filter = t::kFilterTxtSave;
    request.flags = t::kFlagsSave;
    std::optional<std::string> path = dialogs_.chooseSavePath(request);
    if (path) state_.Percorso_Salvato = *path;
    return path;
}

void FrmMain::writeTxtExport(const std::string& path, const std::string& text) {
    if (!writeFileAtomic(path, text))
        dialogs_.message(t::kWriteError, t::kTitleErrore, MessageIcon::Critical);
}

void FrmMain::exportWindowTxt() {
    const std::optional<std::string> path = chooseTxtExportPath();
    if (!path) return;
    const int tab = sstb2_->currentIndex();
    if (tab == 0 || tab == 1) writeTxtExport(*path, tab == 0 ? mainText() : procedureText());
}

void FrmMain::exportProjectTxt() {
    const std::optional<std::string> path = chooseTxtExportPath();
    if (path) writeTxtExport(*path, projectExportText(code_));
}

void FrmMain::importTxt() {
    // Into the main window the file's text replaces the main program: ask first, as New does.
    if (sstb2_->currentIndex() == 0 && !confirmDiscard()) return;
    FileDialogRequest request;
    request.filter = t::kFilterTxtOpen;
    request.flags = t::kFlagsOpen;
    const std::optional<std::string> path = dialogs_.chooseOpenPath(request);
    if (!path) return;
    std::string bytes;
    if (!readFileBytes(*path, bytes)) {
        dialogs_.message("Impossibile leggere il file!", t::kTitleErrore, MessageIcon::Critical);
        return;
    }
    code_.Path_Progetto = *path;
    code_.Nome_Progetto = displayName(*path);
    panels_[0]->setText(QStringLiteral("File: ") + fromBytes(code_.Nome_Progetto));
    const std::string text = toCoreText(toWindowText(bytes));
    const int tab = sstb2_->currentIndex();
    if (tab == 0) {
        code_.Testo_Main = text;
        setWindowText(txtList_, text);
        markChanged();
    } else if (tab == 1) {
        newSubTxt(text);
    }
    state_.Formattato = false;
    gestioneVoci(1);
    state_.Compilato = false;
}

} // namespace brenvik

namespace brenvik {

// ---- compile and load ------------------------------------------------------------------

void FrmMain::showCompileResult(const CompileReport& report) {
    panels_[2]->setText(fromBytes(report.statusErrors));
    // Each listing line ends with CR CR LF: one line on screen.
    std::string listing = report.listing;
    for (std::size_t at = listing.find("\r\r\n"); at != std::string::npos;
         at = listing.find("\r\r\n", at + 2))
        listing.erase(at, 1);
    setWindowText(txtLst_, listing);
    etNR_[0]->setText(fromBytes(report.compiledLines));
    etNR_[1]->setText(fromBytes(report.errorCount));
    if (report.showListTab) sstb2_->setCurrentIndex(2);
}

void FrmMain::compile() { compileProject(code_, state_, dialogs_, *this); }

void FrmMain::carica() {
    if (!loadIntoCpu(code_, state_, dialogs_, *this)) return;
    if (hooks_.showPlcWindow) hooks_.showPlcWindow();
    closingByLoad_ = true;
    close();
}

} // namespace brenvik
