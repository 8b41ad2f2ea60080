// What makes every window speak Italian: Qt's own translations for its standard dialogs and
// buttons, and the one date and time format of the status bars.
#pragma once

#include <QDateTime>
#include <QLocale>
#include <QString>

class QCoreApplication;

namespace brenvik {

// Loads Qt's Italian translations (Qt's translations folder, or "translations" beside the
// program) into `app`, so file, print and message dialogs and their standard buttons speak
// Italian; sets Italian as the default locale. Returns how many catalogues were loaded.
int installItalianTranslations(QCoreApplication& app);

// The programs' language: Italian of Italy.
QLocale italianLocale();

// The status bars' date and time: "14/12/2026" and "09:05".
QString statusDate(const QDateTime& when);
QString statusTime(const QDateTime& when);

} // namespace brenvik
