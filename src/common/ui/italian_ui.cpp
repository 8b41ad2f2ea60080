// Qt's Italian catalogues and the status bars' date format.
#include "common/ui/italian_ui.h"

#include <QCoreApplication>
#include <QDir>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace brenvik {

QLocale italianLocale() { return QLocale(QLocale::Italian, QLocale::Italy); }

// For each of the two catalogues, Qt's own translations folder is tried first, then "translations"
// beside the program. The first folder that both loads and installs wins, and the others are
// skipped. A translator that fails is deleted rather than left owned by `app`. The result is
// therefore 0, 1 or 2.
int installItalianTranslations(QCoreApplication& app) {
    const QLocale italian = italianLocale();
    QLocale::setDefault(italian);
    const QStringList folders = {
        QLibraryInfo::path(QLibraryInfo::TranslationsPath),
        QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("translations"))};
    int loaded = 0;
    for (const char* catalogue : {"qtbase", "qt_help"}) {
        for (const QString& folder : folders) {
            auto* translator = new QTranslator(&app);
            if (translator->load(italian, QString::fromLatin1(catalogue), QStringLiteral("_"), folder) &&
                QCoreApplication::installTranslator(translator)) {
                ++loaded;
                break;
            }
            delete translator;
        }
    }
    return loaded;
}

// Fixed patterns, so these strings do not follow the default locale set above.
QString statusDate(const QDateTime& when) { return when.toString(QStringLiteral("dd/MM/yyyy")); }

QString statusTime(const QDateTime& when) { return when.toString(QStringLiteral("HH:mm")); }

} // namespace brenvik
