// The PLC window frmPLC: the simulator's main window with the CPU front panel (LED rows,
// RUN/STOP lamps, switches under the sliding flap), the listing, the run and I/O panels, menus,
// toolbar and status bar. A thin view and controller over PlcCpu, RunController and the panel
// model PlcPanel (rows, switches, flap, plant link); windows of other areas are reached through
// `hooks`.
#pragma once

#include "common/core/help_pages.h"
#include "simulator/cpu/core/panel_commands.h"
#include "simulator/cpu/core/plc_panel.h"

#include <QMainWindow>

#include <array>
#include <functional>
#include <memory>
#include <string>

class QAction;
class QLabel;
class QListWidget;

namespace brenvik {

class PlcCpu;
class RunController;
struct CodeAWL;
class ScanRunner;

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
    // `code`, `cpu` and `timers` outlive the window. Its panel model wires the LED rows into the
    // CPU.
    PlcWindow(CodeAWL& code, PlcCpu& cpu, TimerService& timers, QWidget* parent = nullptr);
    ~PlcWindow() override;

    PlcWindowHooks hooks;
    // Re-reads the hooks: enables or disables the commands that depend on them. Call after
    // setting `hooks`.
    void refreshHooks();

    PlcCpu& cpu() { return cpu_; }
    RunController& runController() { return *run_; }
    CodeAWL& code() { return code_; }

    // ---- The panel model (plant windows and the settings window work on it) ----
    PlcPanel& panel() { return *panel_; }
    LedI& SI(int k) { return panel_->SI(k); }
    LedQ& SQ(int k) { return panel_->SQ(k); }
    SwitchRow& SimI(int k) { return panel_->SimI(k); }
    Thumbwheel& SimC() { return panel_->SimC(); }
    FrontFlap& flap() { return panel_->flap(); }
    void PLC_Sportello(Modo_Sportello modo) { panel_->PLC_Sportello(modo); }
    void setSecondInputThumbwheel(bool thumbwheel) { panel_->setSecondInputThumbwheel(thumbwheel); }

    // ---- Plant link ----
    // The plant menu's command for plant NN: the panel links it (PlcPanel::linkPlant) under the
    // hourglass, item NN is ticked, all items disabled, and hooks.openPlant shows its window.
    void mnuPrj_Click(int plant);
    void setPlantOutputs(PlantOutputPort* port) { panel_->setPlantOutputs(port); }
    // The plant window closed: PlcPanel::unlinkPlant; the menu follows.
    void unlinkPlant() { panel_->unlinkPlant(); }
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
    void wirePanel();
    void wireModels();
    void showPanel();
    void applyCommands();
    void showRunTab();
    void applyHeightRule();
    void showStoppedState();
    void fillListing();      // the listing of the program the CPU holds
    void listTakenProgram(); // refills the listing when the CPU took over another program
    void onPaused();
    void selectRow(int row);
    void refreshStack();
    void updateCycleSettings();
    void showMessage(int icon, const QString& title, const QString& text);
    bool confirmEnd();
    void startLadderEditor();
    void showHelpPage(HelpPage page, int widthTwips);
    void updateStatusClock();
    void showInputImages();
    void showOutputImages();

    CodeAWL& code_;
    PlcCpu& cpu_;
    TimerService& timers_;
    std::unique_ptr<RunController> run_;
    std::unique_ptr<ScanRunner> runner_;
    std::unique_ptr<PlcPanel> panel_;
    PanelCommands cmds_;
    bool ending_ = false;
    bool linesSinceRun_ = false;        // the scan time is shown from the first line after Run on
    int ownBoxes_ = 0;                  // message boxes of this window are open
    std::uint32_t listedLoad_ = 0;      // the load whose program the listing shows
    bool boxActivationPending_ = false; // a closed box's activation has not arrived yet

    // Widgets (owned by Qt).
    std::array<QAction*, kNumPlants> plantItems_{};
    QListWidget* listSrc_ = nullptr;
    QLabel* etTime_ = nullptr;
    QLabel* etPc_ = nullptr;
    std::unique_ptr<Ui> ui_;
};

} // namespace brenvik
