// The file dialogs both programs share, as the programs show them: sizes, types and dates in
// Italian under any system language, every name of the folder whole as far as the screen allows,
// the side panel whole, what Qt keeps for every program's dialogs left as it was, and a save dialog
// that asks about the file it gives back even where the dialog closes without asking.
#include "common/ui/file_dialog.h"

#include "common/core/text_file.h"

#include "common/ui/framed_once_shown.h"
#include "common/ui/italian_ui.h"
#include "common/ui/task_bar.h"
#include "file_dialog_student.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QLineEdit>
#include <QListView>
#include <QLocale>
#include <QMessageBox>
#include <QPointer>
#include <QScreen>
#include <QScrollBar>
#include <QSettings>
#include <QSplitter>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QTreeView>
#include <gtest/gtest.h>

#include <functional>

#include <sys/stat.h>

using namespace brenvik;

namespace {

const QString kAwlFilter = QStringLiteral("File AWL (*.AWL *.awl)");

// The user's home folder, which the side panel lists by its name, for the time of a test.
struct HomeFolder {
    explicit HomeFolder(const QString& path) : real(qgetenv("HOME")) {
        EXPECT_TRUE(QDir().mkpath(path));
        qputenv("HOME", QFile::encodeName(path));
    }
    ~HomeFolder() { qputenv("HOME", real); }
    QByteArray real;
};

// The width the dialogs fit to, for the time of a test.
struct ScreenWidth {
    explicit ScreenWidth(int pixels) { setFileDialogScreenWidth(pixels); }
    ~ScreenWidth() { setFileDialogScreenWidth(0); }
};

TEST(FileDialogs, WriteSizesAndDatesInItalianUnderAnotherSystemLanguage) {
    ASSERT_NE(QLocale::system().language(), QLocale::Italian) << "run under another system language";
    const std::pair<qint64, const char*> sizes[] = {
        {0, "0 byte"}, {220, "220 byte"}, {1500, "1,46 KiB"}, {5 * 1024 * 1024, "5,00 MiB"}};
    for (const auto& [bytes, text] : sizes)
        EXPECT_EQ(fileDialogSize(bytes), text) << bytes;
    // A size a message names is written in the same units; a whole number of them plainly there.
    for (const qint64 bytes : {qint64(220), qint64(1500), qint64(131073), (qint64(5) << 20) + 1})
        EXPECT_EQ(fileDialogSize(bytes).toStdString(), fileSizeText(std::uint64_t(bytes))) << bytes;
    EXPECT_EQ(fileDialogDate(QDateTime(QDate(2026, 12, 15), QTime(4, 48, 19))), "15/12/2026 04:48");
}

// A folder is a "Cartella" and a named pipe a "File speciale" (the dialog lists the pipe once it
// shows the system's files too); neither has a size.
TEST(FileDialogs, ShowAFolderAndAPipeWithAnItalianTypeAndNoSize) {
    const test::AsTheProgramsStart program;
    QTemporaryDir dir;
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("sotto")));
    ASSERT_EQ(::mkfifo(QFile::encodeName(QDir(dir.path()).filePath("tubo.AWL")).constData(), 0600), 0);
    const std::vector<test::DialogSeen> seen = test::dialogsSeenIn(
        [&] { askOpenFileName(nullptr, dir.path(), kAwlFilter); }, dir.path(), {"sotto", "tubo.AWL"},
        [](QFileDialog& dialog) { dialog.setFilter(dialog.filter() | QDir::System); });
    ASSERT_EQ(seen.size(), 1u);
    for (const test::FileRow& row : seen[0].rows)
        ASSERT_EQ(row.texts.size(), 4);
    EXPECT_EQ(seen[0].rows[0].texts.mid(1, 2).join('|').toStdString(), "|Cartella");
    EXPECT_EQ(seen[0].rows[1].texts.mid(1, 2).join('|').toStdString(), std::string("|") + kSpecialFileType);
}

// In a class folder of long names that differ only in the middle, the dialog opens wide enough
// for every name whole on a wide screen; on the test screen, 800 pixels wide, it takes no more than
// the screen, and the names give way to a file's size, type and date.
TEST(FileDialogs, WidenForTheLongestNameAsFarAsTheScreenAllows) {
    const test::AsTheProgramsStart program;
    QTemporaryDir dir;
    QStringList names;
    for (int n = 1; n <= 30; ++n) {
        names << QStringLiteral("esercitazione_numero_%1_impianto_miscelatore_liquidi.awl")
                     .arg(n, 2, 10, QChar('0'));
        ASSERT_TRUE(
            test::plantFile(QDir(dir.path()).filePath(names.back()), 220, QDateTime::currentDateTime()));
    }
    const auto open = [&] { askOpenFileName(nullptr, dir.path(), kAwlFilter); };
    {
        const ScreenWidth wide(1600);
        const std::vector<test::DialogSeen> seen = test::dialogsSeenIn(open, dir.path(), names);
        ASSERT_EQ(seen.size(), 1u);
        EXPECT_LE(seen[0].frame.width(), 1600);
        QStringList cut;
        for (const test::FileRow& row : seen[0].rows) {
            ASSERT_EQ(row.texts.size(), 4);
            cut << row.cut;
        }
        EXPECT_EQ(cut.join(" | ").toStdString(), "");
    }
    const int screen = QGuiApplication::primaryScreen()->availableGeometry().width();
    ASSERT_EQ(screen, 800);
    const std::vector<test::DialogSeen> seen = test::dialogsSeenIn(open, dir.path(), names);
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_LE(seen[0].frame.width(), screen);
    QStringList cut;
    for (const test::FileRow& row : seen[0].rows) {
        ASSERT_EQ(row.texts.size(), 4);
        cut << row.cut;
    }
    EXPECT_EQ(cut.join(" | ").toStdString(), names.join(" | ").toStdString());
}

// Names the dialog's filter hides (the student's long notes beside a short program) do not widen
// it: it opens as wide as in a folder without them.
TEST(FileDialogs, WidenOnlyForTheNamesTheFilterShows) {
    const test::AsTheProgramsStart program;
    const ScreenWidth wide(1600);
    QTemporaryDir dir;
    ASSERT_TRUE(test::plantFile(QDir(dir.path()).filePath("corto.awl"), 220, QDateTime::currentDateTime()));
    const auto open = [&] { askOpenFileName(nullptr, dir.path(), kAwlFilter); };
    const std::vector<test::DialogSeen> alone = test::dialogsSeenIn(open, dir.path(), {"corto.awl"});
    ASSERT_TRUE(test::plantFile(
        QDir(dir.path()).filePath("appunti_della_lezione_sull_impianto_miscelatore_di_liquidi.txt"), 220,
        QDateTime::currentDateTime()));
    const std::vector<test::DialogSeen> beside = test::dialogsSeenIn(open, dir.path(), {"corto.awl"});
    ASSERT_EQ(alone.size(), 1u);
    ASSERT_EQ(beside.size(), 1u);
    EXPECT_EQ(beside[0].frame.width(), alone[0].frame.width());
}

// The student enters a class folder of long names inside the dialog, the open or the save one, by
// typing its name and Enter or by a double click on it: the dialog widens as it does when it opens
// there, every name whole, and stays on the screen.
TEST(FileDialogs, WidenInAFolderEnteredInsideTheDialog) {
    const test::AsTheProgramsStart program;
    QTemporaryDir dir;
    ASSERT_TRUE(test::plantFile(QDir(dir.path()).filePath("corto.awl"), 220, QDateTime::currentDateTime()));
    const QString folder = QDir(dir.path()).filePath("esercitazioni");
    ASSERT_TRUE(QDir().mkpath(folder));
    QStringList names;
    for (int n = 1; n <= 30; ++n) {
        names << QStringLiteral("esercitazione_numero_%1_impianto_miscelatore_liquidi.awl")
                     .arg(n, 2, 10, QChar('0'));
        ASSERT_TRUE(test::plantFile(QDir(folder).filePath(names.back()), 220, QDateTime::currentDateTime()));
    }
    const std::pair<const char*, std::function<void()>> dialogs[] = {
        {"open", [&] { askOpenFileName(nullptr, dir.path(), kAwlFilter); }},
        {"save",
         [&] {
             askSaveFileName(
                 nullptr, QDir(dir.path()).filePath("NoName.AWL"), kAwlFilter,
                 [](const QString& typed) { return typed.endsWith(".AWL") ? typed : typed + ".AWL"; });
         }},
    };
    for (const int screen : {1600, 800}) {
        const ScreenWidth width(screen == 800 ? 0 : screen);
        ASSERT_TRUE(screen != 800 || QGuiApplication::primaryScreen()->availableGeometry().width() == 800);
        for (const auto& [kind, run] : dialogs) {
            for (const bool typed : {true, false}) {
                SCOPED_TRACE(std::string(kind) + (typed ? ", typed" : ", double click") + ", screen " +
                             std::to_string(screen));
                QStringList cut;
                QString entered;
                QRect frame;
                QPointer<QFileDialog> seen;
                QTimer student;
                QObject::connect(&student, &QTimer::timeout, [&] {
                    auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
                    if (!dialog || dialog == seen) return;
                    seen = dialog;
                    // Against the screen's right edge, where a widened dialog must not
                    // grow past it.
                    dialog->move(screen - dialog->frameGeometry().width(), dialog->y());
                    dialog->activateWindow();
                    EXPECT_TRUE(QTest::qWaitForWindowActive(dialog));
                    if (typed) {
                        auto* edit = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
                        edit->setFocus();
                        edit->selectAll();
                        QTest::keyClicks(edit, "esercitazioni");
                        QTest::keyClick(QApplication::activePopupWidget() ? QApplication::activePopupWidget()
                                                                          : edit,
                                        Qt::Key_Return);
                    } else {
                        auto* view = dialog->findChild<QTreeView*>(QStringLiteral("treeView"));
                        test::readFileRow(*dialog, "esercitazioni"); // once it is listed
                        for (int r = 0; r < view->model()->rowCount(view->rootIndex()); ++r) {
                            const QModelIndex row = view->model()->index(r, 0, view->rootIndex());
                            if (row.data().toString() != "esercitazioni") continue;
                            // A double click's first press, then the double click itself.
                            QTest::mouseClick(view->viewport(), Qt::LeftButton, {},
                                              view->visualRect(row).center());
                            QTest::mouseDClick(view->viewport(), Qt::LeftButton, {},
                                               view->visualRect(row).center());
                        }
                    }
                    EXPECT_TRUE(
                        QTest::qWaitFor([&] { return dialog->directory().absolutePath() == folder; }, 2000));
                    entered = dialog->directory().absolutePath();
                    for (const QString& name : entered == folder ? names : QStringList())
                        cut << test::readFileRow(*dialog, name).cut;
                    frame = dialog->frameGeometry();
                    dialog->reject();
                });
                student.start(5);
                run();
                EXPECT_EQ(entered.toStdString(), folder.toStdString());
                EXPECT_EQ(cut.join(" | ").toStdString(),
                          screen == 800 ? names.join(" | ").toStdString() : "");
                EXPECT_GE(frame.left(), 0);
                EXPECT_LT(frame.right(), screen);
            }
        }
    }
}

// Opened from a program's window wherever it stands, the dialog, as wide as the screen allows in a
// folder of long names, stands wholly on the screen's available area, beside a task bar too, and is
// made lower where the area is lower than the dialog. Qt places the dialog on its window, and
// against the screen's right or lower edge keeps no room for the frame's right or lower border.
TEST(FileDialogs, StandWhollyOnTheAvailableAreaWhereverTheirWindowStands) {
    const test::AsTheProgramsStart program;
    QTemporaryDir dir;
    QStringList names;
    for (int n = 1; n <= 3; ++n) {
        names << QStringLiteral("esercitazione_numero_%1_impianto_miscelatore_liquidi.awl").arg(n);
        ASSERT_TRUE(
            test::plantFile(QDir(dir.path()).filePath(names.back()), 220, QDateTime::currentDateTime()));
    }
    const QScreen& screen = *QGuiApplication::primaryScreen();
    ASSERT_EQ(screen.availableGeometry().width(), 800);
    struct Bar {
        Qt::Edge edge;
        int thickness;
        const char* name;
    };
    std::vector<Bar> bars = {{Qt::BottomEdge, 0, "no task bar"}};
    for (const auto& [edge, name] : test::kTaskBarEdges)
        bars.push_back({edge, 40, name});
    bars.push_back({Qt::BottomEdge, 500, "a task bar leaving less height than the dialog's"});
    const QPoint windows[] = {{0, 0}, {500, 300}, {500, 600}};
    for (const Bar& b : bars) {
        const test::TaskBar bar(b.edge, b.thickness);
        const QRect area = bar.areaOf(screen);
        for (const QPoint& at : windows) {
            SCOPED_TRACE(std::string(b.name) + ", window at " + std::to_string(at.x()) + "," +
                         std::to_string(at.y()));
            QWidget window;
            window.resize(300, 200);
            window.move(at);
            window.show();
            ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
            const std::vector<test::DialogSeen> seen = test::dialogsSeenIn(
                [&] { askOpenFileName(&window, dir.path(), kAwlFilter); }, dir.path(), names.mid(0, 1));
            ASSERT_EQ(seen.size(), 1u);
            const QRect frame = seen[0].frame;
            EXPECT_TRUE(area.contains(frame))
                << frame.x() << "," << frame.y() << " " << frame.width() << "x" << frame.height();
        }
    }
}

// Widened in a folder of long names, the dialog leaves room on the screen for the frame the window
// manager draws once it shows: as wide as its window's, or, with no window shown, the usual frame,
// wider than the test platform's; either way it keeps its width once framed. Opened from a
// frameless window, which gives no such measure, it is narrowed once framed. Its whole frame stands
// on the screen, also where a dialog of no window, which Qt centres on the whole screen, is moved
// onto the area beside a task bar and stands against the area's edge until framed.
TEST(FileDialogs, LeaveRoomOnTheScreenForTheFrameDrawnOnceTheyShow) {
    const test::AsTheProgramsStart program;
    QTemporaryDir dir;
    ASSERT_TRUE(test::plantFile(
        QDir(dir.path()).filePath("esercitazione_numero_1_impianto_miscelatore_liquidi_con_due_serbatoi.awl"),
        220, QDateTime::currentDateTime()));
    const QScreen& screen = *QGuiApplication::primaryScreen();
    ASSERT_EQ(screen.availableGeometry().width(), 800);
    enum class Window { kFramed, kFrameless, kNone };
    const struct {
        const char* name;
        Window window;
        int rightTaskBar;
        bool keepsWidth;
    } cases[] = {{"over a framed window", Window::kFramed, 0, true},
                 {"over a frameless window", Window::kFrameless, 0, false},
                 {"with no window shown, beside a task bar on the right", Window::kNone, 40, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const test::TaskBar bar(Qt::RightEdge, c.rightTaskBar);
        const QRect area = bar.areaOf(screen);
        QWidget window(nullptr,
                       c.window == Window::kFrameless ? Qt::Window | Qt::FramelessWindowHint : Qt::Window);
        if (c.window != Window::kNone) {
            window.resize(300, 200);
            window.show();
            ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        }
        QFileDialog dialog(c.window == Window::kNone ? nullptr : &window, QString(), dir.path(), kAwlFilter);
        dialog.setOption(QFileDialog::DontUseNativeDialog);
        prepareFileDialog(dialog);
        test::FramedOnceShown manager(dialog);
        int opened = 0, framed = 0;
        QRect frame;
        QTimer::singleShot(0, &dialog, [&] {
            opened = dialog.width();
            EXPECT_TRUE(manager.frame());
            QCoreApplication::sendPostedEvents();
            framed = dialog.width();
            frame = dialog.frameGeometry();
            dialog.reject();
        });
        dialog.exec();
        EXPECT_TRUE(area.contains(frame))
            << frame.x() << "," << frame.y() << " " << frame.width() << "x" << frame.height();
        EXPECT_EQ(framed == opened, c.keepsWidth) << "opened " << opened << " wide, framed " << framed;
    }
}

// The side panel shows each of its places whole, the home folder's long name too, without a scroll
// bar across it.
TEST(FileDialogs, ShowTheSidePanelsPlacesWhole) {
    QTemporaryDir dir;
    const HomeFolder home(QDir(dir.path()).filePath("home2001"));
    const test::AsTheProgramsStart program;
    QStringList places, cut;
    bool scrollBar = true;
    QTimer student;
    QObject::connect(&student, &QTimer::timeout, [&] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        if (!dialog) return;
        auto* panel = dialog->findChild<QListView*>(QStringLiteral("sidebar"));
        for (int r = 0; panel && r < panel->model()->rowCount(); ++r) {
            const QModelIndex place = panel->model()->index(r, 0);
            places << place.data().toString();
            if (panel->sizeHintForIndex(place).width() > panel->visualRect(place).width() ||
                panel->visualRect(place).right() >= panel->viewport()->width())
                cut << place.data().toString();
        }
        scrollBar = panel && panel->horizontalScrollBar()->isVisible();
        dialog->reject();
    });
    student.start(5);
    askOpenFileName(nullptr, dir.path(), kAwlFilter);
    EXPECT_TRUE(places.contains("home2001")) << places.join(" | ").toStdString();
    EXPECT_TRUE(cut.isEmpty()) << cut.join(" | ").toStdString();
    EXPECT_FALSE(scrollBar);
}

// Qt keeps the widths of the columns and of the side panel for the next dialog of any program: the
// dialogs, which widen both to their texts, give back the ones they found.
TEST(FileDialogs, LeaveTheWidthsQtKeepsForOtherProgramsAsTheyWere) {
    QTemporaryDir dir;
    const HomeFolder home(QDir(dir.path()).filePath("cartella_personale_dello_studente"));
    const test::AsTheProgramsStart program;
    const auto remembered = [] {
        QSettings settings(QSettings::UserScope, QStringLiteral("QtProject"));
        return "columns " + settings.value("FileDialog/treeViewHeader").toByteArray().toHex().toStdString() +
               ", side panel " + settings.value("FileDialog/sidebarWidth").toString().toStdString();
    };
    {
        QFileDialog plain; // any dialog leaves its widths for the next one
        plain.setOption(QFileDialog::DontUseNativeDialog);
        plain.show();
    }
    const auto before = remembered();
    ASSERT_EQ(before.find("columns ,"), std::string::npos);
    ASSERT_NE(before.back(), ' ');
    QTimer student; // cancels the dialog
    QObject::connect(&student, &QTimer::timeout, [] {
        if (auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget())) dialog->reject();
    });
    student.start(5);
    askOpenFileName(nullptr, dir.path(), kAwlFilter);
    EXPECT_EQ(remembered(), before);
}

// Where the dialog closes on the name as typed without asking, as the platform's own dialog may,
// the name the program makes of it is asked about before it is given back: "No" goes back to the
// dialog on that name, "Sì" gives it. A name the program adds ".KOP" to names a ".kop" file of that
// name where only that one exists.
TEST(FileDialogs, AskAboutTheSavedFileAlsoWhereTheDialogClosedWithoutAsking) {
    const test::AsTheProgramsStart program;
    QTemporaryDir dir;
    const auto withKop = [](const QString& p) { return p.endsWith(".KOP") ? p : p + ".KOP"; };
    for (const char* name : {"altro.KOP", "minuscolo.kop"}) {
        const QString file = QDir(dir.path()).filePath(name);
        ASSERT_TRUE(test::plantFile(file, 220, QDateTime::currentDateTime()));
        const QString typed = QFileInfo(file).completeBaseName();
        for (const QMessageBox::StandardButton answer : {QMessageBox::No, QMessageBox::Yes}) {
            SCOPED_TRACE(std::string(name) + (answer == QMessageBox::Yes ? ", Sì" : ", No"));
            QStringList questions, reopenedOn;
            int closings = 0;
            QTimer student;
            QObject::connect(&student, &QTimer::timeout, [&] {
                QWidget* shown = QApplication::activeModalWidget();
                if (auto* box = qobject_cast<QMessageBox*>(shown)) {
                    questions << box->text();
                    box->button(answer)->click();
                } else if (auto* dialog = qobject_cast<QFileDialog*>(shown)) {
                    if (closings++ == 0) {
                        dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))->setText(typed);
                        static_cast<QDialog*>(dialog)->done(QDialog::Accepted); // closes without a question
                    } else {
                        reopenedOn << dialog->selectedFiles();
                        dialog->reject();
                    }
                }
            });
            student.start(5);
            const QString chosen = askSaveFileName(nullptr, QDir(dir.path()).filePath("NoName.KOP"),
                                                   "File KOP (*.KOP *.kop)", withKop)
                                       .path;
            EXPECT_EQ(questions.join(" | ").toStdString(),
                      std::string(name) + " esiste già.\nVuoi sostituirlo?");
            if (answer == QMessageBox::Yes) {
                EXPECT_EQ(chosen.toStdString(), file.toStdString());
                EXPECT_TRUE(reopenedOn.isEmpty());
            } else {
                EXPECT_EQ(chosen.toStdString(), "");
                EXPECT_EQ(reopenedOn.join(" | ").toStdString(), file.toStdString());
            }
        }
    }
}

// The name set in the field as it stands (no completer offering a longer name as it is typed) gives
// the file it names, with no question where that file does not exist: a path through a link and
// ".." names the folder the link leads to, never the file of that name beside the link, and a name
// without extension never a longer one that only starts with it.
TEST(FileDialogs, AcceptedNameGivesTheFileItNamesWithoutAQuestion) {
    const test::AsTheProgramsStart program;
    QTemporaryDir dir;
    const QDir work(dir.path());
    ASSERT_TRUE(work.mkpath("a/b"));
    ASSERT_TRUE(QFile::link("a/b", work.filePath("link")));
    for (const char* name : {"nuovo.KOP", "a/vecchio2.kop"})
        ASSERT_TRUE(test::plantFile(work.filePath(name), 220, QDateTime::currentDateTime()));
    const auto withKop = [](const QString& p) { return p.endsWith(".KOP") ? p : p + ".KOP"; };
    const std::pair<const char*, const char*> cases[] = {
        {"link/../nuovo", "a/nuovo.KOP"},
        {"a/vecchio", "a/vecchio.KOP"},
    };
    for (const auto& [typed, meant] : cases) {
        SCOPED_TRACE(typed);
        QStringList questions;
        QTimer answerer; // a timer of its own: the question opens inside the student's Enter
        QObject::connect(&answerer, &QTimer::timeout, [&] {
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                questions << box->text();
                box->button(QMessageBox::No)->click();
            }
        });
        answerer.start(5);
        QTimer student;
        QObject::connect(&student, &QTimer::timeout, [&] {
            auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            if (!dialog) return;
            if (!questions.isEmpty()) return dialog->reject();
            auto* edit = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
            edit->setText(QString::fromLatin1(typed));
            QTest::keyClick(edit, Qt::Key_Return);
        });
        student.start(5);
        const QString chosen =
            askSaveFileName(nullptr, work.filePath("NoName.KOP"), "File KOP (*.KOP *.kop)", withKop).path;
        EXPECT_EQ(questions.join(" | ").toStdString(), "");
        EXPECT_EQ(chosen.toStdString(), work.filePath(meant).toStdString());
    }
}

} // namespace
