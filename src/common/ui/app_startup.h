// What both windowed programs do first: Qt's Italian translations for the standard file, print
// and message dialogs, the program's name and the icon of all its windows, and saves that a
// file-size limit makes fail instead of ending the program.
#pragma once

class QApplication;
class QIcon;
class QString;

namespace brenvik {

// Makes a write past the file-size limit a failed save (failWritesPastTheFileSizeLimit), installs
// the Italian translations (see installItalianTranslations), names the application `name` (the
// caption shown for a window that sets none, such as a message box without a title) and gives
// every window `icon`.
// Returns how many translation catalogues were loaded.
int startApplication(QApplication& app, const QString& name, const QIcon& icon);

} // namespace brenvik
