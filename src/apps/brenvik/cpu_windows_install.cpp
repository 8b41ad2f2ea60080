// The PLC window's auxiliary windows and their hooks.
#include "apps/brenvik/cpu_windows_install.h"

#include "common/ui/about_box.h"
#include "common/ui/browser_window.h"
#include "common/ui/help_paths.h"
#include "common/ui/screen_place.h"
#include "common/ui/twips.h"
#include "simulator/cpu/core/plc_cpu.h"
#include "simulator/cpu/ui/plc_window.h"
#include "simulator/cpu/ui/set_plc_window.h"
#include "simulator/cpu/ui/sim_ai_window.h"
#include "simulator/cpu/ui/stati_l_window.h"

namespace brenvik {

// Qt deletes this object with the PLC window, its parent, so installCpuWindows can hand it out by
// reference without anyone deleting it.
CpuWindows::CpuWindows(PlcWindow& plc, TimerService& timers) : QObject(&plc), plc_(plc), timers_(timers) {}

CpuWindows::~CpuWindows() = default;

StatiLWindow& CpuWindows::statiL() {
    // Built once and parented to the PLC window, which deletes it; later calls return the same
    // window with whatever state it holds.
    if (!statiL_) statiL_ = new StatiLWindow(plc_.cpu().memory(), timers_, &plc_, &plc_);
    return *statiL_;
}

SetPlcWindow& CpuWindows::setPLC() {
    if (!setPLC_) {
        setPLC_ = new SetPlcWindow(settings_, &plc_);
        // Applying goes straight to applySettings, so the LED rows, IB1's source and the time base
        // change while the dialog is still open.
        setPLC_->onApply = [this](const PanelSettings& s) { applySettings(s); };
    }
    return *setPLC_;
}

SimAiWindow& CpuWindows::simAI() {
    if (!simAI_) simAI_ = new SimAiWindow(plc_.cpu().Val_AI, &plc_);
    return *simAI_;
}

BrowserWindow& CpuWindows::browser() {
    if (!browser_) browser_ = new BrowserWindow(&plc_);
    return *browser_;
}

void CpuWindows::showStatiL() {
    StatiLWindow& w = statiL();
    // Only the top edge moves to the top of the available area; the window keeps its current left
    // position.
    moveOnScreen(w, QPoint(w.frameGeometry().left(), availableArea(plc_).top()));
    w.show();
    w.raise();
}

StatiLAccess CpuWindows::statiLForPlants() {
    StatiLAccess access;
    // Unlike showStatiL, the window is not raised here; the plant decides the frame position.
    access.showAt = [this](const QPoint& topLeft) {
        StatiLWindow& w = statiL();
        moveOnScreen(w, topLeft);
        w.show();
    };
    access.close = [this] { statiL().close(); };
    return access;
}

void CpuWindows::showSetPLC() {
    SetPlcWindow& w = setPLC();
    // Loads the CPU's current IB1 source and time base before the modal loop, so the dialog opens
    // on the values now in force.
    w.load(plc_.cpu().Sim_Ing2, plc_.cpu().Base_Tempi());
    w.exec();
}

void CpuWindows::showSimAI() { simAI().open(); }

void CpuWindows::showAbout() {
    AboutBox box(simulatorAboutContent(), timers_, &plc_);
    // about_ points at a stack object only while exec runs and is cleared afterwards, so
    // aboutBox() never outlives the box.
    about_ = &box;
    box.exec();
    about_ = nullptr;
}

void CpuWindows::showHelp(const std::string& page, int widthTwips) {
    // The twips width becomes pixels by integer division; a width of 0 stays 0.
    browser().showPage(helpPathText(page), widthTwips / kTwipsPerPixel);
}

void CpuWindows::applySettings(const PanelSettings& s) {
    // Two input rows and two output rows get their LED colour and type.
    for (int k = 0; k < 2; ++k) {
        plc_.SI(k).LED_Tipo(s.inputColor, s.inputType);
        plc_.SQ(k).LED_Tipo(s.outputColor, s.outputType);
    }
    // IB1's source is set on both the CPU and the window so the two agree.
    plc_.cpu().Sim_Ing2 = s.thumbwheel;
    plc_.setSecondInputThumbwheel(s.thumbwheel);
    plc_.cpu().setBaseTempi(s.baseTempi);
}

CpuWindows& installCpuWindows(PlcWindow& plc, TimerService& timers) {
    auto* w = new CpuWindows(plc, timers);
    plc.hooks.showStatiL = [w] { w->showStatiL(); };
    plc.hooks.showSetPLC = [w] { w->showSetPLC(); };
    plc.hooks.showSimAI = [w] { w->showSimAI(); };
    plc.hooks.showAbout = [w] { w->showAbout(); };
    plc.hooks.showHelp = [w](const std::string& page, int widthTwips) { w->showHelp(page, widthTwips); };
    // The window's commands are refreshed only after all five hooks are set.
    plc.refreshHooks();
    return *w;
}

} // namespace brenvik
