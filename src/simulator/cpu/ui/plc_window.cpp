// The PLC window: menus, toolbar and status bar, the panel controls' commands, the commands'
// enabling, the plant menu, the other windows and the window's events. Run control and the
// displays that follow the CPU are in plc_window_run.cpp; the panel is made by panel_builder.
#include "simulator/cpu/ui/plc_window.h"

#include "common/ui/italian_ui.h"
#include "common/ui/pictograms.h"
#include "common/ui/screen_place.h"
#include "common/ui/text_qt.h"
#include "simulator/cpu/core/plant_link.h"
#include "simulator/cpu/core/plc_cpu.h"
#include "simulator/cpu/core/run_controller.h"
#include "simulator/cpu/ui/panel_widgets.h"
#include "simulator/cpu/ui/plc_window_ui.h"
#include "simulator/cpu/ui/scan_runner.h"
#include "simulator/editor/core/code_awl.h"

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QLocale>
#include <QMenuBar>
#include <QMessageBox>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QStandardPaths>
#include <QStatusBar>
#include <QTabWidget>
#include <QTimer>
#include <QToolBar>

namespace brenvik {

namespace {

// Used by showMessage: for this long after one of the window's own boxes closes, an activation of
// the window is taken as the box's and not as a return from another window.
constexpr int kBoxActivationMs = 500; // how long a closed message box may still activate the window
constexpr int kStatusBarHeight = 315; // twips
constexpr int kStatusPanelGap = 2;    // pixels between the last panel and the window's edge
constexpr int kStatusTextIndent = 3;  // pixels between a panel's frame and its text

// A panel of the status bar: framed and sunken, its text indented from the frame on the left
// and given as much room on the right.
class StatusPanel : public QLabel {
public:
    explicit StatusPanel(QWidget* parent) : QLabel(parent) {
        setFrameStyle(QFrame::Panel | QFrame::Sunken);
        setIndent(kStatusTextIndent);
    }
    // QLabel's indent pads only the left side, so the hints add the same width for the right side.
    QSize sizeHint() const override { return QLabel::sizeHint() + QSize(kStatusTextIndent, 0); }
    QSize minimumSizeHint() const override { return QLabel::minimumSizeHint() + QSize(kStatusTextIndent, 0); }
};

} // namespace

PlcWindow::PlcWindow(CodeAWL& code, PlcCpu& cpu, TimerService& timers, QWidget* parent)
    : QMainWindow(parent), code_(code), cpu_(cpu), timers_(timers),
      run_(std::make_unique<RunController>(cpu)), ui_(std::make_unique<Ui>()) {
    panel_ = std::make_unique<PlcPanel>(cpu, timers);
    runner_ = std::make_unique<ScanRunner>(*run_);

    // The widgets must exist before the texts and states below are set; wirePanel runs inside
    // buildUi, so setting txtNC below already fires updateCycleSettings.
    buildUi();
    wireModels();

    // Window load.
    setWindowTitle(" Simulatore micro PLC.");
    ui_->stFile->setText(fromFileName(statusFileText(code_.Nome_Progetto)));
    ui_->stList->setText(fromBytes(statusListLoadText(code_.N_Righe)));
    ui_->txtNC->setText("1");
    showPanel();
    ui_->SSTb3->setCurrentIndex(0);
    ui_->SSTb4->setCurrentIndex(0);
    updateStatusClock();
    // Commands start in the loaded state only when the program-loaded flag is exactly 1.
    cmds_.activate(code_.Programma_Caricato == 1);
    applyCommands();
    // Last, once the menu bar, toolbar and status bar all have their sizes.
    applyHeightRule();
}

PlcWindow::~PlcWindow() {
    // Nothing that calls back into this window outlives it.
    panel_->Changed = nullptr;
    cpu_.onIOTick = nullptr;
}

// ---------------------------------------------------------------- menus, toolbar, panel

void PlcWindow::buildUi() {
    buildMenus();
    buildToolbar();
    buildPanel();
    wirePanel();

    // The status bar: 315 twips, its four panels framed and sunken, the last one clear of the
    // window's edge; a panel's text keeps room from its frame on either side.
    auto* sb = statusBar();
    sb->setSizeGripEnabled(false);
    sb->setFixedHeight(tw(kStatusBarHeight));
    sb->setContentsMargins(0, 0, kStatusPanelGap, 0);
    ui_->stFile = new StatusPanel(this);
    ui_->stList = new StatusPanel(this);
    ui_->stDate = new StatusPanel(this);
    ui_->stTime = new StatusPanel(this);
    // File and list panels share the free width 3:2, while date and time keep their own width at
    // the right end.
    sb->addWidget(ui_->stFile, 3);
    sb->addWidget(ui_->stList, 2);
    sb->addPermanentWidget(ui_->stDate);
    sb->addPermanentWidget(ui_->stTime);
    ui_->clock = new QTimer(this);
    ui_->clock->setInterval(1000);
    // The date and time are refreshed once a second.
    connect(ui_->clock, &QTimer::timeout, this, [this] { updateStatusClock(); });
    ui_->clock->start();
    // Only the width is set to the panel's width; the height is left to applyHeightRule.
    resize(tw(kPanelWidth), height());
}

void PlcWindow::buildMenus() {
    Ui& u = *ui_;
    auto item = [this](QMenu* m, const QString& caption, auto slot) {
        QAction* a = m->addAction(caption);
        connect(a, &QAction::triggered, this, slot);
        return a;
    };
    u.mnuFile = menuBar()->addMenu("&File");
    u.mnuFileNew = item(u.mnuFile, "&Nuovo Progetto", [this] {
        // The editor mode is recorded even when no editor hook is set, though nothing opens then.
        code_.Modo_Editor = Editor_Nuovo;
        if (hooks.openEditor) hooks.openEditor(Editor_Nuovo);
    });
    u.mnuFileOpen = item(u.mnuFile, "&Apri Progetto", [this] {
        code_.Modo_Editor = Editor_Apri;
        if (hooks.openEditor) hooks.openEditor(Editor_Apri);
    });
    u.mnuFileEdit = item(u.mnuFile, "&Modifica Progetto", [this] {
        // With no editor hook the edit command does nothing at all, not even stop the PLC.
        if (!hooks.openEditor) return;
        // Before handing over to the editor, the PLC is stopped, the listing cleared and the
        // commands switched to their editing state, so the window shows no stale program while the
        // project is edited.
        mnuPlcStop_Click();
        listSrc_->clear();
        code_.Modo_Editor = Editor_Modifica;
        cmds_.editProject();
        applyCommands();
        hooks.openEditor(Editor_Modifica);
    });
    u.mnuFile->addSeparator();
    u.mnuFileEnd = item(u.mnuFile, "&Termina", [this] { mnuFileEnd_Click(); });

    u.mnuPlc = menuBar()->addMenu("&PLC");
    u.mnuPlcRun = item(u.mnuPlc, "&RUN", [this] { mnuPlcRun_Click(); });
    u.mnuPlcStop = item(u.mnuPlc, "&STOP", [this] { mnuPlcStop_Click(); });
    u.mnuPlc->addSeparator();
    u.mnuPlcStep = item(u.mnuPlc, "&Esegui in Step", [this] { mnuPlcStep_Click(); });
    u.mnuPlcCont = item(u.mnuPlc, "Esegui in &Continuo", [this] { mnuPlcCont_Click(); });
    u.mnuPLCCiclo = item(u.mnuPlc, "Esegui Sin&golo Ciclo", [this] { mnuPLCCiclo_Click(); });
    for (QAction* a : {u.mnuPlcStep, u.mnuPlcCont, u.mnuPLCCiclo})
        a->setCheckable(true);
    u.mnuPlc->addSeparator();
    u.mnuPLCPiu = item(u.mnuPlc, "Avanza di un &passo", [this] { CmdStep_Click(); });
    u.mnuPLCPiu->setShortcut(Qt::Key_F8);

    u.mnuView = menuBar()->addMenu("&Visualizza");
    u.mnuViewTB = item(u.mnuView, "&Tool Bar", [this] {
        // The tick decides whether the toolbar shows, and applyHeightRule reads the same tick, so
        // the window's height follows the bar.
        ui_->tB1->setVisible(ui_->mnuViewTB->isChecked());
        applyHeightRule();
    });
    u.mnuViewSTB = item(u.mnuView, "&Status Bar", [this] {
        statusBar()->setVisible(ui_->mnuViewSTB->isChecked());
        applyHeightRule();
    });
    for (QAction* a : {u.mnuViewTB, u.mnuViewSTB}) {
        a->setCheckable(true);
        a->setChecked(true);
    }
    u.mnuView->addSeparator();
    u.mnuViewSet = item(u.mnuView, "Finestra &Impostazioni PLC", [this] {
        if (hooks.showSetPLC) hooks.showSetPLC();
    });
    u.mnuViewKOP = item(u.mnuView, "Finestra &Scalerno", [this] { startLadderEditor(); });
    u.mnuView->addSeparator();
    u.mnuViewIO = item(u.mnuView, "Simulatore Ingressi A&nalogici", [this] {
        if (hooks.showSimAI) hooks.showSimAI();
    });
    u.mnuViewStati = item(u.mnuView, "Finestra Stati &Elementi", [this] {
        if (hooks.showStatiL) hooks.showStatiL();
    });
    u.mnuViewStati->setShortcut(Qt::Key_F4);

    u.mnuProgetti = menuBar()->addMenu("&Simulatori Processi");
    for (int n = 0; n < kNumPlants; ++n) {
        // Each item starts as a two-digit number ("00", "01", …); setPlantItemsEnabled replaces it
        // with hooks.plantCaption when that hook is set.
        QAction* a = u.mnuProgetti->addAction(QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0')));
        a->setCheckable(true);
        connect(a, &QAction::triggered, this, [this, n] {
            // Triggering flips the item's tick by itself; it is reset here to whether this plant
            // is the one open, so a click alone never ticks an item.
            plantItems_[n]->setChecked(cpu_.Processo_Aperto && cpu_.Processo_Num == n);
            mnuPrj_Click(n);
        });
        plantItems_[n] = a;
    }

    QMenu* help = menuBar()->addMenu("&?");
    // The menu opens help 12000 twips wide; the toolbar key for the instruction set passes 0.
    u.mnuHlpGen = item(help, "&Indice", [this] { showHelpPage(HelpPage::Index, 12000); });
    u.mnuHlpSet = item(help, "&Set Istruzioni", [this] { showHelpPage(HelpPage::InstructionSet, 12000); });
    help->addSeparator();
    u.mnuInfAb = item(help, "&About", [this] {
        if (hooks.showAbout) hooks.showAbout();
    });
}

void PlcWindow::buildToolbar() {
    Ui& u = *ui_;
    u.tB1 = addToolBar("tB1");
    u.tB1->setMovable(false);
    u.tB1->setFloatable(false);
    u.tB1->setIconSize(QSize(16, 16));
    // The toolbar's height is fixed: 360 twips plus 2 pixels.
    u.tB1->setFixedHeight(tw(360) + 2);
    u.tB1->setContextMenuPolicy(Qt::PreventContextMenu);
    auto key = [&](const char* name, const char* tip, Pictogram picture, auto slot) {
        QAction* a = u.tB1->addAction(pictogram(picture), QString::fromLatin1(name));
        a->setObjectName(QString::fromLatin1(name));
        a->setToolTip(QString::fromLatin1(tip));
        connect(a, &QAction::triggered, this, slot);
        return a;
    };
    u.tbNew = key("New", "Nuovo Progetto", Pictogram::New, [this] { ui_->mnuFileNew->trigger(); });
    u.tbOpen = key("Open", "Apri Progetto", Pictogram::Open, [this] { ui_->mnuFileOpen->trigger(); });
    u.tbSave =
        key("Save", "Modifica File Corrente", Pictogram::Edit, [this] { ui_->mnuFileEdit->trigger(); });
    u.tB1->addSeparator();
    u.tbRun = key("Run", "Run PLC", Pictogram::Run, [this] { mnuPlcRun_Click(); });
    u.tbStop = key("Stop", "Stop PLC", Pictogram::Stop, [this] { mnuPlcStop_Click(); });
    u.tB1->addSeparator();
    u.tbStep = key("Step", "Step Mode", Pictogram::Step, [this] { mnuPlcStep_Click(); });
    u.tbCiclo = key("Ciclo", "Esecuzione Singolo Ciclo", Pictogram::Cycle, [this] { mnuPLCCiclo_Click(); });
    u.tbCont = key("Cont", "Modo Continuo", Pictogram::Continuous, [this] { mnuPlcCont_Click(); });
    u.tB1->addSeparator();
    u.tbSetPLC =
        key("SetPLC", "Impostazioni PLC", Pictogram::Settings, [this] { ui_->mnuViewSet->trigger(); });
    u.tbSetIst = key("SetIst", "Set Istruzioni supportate", Pictogram::InstructionSet,
                     [this] { showHelpPage(HelpPage::InstructionSet, 0); });
    u.tbDebug =
        key("Debug", "Stoto Elementi", Pictogram::ElementState, [this] { ui_->mnuViewStati->trigger(); });
    u.tB1->addSeparator();
    u.tbCentra = key("Centra", "Centra Finestra", Pictogram::Centre, [this] {
        QRect f = frameGeometry();
        // Moves the whole frame, title bar included, to the centre of the area availableArea
        // gives.
        f.moveCenter(availableArea(*this).center());
        move(f.topLeft());
    });
    u.tbInfo = key("Info", "Informazioni", Pictogram::Info, [this] { ui_->mnuInfAb->trigger(); });
    u.tbTermina = key("Termina", "Termina", Pictogram::Quit, [this] { mnuFileEnd_Click(); });

    // Groups are exclusive, so checking one key unchecks the others: one of RUN and STOP, one of
    // the three modes; applyCommands chooses which.
    auto* runGroup = new QActionGroup(this);
    auto* modeGroup = new QActionGroup(this);
    for (QAction* a : {u.tbRun, u.tbStop}) {
        a->setCheckable(true);
        runGroup->addAction(a);
    }
    for (QAction* a : {u.tbStep, u.tbCiclo, u.tbCont}) {
        a->setCheckable(true);
        modeGroup->addAction(a);
    }
}

void PlcWindow::buildPanel() {
    Ui& u = *ui_;
    // Only the panel-controls part of Ui is assigned; the menu, toolbar and status members are
    // untouched, which is why buildMenus and buildToolbar may run first.
    static_cast<PlcPanelControls&>(u) = buildPlcPanel(this, font(), *panel_);
    setCentralWidget(u.picF);
    listSrc_ = u.listSrc;
    etTime_ = u.etTime;
    etPc_ = u.etPc;
}

// The panel controls' commands.
void PlcWindow::wirePanel() {
    Ui& u = *ui_;
    connect(listSrc_, &QListWidget::itemClicked, this, [this](QListWidgetItem* it) {
        // Clicking a listing row while the PLC is stopped puts that row's number into the stop
        // field, and the field's textChanged then runs updateCycleSettings.
        if (!cpu_.PLC_Run) ui_->txtStop->setText(QString::number(listSrc_->row(it)));
    });
    for (int k = 0; k < 2; ++k)
        connect(u.SlidP[k], &QSlider::valueChanged, this, [this, k](int v) {
            panel_->setPotenziometro(k, v);
            ui_->etPa[k]->setText(fromBytes(vbStr(v)));
        });
    for (QRadioButton* b : u.opzAI)
        connect(b, &QRadioButton::clicked, this, [this] {
            // The first radio button means volts; any other checked button means milliamps, and
            // the unit labels follow.
            cpu_.aiMilliAmpere = !ui_->opzAI[0]->isChecked();
            for (QLabel* l : ui_->etg1)
                l->setText(cpu_.aiMilliAmpere ? "mA" : "Volt");
        });
    for (QRadioButton* b : u.opzAQ)
        connect(b, &QRadioButton::clicked, this, [this] {
            cpu_.aqMilliAmpere = !ui_->opzAQ[0]->isChecked();
            for (QLabel* l : ui_->etg2)
                l->setText(cpu_.aqMilliAmpere ? "mA" : "Volt");
        });

    connect(u.chkVs, &QCheckBox::toggled, this, [this](bool on) {
        for (QLabel* l : ui_->etS) {
            setPanelBackground(l, panelShade(on ? PanelShade::LightCyan : PanelShade::Grey));
            // Turned off, the labels go grey and lose their text; turned on, they go light cyan
            // and are filled at once by refreshDisplays.
            if (!on) l->clear();
        }
        if (on) refreshDisplays();
    });

    connect(u.chkList, &QCheckBox::toggled, this, [this](bool on) {
        setPanelBackground(etTime_, panelShade(on ? PanelShade::LightGreen : PanelShade::Grey));
        // With the listing timing off, the time field shows "----" on grey.
        if (!on) etTime_->setText("----");
    });
    connect(u.chkIP, &QCheckBox::toggled, this, [this](bool on) { ui_->picII->setVisible(on); });

    auto exclusive = [this](QCheckBox* self, QCheckBox* other) {
        connect(self, &QCheckBox::toggled, this, [this, other](bool on) {
            // Ticking one box unticks the other and disables it, and unticking it enables the
            // other again. If the other was ticked, unticking it runs its own handler too, so
            // updateCycleSettings runs twice.
            if (on) other->setChecked(false);
            other->setEnabled(!on);
            updateCycleSettings();
        });
    };
    exclusive(u.chkSol, u.chkStop);
    exclusive(u.chkStop, u.chkSol);
    connect(u.txtNC, &QLineEdit::textChanged, this, [this] { updateCycleSettings(); });
    connect(u.txtStop, &QLineEdit::textChanged, this, [this] { updateCycleSettings(); });
    connect(u.cmdRest, &QPushButton::clicked, this, [this] { cmdRest_Click(); });
    connect(u.CmdStep, &QPushButton::clicked, this, [this] { CmdStep_Click(); });
}

// Re-run after the hooks change, since command enabling depends on which hooks are set.
void PlcWindow::refreshHooks() { applyCommands(); }

// ---------------------------------------------------------------- commands state

void PlcWindow::applyCommands() {
    Ui& u = *ui_;
    const PanelCommands& c = cmds_;
    // The file commands need both their own state and an editor hook.
    const bool editor = static_cast<bool>(hooks.openEditor);
    u.mnuFileNew->setEnabled(c.fileNew && editor);
    u.mnuFileOpen->setEnabled(c.fileOpen && editor);
    u.mnuFileEdit->setEnabled(c.fileEdit && editor);
    u.tbNew->setEnabled(c.fileNew && editor);
    u.tbOpen->setEnabled(c.fileOpen && editor);
    u.tbSave->setEnabled(c.tbSave && editor);

    u.mnuPlc->menuAction()->setEnabled(c.plcMenu);
    // Both the menu's title entry in the bar and the menu itself are set, so a disabled PLC menu
    // neither opens nor takes its items' shortcuts.
    u.mnuPlc->setEnabled(c.plcMenu);
    u.mnuPlcRun->setEnabled(c.menuRun);
    u.mnuPlcStop->setEnabled(c.menuStop);
    u.mnuPlcStep->setEnabled(c.menuStep);
    u.mnuPlcCont->setEnabled(c.menuCont);
    u.mnuPLCCiclo->setEnabled(c.menuCiclo);
    u.mnuPlcStep->setChecked(c.mode == RunMode::Step);
    u.mnuPlcCont->setChecked(c.mode == RunMode::Continuo);
    u.mnuPLCCiclo->setChecked(c.mode == RunMode::Ciclo);

    u.tbRun->setEnabled(c.tbRun);
    u.tbStop->setEnabled(c.tbStop);
    u.tbStep->setEnabled(c.tbStep);
    u.tbCiclo->setEnabled(c.tbCiclo);
    u.tbCont->setEnabled(c.tbCont);
    (c.runPressed ? u.tbRun : u.tbStop)->setChecked(true);
    (c.mode == RunMode::Step ? u.tbStep : c.mode == RunMode::Ciclo ? u.tbCiclo : u.tbCont)->setChecked(true);

    u.CmdStep->setEnabled(c.cmdStep);
    u.cmdRest->setEnabled(c.cmdRest);
    u.frSP->setVisible(c.stepFrameVisible);

    u.mnuViewSet->setEnabled(static_cast<bool>(hooks.showSetPLC));
    u.tbSetPLC->setEnabled(static_cast<bool>(hooks.showSetPLC));
    u.mnuViewIO->setEnabled(static_cast<bool>(hooks.showSimAI));
    u.mnuViewStati->setEnabled(static_cast<bool>(hooks.showStatiL));
    u.tbDebug->setEnabled(static_cast<bool>(hooks.showStatiL));
    u.mnuInfAb->setEnabled(static_cast<bool>(hooks.showAbout));
    u.tbInfo->setEnabled(static_cast<bool>(hooks.showAbout));
    for (QAction* a : {u.mnuHlpGen, u.mnuHlpSet, u.tbSetIst})
        a->setEnabled(static_cast<bool>(hooks.showHelp));
    // Plant items are enabled only while no plant is open.
    setPlantItemsEnabled(!cpu_.Processo_Aperto);

    u.lamps->setRunning(cpu_.PLC_Run);
}

void PlcWindow::setPlantItemChecked(int plant, bool on) {
    // Plant numbers outside 0..kNumPlants-1 are ignored.
    if (plant >= 0 && plant < kNumPlants) plantItems_[plant]->setChecked(on);
}

void PlcWindow::setPlantItemsEnabled(bool on) {
    for (int n = 0; n < kNumPlants; ++n) {
        if (hooks.plantCaption) plantItems_[n]->setText(fromBytes(hooks.plantCaption(n)));
        // A missing plantAvailable hook counts as every plant available, but without openPlant no
        // item is enabled.
        const bool built = hooks.openPlant && (!hooks.plantAvailable || hooks.plantAvailable(n));
        plantItems_[n]->setEnabled(on && built);
    }
}

void PlcWindow::updateStatusClock() {
    const QDateTime now = QDateTime::currentDateTime();
    ui_->stDate->setText(statusDate(now));
    ui_->stTime->setText(statusTime(now));
}

// ---------------------------------------------------------------- inputs and plants

// The switch rows, the thumbwheel, the flap's sign and the plant menu as the panel stands.
void PlcWindow::showPanel() {
    Ui& u = *ui_;
    const PlcPanel& p = *panel_;
    u.simIView[0]->setVisible(p.switchRowShown(0));
    u.simIView[1]->setVisible(p.switchRowShown(1));
    u.simCView->setVisible(p.thumbwheelShown());
    // The prohibition sign is shown on the flap when the panel's inputs are off.
    u.flapView->setProhibited(!p.panelInputs());
    for (int n = 0; n < kNumPlants; ++n)
        setPlantItemChecked(n, cpu_.Processo_Aperto && cpu_.Processo_Num == n);
    setPlantItemsEnabled(!cpu_.Processo_Aperto);
}

void PlcWindow::mnuPrj_Click(int plant) {
    // Nothing happens for an unknown plant, while a plant is already open, or without an openPlant
    // hook.
    if (plant < 0 || plant >= kNumPlants || cpu_.Processo_Aperto || !hooks.openPlant) return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // The plant window is opened only when the link succeeds; the wait cursor is removed in both
    // cases.
    if (panel_->linkPlant(plant)) hooks.openPlant(plant);
    QApplication::restoreOverrideCursor();
}

// ---------------------------------------------------------------- other windows

void PlcWindow::showHelpPage(HelpPage page, int widthTwips) {
    if (!hooks.showHelp) return;
    // The page's full path is stored in the code object before the help hook is called with it.
    code_.Pagina_Help = code_.Path_Help + helpPageName(page);
    hooks.showHelp(code_.Pagina_Help, widthTwips);
}

QString PlcWindow::ladderEditorProgram(const QString& appDir) {
    const QString beside = QDir(appDir).filePath("scalerno");
    const QFileInfo fi(beside);
    // An executable "scalerno" beside the application wins; otherwise the PATH is searched, and an
    // empty string means none was found.
    if (fi.isFile() && fi.isExecutable()) return fi.absoluteFilePath();
    return QStandardPaths::findExecutable("scalerno");
}

void PlcWindow::startLadderEditor() {
    const QString program = ladderEditorProgram(QCoreApplication::applicationDirPath());
    // A missing program and a failed start both lead to the same warning.
    if (!program.isEmpty() && QProcess::startDetached(program, {})) return;
    showMessage(QMessageBox::Warning, QString::fromUtf8("Attenzione!"),
                QString::fromUtf8("Impossibile avviare l'editor ladder Scalerno: programma "
                                  "\"scalerno\" non trovato o non eseguibile."));
}

// A message box of this window. Closing it gives the activation back to the window, which is
// not a return from another window: that activation is not taken as one.
void PlcWindow::showMessage(int icon, const QString& title, const QString& text) {
    // ownBoxes_ counts the window's open boxes, and changeEvent ignores activations while any is
    // open; nested boxes add up.
    ++ownBoxes_;
    QMessageBox box(static_cast<QMessageBox::Icon>(icon), title, text, QMessageBox::Ok, this);
    box.exec();
    --ownBoxes_;
    // Where the window manager hands the activation back only later, that late activation is
    // still the box's, not a return from another window.
    if (!isActiveWindow()) {
        // The flag lives for kBoxActivationMs; the first activation within that time only clears
        // it, and later ones count as returns again.
        boxActivationPending_ = true;
        QTimer::singleShot(kBoxActivationMs, this, [this] { boxActivationPending_ = false; });
    }
}

// ---------------------------------------------------------------- window events

bool PlcWindow::confirmEnd() { return !hooks.confirmEditorClose || hooks.confirmEditorClose(); }

void PlcWindow::mnuFileEnd_Click() { close(); }

void PlcWindow::closeEvent(QCloseEvent* e) {
    // Once ending_ is set, a later close is not asked again.
    if (!ending_ && !confirmEnd()) {
        e->ignore();
        return;
    }
    ending_ = true;
    // The run controller stops before the close is accepted and before programEnding goes out.
    run_->terminate();
    e->accept();
    emit programEnding();
}

void PlcWindow::changeEvent(QEvent* e) {
    QMainWindow::changeEvent(e);
    // Form_Activate runs only for an activation that is neither during one of the window's boxes
    // nor the late one a box left behind.
    if (e->type() == QEvent::ActivationChange && isActiveWindow() && ownBoxes_ == 0) {
        if (boxActivationPending_)
            boxActivationPending_ = false;
        else
            Form_Activate();
    }
    if (e->type() == QEvent::WindowStateChange) applyHeightRule();
}

void PlcWindow::resizeEvent(QResizeEvent* e) {
    QMainWindow::resizeEvent(e);
    applyHeightRule();
}

void PlcWindow::applyHeightRule() {
    // A minimized, maximized or full-screen window keeps the size the window manager gives it.
    if (windowState() & (Qt::WindowMinimized | Qt::WindowMaximized | Qt::WindowFullScreen)) return;
    int h = tw(kPanelHeight) + menuBar()->sizeHint().height();
    // The bars count by their menu ticks, not by their visibility, so a bar being hidden no longer
    // counts once its tick is cleared.
    if (ui_->mnuViewTB->isChecked()) h += ui_->tB1->height();
    if (ui_->mnuViewSTB->isChecked()) h += statusBar()->height();
    // Returning when the height already matches stops the resize below from re-entering here
    // without end through resizeEvent.
    if (height() == h) return;
    if (layout()) layout()->activate(); // a bar just hidden must no longer count in the minimum
    resize(width(), h);
}

} // namespace brenvik
