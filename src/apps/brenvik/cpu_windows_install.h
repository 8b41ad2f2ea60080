// The PLC window's auxiliary windows: element-state, panel settings, analog inputs, help viewer
// and about box, each created on first use (one instance each) and reached through the PLC
// window's hooks.
#pragma once

#include "apps/brenvik/plants_install.h"
#include "simulator/cpu/core/settings_model.h"

#include <QObject>

#include <string>

namespace brenvik {

class AboutBox;
class BrowserWindow;
class PlcWindow;
class SetPlcWindow;
class SimAiWindow;
class StatiLWindow;
class TimerService;

class CpuWindows : public QObject {
    Q_OBJECT
public:
    // `plc` owns this object; `timers` outlives it.
    CpuWindows(PlcWindow& plc, TimerService& timers);
    ~CpuWindows() override;

    // The windows, each created on first use.
    StatiLWindow& statiL();
    SetPlcWindow& setPLC();
    SimAiWindow& simAI();
    BrowserWindow& browser();

    // "Finestra Stati &Elementi": moves the element-state window to the top of the screen and
    // shows it. Plant windows place it themselves and call statiL().show().
    void showStatiL();
    // The element-state window as the plant windows open and close it: shown with its frame at the
    // plant's place for it, as far as the screen allows.
    StatiLAccess statiLForPlants();
    // "Finestra &Impostazioni PLC": the settings window, modal; applying acts on the panel and
    // the CPU at once, also while running.
    void showSetPLC();
    // "Simulatore Ingressi A&nalogici".
    void showSimAI();
    // "&About": the about box, modal.
    void showAbout();
    // The help viewer on `page` (a full path); widthTwips > 0 sets the viewer's width.
    void showHelp(const std::string& page, int widthTwips = 0);

    // The settings window's choices, kept for the whole program run.
    SettingsModel& settings() { return settings_; }
    // Puts panel settings in force: LED styles of the four rows, IB1's source, the time base.
    void applySettings(const PanelSettings& s);

    // The about box while it is open (null otherwise).
    AboutBox* aboutBox() const { return about_; }

private:
    PlcWindow& plc_;
    TimerService& timers_;
    SettingsModel settings_;
    StatiLWindow* statiL_ = nullptr;
    SetPlcWindow* setPLC_ = nullptr;
    SimAiWindow* simAI_ = nullptr;
    BrowserWindow* browser_ = nullptr;
    AboutBox* about_ = nullptr;
};

// Creates the windows' owner as a child of `plc` and sets the hooks showStatiL, showSetPLC,
// showSimAI, showAbout and showHelp (then refreshes the window's commands).
CpuWindows& installCpuWindows(PlcWindow& plc, TimerService& timers);

} // namespace brenvik
