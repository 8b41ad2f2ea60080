// Measures the windowed scan runner: the PLC window open (on screen or offscreen), a simple
// program running continuously through the event loop for two seconds; prints lines per second.
#include "common/ui/qt_timer_service.h"
#include "simulator/cpu/core/plc_cpu.h"
#include "simulator/cpu/core/plc_simulation.h"
#include "simulator/cpu/ui/plc_window.h"
#include "simulator/editor/core/awl_compile.h"
#include "simulator/editor/core/code_awl.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTimer>

#include <cstdio>

using namespace brenvik;

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    CodeAWL code;
    TimerService& timers = QtTimerService::instance();
    PlcCpu cpu(code, timers);
    PlcWindow win(code, cpu, timers);
    const char* program = "LD I0.0\nA I0.1\n= Q0.0\nLDN I0.2\nO M0.0\n= M0.1\nLD M0.1\n= Q0.1\nMEND";
    if (!compileAwlText(code, PlcSimulation::project(program)).ok) return 1;
    code.Programma_Caricato = 1;
    win.show();
    win.Form_Activate();

    int ticks = 0; // a 10 ms timer shows how live the event loop stays
    QTimer probe;
    QObject::connect(&probe, &QTimer::timeout, [&] { ++ticks; });
    probe.start(10);

    QElapsedTimer clock;
    win.mnuPlcRun_Click();
    clock.start();
    QTimer::singleShot(2000, &app, &QApplication::quit);
    app.exec();
    const double secs = clock.nsecsElapsed() / 1e9;
    const double lines = static_cast<double>(win.runnerLines());
    win.mnuPlcStop_Click();
    std::printf("%.0f lines in %.2f s: %.1f million lines/s; 10 ms probe ticked %d times\n", lines, secs,
                lines / secs / 1e6, ticks);
    return 0;
}
