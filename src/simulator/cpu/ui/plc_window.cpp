// The PLC window: layout, menus, toolbar and status bar, the panel wiring between the widget
// models and the CPU, and the run commands over RunController and the scan runner.
#include "simulator/cpu/ui/plc_window.h"

#include "common/ui/italian_ui.h"
#include "common/ui/pictograms.h"
#include "common/ui/text_qt.h"
#include "simulator/cpu/core/plant_link.h"
#include "simulator/cpu/core/plc_cpu.h"
#include "simulator/cpu/core/run_controller.h"
#include "simulator/cpu/ui/panel_widgets.h"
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
#include <QPainter>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QSlider>
#include <QStandardPaths>
#include <QStatusBar>
#include <QTabWidget>
#include <QTimer>
#include <QToolBar>

namespace brenvik {

namespace {

constexpr int kPanelW = 6795, kPanelH = 4215;
constexpr int kBoxActivationMs = 500; // how long a closed message box may still activate the window
const QColor kLightGreen(0, 255, 0);  // palette colour 10
const QColor kGrey(128, 128, 128);    // palette colour 8
const QColor kLightCyan(128, 255, 255);
const QColor kStackGrey(128, 128, 128);

void place(QWidget* w, int left, int top, int width, int height) {
    w->setGeometry(tw(left), tw(top), tw(width), tw(height));
}

void setBackground(QWidget* w, const QColor& c) {
    QPalette pal = w->palette();
    pal.setColor(QPalette::Window, c);
    w->setAutoFillBackground(true);
    w->setPalette(pal);
}

// The CPU body behind the LED rows, lamps and switch area.
class CpuPicture : public QWidget {
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        QLinearGradient g(0, 0, 0, height());
        g.setColorAt(0, QColor(70, 74, 82));
        g.setColorAt(1, QColor(40, 42, 48));
        p.setPen(QColor(20, 20, 20));
        p.setBrush(g);
        p.drawRoundedRect(QRectF(0.5, 0.5, tw(4155) - 1, tw(2220) - 1), 4, 4);
        QFont f("Arial");
        f.setPointSizeF(9);
        f.setBold(true);
        p.setFont(f);
        const QRect title(tw(120), tw(560), tw(3200), tw(300));
        p.setPen(QColor(0, 0, 0));
        p.drawText(title.translated(tw(30), tw(30)), Qt::AlignLeft | Qt::AlignVCenter, "SIMULATORE PLC");
        p.setPen(QColor(230, 230, 230));
        p.drawText(title, Qt::AlignLeft | Qt::AlignVCenter, "SIMULATORE PLC");
    }
};

} // namespace

struct PlcWindow::Ui {
    // menus
    QMenu* mnuFile = nullptr;
    QMenu* mnuPlc = nullptr;
    QMenu* mnuView = nullptr;
    QMenu* mnuProgetti = nullptr;
    QAction *mnuFileNew, *mnuFileOpen, *mnuFileEdit, *mnuFileEnd;
    QAction *mnuPlcRun, *mnuPlcStop, *mnuPlcStep, *mnuPlcCont, *mnuPLCCiclo, *mnuPLCPiu;
    QAction *mnuViewTB, *mnuViewSTB, *mnuViewSet, *mnuViewKOP, *mnuViewIO, *mnuViewStati;
    QAction *mnuHlpGen, *mnuHlpSet, *mnuInfAb;
    // toolbar
    QToolBar* tB1 = nullptr;
    QAction *tbNew, *tbOpen, *tbSave, *tbRun, *tbStop, *tbStep, *tbCiclo, *tbCont;
    QAction *tbSetPLC, *tbSetIst, *tbDebug, *tbCentra, *tbInfo, *tbTermina;
    // status bar panels
    QLabel* stFile = nullptr;
    QLabel* stList = nullptr;
    QLabel* stDate = nullptr;
    QLabel* stTime = nullptr;
    // panel
    QWidget* picF = nullptr;
    QTabWidget* SSTb4 = nullptr;
    QTabWidget* SSTb3 = nullptr;
    QWidget* picII = nullptr;
    QLabel* etIPI[2]{};
    QLabel* etIPQ[2]{};
    QSlider* SlidP[2]{};
    QLabel* etPa[2]{};
    QRadioButton* opzAI[2]{};
    QRadioButton* opzAQ[2]{};
    QLabel* etAI[3]{};
    QLabel* etAIV[3]{};
    QLabel* etg1[3]{};
    QLabel* etAQ[2]{};
    QLabel* etAQV[2]{};
    QLabel* etg2[2]{};
    QCheckBox* chkVs = nullptr;
    QLabel* etS[8]{};
    QCheckBox* chkList = nullptr;
    QCheckBox* chkIP = nullptr;
    QCheckBox* chkSol = nullptr;
    QLineEdit* txtNC = nullptr;
    QCheckBox* chkStop = nullptr;
    QLineEdit* txtStop = nullptr;
    QPushButton* cmdRest = nullptr;
    QPushButton* CmdStep = nullptr;
    QGroupBox* frSP = nullptr;
    // front panel
    LedRowView* sqView[2]{};
    LedRowView* siView[2]{};
    RunLampView* lamps = nullptr;
    QWidget* pic1 = nullptr;
    SwitchRowView* simIView[2]{};
    ThumbwheelView* simCView = nullptr;
    FrontFlapView* flapView = nullptr;
    QTimer* clock = nullptr;
};

PlcWindow::PlcWindow(CodeAWL& code, PlcCpu& cpu, TimerService& timers, QWidget* parent)
    : QMainWindow(parent), code_(code), cpu_(cpu), timers_(timers),
      run_(std::make_unique<RunController>(cpu)), ui_(std::make_unique<Ui>()) {
    panel_ = std::make_unique<PlcPanel>(cpu, timers);
    runner_ = std::make_unique<ScanRunner>(*run_);

    buildUi();
    wireModels();

    // Window load.
    setWindowTitle(" Simulatore micro PLC.");
    ui_->stFile->setText(fromBytes(statusFileText(code_.Nome_Progetto)));
    ui_->stList->setText(fromBytes(statusListLoadText(code_.N_Righe)));
    ui_->txtNC->setText("1");
    showPanel();
    ui_->SSTb3->setCurrentIndex(0);
    ui_->SSTb4->setCurrentIndex(0);
    updateStatusClock();
    cmds_.activate(code_.Programma_Caricato == 1);
    applyCommands();
    applyHeightRule();
}

PlcWindow::~PlcWindow() {
    // Nothing that calls back into this window outlives it.
    panel_->Changed = nullptr;
    cpu_.onIOTick = nullptr;
}

// ---------------------------------------------------------------- layout

void PlcWindow::buildUi() {
    buildMenus();
    buildToolbar();
    buildPanel();

    auto* sb = statusBar();
    sb->setSizeGripEnabled(false);
    ui_->stFile = new QLabel(this);
    ui_->stList = new QLabel(this);
    ui_->stDate = new QLabel(this);
    ui_->stTime = new QLabel(this);
    sb->addWidget(ui_->stFile, 3);
    sb->addWidget(ui_->stList, 2);
    sb->addPermanentWidget(ui_->stDate);
    sb->addPermanentWidget(ui_->stTime);
    ui_->clock = new QTimer(this);
    ui_->clock->setInterval(1000);
    connect(ui_->clock, &QTimer::timeout, this, [this] { updateStatusClock(); });
    ui_->clock->start();
    resize(tw(kPanelW), height());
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
        code_.Modo_Editor = Editor_Nuovo;
        if (hooks.openEditor) hooks.openEditor(Editor_Nuovo);
    });
    u.mnuFileOpen = item(u.mnuFile, "&Apri Progetto", [this] {
        code_.Modo_Editor = Editor_Apri;
        if (hooks.openEditor) hooks.openEditor(Editor_Apri);
    });
    u.mnuFileEdit = item(u.mnuFile, "&Modifica Progetto", [this] {
        if (!hooks.openEditor) return;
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
        QAction* a = u.mnuProgetti->addAction(QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0')));
        a->setCheckable(true);
        connect(a, &QAction::triggered, this, [this, n] {
            plantItems_[n]->setChecked(cpu_.Processo_Aperto && cpu_.Processo_Num == n);
            mnuPrj_Click(n);
        });
        plantItems_[n] = a;
    }

    QMenu* help = menuBar()->addMenu("&?");
    u.mnuHlpGen = item(help, "&Indice", [this] { showHelpPage("Index.htm", 12000); });
    u.mnuHlpSet = item(help, "&Set Istruzioni", [this] { showHelpPage("SET_IST.htm", 12000); });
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
                     [this] { showHelpPage("SET_IST.htm", 0); });
    u.tbDebug =
        key("Debug", "Stoto Elementi", Pictogram::ElementState, [this] { ui_->mnuViewStati->trigger(); });
    u.tB1->addSeparator();
    u.tbCentra = key("Centra", "Centra Finestra", Pictogram::Centre, [this] {
        const QRect screen =
            (this->screen() ? this->screen() : QGuiApplication::primaryScreen())->availableGeometry();
        QRect f = frameGeometry();
        f.moveCenter(screen.center());
        move(f.topLeft());
    });
    u.tbInfo = key("Info", "Informazioni", Pictogram::Info, [this] { ui_->mnuInfAb->trigger(); });
    u.tbTermina = key("Termina", "Termina", Pictogram::Quit, [this] { mnuFileEnd_Click(); });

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
    QFont panelFont = font();
    panelFont.setPointSizeF(7.5);

    u.picF = new QWidget(this);
    u.picF->setFixedSize(tw(kPanelW), tw(kPanelH));
    u.picF->setFont(panelFont);
    setCentralWidget(u.picF);

    // Listing.
    listSrc_ = new QListWidget(u.picF);
    place(listSrc_, 0, 60, 3495, 1755);
    QFont courier("Courier New");
    courier.setStyleHint(QFont::Monospace);
    courier.setPointSizeF(8.25);
    listSrc_->setFont(courier);
    listSrc_->setToolTip("Lista Istruzioni");
    connect(listSrc_, &QListWidget::itemClicked, this, [this](QListWidgetItem* it) {
        if (!cpu_.PLC_Run) ui_->txtStop->setText(QString::number(listSrc_->row(it)));
    });

    // I/O tab control.
    u.SSTb4 = new QTabWidget(u.picF);
    place(u.SSTb4, 3540, 60, 3255, 1755);
    auto titled = [&](const char* tab, const char* title) {
        auto* page = new QWidget;
        auto* t = new QLabel(QString::fromUtf8(title), page);
        t->setGeometry(2, 1, tw(3100), 14);
        QFont bold = panelFont;
        bold.setBold(true);
        t->setFont(bold);
        u.SSTb4->addTab(page, QString::fromLatin1(tab));
        return page;
    };
    {
        QWidget* page = titled(" I.P.", "Immagini di processo I/O");
        u.picII = new QWidget(page);
        u.picII->setGeometry(0, 16, tw(3200), tw(1300));
        auto* head = new QLabel(".7  .6  .5  .4 .3 .2  .1  .0", u.picII);
        head->setGeometry(26, 0, 160, 12);
        const char* names[4] = {"I0", "I1", "Q0", "Q1"};
        for (int r = 0; r < 4; ++r) {
            auto* n = new QLabel(names[r], u.picII);
            n->setGeometry(4, 13 + r * 15, 20, 14);
            auto* v = new QLabel("00000000", u.picII);
            v->setGeometry(26, 13 + r * 15, 110, 14);
            QFont mono("Courier New");
            mono.setStyleHint(QFont::Monospace);
            mono.setPointSizeF(8.25);
            mono.setBold(true);
            v->setFont(mono);
            if (r < 2) {
                setBackground(v, QColor(255, 255, 0));
                u.etIPI[r] = v;
            } else {
                u.etIPQ[r - 2] = v;
            }
        }
    }
    {
        QWidget* page = titled(" P.A.", "Potenziometri Analogici");
        for (int k = 0; k < 2; ++k) {
            const int y = 20 + k * 36;
            auto* cap = new QLabel(k == 0 ? "P0" : "P1", page);
            cap->setGeometry(4, y, 18, 14);
            auto* smb = new QLabel(k == 0 ? "SMB28" : "SMB29", page);
            smb->setGeometry(4, y + 15, 40, 14);
            u.SlidP[k] = new QSlider(Qt::Horizontal, page);
            u.SlidP[k]->setGeometry(46, y, 110, 20);
            u.SlidP[k]->setRange(0, 255);
            u.SlidP[k]->setSingleStep(1);
            u.SlidP[k]->setPageStep(5);
            u.etPa[k] = new QLabel("0", page);
            u.etPa[k]->setGeometry(160, y, 40, 16);
            connect(u.SlidP[k], &QSlider::valueChanged, this, [this, k](int v) {
                panel_->setPotenziometro(k, v);
                ui_->etPa[k]->setText(fromBytes(vbStr(v)));
            });
        }
    }
    auto unitButtons = [&](QWidget* page, QRadioButton** opz, auto onClick) {
        opz[0] = new QRadioButton("0-10 V", page);
        opz[1] = new QRadioButton("0-20 mA", page);
        opz[0]->setGeometry(4, 16, 70, 16);
        opz[1]->setGeometry(80, 16, 70, 16);
        opz[0]->setChecked(true);
        for (int i = 0; i < 2; ++i)
            connect(opz[i], &QRadioButton::clicked, this, onClick);
    };
    auto channelRow = [&](QWidget* page, int row, const char* caption, QLabel*& word, QLabel*& value,
                          QLabel*& unit) {
        const int y = 34 + row * 16;
        (new QLabel(caption, page))->setGeometry(4, y, 36, 14);
        word = new QLabel("00", page);
        word->setGeometry(42, y, 44, 14);
        value = new QLabel("00", page);
        value->setGeometry(90, y, 44, 14);
        unit = new QLabel("Volt", page);
        unit->setGeometry(138, y, 40, 14);
        for (QLabel* l : {word, value}) {
            l->setFrameShape(QFrame::Panel);
            l->setFrameShadow(QFrame::Sunken);
            l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        }
    };
    {
        QWidget* page = titled("AI", "Ingressi  Analogici");
        unitButtons(page, u.opzAI, [this] {
            cpu_.aiMilliAmpere = !ui_->opzAI[0]->isChecked();
            for (QLabel* l : ui_->etg1)
                l->setText(cpu_.aiMilliAmpere ? "mA" : "Volt");
        });
        const char* caps[3] = {"AIW0", "AIW2", "AIW4"};
        for (int i = 0; i < 3; ++i)
            channelRow(page, i, caps[i], u.etAI[i], u.etAIV[i], u.etg1[i]);
    }
    {
        QWidget* page = titled("AQ", "Uscite  Analogiche");
        unitButtons(page, u.opzAQ, [this] {
            cpu_.aqMilliAmpere = !ui_->opzAQ[0]->isChecked();
            for (QLabel* l : ui_->etg2)
                l->setText(cpu_.aqMilliAmpere ? "mA" : "Volt");
        });
        const char* caps[2] = {"AQW0", "AQW2"};
        for (int j = 0; j < 2; ++j)
            channelRow(page, j, caps[j], u.etAQ[j], u.etAQV[j], u.etg2[j]);
    }

    // Stack panel.
    auto* stack = new QFrame(u.picF);
    place(stack, 0, 1860, 2475, 855);
    stack->setFrameShape(QFrame::Panel);
    stack->setFrameShadow(QFrame::Raised);
    u.chkVs = new QCheckBox("Stack Operazioni Logiche", stack);
    u.chkVs->setGeometry(3, 2, tw(2400), 15);
    for (int i = 0; i < 8; ++i) { // the column heading "0    1      2 ..." over each level
        auto* n = new QLabel(QString::number(i), stack);
        n->setGeometry(4 + i * 19, 18, 18, 12);
        n->setAlignment(Qt::AlignCenter);
    }
    QFont stackFont("Courier New");
    stackFont.setStyleHint(QFont::Monospace);
    stackFont.setPointSizeF(14.25);
    stackFont.setBold(true);
    for (int i = 0; i < 8; ++i) {
        u.etS[i] = new QLabel(stack);
        u.etS[i]->setGeometry(4 + i * 19, 31, 18, 22);
        u.etS[i]->setFont(stackFont);
        u.etS[i]->setAlignment(Qt::AlignCenter);
        setBackground(u.etS[i], kStackGrey);
    }
    connect(u.chkVs, &QCheckBox::toggled, this, [this](bool on) {
        for (QLabel* l : ui_->etS) {
            setBackground(l, on ? kLightCyan : kStackGrey);
            if (!on) l->clear();
        }
        if (on) refreshDisplays();
    });

    // Run tab control.
    u.SSTb3 = new QTabWidget(u.picF);
    place(u.SSTb3, 0, 2700, 2475, 1515);
    {
        auto* page = new QWidget;
        u.chkList = new QCheckBox("Visualizza tempo di cilco", page);
        u.chkList->setGeometry(2, 2, 160, 16);
        u.chkList->setChecked(true);
        etTime_ = new QLabel("0", page);
        etTime_->setGeometry(20, 20, 60, 18);
        etTime_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        etTime_->setFrameShape(QFrame::Panel);
        etTime_->setFrameShadow(QFrame::Sunken);
        setBackground(etTime_, kLightGreen);
        (new QLabel("mS", page))->setGeometry(84, 20, 20, 18);
        u.chkIP = new QCheckBox("Visualizza immagini P. I/O", page);
        u.chkIP->setGeometry(2, 42, 160, 16);
        u.chkIP->setChecked(true);
        u.SSTb3->addTab(page, " Run");
        connect(u.chkList, &QCheckBox::toggled, this, [this](bool on) {
            setBackground(etTime_, on ? kLightGreen : kGrey);
            if (!on) etTime_->setText("----");
        });
        connect(u.chkIP, &QCheckBox::toggled, this, [this](bool on) { ui_->picII->setVisible(on); });
    }
    {
        auto* page = new QWidget;
        u.chkSol = new QCheckBox("Esegui solo", page);
        u.chkSol->setGeometry(2, 2, 80, 16);
        u.txtNC = new QLineEdit(page);
        u.txtNC->setGeometry(84, 1, 40, 18);
        (new QLabel("Cicli", page))->setGeometry(128, 2, 30, 16);
        u.chkStop = new QCheckBox("Stop alla Riga", page);
        u.chkStop->setGeometry(2, 22, 90, 16);
        u.txtStop = new QLineEdit(page);
        u.txtStop->setGeometry(94, 21, 40, 18);
        u.cmdRest = new QPushButton("Riprendi", page);
        u.cmdRest->setGeometry(2, 44, 80, 22);
        u.SSTb3->addTab(page, "Ciclo");
        auto exclusive = [this](QCheckBox* self, QCheckBox* other) {
            connect(self, &QCheckBox::toggled, this, [this, other](bool on) {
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
    }
    {
        auto* page = new QWidget;
        u.CmdStep = new QPushButton("&Step", page);
        u.CmdStep->setGeometry(4, 6, 60, 40);
        u.frSP = new QGroupBox("S.P.", page);
        u.frSP->setGeometry(74, 2, 80, 46);
        etPc_ = new QLabel("0", u.frSP);
        etPc_->setGeometry(6, 16, 66, 22);
        etPc_->setAlignment(Qt::AlignCenter);
        etPc_->setFrameShape(QFrame::Panel);
        etPc_->setFrameShadow(QFrame::Sunken);
        u.SSTb3->addTab(page, "Step");
        connect(u.CmdStep, &QPushButton::clicked, this, [this] { CmdStep_Click(); });
    }

    // Front panel.
    auto* front = new CpuPicture(u.picF);
    place(front, 2520, 1860, 4275, 2355);
    u.sqView[0] = new LedRowView(panel_->SQ(0), LedRowView::Layout::Output, front);
    u.sqView[0]->move(tw(60), tw(60));
    u.sqView[1] = new LedRowView(panel_->SQ(1), LedRowView::Layout::Output, front);
    u.sqView[1]->move(tw(2040), tw(60)); // beside Q0's last LED, not over it
    u.siView[0] = new LedRowView(panel_->SI(0), LedRowView::Layout::Input, front);
    u.siView[0]->move(tw(120), tw(960));
    u.siView[1] = new LedRowView(panel_->SI(1), LedRowView::Layout::Input, front);
    u.siView[1]->move(tw(2040), tw(960));
    u.lamps = new RunLampView(front);
    u.lamps->move(tw(3480), tw(480));
    u.pic1 = new QWidget(front);
    place(u.pic1, 100, 1410, 3930, 750);
    setBackground(u.pic1, QColor(0xF0, 0xF0, 0xF0));
    u.simIView[0] = new SwitchRowView(panel_->SimI(0), u.pic1);
    u.simIView[0]->move(tw(20), tw(180));
    u.simIView[1] = new SwitchRowView(panel_->SimI(1), u.pic1);
    u.simIView[1]->move(tw(1950), tw(180));
    u.simCView = new ThumbwheelView(panel_->SimC(), u.pic1);
    u.simCView->move(tw(1920), tw(180));
    u.flapView = new FrontFlapView(panel_->flap(), u.pic1);
    u.flapView->raise();
}

// ---------------------------------------------------------------- wiring

void PlcWindow::wireModels() {
    panel_->Changed = [this] { showPanel(); };

    cpu_.onIOTick = [this] {
        const PlcMemory& m = cpu_.memory();
        for (int i = 0; i < 3; ++i) {
            ui_->etAI[i]->setText(QString::number(m.Mem_AIW[2 * i]));
            ui_->etAIV[i]->setText(fromBytes(decimalText(cpu_.Val_AI[i])));
        }
        for (int j = 0; j < 2; ++j) {
            ui_->etAQ[j]->setText(QString::number(m.Mem_AQW[2 * j]));
            ui_->etAQV[j]->setText(fromBytes(decimalText(cpu_.Val_AQ[j])));
        }
    };

    run_->onRunTimeError = [this](const RunTimeError& e) {
        // The CPU is already stopped; the window shows it before the box appears.
        showStoppedState();
        showMessage(QMessageBox::Critical, fromBytes(e.title), fromBytes(e.text));
    };
    runner_->onDisplay = [this] {
        linesSinceRun_ = true;
        refreshDisplays();
    };
    runner_->onLoopEnd = [this](SliceEnd end) {
        if (end == SliceEnd::Paused)
            onPaused();
        else if (end == SliceEnd::Stopped && !cpu_.PLC_Run)
            showStoppedState();
        etTime_->setText(fromBytes(scanTimeText(cpu_.Tempo_Ciclo)));
    };
}

void PlcWindow::refreshHooks() { applyCommands(); }

std::int64_t PlcWindow::runnerLines() const { return runner_->linesRun(); }

void PlcWindow::updateCycleSettings() {
    CycleSettings& c = run_->cycle;
    c.eseguiSolo = ui_->chkSol->isChecked();
    c.cicli = leadingNumber(toBytes(ui_->txtNC->text()));
    c.stopAllaRiga = ui_->chkStop->isChecked();
    c.riga = leadingNumber(toBytes(ui_->txtStop->text()));
}

// ---------------------------------------------------------------- commands state

void PlcWindow::applyCommands() {
    Ui& u = *ui_;
    const PanelCommands& c = cmds_;
    const bool editor = static_cast<bool>(hooks.openEditor);
    u.mnuFileNew->setEnabled(c.fileNew && editor);
    u.mnuFileOpen->setEnabled(c.fileOpen && editor);
    u.mnuFileEdit->setEnabled(c.fileEdit && editor);
    u.tbNew->setEnabled(c.fileNew && editor);
    u.tbOpen->setEnabled(c.fileOpen && editor);
    u.tbSave->setEnabled(c.tbSave && editor);

    u.mnuPlc->menuAction()->setEnabled(c.plcMenu);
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
    setPlantItemsEnabled(!cpu_.Processo_Aperto);

    u.lamps->setRunning(cpu_.PLC_Run);
}

void PlcWindow::setPlantItemChecked(int plant, bool on) {
    if (plant >= 0 && plant < kNumPlants) plantItems_[plant]->setChecked(on);
}

void PlcWindow::setPlantItemsEnabled(bool on) {
    for (int n = 0; n < kNumPlants; ++n) {
        if (hooks.plantCaption) plantItems_[n]->setText(fromBytes(hooks.plantCaption(n)));
        const bool built = hooks.openPlant && (!hooks.plantAvailable || hooks.plantAvailable(n));
        plantItems_[n]->setEnabled(on && built);
    }
}

// ---------------------------------------------------------------- run control

void PlcWindow::mnuPlcRun_Click() {
    if (!run_->run()) return;
    listTakenProgram();
    cmds_.mode = run_->mode();
    cmds_.run();
    applyCommands();
    showRunTab();
    linesSinceRun_ = false;
    etTime_->setText("0");
    etPc_->setText(QString::number(cpu_.memory().Riga_PC));
    selectRow(cpu_.memory().Riga_PC);
    for (QLabel* l : ui_->etIPQ)
        l->clear();
    showInputImages();
    runner_->start();
}

void PlcWindow::mnuPlcStop_Click() {
    run_->stop();
    showStoppedState();
}

void PlcWindow::showStoppedState() {
    listTakenProgram(); // a program loaded during the run has just been taken over
    cmds_.stop();
    applyCommands();
    selectRow(run_->listRow());
    setBackground(etTime_, kLightGreen);
    etTime_->setText(fromBytes(scanTimeText(cpu_.Tempo_Ciclo)));
    for (QLabel* l : ui_->etIPQ)
        l->clear();
    refreshStack();
}

void PlcWindow::mnuPlcCont_Click() {
    run_->setMode(RunMode::Continuo);
    cmds_.chooseMode(RunMode::Continuo, cpu_.PLC_Run);
    applyCommands();
    showRunTab();
    runner_->start();
}

void PlcWindow::mnuPLCCiclo_Click() {
    run_->setMode(RunMode::Ciclo);
    cmds_.chooseMode(RunMode::Ciclo, cpu_.PLC_Run);
    applyCommands();
    showRunTab();
}

void PlcWindow::mnuPlcStep_Click() {
    run_->setMode(RunMode::Step);
    cmds_.chooseMode(RunMode::Step, cpu_.PLC_Run);
    applyCommands();
    showRunTab();
    refreshDisplays();
}

void PlcWindow::CmdStep_Click() {
    if (!cmds_.cmdStep || !run_->canStep()) return;
    selectRow(cpu_.memory().Riga_PC);
    run_->step();
    linesSinceRun_ = true;
    refreshDisplays();
}

void PlcWindow::cmdRest_Click() {
    if (!cmds_.cmdRest) return;
    selectRow(0);
    if (run_->riprendi()) runner_->start();
}

void PlcWindow::onPaused() {
    cmds_.pause();
    applyCommands();
    selectRow(run_->listRow());
    refreshDisplays();
}

void PlcWindow::Form_Activate() {
    // A running CPU is left alone: no listing rebuild, no Init_PLC, "Riprendi" stays.
    if (cpu_.PLC_Run) return;
    const bool loaded = run_->activate();
    cmds_.activate(loaded);
    if (loaded) fillListing();
    applyCommands();
}

void PlcWindow::fillListing() {
    listSrc_->clear();
    const ProgrammaCpu& held = code_.InCpu; // the program the CPU holds, with its own listing
    for (const std::string& text : held.Listato)
        listSrc_->addItem(fromBytes(text));
    ui_->stFile->setText(fromBytes(statusFileText(held.Nome_Progetto)));
    ui_->stList->setText(fromBytes(statusListText(held.N_Righe)));
    listedLoad_ = run_->takenLoad();
    selectRow(0);
}

void PlcWindow::listTakenProgram() {
    if (code_.Programma_Caricato == 1 && run_->takenLoad() != listedLoad_) fillListing();
}

// Only Run and the mode commands turn the run panel's tab; a tab the user picks stays shown
// through Stop, pauses and activations.
void PlcWindow::showRunTab() { ui_->SSTb3->setCurrentIndex(cmds_.runTab); }

void PlcWindow::selectRow(int row) {
    if (row >= 0 && row < listSrc_->count()) listSrc_->setCurrentRow(row);
}

// ---------------------------------------------------------------- displays

void PlcWindow::refreshDisplays() {
    const PlcMemory& m = cpu_.memory();
    if (cmds_.mode == RunMode::Step && linesSinceRun_) etPc_->setText(QString::number(m.Riga_PC));
    if (ui_->chkList->isChecked() && cpu_.PLC_Run && linesSinceRun_)
        etTime_->setText(fromBytes(scanTimeText(cpu_.Tempo_Ciclo)));
    refreshStack();
    if (cpu_.PLC_Run) {
        showInputImages();
        showOutputImages();
    }
}

void PlcWindow::refreshStack() {
    if (!ui_->chkVs->isChecked()) return;
    const PlcMemory& m = cpu_.memory();
    for (int i = 0; i < 8; ++i)
        ui_->etS[i]->setText(QString::number(m.Stak[i]));
}

void PlcWindow::showInputImages() {
    if (!ui_->chkIP->isChecked()) return;
    for (int k = 0; k < 2; ++k)
        ui_->etIPI[k]->setText(fromBytes(bitsText(cpu_.memory().IP_Ing[k].Bit_Immagine)));
}

void PlcWindow::showOutputImages() {
    if (!ui_->chkIP->isChecked() || !cpu_.PLC_Run) return;
    for (int k = 0; k < 2; ++k)
        ui_->etIPQ[k]->setText(fromBytes(bitsText(cpu_.memory().IP_Out[k].Bit_Immagine)));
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
    u.flapView->setProhibited(!p.panelInputs());
    for (int n = 0; n < kNumPlants; ++n)
        setPlantItemChecked(n, cpu_.Processo_Aperto && cpu_.Processo_Num == n);
    setPlantItemsEnabled(!cpu_.Processo_Aperto);
}

void PlcWindow::mnuPrj_Click(int plant) {
    if (plant < 0 || plant >= kNumPlants || cpu_.Processo_Aperto || !hooks.openPlant) return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    if (panel_->linkPlant(plant)) hooks.openPlant(plant);
    QApplication::restoreOverrideCursor();
}

// ---------------------------------------------------------------- other windows

void PlcWindow::showHelpPage(const std::string& page, int widthTwips) {
    if (!hooks.showHelp) return;
    code_.Pagina_Help = code_.Path_Help + page;
    hooks.showHelp(code_.Pagina_Help, widthTwips);
}

QString PlcWindow::ladderEditorProgram(const QString& appDir) {
    const QString beside = QDir(appDir).filePath("scalerno");
    const QFileInfo fi(beside);
    if (fi.isFile() && fi.isExecutable()) return fi.absoluteFilePath();
    return QStandardPaths::findExecutable("scalerno");
}

void PlcWindow::startLadderEditor() {
    const QString program = ladderEditorProgram(QCoreApplication::applicationDirPath());
    if (!program.isEmpty() && QProcess::startDetached(program, {})) return;
    showMessage(QMessageBox::Warning, QString::fromUtf8("Attenzione!"),
                QString::fromUtf8("Impossibile avviare l'editor ladder Scalerno: programma "
                                  "\"scalerno\" non trovato o non eseguibile."));
}

// A message box of this window. Closing it gives the activation back to the window, which is
// not a return from another window: that activation is not taken as one.
void PlcWindow::showMessage(int icon, const QString& title, const QString& text) {
    ++ownBoxes_;
    QMessageBox box(static_cast<QMessageBox::Icon>(icon), title, text, QMessageBox::Ok, this);
    box.exec();
    --ownBoxes_;
    // Where the window manager hands the activation back only later, that late activation is
    // still the box's, not a return from another window.
    if (!isActiveWindow()) {
        boxActivationPending_ = true;
        QTimer::singleShot(kBoxActivationMs, this, [this] { boxActivationPending_ = false; });
    }
}

// ---------------------------------------------------------------- window events

bool PlcWindow::confirmEnd() { return !hooks.confirmEditorClose || hooks.confirmEditorClose(); }

void PlcWindow::mnuFileEnd_Click() { close(); }

void PlcWindow::closeEvent(QCloseEvent* e) {
    if (!ending_ && !confirmEnd()) {
        e->ignore();
        return;
    }
    ending_ = true;
    run_->terminate();
    e->accept();
    emit programEnding();
}

void PlcWindow::changeEvent(QEvent* e) {
    QMainWindow::changeEvent(e);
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
    if (windowState() & (Qt::WindowMinimized | Qt::WindowMaximized | Qt::WindowFullScreen)) return;
    int h = tw(kPanelH) + menuBar()->sizeHint().height();
    if (ui_->mnuViewTB->isChecked()) h += ui_->tB1->height();
    if (ui_->mnuViewSTB->isChecked()) h += statusBar()->sizeHint().height();
    if (height() == h) return;
    if (layout()) layout()->activate(); // a bar just hidden must no longer count in the minimum
    resize(width(), h);
}

} // namespace brenvik
