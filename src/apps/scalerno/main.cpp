// scalerno: the ladder editor. Starts with its main window, reads no command line, file or
// setting, and ends when its main window closes.
#include "common/ui/qt_timer_service.h"
#include "ladder/core/controlli.h"
#include "ladder/ui/form1.h"
#include "ladder/ui/scalerno_dialogs.h"

#include <QApplication>
#include <QScreen>
#include <QStyle>

using namespace brenvik;

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName("Scalerno");
    QApplication::setApplicationDisplayName("Scalerno");

    ladder::CONTROLLI model;
    ladder::QtScalernoDialogs dialogs;
    ladder::Form1 window(model, QtTimerService::instance(), dialogs, QCoreApplication::applicationDirPath());
    dialogs.setParent(&window);
    window.setFixedSize(window.sizeHint());
    window.setGeometry(QStyle::alignedRect(Qt::LeftToRight, Qt::AlignCenter, window.size(),
                                           window.screen()->availableGeometry()));
    window.show();
    return app.exec();
}
