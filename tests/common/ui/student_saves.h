// The saves of a student's file that both programs make alike, tested through each program's own
// window in a class folder where a classmate acts (HisFileBeside): the window as the student saves
// through it, and the tables of cases the two programs share. Run as root.
#pragma once

#include "common/file_acl.h"
#include "common/held_files.h"
#include "common/rename_hook.h"
#include "common/test_users.h"
#include "common/ui/file_dialog_student.h"
#include "common/ui/his_file_beside.h"

#include <QByteArray>
#include <QDir>
#include <QFileInfo>
#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

#include <atomic>
#include <cstdio>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace brenvik::test {

// One program's window as the student saves her work through it.
class SavingStudent {
public:
    virtual ~SavingStudent() = default;
    // Opens `name` in `folder` with the program's open command: true when the window has it open.
    virtual bool open(const QString& folder, const QString& name) = 0;
    // She changes her work; from now on a file holds it where the function given says so.
    virtual std::function<bool(const std::string&)> change() = 0;
    // Saves her open file back under its own name, accepting it where the program asks about it
    // (and checking the question): the message boxes shown.
    virtual QStringList saveBack(const QString& folder) = 0;
    // Saves under the name `typed` (null: the proposed one) in the program's save dialog, "Sì" to
    // any question: what the dialog brought; the message boxes shown go into `messages`.
    virtual std::vector<TypedName> saveAs(const QString& folder, const QString& typed,
                                          QStringList& messages) = 0;
    // Whether her work still counts as not saved.
    virtual bool keepsHerWorkUnsaved() = 0;
};

// What the shared tests need of a program.
struct SavingProgram {
    std::function<std::unique_ptr<SavingStudent>()> window; // a new window, one for each case
    QString file;                                           // the name she saves: "lezione.AWL"
    QByteArray text;                                        // a file of the program's, hers or his
    QString failure;                                        // the program's words for a failed save
};

// The question a save dialog asks about the file `name`.
inline std::string replaceQuestion(const QString& name) {
    return (name + " esiste già.\nVuoi sostituirlo?").toStdString();
}

// The test of the same name of each program (run as root): a save writes only into the file she
// chose, whatever number the file system gives another file. The classmate removes her open file
// and makes files until one takes its old number: none does, since her window holds the file it
// opened (a file system such as ext4 gives a freed number back at once); he puts a file of his
// under her name, and her save back is refused, his file kept, her work unsaved. Her own file
// saved back, and his file that she opened herself, are written. A file system that never gives a
// number back at once (tmpfs) keeps it from him whether held or not: there the window's descriptor
// on her removed file tells the hold.
inline void herOpenFilesNumberGoesToNoFileOfHis(const SavingProgram& program) {
    if (::geteuid() != 0) GTEST_SKIP() << "the classmate acts only when the tests run as root";
    const AsTheProgramsStart start;
    const uid_t her = ::geteuid(), his = kClassmate;
    const struct Case {
        const char* what;
        bool hers;        // the file is hers, else his
        bool takesNumber; // he tries to give a file of his its number after she opened it
        bool saved;
        uid_t owner;
    } cases[] = {
        {"his file under her name, her file's number kept from his", true, true, false, his},
        {"her own file", true, false, true, her},
        {"his file she opened", false, false, true, his},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const HisFileBeside classmate(program.file.toUtf8().constData(), "suo", !c.hers);
        ASSERT_TRUE(classmate.ready);
        ASSERT_TRUE(HisFileBeside::put(classmate.target, program.text));
        const auto window = program.window();
        ASSERT_TRUE(window->open(classmate.folder.work(), program.file));
        const auto herWork = window->change();
        if (c.takesNumber) {
            const auto hers = test_files::fileUnder(HisFileBeside::bytes(classmate.target));
            ASSERT_EQ(classmate.takeHerFilesNumber(), HisFileBeside::kNumberNeverFreed);
            EXPECT_EQ(test_files::descriptorsOn(hers), 1);
            ASSERT_TRUE(classmate.moveUnderTheName());
        }
        classmate.expectSave(c.saved, c.owner, herWork, window->saveBack(classmate.folder.work()),
                             program.failure);
        EXPECT_EQ(window->keepsHerWorkUnsaved(), !c.saved);
    }
}

// The test of the same name of each program (run as root): on a file system whose rename takes no
// flags (a network one answers EINVAL), a new name is saved, also where a signal cuts the rename
// short; a classmate's file moved under the new name at the very rename keeps his bytes and owner,
// and the save is told as failed.
inline void whereTheRenameTakesNoFlagsANewNameTakesNoFileOfHis(const SavingProgram& program) {
    if (::geteuid() != 0) GTEST_SKIP() << "the classmate acts only when the tests run as root";
    if (!test_syscalls::RenamesHeld::ready()) GTEST_SKIP() << "no seccomp listener on this system";
    const AsTheProgramsStart start;
    const uid_t her = ::geteuid(), his = kClassmate;
    const struct Case {
        const char* what;
        bool interrupted; // the rename is cut short once
        bool moved;       // his file is moved under the name at the rename
        bool saved;
        uid_t owner;
    } cases[] = {
        {"a new name", false, false, true, her},
        {"a new name, the rename cut short once", true, false, true, her},
        {"a new name, his file moved under it at the rename", false, true, false, his},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const HisFileBeside classmate(program.file.toUtf8().constData(), "suo", false);
        ASSERT_TRUE(classmate.ready);
        const auto window = program.window();
        const auto herWork = window->change();
        std::atomic<bool> moved = false;
        QStringList messages;
        std::vector<TypedName> seen;
        {
            test_syscalls::RenamePlan plan{program.file.toStdString(), true, c.interrupted, {}};
            if (c.moved) {
                plan.meanwhile = [&](unsigned) {
                    if (!moved) moved = classmate.moveUnderTheName();
                };
            }
            const test_syscalls::RenamesHeld held(std::move(plan));
            seen =
                window->saveAs(classmate.folder.work(), QFileInfo(program.file).completeBaseName(), messages);
        }
        ASSERT_EQ(seen.size(), 1u);
        EXPECT_EQ(seen[0].question.toStdString(), "");
        EXPECT_EQ(moved.load(), c.moved);
        classmate.expectSave(c.saved, c.owner, herWork, messages, program.failure);
        EXPECT_EQ(window->keepsHerWorkUnsaved(), !c.saved);
    }
}

// The test of the same name of each program (run as root): the file the save's rename displaces is
// the one she chose. Her open file saved back is written; a classmate's file moved over it once the
// save wrote its temporary file, right before the rename, stays under the name with his bytes and
// owner, and the save is told as failed.
inline void aFileMovedOverHersRightBeforeTheRenameStaysHis(const SavingProgram& program) {
    if (::geteuid() != 0) GTEST_SKIP() << "the classmate acts only when the tests run as root";
    const AsTheProgramsStart start;
    const uid_t her = ::geteuid(), his = kClassmate;
    const struct Case {
        const char* what;
        bool moved;
        bool saved;
        uid_t owner;
    } cases[] = {
        {"her open file", false, true, her},
        {"her open file, his file moved over it before the rename", true, false, his},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const HisFileBeside classmate(program.file.toUtf8().constData(), "suo", false);
        ASSERT_TRUE(classmate.ready);
        ASSERT_TRUE(HisFileBeside::put(classmate.target, program.text));
        const auto window = program.window();
        ASSERT_TRUE(window->open(classmate.folder.work(), program.file));
        const auto herWork = window->change();
        QStringList messages;
        {
            std::optional<HisFileBeside::MovedAfterTheTemporaryFile> move;
            if (c.moved) move.emplace(classmate);
            messages = window->saveBack(classmate.folder.work());
        }
        classmate.expectSave(c.saved, c.owner, herWork, messages, program.failure);
        EXPECT_EQ(window->keepsHerWorkUnsaved(), !c.saved);
    }
}

// Whether `user` (the classmate unless told) can open `name` in the class folder `folder` for
// reading.
inline bool classmateReads(const QString& folder, const QString& name, uid_t user = kClassmate) {
    const std::string file = HisFileBeside::bytes(name);
    return HisFileBeside::asUserIn(folder, user, [&](int dir) -> std::string {
               const int fd = ::openat(dir, file.c_str(), O_RDONLY | O_CLOEXEC);
               if (fd < 0) return "refused";
               ::close(fd);
               return "";
           }) == "";
}

// The test of the same name of each program (run as root): a save keeps the rights of the file it
// replaces only where that is the very file she chose; over another file of hers it gives no wider
// rights than the narrower of that file's and those her choice carries (her chosen file's as they
// are now, held since she opened or last saved it). She opened her private file (0600); a classmate
// of the folder's group moved her hand-in (0664) over it, and she saves under the proposed name,
// "Sì" to the question. Her work is saved there, hers, with no rights for the group or others,
// under her umask 077 or 022: he cannot read it. Her hand-in that she opened herself is saved back
// with its 0664, also where another program of hers wrote it again by a rename before the save,
// after she opened it or after her first save of it, and so is her private file that she made
// 0664 after opening it before her other program wrote it again; the classmate (as the teacher
// would) reads it. Her private file that she shares with the teacher alone by an ACL (its mode
// bits then show the ACL's mask, 0640) is saved with that ACL: the teacher reads it, the classmate
// of the file's group does not. Saved with the program's save dialog, and with its plain save.
inline void herHandInMovedOverHerPrivateFileKeepsHerSavePrivate(const SavingProgram& program) {
    if (::geteuid() != 0) GTEST_SKIP() << "the class folder is given the classmate's group only by root";
    const AsTheProgramsStart start;
    enum class Before { Nothing, HandInMoved, WrittenAgain, SavedThenWrittenAgain, SharedThenWrittenAgain };
    const struct Case {
        const char* what;
        mode_t umask;
        mode_t opened;           // her file under the name, which she opens
        Before before;           // what happens to the file under the name before her save
        mode_t saved;            // the saved file's mode
        bool back = false;       // saved back with the program's plain save, else with its save dialog
        bool forTeacher = false; // she shares the file she opens with the teacher alone by an ACL
    } cases[] = {
        {"her private file, her hand-in moved over it", 077, 0600, Before::HandInMoved, 0600},
        {"umask 022, her private file, her hand-in moved over it", 022, 0600, Before::HandInMoved, 0600},
        {"her hand-in", 077, 0664, Before::Nothing, 0664},
        {"her hand-in, written again by another program of hers", 077, 0664, Before::WrittenAgain, 0664},
        {"her hand-in saved, then written again by another program of hers", 077, 0664,
         Before::SavedThenWrittenAgain, 0664},
        {"her hand-in, written again by another program of hers, saved back", 077, 0664, Before::WrittenAgain,
         0664, true},
        {"her private file made 0664 by her, then written again by another program of hers", 077, 0600,
         Before::SharedThenWrittenAgain, 0664},
        {"the same, saved back", 077, 0600, Before::SharedThenWrittenAgain, 0664, true},
        {"her private file shared with the teacher alone by an ACL", 022, 0600, Before::Nothing, 0640, false,
         true},
        {"the same, saved back", 077, 0600, Before::Nothing, 0640, true, true},
    };
    // The teacher: in no group of the class folder.
    constexpr uid_t kTeacher = 65530;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const test_users::UmaskFor umask(c.umask);
        const ClassFolder folder({});
        const QDir work(folder.work());
        ASSERT_TRUE(makeClassFolder(HisFileBeside::bytes(work.path())));
        const QString name = work.filePath(program.file);
        const QString handIn = work.filePath("consegna." + QFileInfo(program.file).suffix());
        const auto hers = [&](const QString& path, mode_t mode) {
            return HisFileBeside::put(path, program.text) &&
                   ::chmod(HisFileBeside::bytes(path).c_str(), mode) == 0;
        };
        // Another file of hers, `mode`, renamed over the name: her hand-in moved by the classmate,
        // or the copy her other program saves by a rename.
        const auto overTheName = [&](mode_t mode) {
            return hers(handIn, mode) &&
                   std::rename(HisFileBeside::bytes(handIn).c_str(), HisFileBeside::bytes(name).c_str()) == 0;
        };
        ASSERT_TRUE(hers(name, c.opened));
        if (c.forTeacher) {
            // He may pass through the class folder too.
            const int error =
                test_acl::setAcl(HisFileBeside::bytes(work.path()), "u::rwx,u:65530:x,g::rwx,m::rwx,o::-");
            if (error == EOPNOTSUPP) GTEST_SKIP() << "the file system of the tests has no ACLs";
            ASSERT_EQ(error, 0);
            ASSERT_EQ(test_acl::setAcl(HisFileBeside::bytes(name), "u::rw,u:65530:r,g::-,m::r,o::-"), 0);
        }
        const auto window = program.window();
        ASSERT_TRUE(window->open(work.path(), program.file));
        if (c.before == Before::SavedThenWrittenAgain) {
            window->change();
            QStringList messages;
            ASSERT_EQ(window->saveAs(work.path(), {}, messages).size(), 1u);
            ASSERT_TRUE(messages.isEmpty()) << messages.join(" | ").toStdString();
        }
        if (c.before == Before::HandInMoved) {
            ASSERT_TRUE(overTheName(0664));
        }
        if (c.before == Before::WrittenAgain || c.before == Before::SavedThenWrittenAgain) {
            ASSERT_TRUE(overTheName(c.opened));
        }
        if (c.before == Before::SharedThenWrittenAgain) {
            ASSERT_EQ(::chmod(HisFileBeside::bytes(name).c_str(), 0664), 0);
            ASSERT_TRUE(overTheName(0664));
        }
        const auto herWork = window->change();
        QStringList messages;
        if (c.back) {
            messages = window->saveBack(work.path());
        } else {
            const std::vector<TypedName> seen = window->saveAs(work.path(), {}, messages);
            ASSERT_EQ(seen.size(), 1u);
            EXPECT_TRUE(seen[0].closed);
            EXPECT_EQ(seen[0].question.toStdString(), replaceQuestion(program.file));
        }
        EXPECT_TRUE(messages.isEmpty()) << messages.join(" | ").toStdString();
        EXPECT_FALSE(window->keepsHerWorkUnsaved());
        const auto files = filesBelow(folder.top());
        ASSERT_EQ(files.count(HisFileBeside::bytes(name)), 1u);
        EXPECT_TRUE(herWork(files.at(HisFileBeside::bytes(name))));
        struct stat saved {};
        ASSERT_EQ(::stat(HisFileBeside::bytes(name).c_str(), &saved), 0);
        EXPECT_EQ(saved.st_uid, ::geteuid());
        EXPECT_EQ(saved.st_mode & 07777, c.saved) << "mode 0" << std::oct << (saved.st_mode & 07777);
        EXPECT_EQ(classmateReads(work.path(), program.file), !c.forTeacher && (c.saved & 040) != 0);
        EXPECT_EQ(classmateReads(work.path(), program.file, kTeacher), c.forTeacher);
    }
}

} // namespace brenvik::test
