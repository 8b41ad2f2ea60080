// scalerno: the ladder editor. Starts with its main window, reads no command line, file or
// setting, and ends when its main window closes.
#include "common/core/atomic_save.h"
#include "common/ui/app_startup.h"
#include "common/ui/pictograms.h"
#include "common/ui/qt_timer_service.h"
#include "ladder/core/controlli.h"
#include "ladder/ui/form1.h"
#include "ladder/ui/scalerno_dialogs.h"

#include <QApplication>

using namespace brenvik;

int main(int argc, char** argv) {
    // First of all: Qt may write to the error output as it starts, and where that output is a file
    // past the file-size limit the write must fail, not end the program.
    failWritesPastTheFileSizeLimit();
    QApplication app(argc, argv);
    startApplication(app, QStringLiteral("Scalerno"), pictogram(Pictogram::LadderEditor));

    ladder::CONTROLLI model;
    ladder::QtScalernoDialogs dialogs;
    ladder::Form1 window(model, QtTimerService::instance(), dialogs, QCoreApplication::applicationDirPath());
    dialogs.setParent(&window);
    showOnStart(window);
    return app.exec();
}
