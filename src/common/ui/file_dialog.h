// The open and save dialogs of both programs: the platform's own where it has one, else Qt's,
// which then shows a file's size and date in Italian whatever the system's language, with every
// name of the folder and a file's size, type and date whole at the dialog's opening size.
#pragma once

#include "common/core/atomic_save.h"

#include <QString>
#include <QtGlobal>

#include <functional>

class QDateTime;
class QFileDialog;
class QWidget;

namespace brenvik {

// A file's size and date as the dialogs show them: "220 byte", "1,46 KiB"; "15/12/2026 04:48".
QString fileDialogSize(qint64 bytes);
QString fileDialogDate(const QDateTime& modified);

// The type the dialogs show for a named pipe, a socket or a device, which have no size.
inline constexpr const char* kSpecialFileType = "File speciale";

// Makes Qt's own `dialog` show sizes, types and dates as above and, each time it opens, widens its
// side panel to its longest entry and the dialog, up to the screen's width, until the longest name
// the folder lists (at least kNameColumnChars characters) and the size, type and date columns show
// whole, and the dialog again in each folder entered inside it, moving left where it would stand
// past the screen's edge; the name column gets what is left, and on a screen too narrow for all it
// is the name that gives way. Once open, the dialog is fitted to the screen's available area, frame
// included (fitToScreen). The column widths and side panel width that Qt remembers for every
// program's dialogs are left as they were. A platform dialog is left alone.
void prepareFileDialog(QFileDialog& dialog);
inline constexpr int kNameColumnChars = 32;

// Tests: the screen width the dialogs fit to in place of the screen's own (0: the screen's).
void setFileDialogScreenWidth(int pixels);

// The open dialog on `folder` (empty: the one the dialogs last visited, else the current folder):
// the chosen file's path, or empty when cancelled. Both dialogs give a name typed through ".." as
// the path of its folder without them.
QString askOpenFileName(QWidget* parent, const QString& folder, const QString& filter);

// What a program makes of the path typed in its save dialog: the path of the file it writes, such
// as the path with the program's extension added. Given its own result it gives it back unchanged.
using SaveFileName = std::function<QString(const QString& typed)>;

// What the save dialog gave: the path of the file to write (empty when cancelled) and what the
// student chose there (choiceOnClosing, save_name.h), for the save to write only that.
struct SaveDialogChoice {
    QString path;
    SaveChoice choice;
};

// The save dialog on `proposed`, a folder and a file name. A typed name that is an existing folder,
// taken in the dialog's folder, opens that folder. Any other becomes `saveName(typed)` before the
// dialog asks whether to replace an existing file, so the question is about the file written; where
// that adds an extension, or where the name is `proposed`'s as it stands, it becomes the student's
// own file that differs from it only in the extension's case (fileMeant: lezione.awl for an added
// ".AWL"; of several, the file the window has open, `opened`). Such a completed name that is a
// folder, a name too long for the file system, or a path through a link the save would not follow,
// is not taken: the dialog says why, in a message titled `refusalTitle` (the program's title for
// its refusals; empty: the program's name), and stays. A platform dialog, which asks about the name
// as typed, is followed by the same question whenever that changes the name. "No" goes back to the
// dialog. The choice is the file the window has open (`opened`, as it read or wrote it last) where
// the path names it, else the file the dialog asked about, as it was when asked, else a new file.
SaveDialogChoice askSaveFileName(QWidget* parent, const QString& proposed, const QString& filter,
                                 const SaveFileName& saveName, const OpenFile& opened = {},
                                 const QString& refusalTitle = {});

} // namespace brenvik
