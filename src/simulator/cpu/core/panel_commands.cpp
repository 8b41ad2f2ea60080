// Command-enable state of the PLC window and its status texts.
#include "simulator/cpu/core/panel_commands.h"

#include "simulator/editor/core/awl_texts.h"

#include <cstdio>

namespace brenvik {

void PanelCommands::activate(bool programLoaded) {
    plcMenu = programLoaded;
    tbRun = programLoaded;
    fileEdit = programLoaded;
    tbSave = programLoaded;
    cmdRest = false;
}

void PanelCommands::run() {
    plcStato(true);
    menuRun = false;
    menuStop = true;
    runPressed = true;
    switch (mode) {
    case RunMode::Continuo:
        runTab = Tab_Run;
        menuCiclo = false;
        menuStep = false;
        tbStep = false;
        tbCiclo = false;
        cmdStep = false;
        break;
    case RunMode::Ciclo:
        runTab = Tab_Ciclo;
        menuCont = false;
        tbCont = false;
        cmdStep = false;
        break;
    case RunMode::Step:
        runTab = Tab_Step;
        menuCont = false;
        tbCont = false;
        cmdStep = true;
        break;
    }
}

void PanelCommands::stop() {
    plcStato(false);
    menuStop = false;
    menuRun = menuCiclo = menuStep = menuCont = true;
    tbStep = tbCiclo = tbCont = true;
    runPressed = false;
    cmdStep = false;
    cmdRest = false;
}

void PanelCommands::plcStato(bool plcRun) {
    fileNew = fileOpen = fileEdit = !plcRun;
    tbSave = !plcRun;
}

void PanelCommands::chooseMode(RunMode m, bool plcRun) {
    mode = m;
    switch (m) {
    case RunMode::Continuo:
        runTab = Tab_Run;
        cmdStep = false;
        stepFrameVisible = false;
        break;
    case RunMode::Step:
        if (plcRun) cmdStep = true;
        stepFrameVisible = true;
        runTab = Tab_Step;
        break;
    case RunMode::Ciclo:
        runTab = Tab_Ciclo;
        break;
    }
}

void PanelCommands::pause() {
    cmdRest = true;
    cmdStep = true;
}

void PanelCommands::editProject() {
    plcMenu = false;
    tbRun = false;
    fileEdit = false;
    tbSave = false;
}

std::string vbStr(long n) { return awl_texts::basicStr(n); }

std::string scanTimeText(long ms) {
    char buf[32];
    if (ms < 0)
        std::snprintf(buf, sizeof buf, "-%05ld", -ms);
    else
        std::snprintf(buf, sizeof buf, "%05ld", ms);
    return buf;
}

std::string decimalText(double v) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.2f", v);
    std::string s = buf;
    if (s.size() >= 2 && s.back() == '0') s.pop_back(); // "3.00" -> "3.0", "2.50" -> "2.5"
    if (s == "-0.0") s = "0.0";
    return s;
}

std::string statusFileText(const std::string& nomeProgetto) { return "File: " + nomeProgetto; }

std::string statusListText(int nRighe) { return "List:" + vbStr(nRighe); }

std::string statusListLoadText(int nRighe) { return "List: " + vbStr(nRighe); }

} // namespace brenvik
