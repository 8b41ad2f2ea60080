// A student at Qt's file dialogs as the programs show them: reads the row of one file as the dialog
// shows it and says which of its cells are cut short or out of sight at the dialog's size, and
// types names into a file dialog with the keyboard.
#pragma once

#include "common/test_folder.h"
#include "common/ui/italian_ui.h"
#include "common/ui/keyboard_return.h"

#include <QAbstractButton>
#include <QAbstractItemModel>
#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QCompleter>
#include <QDateTime>
#include <QDeadlineTimer>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QLocale>
#include <QMessageBox>
#include <QPointer>
#include <QSettings>
#include <QStringList>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QTranslator>
#include <QTreeView>

#include <gtest/gtest.h>

#include <functional>
#include <initializer_list>
#include <map>
#include <string>
#include <vector>

namespace brenvik::test {

// For its lifetime, the dialogs as the programs show them: Qt's Italian catalogues and the Italian
// locale that both programs start with, the keyboard given back after each dialog, and none of the
// dialog settings an earlier test left.
class AsTheProgramsStart {
public:
    AsTheProgramsStart() : locale_(QLocale()), keyboard_(returnKeyboardAfterDialogs(*qApp)) {
        QSettings(QSettings::UserScope, QStringLiteral("QtProject")).remove(QStringLiteral("FileDialog"));
        QCoreApplication& app = *QCoreApplication::instance();
        const QList<QTranslator*> before = app.findChildren<QTranslator*>();
        EXPECT_GE(installItalianTranslations(app), 1);
        for (QTranslator* t : app.findChildren<QTranslator*>())
            if (!before.contains(t)) translators_ << t;
    }
    ~AsTheProgramsStart() {
        delete keyboard_;
        for (QTranslator* t : translators_) {
            QCoreApplication::removeTranslator(t);
            delete t;
        }
        QLocale::setDefault(locale_);
    }
    AsTheProgramsStart(const AsTheProgramsStart&) = delete;
    AsTheProgramsStart& operator=(const AsTheProgramsStart&) = delete;

private:
    QLocale locale_;
    QObject* keyboard_;
    QList<QTranslator*> translators_;
};

// Every file below `folder` with its bytes (a link with where it leads, a pipe or other special
// file unopened), to tell that nothing was written there.
inline std::map<std::string, std::string> filesBelow(const QString& folder) {
    std::map<std::string, std::string> files;
    for (QDirIterator it(folder, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
         it.hasNext();) {
        const QFileInfo info(it.next());
        QFile file(info.filePath());
        files[info.filePath().toStdString()] = info.isSymLink()
                                                   ? "(link to " + info.symLinkTarget().toStdString() + ")"
                                               : !info.isFile() ? std::string("(special file)")
                                               : file.open(QIODevice::ReadOnly) ? file.readAll().toStdString()
                                                                                : std::string("(unreadable)");
    }
    return files;
}

// A text file of `bytes` bytes last changed at `modified`.
inline bool plantFile(const QString& path, int bytes, const QDateTime& modified) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(QByteArray(bytes - 2, 'x') + "\r\n") == bytes &&
           file.flush() && file.setFileTime(modified, QFileDevice::FileModificationTime);
}

// A class folder to save in: "work", holding `files` and a folder "archivio", and a folder "Y"
// beside it; where a student run as another user reaches it.
struct ClassFolder {
    explicit ClassFolder(std::initializer_list<const char*> files) {
        EXPECT_TRUE(QDir(root.path()).mkpath("work/archivio") && QDir(root.path()).mkpath("Y"));
        for (const char* name : files)
            EXPECT_TRUE(plantFile(QDir(work()).filePath(name), 220, QDateTime::currentDateTime()));
    }
    QString top() const { return root.path(); }
    QString work() const { return QDir(root.path()).filePath("work"); }
    QString y() const { return QDir(root.path()).filePath("Y"); }

    QTemporaryDir root{QFile::decodeName(folderOtherUsersReach().c_str()) + "/brenvik-XXXXXX"};
};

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

// What one file dialog showed: the rows read, and its frame as it opened.
struct DialogSeen {
    std::vector<FileRow> rows;
    QRect frame;
};

// Runs `command`; each file dialog it opens is taken to `folder`, `prepare` is done to it, the rows
// of `names` are read, and the dialog is cancelled. What each dialog showed.
inline std::vector<DialogSeen> dialogsSeenIn(const std::function<void()>& command, const QString& folder,
                                             const QStringList& names,
                                             const std::function<void(QFileDialog&)>& prepare = {}) {
    std::vector<DialogSeen> seen;
    QPointer<QFileDialog> last;
    QTimer student;
    QObject::connect(&student, &QTimer::timeout, [&] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        if (!dialog || dialog == last) return;
        last = dialog;
        const QRect frame = dialog->frameGeometry();
        dialog->setDirectory(folder);
        if (prepare) prepare(*dialog);
        seen.push_back({{}, frame});
        for (const QString& name : names)
            seen.back().rows.push_back(readFileRow(*dialog, name));
        QMetaObject::invokeMethod(dialog, "reject", Qt::QueuedConnection);
    });
    student.start(5);
    command();
    return seen;
}

// Runs `command`; each file dialog it opens is taken to `folder`, the row of `name` is read, and
// the dialog is cancelled. The rows, one per dialog.
inline std::vector<FileRow> rowsSeenIn(const std::function<void()>& command, const QString& folder,
                                       const QString& name) {
    std::vector<FileRow> rows;
    for (const DialogSeen& dialog : dialogsSeenIn(command, folder, {name}))
        rows.push_back(dialog.rows.at(0));
    return rows;
}

// Runs `command`; every message box it shows is read and closed with its button of `role` (OK's
// by default). The texts read.
inline QStringList messageBoxesDuring(const std::function<void()>& command,
                                      QMessageBox::ButtonRole role = QMessageBox::AcceptRole) {
    QStringList texts;
    QTimer reader;
    QObject::connect(&reader, &QTimer::timeout, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box) return;
        for (QAbstractButton* button : box->buttons())
            if (box->buttonRole(button) == role) {
                texts << box->text();
                button->click();
                return;
            }
    });
    reader.start(5);
    command();
    return texts;
}

// Runs `command`; at every question it asks, the student reads the question and its buttons'
// captions, sorted, and presses `key` with Alt (Esc alone). What was read, question by question; a
// key that leaves a question open fails the test instead of hanging it.
inline QStringList answeredWithKey(Qt::Key key, const std::function<void()>& command) {
    QStringList asked;
    QPointer<QMessageBox> answered;
    QDeadlineTimer closes;
    QTimer student;
    QObject::connect(&student, &QTimer::timeout, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box || QApplication::activeWindow() != box) return;
        if (box == answered) {
            if (closes.hasExpired()) {
                ADD_FAILURE() << "the key left the question open";
                box->reject();
            }
            return;
        }
        answered = box;
        closes = QDeadlineTimer(2000);
        QStringList buttons;
        for (const QAbstractButton* button : box->buttons())
            buttons << button->text();
        buttons.sort();
        asked << box->text() << buttons;
        QTest::keyClick(box, key, key == Qt::Key_Escape ? Qt::NoModifier : Qt::AltModifier);
    });
    student.start(5);
    command();
    return asked;
}

// Runs `command`; every dialog it opens is closed with `key` (Esc by default) once it is the
// active window, as she closes it at the keyboard. The titles of the dialogs closed.
inline QStringList dialogsClosedWithKey(const std::function<void()>& command, Qt::Key key = Qt::Key_Escape) {
    QStringList closed;
    QTimer student;
    QObject::connect(&student, &QTimer::timeout, [&] {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (!dialog || QApplication::activeWindow() != dialog) return;
        closed << dialog->windowTitle();
        QWidget* focused = QApplication::focusWidget();
        QTest::keyClick(focused && focused->window() == dialog ? focused : dialog, key);
    });
    student.start(5);
    command();
    return closed;
}

// What typing one name and Enter in a save dialog brought.
struct TypedName {
    QString question; // the question the dialog asked (answered "No"), empty when none
    QString folder;   // the folder the dialog shows afterwards
    QString name;     // the name field afterwards
    QString type;     // the type box afterwards
    bool closed = false;
    bool listShown = false; // the completer's list of names still shown afterwards
};

// What else the student meets at a file dialog: `prepare` is done to the dialog before she types
// (connect to its signals, say); with `messages`, every message box with an OK button that the
// command shows is read into it and closed, and its title into `titles` where given.
struct AtTheDialog {
    std::function<void(QFileDialog&)> prepare;
    QStringList* messages = nullptr;
    QStringList* titles = nullptr;
};

// Runs `command`; at the first file dialog it opens, of `mode`, taken to `folder`, a student types
// each of `names` with the keyboard (a null name: takes the name the dialog shows) and presses
// Enter, gives `answer` to every question, and cancels the dialog once the names are typed, unless
// a name closed it. What each name brought; a dialog that is still open after all this is cancelled
// and fails the test instead of hanging it.
inline std::vector<TypedName> typeInFileDialog(QFileDialog::AcceptMode mode,
                                               const std::function<void()>& command, const QString& folder,
                                               const QStringList& names, QMessageBox::StandardButton answer,
                                               const AtTheDialog& also = {}) {
    std::vector<TypedName> seen;
    QString question;
    QTimer answerer; // a timer of its own: the question opens inside the typist's Enter
    QObject::connect(&answerer, &QTimer::timeout, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (box && box->button(answer)) {
            question = box->text();
            box->button(answer)->click();
        } else if (box && also.messages && box->button(QMessageBox::Ok)) {
            also.messages->append(box->text());
            if (also.titles) also.titles->append(box->windowTitle());
            box->button(QMessageBox::Ok)->click();
        }
    });
    QPointer<QFileDialog> typedIn;
    QTimer typist;
    QObject::connect(&typist, &QTimer::timeout, [&] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        if (!dialog) return;
        if (dialog == typedIn || dialog->acceptMode() != mode) {
            ADD_FAILURE() << "a file dialog left open: " << dialog->windowTitle().toStdString();
            dialog->reject();
            return;
        }
        typedIn = dialog;
        dialog->setDirectory(folder);
        if (also.prepare) also.prepare(*dialog);
        auto* edit = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        for (const QString& name : names) {
            // The keyboard's focus in the name, as where the student types: also after a message
            // over the dialog, which the offscreen platform gives no window back once it closes.
            dialog->activateWindow();
            // Its own activation: Qt counts a dialog as active while its parent window is.
            EXPECT_TRUE(QTest::qWaitFor([dialog] { return QApplication::activeWindow() == dialog; }));
            edit->setFocus();
            EXPECT_TRUE(edit->hasFocus());
            if (!name.isNull()) {
                edit->selectAll();
                QTest::keyClick(edit, Qt::Key_Delete);
                QTest::keyClicks(edit, name);
            }
            // Where the completer lists names, its popup takes the keyboard.
            QWidget* keys = QApplication::activePopupWidget() ? QApplication::activePopupWidget() : edit;
            question.clear();
            QTest::keyClick(keys, Qt::Key_Return);
            const auto* type = dialog->findChild<QComboBox*>(QStringLiteral("fileTypeCombo"));
            seen.push_back({question, dialog->directory().absolutePath(), edit->text(),
                            type ? type->currentText() : QString(), !dialog->isVisible(),
                            edit->completer() && edit->completer()->popup()->isVisible()});
            if (seen.back().closed) return;
        }
        dialog->reject();
    });
    answerer.start(5);
    typist.start(5);
    command();
    return seen;
}

// The same in the first save dialog, every question answered "No" unless told.
inline std::vector<TypedName> typeInSaveDialog(const std::function<void()>& command, const QString& folder,
                                               const QStringList& names,
                                               QMessageBox::StandardButton answer = QMessageBox::No,
                                               const AtTheDialog& also = {}) {
    return typeInFileDialog(QFileDialog::AcceptSave, command, folder, names, answer, also);
}

// The same in the first open dialog.
inline std::vector<TypedName> typeInOpenDialog(const std::function<void()>& command, const QString& folder,
                                               const QStringList& names) {
    return typeInFileDialog(QFileDialog::AcceptOpen, command, folder, names, QMessageBox::No);
}

} // namespace brenvik::test
