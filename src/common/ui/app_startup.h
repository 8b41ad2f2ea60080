// What both windowed programs do as they start: Qt's Italian translations for the standard file,
// print and message dialogs, the program's name, the icon of all its windows and the keyboard given
// back after every dialog.
#pragma once

class QApplication;
class QIcon;
class QString;

namespace brenvik {

// Installs the Italian translations (see installItalianTranslations), names the application `name`
// (the caption shown for a window that sets none, such as a message box without a title), gives
// every window `icon` and the keyboard back after every dialog (returnKeyboardAfterDialogs).
// Returns how many translation catalogues were loaded.
int startApplication(QApplication& app, const QString& name, const QIcon& icon);

} // namespace brenvik
