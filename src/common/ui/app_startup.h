// What both windowed programs do as they start: Qt's Italian translations for the standard file,
// print and message dialogs, the program's name and the icon of all its windows.
#pragma once

class QApplication;
class QIcon;
class QString;

namespace brenvik {

// Installs the Italian translations (see installItalianTranslations), names the application `name`
// (the caption shown for a window that sets none, such as a message box without a title) and gives
// every window `icon`.
// Returns how many translation catalogues were loaded.
int startApplication(QApplication& app, const QString& name, const QIcon& icon);

} // namespace brenvik
