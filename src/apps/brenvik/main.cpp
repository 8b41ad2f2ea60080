// Start of the simulator (Main): the program-wide data, the CPU and the PLC window, shown
// without blocking; the program lives on in its windows until the PLC window ends it.
#include "apps/brenvik/cpu_windows_install.h"
#include "apps/brenvik/editor_install.h"
#include "apps/brenvik/help_folders.h"
#include "apps/brenvik/plants_install.h"
#include "common/core/atomic_save.h"
#include "common/ui/app_startup.h"
#include "common/ui/pictograms.h"
#include "common/ui/qt_timer_service.h"
#include "simulator/cpu/core/plc_cpu.h"
#include "simulator/cpu/ui/plc_window.h"
#include "simulator/editor/core/code_awl.h"

#include <QApplication>

using namespace brenvik;

int main(int argc, char** argv) {
    // First of all: Qt may write to the error output as it starts, and where that output is a file
    // past the file-size limit the write must fail, not end the program.
    failWritesPastTheFileSizeLimit();
    QApplication app(argc, argv);
    startApplication(app, QStringLiteral("Brenvik"), pictogram(Pictogram::Simulator));

    CodeAWL code;
    code.Acapo = "\r\n";
    TimerService& timers = QtTimerService::instance();
    PlcCpu cpu(code, timers);
    cpu.setBaseTempi(100);
    setHelpPaths(code, QCoreApplication::applicationDirPath());

    PlcWindow plc(code, cpu, timers);
    QObject::connect(&plc, &PlcWindow::programEnding, &app, [] {
        QApplication::closeAllWindows();
        QApplication::quit();
    });

    // Windows of the other areas, reached through the PLC window's hooks.
    CpuWindows& windows = installCpuWindows(plc, timers);
    installEditor(plc, code);
    installPlants(plc, timers, windows.statiLForPlants());
    plc.refreshHooks();

    plc.show();
    return app.exec();
}
