// Start-up shared by the simulator and the ladder editor.
#include "common/ui/app_startup.h"

#include "common/ui/italian_ui.h"

#include <QApplication>
#include <QIcon>

namespace brenvik {

int startApplication(QApplication& app, const QString& name, const QIcon& icon) {
    QApplication::setApplicationName(name);
    QApplication::setWindowIcon(icon);
    return installItalianTranslations(app);
}

} // namespace brenvik
