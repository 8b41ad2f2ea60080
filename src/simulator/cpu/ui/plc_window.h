// The PLC window frmPLC: the simulator's main window with the CPU front panel (LED rows,
// RUN/STOP lamps, switches under the sliding flap), the listing, the run and I/O panels, menus,
// toolbar and status bar. A thin view and controller over PlcCpu, RunController and the panel
// models; windows of other areas are reached through `hooks`.
#pragma once

#include "simulator/cpu/core/front_flap.h"
#include "simulator/cpu/core/led_row.h"
#include "simulator/cpu/core/panel_commands.h"
#include "simulator/cpu/core/plant_link.h"
#include "simulator/cpu/core/switch_row.h"
#include "simulator/cpu/core/thumbwheel.h"

#include <QMainWindow>

#include <array>
#include <functional>
#include <memory>
#include <string>

class QAction;
class QActionGroup;
class QCheckBox;
class QFrame;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;
class QSlider;
class QTabWidget;
class QToolBar;
class QToolButton;
class QTimer;

namespace brenvik {

class PlcCpu;
class RunController;
struct CodeAWL;
class ScanRunner;
class LedRowView;
class SwitchRowView;
class ThumbwheelView;
class FrontFlapView;
class RunLampView;

// Who drives the input bytes: a linked plant or the panel's switches.
enum Modo_Sportello { Ingressi_Processo = 2, Ingressi_Pannello = 3 };

// Entry points into windows of other areas. A command whose hook is empty is disabled.
struct PlcWindowHooks {
    // "&Nuovo Progetto", "&Apri Progetto", "&Modifica Progetto": show the editor; Modo_Editor
    // is already set in CodeAWL (Editor_Nuovo, Editor_Apri, Editor_Modifica) and passed too.
    std::function<void(int modoEditor)> openEditor;
    // Asked before the program ends (closing the window, "&Termina"): the editor's question on
    // unsaved work. false = the user cancelled, the program goes on. Empty: end at once.
    std::function<bool()> confirmEditorClose;
    // Item NN of "&Simulatori Processi": the window has linked the plant (flags, LED rows,
    // PLC_Sportello, menu) and now asks for the plant window to be shown.
    std::function<void(int plant)> openPlant;
    // Whether plant NN is built; an item whose plant is not available stays disabled.
    std::function<bool(int plant)> plantAvailable;
    // The menu caption of item NN (single-byte text); empty hook: the items show their numbers.
    std::function<std::string(int plant)> plantCaption;
    std::function<void()> showStatiL; // "Finestra Stati &Elementi": move to top 0 and show
    std::function<void()> showSetPLC; // "Finestra &Impostazioni PLC" (modal)
    std::function<void()> showSimAI;  // "Simulatore Ingressi A&nalogici"
    std::function<void()> showAbout;  // "&About" (modal)
    // The help viewer on Pagina_Help (a full path, already stored in CodeAWL::Pagina_Help);
    // widthTwips > 0 sets the viewer's width after showing it, 0 keeps it.
    std::function<void(const std::string& page, int widthTwips)> showHelp;
};

class PlcWindow : public QMainWindow {
    Q_OBJECT
public:
    // `code`, `cpu` and `timers` outlive the window. The window wires the LED rows into the CPU.
    PlcWindow(CodeAWL& code, PlcCpu& cpu, TimerService& timers, QWidget* parent = nullptr);
    ~PlcWindow() override;

    PlcWindowHooks hooks;
    // Re-reads the hooks: enables or disables the commands that depend on them. Call after
    // setting `hooks`.
    void refreshHooks();

    PlcCpu& cpu() { return cpu_; }
    RunController& runController() { return *run_; }
    CodeAWL& code() { return code_; }

    // ---- Panel models (plant windows and the settings window write these) ----
    LedI& SI(int k) { return *si_[k & 1]; }
    LedQ& SQ(int k) { return *sq_[k & 1]; }
    SwitchRow& SimI(int k) { return *simI_[k & 1]; }
    Thumbwheel& SimC() { return *simC_; }
    FrontFlap& flap() { return *flap_; }
    // Which input source drives IB0/IB1; a plant takes them (flap closes and locks) or the
    // panel gets them back (switches shown, flap takes clicks again).
    void PLC_Sportello(Modo_Sportello modo);
    // The settings window's choice for IB1: the thumbwheel (true) or switch row I1.
    void setSecondInputThumbwheel(bool thumbwheel);

    // ---- Plant link ----
    // Links plant NN (the plant menu's command): resets the LED rows, gives the inputs to the
    // plant, sets Processo_Aperto/Processo_Num, ticks item NN, disables all items and calls
    // hooks.openPlant.
    void mnuPrj_Click(int plant);
    // The linked plant's output property, written at every output row change while linked.
    // The plant window sets it as it opens and clears it (nullptr) as it closes.
    void setPlantOutputs(PlantOutputPort* port) { plantOutputs_ = port; }
    // The plant window closed: LED rows reset (while still linked, so the plant drops its
    // outputs), panel inputs back, Processo_Aperto/Processo_Num cleared, plant items unticked
    // and enabled again. The caller closes the element-state window.
    void unlinkPlant();
    // Item NN of "&Simulatori Processi"; nullptr for a number outside 0..17.
    QAction* plantItem(int plant) const {
        return plant >= 0 && plant < kNumPlants ? plantItems_[plant] : nullptr;
    }
    void setPlantItemChecked(int plant, bool on);
    void setPlantItemsEnabled(bool on);

    // ---- Run control (the menu and toolbar commands) ----
    void mnuPlcRun_Click();
    void mnuPlcStop_Click();
    void mnuPlcCont_Click();
    void mnuPLCCiclo_Click();
    void mnuPlcStep_Click();
    void CmdStep_Click();
    void cmdRest_Click();
    // Activation: takes over a loaded program (listing, Init_PLC) or disables the run commands;
    // while the CPU runs it leaves everything alone.
    void Form_Activate();
    // "&Termina": ends the program (after the editor's question on unsaved work, if any).
    void mnuFileEnd_Click();

    const PanelCommands& commands() const { return cmds_; }
    // Brings every display that follows the CPU (program counter, scan time, stack, images,
    // analog words) up to date now; the window also does it at screen rate while running.
    void refreshDisplays();

    // Exposed for tests and the element-state window.
    QListWidget* listing() const { return listSrc_; }
    QLabel* scanTimeLabel() const { return etTime_; }
    QLabel* pcLabel() const { return etPc_; }
    // Program lines the scan runner has executed since the window was created.
    std::int64_t runnerLines() const;
    // The ladder editor program: "scalerno" in `appDir` (this program's folder), else on PATH;
    // empty when there is none.
    static QString ladderEditorProgram(const QString& appDir);

signals:
    // Emitted when the program is to end ("&Termina" or closing, not cancelled).
    void programEnding();

protected:
    void changeEvent(QEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;

private:
    struct Ui;
    void buildUi();
    void buildMenus();
    void buildToolbar();
    void buildPanel();
    void wireModels();
    void applyCommands();
    void showRunTab();
    void applyHeightRule();
    void showStoppedState();
    void onPaused();
    void selectRow(int row);
    void refreshStack();
    void updateCycleSettings();
    void showMessage(int icon, const QString& title, const QString& text);
    bool confirmEnd();
    void SQ_Change();
    void startLadderEditor();
    void showHelpPage(const std::string& page, int widthTwips);
    void updateStatusClock();
    void showInputImages();
    void showOutputImages();

    CodeAWL& code_;
    PlcCpu& cpu_;
    TimerService& timers_;
    std::unique_ptr<RunController> run_;
    std::unique_ptr<ScanRunner> runner_;
    std::array<std::unique_ptr<LedI>, 2> si_;
    std::array<std::unique_ptr<LedQ>, 2> sq_;
    std::array<std::unique_ptr<SwitchRow>, 2> simI_;
    std::unique_ptr<Thumbwheel> simC_;
    std::unique_ptr<FrontFlap> flap_;
    PanelCommands cmds_;
    PlantOutputPort* plantOutputs_ = nullptr;
    bool panelInputs_ = true;
    bool ending_ = false;
    bool linesSinceRun_ = false;        // the scan time is shown from the first line after Run on
    int ownBoxes_ = 0;                  // message boxes of this window are open
    bool boxActivationPending_ = false; // a closed box's activation has not arrived yet

    // Widgets (owned by Qt).
    std::array<QAction*, kNumPlants> plantItems_{};
    QListWidget* listSrc_ = nullptr;
    QLabel* etTime_ = nullptr;
    QLabel* etPc_ = nullptr;
    std::unique_ptr<Ui> ui_;
};

} // namespace brenvik
