// A student at Qt's file dialog: reads the row of one file as the dialog shows it, and says which
// of its cells are cut short or out of sight at the dialog's size.
#pragma once

#include <QAbstractItemModel>
#include <QApplication>
#include <QDateTime>
#include <QDeadlineTimer>
#include <QFile>
#include <QFileDialog>
#include <QPointer>
#include <QStringList>
#include <QTimer>
#include <QTreeView>

#include <functional>
#include <vector>

namespace brenvik::test {

// A text file of `bytes` bytes last changed at `modified`.
inline bool plantFile(const QString& path, int bytes, const QDateTime& modified) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(QByteArray(bytes - 2, 'x') + "\r\n") == bytes &&
           file.flush() && file.setFileTime(modified, QFileDevice::FileModificationTime);
}

struct FileRow {
    QStringList texts; // name, size, type, date; empty when the file was not listed
    QStringList cut;   // the texts of the cells that do not show whole
};

// Waits (at most 5 s) until `dialog` lists `name`, then reads its row.
inline FileRow readFileRow(QFileDialog& dialog, const QString& name) {
    FileRow row;
    auto* view = dialog.findChild<QTreeView*>(QStringLiteral("treeView"));
    if (!view) return row;
    QModelIndex file;
    for (QDeadlineTimer deadline(5000); !file.isValid() && !deadline.hasExpired();) {
        QApplication::processEvents(QEventLoop::AllEvents, 20);
        const QAbstractItemModel* model = view->model();
        for (int r = 0; r < model->rowCount(view->rootIndex()); ++r)
            if (model->index(r, 0, view->rootIndex()).data().toString() == name)
                file = model->index(r, 0, view->rootIndex());
    }
    if (!file.isValid()) return row;
    for (int column = 0; column < 4; ++column) {
        const QModelIndex cell = file.siblingAtColumn(column);
        const QRect shown = view->visualRect(cell);
        row.texts << cell.data().toString();
        if (view->sizeHintForIndex(cell).width() > shown.width() ||
            shown.right() >= view->viewport()->width())
            row.cut << cell.data().toString();
    }
    return row;
}

// Runs `command`; each file dialog it opens is taken to `folder`, the row of `name` is read, and
// the dialog is cancelled. The rows, one per dialog.
inline std::vector<FileRow> rowsSeenIn(const std::function<void()>& command, const QString& folder,
                                       const QString& name) {
    std::vector<FileRow> rows;
    QPointer<QFileDialog> last;
    QTimer student;
    QObject::connect(&student, &QTimer::timeout, [&] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        if (!dialog || dialog == last) return;
        last = dialog;
        dialog->setDirectory(folder);
        rows.push_back(readFileRow(*dialog, name));
        QMetaObject::invokeMethod(dialog, "reject", Qt::QueuedConnection);
    });
    student.start(5);
    command();
    return rows;
}

} // namespace brenvik::test
