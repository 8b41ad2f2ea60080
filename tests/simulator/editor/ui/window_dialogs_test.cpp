// The editor's save dialogs as the program shows them, typed into with the keyboard.
#include "simulator/editor/ui/window_dialogs.h"

#include "common/ui/file_dialog_student.h"
#include "simulator/editor/ui/frm_main.h"

#include <QDir>
#include <gtest/gtest.h>

#include <functional>

using namespace brenvik;

namespace {

// The student types a name in the save dialog of "Salva File .AWL" and of the TXT export, and
// answers "No" to every question: the dialog asks about the very file it would write, its extension
// added to a name without one and none to a name with another, and a name that is a folder opens
// that folder. Nothing is written then; a new name is written with the dialog's extension.
TEST(EditorSaveDialogs, AskAboutTheFileTheyWriteAndAFolderNameOpensTheFolder) {
    const test::AsTheProgramsStart program;
    const test::ClassFolder folder({"altro.AWL", "altro.TXT", "esercizio.v2", "esercizio.v2.AWL"});
    const QString work = folder.work();
    CodeAWL code;
    QtWindowDialogs dialogs;
    FrmMain editor(code, dialogs, EditorHooks{});
    editor.fileNew(); // something to save
    const std::pair<const char*, std::function<void()>> commands[] = {
        {"AWL", [&] { editor.fileSave(); }},
        {"TXT", [&] { editor.exportWindowTxt(); }},
    };
    for (const auto& [extension, command] : commands) {
        const QString ext = QString::fromLatin1(extension);
        struct Case {
            QString typed;
            QString question;
            QString folder;  // where the dialog is afterwards
            QString written; // the file written, in `work`
        };
        const Case cases[] = {
            {"altro", "altro." + ext + " esiste già.\nVuoi sostituirlo?", work, {}},
            {"esercizio.v2", "esercizio.v2 esiste già.\nVuoi sostituirlo?", work, {}},
            {"archivio", {}, QDir(work).filePath("archivio"), {}},
            {"../Y", {}, folder.y(), {}},
            {"nuovo", {}, work, "nuovo." + ext},
        };
        for (const Case& c : cases) {
            SCOPED_TRACE((ext + ": " + c.typed).toStdString());
            const auto before = test::filesBelow(folder.top());
            const std::vector<test::TypedName> seen = test::typeInSaveDialog(command, work, {c.typed});
            ASSERT_EQ(seen.size(), 1u);
            EXPECT_EQ(seen[0].question.toStdString(), c.question.toStdString());
            EXPECT_FALSE(seen[0].listShown);
            auto after = test::filesBelow(folder.top());
            if (!c.written.isEmpty()) {
                EXPECT_TRUE(seen[0].closed);
                EXPECT_EQ(after.erase(QDir(work).filePath(c.written).toStdString()), 1u);
                QFile::remove(QDir(work).filePath(c.written));
            } else {
                EXPECT_FALSE(seen[0].closed);
                EXPECT_EQ(seen[0].folder.toStdString(), c.folder.toStdString());
            }
            EXPECT_EQ(after, before);
        }
    }
}

} // namespace
