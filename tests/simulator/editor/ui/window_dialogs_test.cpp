// The editor's save dialogs as the program shows them, typed into with the keyboard.
#include "simulator/editor/ui/window_dialogs.h"

#include "common/ui/file_dialog_student.h"
#include "simulator/editor/ui/frm_main.h"

#include <QDir>
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>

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

// A name typed without extension beside a file of that name whose extension differs only in case
// (opened as lezione.awl, say) names that file in the project's Save and in both TXT exports: the
// dialog asks about it, "No" writes nothing, "Sì" writes into it; where the stated spelling's own
// file exists too, it is that one.
TEST(EditorSaveDialogs, ATypedNameNamesTheFileWhoseExtensionDiffersOnlyInCase) {
    const test::AsTheProgramsStart program;
    const test::ClassFolder folder(
        {"lezione.awl", "Misto.Awl", "doppio.awl", "doppio.AWL", "appunti.txt", "doppio.txt", "doppio.TXT"});
    const QString work = folder.work();
    CodeAWL code;
    QtWindowDialogs dialogs;
    FrmMain editor(code, dialogs, EditorHooks{});
    editor.fileNew(); // something to save
    const std::map<std::string, std::function<void()>> commands = {
        {"Salva File .AWL", [&] { editor.fileSave(); }},
        {"Esporta finestra corrente", [&] { editor.exportWindowTxt(); }},
        {"Salva Progetto come File TXT", [&] { editor.exportProjectTxt(); }},
    };
    const struct {
        const char* command;
        const char* typed;
        const char* file; // the file asked about
    } cases[] = {
        {"Salva File .AWL", "lezione", "lezione.awl"},
        {"Salva File .AWL", "Misto", "Misto.Awl"},
        {"Salva File .AWL", "doppio", "doppio.AWL"},
        {"Esporta finestra corrente", "appunti", "appunti.txt"},
        {"Esporta finestra corrente", "doppio", "doppio.TXT"},
        {"Salva Progetto come File TXT", "appunti", "appunti.txt"},
    };
    const auto before = test::filesBelow(folder.top());
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.command) + ": " + c.typed);
        const std::vector<test::TypedName> seen =
            test::typeInSaveDialog(commands.at(c.command), work, {c.typed});
        ASSERT_EQ(seen.size(), 1u);
        EXPECT_EQ(seen[0].question.toStdString(), std::string(c.file) + " esiste già.\nVuoi sostituirlo?");
        EXPECT_FALSE(seen[0].closed);
        EXPECT_EQ(test::filesBelow(folder.top()), before);
    }
    const std::vector<test::TypedName> seen =
        test::typeInSaveDialog(commands.at("Salva File .AWL"), work, {"lezione"}, QMessageBox::Yes);
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].question.toStdString(), "lezione.awl esiste già.\nVuoi sostituirlo?");
    EXPECT_TRUE(seen[0].closed);
    auto after = test::filesBelow(folder.top());
    const std::string lezione = QDir(work).filePath("lezione.awl").toStdString();
    EXPECT_EQ(after.at(lezione).rfind("ORGANIZATION_BLOCK", 0), 0u) << after.at(lezione);
    after.erase(lezione);
    auto untouched = before;
    untouched.erase(lezione);
    EXPECT_EQ(after, untouched);
}

} // namespace
