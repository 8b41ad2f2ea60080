// Start-up shared by the simulator and the ladder editor.
#include "common/ui/app_startup.h"

#include "common/ui/italian_ui.h"
#include "common/ui/keyboard_return.h"

#include <QApplication>
#include <QIcon>

namespace brenvik {

int startApplication(QApplication& app, const QString& name, const QIcon& icon) {
    QApplication::setApplicationName(name);
    QApplication::setWindowIcon(icon);
    returnKeyboardAfterDialogs(app);
    return installItalianTranslations(app);
}

} // namespace brenvik
