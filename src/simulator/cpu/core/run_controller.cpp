// Run control: Run, Stop, modes, the run loops as slices, Step, cycle-mode pauses, "Riprendi".
#include "simulator/cpu/core/run_controller.h"

namespace brenvik {

RunController::RunController(PlcCpu& cpu) : cpu_(cpu) {}

bool RunController::activate() {
    if (cpu_.code().Programma_Caricato != 1) return false;
    if (cpu_.PLC_Run) return true; // a running CPU is left alone
    takeOver();
    return true;
}

void RunController::takeOver() {
    canResume_ = false;
    listRow_ = 0;
    cpu_.decodeProgram();
    cpu_.memory().Init_PLC();
    takenLoad_ = cpu_.code().loadCount;
}

bool RunController::run() {
    CodeAWL& code = cpu_.code();
    if (code.Programma_Caricato != 1) return false;
    if (code.loadCount != takenLoad_) takeOver();
    PlcMemory& m = cpu_.memory();
    cpu_.N_Cicli = 0;
    cpu_.PLC_Run = true;
    for (auto& t : m.Mem_T)
        t = Elem_T{};
    for (auto& line : code.InCpu.Programma)
        line.Fronte = 0;
    cpu_.decodeProgram();
    m.Riga_PC = 0;
    listRow_ = 0;
    cpu_.GestStak(0, 0);
    cpu_.GestStak_Ret(0, 0); // a new run starts with an empty return stack
    cpu_.Aggiorna_IP_Ing();
    cpu_.Reset_IP_Out();
    cpu_.Stop_Req = false;
    cpu_.SM_Set();
    cpu_.enableTimeBases(true);
    if (mode_ == RunMode::Step) {
        canStep_ = true;
        loopActive_ = false;
    } else {
        canStep_ = false;
        cpu_.Tempo_Ciclo = 0;
        cpu_.Primo_Ciclo = true;
        loopKind_ = mode_;
        loopActive_ = true;
    }
    refresh();
    return true;
}

void RunController::stop() {
    cpu_.PLC_Run = false;
    canStep_ = false;
    canResume_ = false;
    cpu_.Stop_Req = true;
    loopActive_ = false;
    cpu_.enableTimeBases(false);
    cpu_.Reset_IP_Out();
    listRow_ = cpu_.memory().Riga_PC;
    // A program loaded while the CPU ran: the CPU and the listing take it over now.
    if (cpu_.code().Programma_Caricato == 1 && cpu_.code().loadCount != takenLoad_) takeOver();
    refresh();
}

void RunController::setMode(RunMode m) {
    mode_ = m;
    switch (m) {
    case RunMode::Continuo:
        canStep_ = false;
        if (cpu_.PLC_Run) {
            cpu_.Stop_Req = false;
            loopKind_ = RunMode::Continuo;
            loopActive_ = true;
        }
        break;
    case RunMode::Step:
        if (cpu_.PLC_Run) canStep_ = true;
        cpu_.Stop_Req = true;
        loopActive_ = false;
        break;
    case RunMode::Ciclo:
        break;
    }
}

bool RunController::takeLineError(bool cont) {
    auto err = cpu_.takeError();
    if (!err) return false;
    stop(); // the CPU is stopped before the message is shown
    // An unrecognised instruction has already moved Riga_PC past its line: the listing
    // still marks that line, as Stop does for a run-time error.
    if (cont) listRow_ = cpu_.memory().Riga_PC - 1;
    toReport_ = std::move(err);
    return true;
}

SliceResult RunController::runSlice(std::int64_t maxLines) {
    if (inSlice_) return {SliceEnd::Busy, 0};
    if (!loopActive_) return {SliceEnd::NoLoop, 0};
    inSlice_ = true;
    SliceResult res{SliceEnd::Budget, 0};
    if (cpu_.Stop_Req || !cpu_.PLC_Run) {
        loopActive_ = false;
        res.end = SliceEnd::Stopped;
    }
    const PlcMemory& m = cpu_.memory();
    while (loopActive_ && res.lines < maxLines) {
        // The continuous loop runs its lines in one go; the cycle loop looks after each line.
        bool cont = true;
        res.lines += cpu_.runLines(loopKind_ == RunMode::Ciclo ? 1 : maxLines - res.lines, cont);
        if (!cont || cpu_.Stop_Req) {
            loopActive_ = false;
            res.end = takeLineError(cont) ? SliceEnd::Error : SliceEnd::Stopped;
            break;
        }
        if (loopKind_ != RunMode::Ciclo) continue;
        const bool atLine = cycle.stopAllaRiga && cycle.riga == m.Riga_PC;
        const bool afterScans = !atLine && cycle.eseguiSolo && cycle.cicli == cpu_.N_Cicli;
        if (atLine || afterScans) {
            listRow_ = atLine ? m.Riga_PC : cpu_.code().InCpu.N_Righe;
            canResume_ = true;
            canStep_ = true;
            loopActive_ = false;
            res.end = SliceEnd::Paused;
            break;
        }
    }
    inSlice_ = false;
    report();
    refresh();
    return res;
}

bool RunController::step() {
    if (inSlice_ || !canStep_ || !cpu_.PLC_Run || loopActive_) return false;
    listRow_ = cpu_.memory().Riga_PC;
    inSlice_ = true;
    takeLineError(cpu_.Esegui_Riga());
    inSlice_ = false;
    report();
    refresh();
    return true;
}

bool RunController::riprendi() {
    if (!canResume_ || !cpu_.PLC_Run) return false;
    cpu_.Stop_Req = false;
    listRow_ = 0;
    cpu_.N_Cicli = 0;
    loopKind_ = RunMode::Ciclo;
    loopActive_ = true;
    refresh();
    return true;
}

void RunController::terminate() {
    cpu_.Stop_Req = true;
    loopActive_ = false;
}

void RunController::report() {
    if (!toReport_) return;
    lastError_ = toReport_;
    const RunTimeError e = std::move(*toReport_);
    toReport_.reset();
    if (onRunTimeError) onRunTimeError(e);
}

void RunController::refresh() {
    if (onRefresh) onRefresh();
}

} // namespace brenvik
