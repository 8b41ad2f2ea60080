#include "common/ui/keyboard_return.h"

#include "common/ui/app_startup.h"
#include "common/ui/pictograms.h"
#include "common/ui/window_manager_pick.h"

#include <QApplication>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QTranslator>
#include <QVBoxLayout>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

using namespace brenvik;
using test::WindowManagerPick;

namespace {

// A window with a line and a text to type in.
struct TypingWindow : QWidget {
    explicit TypingWindow(const char* title) {
        setWindowTitle(QString::fromLatin1(title));
        auto* layout = new QVBoxLayout(this);
        layout->addWidget(line);
        layout->addWidget(text);
        resize(300, 200);
    }
    QLineEdit* line = new QLineEdit;
    QPlainTextEdit* text = new QPlainTextEdit;
};

// Answers, with `key`, each message box that becomes the active window, as she does at the keyboard.
class KeyboardStudent {
public:
    explicit KeyboardStudent(Qt::Key key = Qt::Key_Escape) {
        QObject::connect(&timer_, &QTimer::timeout, [key] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeWindow());
            if (box && box == QApplication::activeModalWidget()) QTest::keyClick(box, key);
        });
        timer_.start(5);
    }

private:
    QTimer timer_;
};

// The active window and the widget with the keyboard, once the window system has settled.
struct Keyboard {
    QWidget* window;
    QWidget* widget;
};
Keyboard keyboardSettled() {
    QTest::qWait(50);
    return {QApplication::activeWindow(), QApplication::focusWidget()};
}

// Whether `window` becomes the active window (QTest's wait for it takes a dialog for active while
// the window it stands over is).
bool becomesActive(QWidget* window) {
    return QTest::qWaitFor([window] { return QApplication::activeWindow() == window; });
}

struct KeyboardReturnTest : ::testing::Test {
    void SetUp() override {
        installWatch();
        for (TypingWindow* w : {&hers, &behind}) {
            w->show();
            ASSERT_TRUE(QTest::qWaitForWindowExposed(w));
        }
        hers.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&hers));
        hers.text->setFocus();
        ASSERT_TRUE(hers.text->hasFocus());
    }

    virtual void installWatch() { watch.reset(returnKeyboardAfterDialogs(*qApp)); }

    std::unique_ptr<QObject> watch;
    TypingWindow behind{"behind"};
    TypingWindow hers{"hers"};
    WindowManagerPick manager{&behind};
};

// Whatever the window manager would pick, each way a dialog, question or message closes brings
// the keyboard back to the widget she was typing in, in the window she was using.
TEST_F(KeyboardReturnTest, ComesBackToHerWidgetWhicheverWindowShowsTheDialog) {
    const std::pair<const char*, std::function<void()>> flows[] = {
        {"her message, Esc",
         [&] {
             KeyboardStudent student;
             QMessageBox::information(&hers, QString(), QStringLiteral("Salvato."));
         }},
        {"her question, Return",
         [&] {
             KeyboardStudent student(Qt::Key_Return);
             QMessageBox::question(&hers, QString(), QStringLiteral("Salvare?"));
         }},
        // The editor shows the PLC window's about box, whose parent is the PLC window.
        {"a dialog of the window behind",
         [&] {
             KeyboardStudent student;
             QMessageBox::about(&behind, QString(), QStringLiteral("Informazioni"));
         }},
        {"a dialog without a parent",
         [&] {
             KeyboardStudent student;
             QMessageBox::warning(nullptr, QString(), QStringLiteral("Attenzione"));
         }},
        // A message right after a dialog, before the window system told of the change.
        {"one dialog after another",
         [&] {
             KeyboardStudent student;
             QMessageBox::information(&hers, QString(), QStringLiteral("Primo"));
             QMessageBox::information(&hers, QString(), QStringLiteral("Secondo"));
         }},
        // A message without a parent that her answer brings at once, before the window system
        // told of the question's close: the question, no longer shown, is still the active window.
        {"a message without a parent as her question closes",
         [&] {
             QMessageBox question(QMessageBox::Question, QString(), QStringLiteral("Salvare?"),
                                  QMessageBox::Yes | QMessageBox::No, &hers);
             QObject::connect(&question, &QDialog::finished, [] {
                 KeyboardStudent student;
                 QMessageBox::warning(nullptr, QString(), QStringLiteral("Salvato."));
             });
             KeyboardStudent student(Qt::Key_Return);
             question.exec();
         }},
    };
    for (const auto& [flow, run] : flows) {
        SCOPED_TRACE(flow);
        hers.line->setFocus();
        hers.text->setFocus();
        run();
        const Keyboard k = keyboardSettled();
        EXPECT_EQ(k.window, &hers) << (k.window ? k.window->windowTitle().toStdString() : "none");
        EXPECT_EQ(k.widget, hers.text);
    }
}

// A question over a dialog gives the keyboard back to that dialog's line; the dialog, once
// closed, to her window. So too where the dialog asks as it opens, before the window system told
// of it: her window is still the active one.
TEST_F(KeyboardReturnTest, AQuestionOverADialogGivesItBackToTheDialogFirst) {
    for (const bool toldOfTheDialog : {true, false}) {
        SCOPED_TRACE(toldOfTheDialog ? "asked in the dialog" : "asked as the dialog opens");
        hers.text->setFocus();
        QDialog dialog(&hers);
        auto* name = new QLineEdit(&dialog);
        auto* layout = new QVBoxLayout(&dialog);
        layout->addWidget(name);
        layout->addWidget(new QPushButton(QStringLiteral("Salva")));
        name->setFocus();
        dialog.setWindowModality(Qt::ApplicationModal);
        dialog.show();
        if (toldOfTheDialog) {
            ASSERT_TRUE(becomesActive(&dialog));
        }
        {
            KeyboardStudent student(Qt::Key_Return);
            QMessageBox::question(&dialog, QString(), QStringLiteral("Esiste già. Sostituirlo?"));
        }
        const Keyboard afterQuestion = keyboardSettled();
        EXPECT_EQ(afterQuestion.window, &dialog);
        EXPECT_EQ(afterQuestion.widget, name);
        dialog.reject();
        const Keyboard k = keyboardSettled();
        EXPECT_EQ(k.window, &hers);
        EXPECT_EQ(k.widget, hers.text);
    }
}

// What comes after the dialog closes wins: a window a command opens by design, a window she went
// to while a dialog stood that holds nothing. A window gone meanwhile gets nothing.
TEST_F(KeyboardReturnTest, LeavesTheKeyboardWhereTheProgramOrSheSentItSince) {
    {
        SCOPED_TRACE("a window opened after the dialog");
        TypingWindow listing("listing");
        {
            KeyboardStudent student;
            QMessageBox::information(&hers, QString(), QStringLiteral("Esportato."));
        }
        listing.show();
        listing.activateWindow();
        EXPECT_EQ(keyboardSettled().window, &listing);
    }
    {
        SCOPED_TRACE("a window she went to while the dialog stood");
        hers.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&hers));
        QMessageBox about(QMessageBox::NoIcon, QString(), QStringLiteral("Informazioni"), QMessageBox::Ok,
                          &hers);
        about.setModal(false);
        about.show();
        ASSERT_TRUE(becomesActive(&about));
        manager.pick(nullptr);
        behind.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&behind));
        about.close();
        EXPECT_EQ(keyboardSettled().window, &behind);
    }
    {
        // The message closes before the window system told of the question: the message, no
        // longer shown, is still the active window. The window manager keeps the keyboard on the
        // question it has just shown.
        SCOPED_TRACE("a question holding the program, opened as a message without a hold closes");
        hers.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&hers));
        QMessageBox note(QMessageBox::NoIcon, QString(), QStringLiteral("Compilato."), QMessageBox::Ok,
                         &hers);
        note.setModal(false);
        note.show();
        ASSERT_TRUE(becomesActive(&note));
        QMessageBox question(QMessageBox::Question, QString(), QStringLiteral("Salvare?"),
                             QMessageBox::Yes | QMessageBox::No, &hers);
        question.setWindowModality(Qt::ApplicationModal);
        question.show();
        note.close();
        EXPECT_EQ(keyboardSettled().window, &question);
        question.close();
    }
    {
        SCOPED_TRACE("her window gone while the dialog stood");
        auto* gone = new TypingWindow("gone");
        gone->show();
        gone->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(gone));
        QPointer<QMessageBox> box =
            new QMessageBox(QMessageBox::NoIcon, QString(), QStringLiteral("?"), QMessageBox::Ok, nullptr);
        box->setAttribute(Qt::WA_DeleteOnClose);
        box->show();
        ASSERT_TRUE(QTest::qWaitForWindowActive(box));
        delete gone;
        box->close();
        QTest::qWait(50);
        EXPECT_TRUE(box.isNull());
    }
}

// A dialog the window system minimises and brings back is neither closed nor opened: the keyboard
// goes back where she was typing as the dialog opened, though she went to a line of another window
// while it was minimised.
TEST_F(KeyboardReturnTest, ADialogMinimisedAndBroughtBackIsNeitherClosedNorOpened) {
    QMessageBox about(QMessageBox::NoIcon, QString(), QStringLiteral("Informazioni"), QMessageBox::Ok, &hers);
    about.setModal(false);
    about.show();
    ASSERT_TRUE(becomesActive(&about));
    manager.minimise(&about);
    ASSERT_TRUE(QTest::qWaitFor([&] { return about.isMinimized(); }));
    behind.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&behind));
    behind.line->setFocus();
    manager.restore(&about);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !about.isMinimized(); }));
    ASSERT_TRUE(becomesActive(&about));
    QTest::keyClick(&about, Qt::Key_Escape);
    ASSERT_FALSE(about.isVisible());
    const Keyboard k = keyboardSettled();
    EXPECT_EQ(k.window, &hers) << (k.window ? k.window->windowTitle().toStdString() : "none");
    EXPECT_EQ(k.widget, hers.text);
}

// Both programs have the watch from their start-up (startApplication), and no other.
struct KeyboardReturnFromStartUp : KeyboardReturnTest {
    // The watch is what the start-up adds to the application beside its translations.
    void installWatch() override {
        const QObjectList before = qApp->children();
        startApplication(*qApp, QStringLiteral("Brenvik"), pictogram(Pictogram::Simulator));
        for (QObject* child : qApp->children())
            if (!before.contains(child) && !qobject_cast<QTranslator*>(child)) installed.emplace_back(child);
    }
    std::vector<std::unique_ptr<QObject>> installed;
};

TEST_F(KeyboardReturnFromStartUp, ComesBackToHerWidgetAfterADialogOfTheWindowBehind) {
    {
        KeyboardStudent student;
        QMessageBox::about(&behind, QString(), QStringLiteral("Informazioni"));
    }
    const Keyboard k = keyboardSettled();
    EXPECT_EQ(k.window, &hers) << (k.window ? k.window->windowTitle().toStdString() : "none");
    EXPECT_EQ(k.widget, hers.text);
}

} // namespace
