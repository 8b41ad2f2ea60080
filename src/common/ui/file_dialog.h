// The open and save dialogs of both programs: the platform's own where it has one, else Qt's,
// which then shows a file's size and date in Italian whatever the system's language, with the
// name, size, type and date of a file whole at the dialog's opening size.
#pragma once

#include <QString>
#include <QtGlobal>

class QDateTime;
class QFileDialog;
class QWidget;

namespace brenvik {

// A file's size and date as the dialogs show them: "220 byte", "1,46 KiB"; "15/12/2026 04:48".
QString fileDialogSize(qint64 bytes);
QString fileDialogDate(const QDateTime& modified);

// Makes Qt's own `dialog` show sizes and dates as above and, each time it opens, gives its size,
// type and date columns the width of their widest texts and the name column the rest, widening
// the dialog where a name would get less than kNameColumnChars characters. The column widths that
// Qt remembers for every program's dialogs are left as they were. A platform dialog is left alone.
void prepareFileDialog(QFileDialog& dialog);
inline constexpr int kNameColumnChars = 32;

// The open dialog on `folder` (empty: the one the dialogs last visited, else the current folder):
// the chosen file's path, or empty when cancelled.
QString askOpenFileName(QWidget* parent, const QString& folder, const QString& filter);

// The save dialog on `proposed`, a folder and a file name. A name typed without an extension gets
// `suffix` when it is not empty. The chosen path, or empty when cancelled.
QString askSaveFileName(QWidget* parent, const QString& proposed, const QString& filter,
                        const QString& suffix = QString());

} // namespace brenvik
