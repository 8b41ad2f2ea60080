// What the PLC window offers at each moment: which commands are enabled, which run mode is
// ticked, which toolbar keys are pressed, the run tab shown, and the texts of the status bar
// and the scan-time label. GUI-free; the window copies this state onto its menus and buttons.
#pragma once

#include "simulator/cpu/core/run_controller.h"

#include <cstdint>
#include <string>

namespace brenvik {

// Run tabs of the run panel.
enum RunTab { Tab_Run = 0, Tab_Ciclo = 1, Tab_Step = 2 };

struct PanelCommands {
    // File menu and its toolbar keys ("New", "Open", "Save").
    bool fileNew = true, fileOpen = true, fileEdit = false, tbSave = false;
    // PLC menu as a whole, its items, and the toolbar keys of the run and mode groups.
    bool plcMenu = false;
    bool menuRun = true, menuStop = false;
    bool menuStep = true, menuCont = true, menuCiclo = true;
    bool tbRun = false, tbStop = true, tbStep = true, tbCiclo = true, tbCont = true;
    // Buttons of the run panel: "&Step" and "Riprendi".
    bool cmdStep = false, cmdRest = false;

    RunMode mode = RunMode::Continuo; // the ticked mode item and pressed mode key
    bool runPressed = false;          // toolbar "Run" pressed (else "Stop")
    int runTab = Tab_Run;
    bool stepFrameVisible = false; // the "S.P." frame with the program counter

    // Window activation with the CPU stopped (a running CPU is left alone by the window).
    void activate(bool programLoaded);
    // Run: the CPU starts in the ticked mode.
    void run();
    // Stop, also after a run-time error.
    void stop();
    // PLC_Stato: the file commands follow the run state.
    void plcStato(bool plcRun);
    // Choosing a run mode; `plcRun` tells whether the CPU runs.
    void chooseMode(RunMode m, bool plcRun);
    // A cycle-mode pause (at a line or after the chosen scans).
    void pause();
    // "&Modifica Progetto": after its Stop the PLC commands wait for a new program.
    void editProject();
};

// Str(n): the number with one blank before it when not negative, its minus sign otherwise.
std::string vbStr(long n);
// The number pattern "0000#" as the scan-time label shows it: 12 -> "00012".
std::string scanTimeText(long ms);
// The number pattern "0.0#": one or two decimals, rounded: 3 -> "3.0", 2.567 -> "2.57".
std::string decimalText(double v);
// Status-bar panel 1: "File: " and the project name (Nome_Progetto, as the file system holds it).
std::string statusFileText(const std::string& nomeProgetto);
// Status-bar panel 2 after an activation: "List:" and Str(N_Righe) ("List: 5").
std::string statusListText(int nRighe);
// Status-bar panel 2 as the window loads: "List: " and Str(N_Righe) ("List:  0").
std::string statusListLoadText(int nRighe);

} // namespace brenvik
