// After a dialog, question or message closes, the keyboard is back in the window she was using,
// in the widget she was typing in, whichever window shows the dialog.
#pragma once

class QApplication;
class QObject;

namespace brenvik {

// From now on, every dialog of `app` (a QDialog window: message boxes, file and print dialogs, the
// programs' own) gives the keyboard back as it closes: the window she was using as it opened (the
// dialog it stands over, else the active window, else the window the last closed dialog gave it
// back to, else the dialog's parent window) is raised and activated, with the keyboard in the
// widget that had it. Without it a window manager
// gives the keyboard to whichever window it picks. Not where, while the dialog stood, she went to
// another window of the program, nor where that window is hidden by then or another dialog still
// holds the program. Code that runs after the dialog closes (a window a command opens by design)
// comes later and wins. The watch lasts as long as the returned object, which `app` owns.
QObject* returnKeyboardAfterDialogs(QApplication& app);

} // namespace brenvik
