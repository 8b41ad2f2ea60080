// The editor window: its tabs, menus, toolbar and status bar, opening and closing, the
// enabling rules, the bars and the height that fits them. Text handling is in
// frm_main_text.cpp, the file, compile and load commands in frm_main_files.cpp.
#include "simulator/editor/ui/frm_main.h"

#include "common/core/help_pages.h"
#include "common/ui/italian_ui.h"
#include "common/ui/pictograms.h"
#include "common/ui/screen_place.h"
#include "common/ui/text_qt.h"
#include "simulator/editor/core/awl_texts.h"
#include "simulator/editor/core/project_file.h"
#include "simulator/editor/ui/frm_debug.h"
#include "simulator/editor/ui/frm_stampe.h"
#include "simulator/editor/ui/window_dialogs.h"

#include <QAction>
#include <QCheckBox>
#include <QCloseEvent>
#include <QDateTime>
#include <QFontDatabase>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QResizeEvent>
#include <QStatusBar>
#include <QStyle>
#include <QTabBar>
#include <QTabWidget>
#include <QTimer>
#include <QToolBar>
#include <QVBoxLayout>

namespace brenvik {

namespace t = awl_texts;

namespace {

// Asks for Courier New with a typewriter hint. QFontInfo reports the font actually matched, so if
// that one is not fixed pitch the system's fixed font is used instead. The point size is set after
// the fallback, so both paths give 10 points.
QFont monospaced() {
    QFont f(QStringLiteral("Courier New"));
    f.setStyleHint(QFont::TypeWriter);
    f.setFixedPitch(true);
    if (!QFontInfo(f).fixedPitch()) f = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    f.setPointSize(10);
    return f;
}

// Builds each of the three editor texts the same way. With no wrapping, a long instruction line
// scrolls sideways instead of breaking. Only the compile listing (txtLst) is made read-only.
QPlainTextEdit* textWindow(const QString& name, bool readOnly = false) {
    auto* e = new QPlainTextEdit;
    e->setObjectName(name);
    e->setFont(monospaced());
    e->setLineWrapMode(QPlainTextEdit::NoWrap);
    e->setReadOnly(readOnly);
    e->setTabChangesFocus(false); // the Tab key types a TAB into the text
    return e;
}

} // namespace

// Every part is built before resize, because fittingHeight measures the menu bar, toolbar, status
// bar and central widget together. The width starts at 601 and only the height is derived.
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

// QPointer data() is null until showTestWindow first creates the test window, and null again once
// that window is destroyed.
FrmDebug* FrmMain::testWindow() const { return frmDebug_.data(); }

// Uses find rather than operator[], so an unknown name returns nullptr without adding a null entry
// to actions_.
QAction* FrmMain::action(const QString& name) const {
    auto it = actions_.find(name);
    return it == actions_.end() ? nullptr : it->second;
}

// Same lookup as action(), for the toolbar keys registered in buildToolBar.
QAction* FrmMain::toolButton(const QString& key) const {
    auto it = toolButtons_.find(key);
    return it == toolButtons_.end() ? nullptr : it->second;
}

// The tab indices are 0 main, 1 procedures, 2 listing and 3 options. showTab, onTabChanged,
// takeTyping, exportWindowTxt and importTxt all rely on these numbers.
void FrmMain::buildTabs() {
    auto* picF = new QWidget(this);
    picF->setObjectName(QStringLiteral("picF"));
    sstb2_ = new QTabWidget(picF);
    sstb2_->setObjectName(QStringLiteral("SSTb2"));

    // Tab 0: main program.
    auto* tabMain = new QWidget;
    txtList_ = textWindow(QStringLiteral("txtList"));
    // The main-program bar holds the single "MAIN" tab; nothing in this file adds to it.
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
    // An empty placeholder tab stands in while there are no procedures; resetWindow restores this
    // same state.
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
    // The object names CmdNet0 and CmdNet1 match the cmdNet_ index, and insertNetwork gets the
    // same number (0 main, 1 procedure).
    for (int i = 0; i < 2; ++i)
        cmdNet_[i]->setObjectName(QStringLiteral("CmdNet%1").arg(i));

    // Tab 2: compile listing.
    auto* tabLst = new QWidget;
    txtLst_ = textWindow(QStringLiteral("txtLst"), true);
    {
        auto* counts = new QHBoxLayout;
        const char* captions[3] = {
            "Istruzioni Compilate :", "Errori Rilevati :", "Righe Totali lette nel progetto :"};
        // etNR_ 0 and 1 receive the compile counts from showCompileResult; etNR_ 2 receives the
        // lines read or written by a project read or save.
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
    // 4215 / 15 is 281 pixels. Because the height is fixed, the window's minimum height is the
    // menu bar, plus any visible bars, plus 281.
    picF->setFixedHeight(4215 / 15); // the tab container keeps its size; the window fits around it
    setCentralWidget(picF);

    connect(txtList_, &QPlainTextEdit::textChanged, this, &FrmMain::onMainChanged);
    connect(txtP_, &QPlainTextEdit::textChanged, this, &FrmMain::onProcedureChanged);
    connect(sstb2_, &QTabWidget::currentChanged, this, &FrmMain::onTabChanged);
    // Tabs count from 0 while procedure entries count from 1, so with N_SBR 2 a click on tab 1
    // shows procedure 2. Index -1, and the placeholder tab when N_SBR is 0, are ignored.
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
    // The slot is a template parameter, so each lambda connects directly. Registering the action
    // under `name` is what lets gestioneVoci, onTabChanged, resetWindow and the View toggles find
    // it later with operator[], so those names must match these strings exactly.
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
    add(file, "mnuFileSave", fromBytes(t::kMenuSaveProject), [this] { fileSave(); });
    file->addSeparator();
    add(file, "mnuFileTxtImp", "&Importa File TXT in finestra corrente", [this] { importTxt(); });
    add(file, "mnuFileTxtExp", fromBytes(t::kMenuExportWindowTxt), [this] { exportWindowTxt(); });
    add(file, "mnufiltxtT", fromBytes(t::kMenuExportProjectTxt), [this] { exportProjectTxt(); });
    file->addSeparator();
    add(file, "mnuFileStp", "Sta&mpa", [this] { showPrint(); });
    file->addSeparator();
    add(file, "mnuFileEnd", "&Termina", [this] { termina(); });

    QMenu* plc = menuBar()->addMenu(QStringLiteral("&PLC"));
    add(plc, "mnuPlcCompile", "Compila &Progetto", [this] { compile(); });
    add(plc, "mnuPlcCarica", "Carica nella &CPU", [this] { carica(); });

    QMenu* view = menuBar()->addMenu(QStringLiteral("&Visualizza"));
    // The lambda looks up its own action when triggered, because `tb` only holds the action after
    // add has returned.
    QAction* tb = add(view, "mnuViewTB", "&Tool Bar", [this] { toggleBar(tB1_, actions_["mnuViewTB"]); });
    QAction* sb =
        add(view, "mnuViewSTB", "&Status Bar", [this] { toggleBar(statusBar(), actions_["mnuViewSTB"]); });
    // Both items start checked because both bars start visible. toggleBar keeps each check mark in
    // step with its bar.
    for (QAction* a : {tb, sb}) {
        a->setCheckable(true);
        a->setChecked(true);
    }
    view->addSeparator();
    QMenu* code = view->addMenu(QStringLiteral("&Finestra Editor"));
    code->setObjectName(QStringLiteral("mnuViewCode"));
    const char* views[3] = {"&Main", "&Procedure", "&Lista Errori Compilazione"};
    // Menu item k selects tab k for tabs 0..2. The options tab 3 has no entry here.
    for (int k = 0; k < 3; ++k)
        add(code, QStringLiteral("mnuViewC%1").arg(k), QString::fromLatin1(views[k]),
            [this, k] { showTab(k); });

    QMenu* help = menuBar()->addMenu(QStringLiteral("&Help"));
    // The help hooks are optional: an empty std::function makes the item do nothing. The page path
    // is Path_Help followed directly by the page name.
    add(help, "MnuHLPIndex", "&Indice", [this] {
        if (hooks_.showHelp) hooks_.showHelp(code_.Path_Help + helpPageName(HelpPage::Editor));
    });
    add(help, "MnuHlpList", "&Lista istruzioni Supportate", [this] {
        if (hooks_.showHelp) hooks_.showHelp(code_.Path_Help + helpPageName(HelpPage::InstructionSet));
    });
    help->addSeparator();
    add(help, "MnuHLPInfo", "&About", [this] {
        if (hooks_.showAbout) hooks_.showAbout();
    });
}

// Each button's key is stored in toolButtons_. gestioneVoci enables and disables "Save",
// "Compila", "Carica" and "Stampa" by those keys.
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
    // The tip serves as both the action text and its tooltip. The key becomes the object name and
    // the map key.
    for (const Button& b : buttons) {
        QAction* a = tB1_->addAction(pictogram(b.icon), QString::fromLatin1(b.tip));
        a->setObjectName(QString::fromLatin1(b.key));
        a->setToolTip(QString::fromLatin1(b.tip));
        connect(a, &QAction::triggered, this, b.run);
        toolButtons_[QString::fromLatin1(b.key)] = a;
    }
}

// Panels 1 to 3 have stretch 1 and share the spare width. Panels 4 and 5 (date and time) keep
// their natural width. statusPanel(i) maps 1..5 onto panels_[i-1].
void FrmMain::buildStatusBar() {
    for (int i = 0; i < 5; ++i) {
        panels_[i] = new QLabel;
        panels_[i]->setObjectName(QStringLiteral("stBPanel%1").arg(i + 1));
        panels_[i]->setFrameShape(QFrame::Panel);
        panels_[i]->setFrameShadow(QFrame::Sunken);
        statusBar()->addWidget(panels_[i], i < 3 ? 1 : 0);
    }
    // The timer is parented to the window, so it is deleted with it.
    auto* clock = new QTimer(this);
    auto tick = [this] {
        const QDateTime now = QDateTime::currentDateTime();
        panels_[3]->setText(statusDate(now));
        panels_[4]->setText(statusTime(now));
    };
    connect(clock, &QTimer::timeout, this, tick);
    clock->start(1000);
    // Ticking once immediately shows the date and time without waiting for the first second.
    tick();
}

// ---- opening and closing -------------------------------------------------------------

void FrmMain::resetWindow() {
    // The counter is raised around the clears to mark them as programmatic text changes.
    // Incrementing instead of setting keeps it nonzero while an enclosing change is still in
    // progress.
    ++updating_;
    txtList_->clear();
    txtP_->clear();
    txtLst_->clear();
    --updating_;
    for (QCheckBox* c : chkCom_)
        c->setChecked(false);
    for (QLabel* l : etNR_)
        l->clear();
    panels_[0]->setText(QString::fromLatin1(t::kStatusNoFile));
    panels_[1]->clear();
    panels_[2]->setText(QString::fromLatin1(t::kStatusNotCompiled));
    // All procedure tabs are removed and one blank tab is added back, as at construction.
    while (tabSP_->count() > 0)
        tabSP_->removeTab(0);
    tabSP_->addTab(QString());
    // The procedure text stays read-only until a procedure is shown. takeTyping checks this to
    // decide whether the procedure tab may take the keyboard.
    txtP_->setReadOnly(true);
    // Everything is enabled here; loadByMode then narrows the commands through gestioneVoci.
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
    // Both bars were just made visible again, so the height is refitted to include them.
    fitHeight();
    state_.Modificato = false;
    // With unsaved_ false, the confirmDiscard inside fileNew or fileOpen (called by loadByMode)
    // returns true without asking anything.
    unsaved_ = false;
    state_.Formattato = false;
    state_.Compilato = false;
    closingByLoad_ = false;
    ending_ = false;
}

// A window already shown is only brought to the front and keeps its texts and flags. resetWindow
// runs before show; loadByMode runs after it, because takeTyping does nothing while the window is
// hidden.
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

// The tab is set to 0 both before and after the mode's steps, so the window always ends on the
// main program whatever those steps selected.
void FrmMain::loadByMode() {
    sstb2_->setCurrentIndex(0);
    switch (code_.Modo_Editor) {
    case Editor_Modifica:
        showProjectName();
        // On failure readProject has already emptied the texts and disabled the commands; only the
        // error message is left to show here.
        if (readProject()) {
            gestioneVoci(1);
            state_.Compilato = false;
            state_.Formattato = true;
        } else {
            dialogs_.message(readErrorMessage(lastRead_), t::kTitleErrore, MessageIcon::Critical);
        }
        takeTyping(); // New and Open give the text the keyboard themselves
        break;
    case Editor_Nuovo:
        // N_SBR is cleared before fileNew, so no procedure of an earlier project survives into the
        // new one.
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

// Does nothing while the window is hidden; open() calls loadByMode after show() for this reason.
void FrmMain::takeTyping() {
    if (!isVisible()) return;
    // The procedure text when a procedure is shown, else the main text, its tab shown: the
    // listing, the options and the procedure tab of a project without procedures take no typing.
    QPlainTextEdit* text = txtList_;
    // A read-only txtP_ means no procedure is shown, so the keyboard goes to the main text and its
    // tab is selected.
    if (sstb2_->currentIndex() == 1 && !txtP_->isReadOnly())
        text = txtP_;
    else
        sstb2_->setCurrentIndex(0);
    // In a window that is not active yet the focus waits for the activation, which a window
    // manager gives later than show(). The window asks for it, as every dialog's closing does for
    // the window it was opened from (returnKeyboardAfterDialogs).
    text->setFocus(Qt::OtherFocusReason);
    if (isActiveWindow()) return;
    raise();
    activateWindow();
}

// Nothing is asked when there is no unsaved work. Yes returns saveProject's result, so a save that
// writes nothing stops the caller just as Cancel does. The final return covers any other Reply
// value.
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
    // A hidden window has no open work to ask about.
    if (isVisible() && !confirmDiscard()) return false;
    // Setting ending_ makes closeEvent accept at once. It then skips the question, closing the
    // test window, clearing openFile and calling showPlcWindow.
    ending_ = true;
    return true;
}

// There are three paths: ending (accept only), a user close that is cancelled (ignore), or a
// confirmed close or one from termina or carica (clean up and show the PLC window).
void FrmMain::closeEvent(QCloseEvent* event) {
    if (ending_) {
        event->accept();
        return;
    }
    if (!closingByLoad_ && !confirmDiscard()) {
        event->ignore();
        return;
    }
    // The flag is cleared so a later close by the user asks again.
    closingByLoad_ = false;
    if (frmDebug_) frmDebug_->close();
    // Closed, the window has no file open: her file is let go ("&Modifica Progetto" reads it
    // again).
    state_.openFile = {};
    event->accept();
    if (hooks_.showPlcWindow) hooks_.showPlcWindow();
}

// The question comes first, so cancelling it stops nothing. After requestStop and clearing
// Programma_Caricato, close() still runs closeEvent's cleanup and calls showPlcWindow.
void FrmMain::termina() {
    if (!confirmDiscard()) return;
    if (hooks_.requestStop) hooks_.requestStop();
    code_.Programma_Caricato = 0;
    closingByLoad_ = true; // the question has been asked already
    close();
}

// ---- enabling rules, tabs, bars -------------------------------------------------------

void FrmMain::gestioneVoci(int mode) {
    // Only 0 (off) and 1 (on) are used; any other value changes nothing.
    if (mode != 0 && mode != 1) return;
    const bool on = mode == 1;
    for (const char* name : {"mnuFileSave", "mnuPlcCompile", "mnuPlcCarica", "mnuFileStp"})
        actions_[QString::fromLatin1(name)]->setEnabled(on);
    for (const char* key : {"Save", "Compila", "Carica", "Stampa"})
        toolButtons_[QString::fromLatin1(key)]->setEnabled(on);
    // Removing a procedure needs both an open project and at least one procedure.
    cmdDelP_->setEnabled(on && code_.N_SBR > 0);
}

void FrmMain::showTab(int tab) { sstb2_->setCurrentIndex(tab); }

// Import and window export are enabled on the three text tabs and disabled on the options tab and
// at index -1. exportWindowTxt still writes only for tabs 0 and 1.
void FrmMain::onTabChanged(int tab) {
    const bool textTab = tab >= 0 && tab <= 2;
    actions_["mnuFileTxtImp"]->setEnabled(textTab);
    actions_["mnuFileTxtExp"]->setEnabled(textTab);
}

void FrmMain::toggleBar(QWidget* bar, QAction* item) {
    // isVisibleTo(this) tests the bar itself, so the result is correct even while the main window
    // is hidden.
    const bool show = !bar->isVisibleTo(this);
    item->setChecked(show);
    bar->setVisible(show);
    fitHeight();
}

// Activating the layout first makes the size hint count bars that were just shown or hidden.
int FrmMain::fittingHeight() const {
    // Menu bar, the bars that are shown and the tab container: nothing more, nothing less.
    layout()->activate();
    return minimumSizeHint().height();
}

void FrmMain::fitHeight() {
    // Maximized, minimized and full-screen windows keep the size the window manager gave them.
    if (windowState() != Qt::WindowNoState) return;
    const int h = fittingHeight();
    if (height() != h) resize(width(), h);
}

void FrmMain::resizeEvent(QResizeEvent* event) {
    QMainWindow::resizeEvent(event);
    // fitHeight's resize sends another resizeEvent; fitting_ stops that from recursing.
    if (fitting_) return;
    fitting_ = true;
    fitHeight(); // in the normal state the height always fits the bars and the tab container
    fitting_ = false;
}

void FrmMain::centraForm() {
    // frameGeometry includes the window decorations. For example, with an area of 0,0 1920×1040
    // and a frame of 617×400, the window moves to 651,320. An empty area leaves the window where
    // it is.
    const QRect area = availableArea(*this);
    if (area.isEmpty()) return;
    move(area.x() + (area.width() - frameGeometry().width()) / 2,
         area.y() + (area.height() - frameGeometry().height()) / 2);
}

// The test window is created once, as a child of this window. A hidden one reloads its lists from
// the current tables before it is shown; a visible one is only raised.
void FrmMain::showTestWindow() {
    if (!frmDebug_)
        frmDebug_ = new FrmDebug(code_, this);
    else if (!frmDebug_->isVisible())
        frmDebug_->load(); // an open window keeps its lists
    frmDebug_->show();
    frmDebug_->raise();
}

void FrmMain::showPrint() {
    // The print dialog is modal and lives on the stack, so it is destroyed when exec returns.
    FrmStampe stampe(code_, dialogs_, this);
    stampe.exec();
}

} // namespace brenvik
