// The PLC window's run control and the displays that follow the CPU: Run, Stop, the run modes,
// step and resume over RunController and the scan runner; the listing, the scan time, the
// program counter, the logic stack, the process images and the analog words.
#include "simulator/cpu/ui/plc_window.h"

#include "common/ui/italian_ui.h"
#include "common/ui/text_qt.h"
#include "simulator/cpu/core/plc_cpu.h"
#include "simulator/cpu/core/run_controller.h"
#include "simulator/cpu/ui/plc_window_ui.h"
#include "simulator/cpu/ui/scan_runner.h"
#include "simulator/editor/core/code_awl.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QTabWidget>

namespace brenvik {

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

std::int64_t PlcWindow::runnerLines() const { return runner_->linesRun(); }

void PlcWindow::updateCycleSettings() {
    CycleSettings& c = run_->cycle;
    c.eseguiSolo = ui_->chkSol->isChecked();
    c.cicli = leadingNumber(toBytes(ui_->txtNC->text()));
    c.stopAllaRiga = ui_->chkStop->isChecked();
    c.riga = leadingNumber(toBytes(ui_->txtStop->text()));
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
    setPanelBackground(etTime_, panelShade(PanelShade::LightGreen));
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
    ui_->stFile->setText(fromFileName(statusFileText(held.Nome_Progetto)));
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

} // namespace brenvik
