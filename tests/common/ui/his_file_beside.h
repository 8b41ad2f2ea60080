// A class folder in which a classmate's 0666 file stands under the name the student saves, or
// beside it, to be moved under that name as she saves: before her save, the moment her save dialog
// closes, or once her save wrote its temporary file; or he puts a file of his under her file's old
// number. Only root can give a file to the classmate: a test that uses it runs as root.
#pragma once

#include "common/child_run.h"
#include "common/core/atomic_save_internal.h"
#include "common/freed_number.h"
#include "common/planted_names.h"
#include "common/test_users.h"
#include "common/ui/file_dialog_student.h"

#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QStringList>

#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <string>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace brenvik::test {

class HisFileBeside {
public:
    // The student saves `name` in the folder's "work"; the classmate's file is `his` beside it, or
    // stands under `name` itself with `atName`. `ready` tells that all was made.
    HisFileBeside(const char* name, const char* his, bool atName)
        : target(QDir(folder.work()).filePath(name)), his_(QDir(folder.work()).filePath(his)) {
        ready = makeClassFolder(bytes(folder.work())) &&
                plant(bytes(atName ? target : his_), Planted::File, true);
    }
    HisFileBeside(const HisFileBeside&) = delete;
    HisFileBeside& operator=(const HisFileBeside&) = delete;

    // A path as the file system's bytes.
    static std::string bytes(const QString& path) { return QFile::encodeName(path).toStdString(); }

    // Moves his file under the name: true when it did.
    bool moveUnderTheName() const { return std::rename(bytes(his_).c_str(), bytes(target).c_str()) == 0; }

    // Done to the student's save dialog (AtTheDialog::prepare): his file is moved under the name
    // the moment the dialog closes on it.
    std::function<void(QFileDialog&)> moveAsTheDialogCloses() const {
        return [this](QFileDialog& dialog) {
            QObject::connect(&dialog, &QDialog::accepted, [this] { EXPECT_TRUE(moveUnderTheName()); });
        };
    }

    // Done as her save wrote its temporary file, before its rename, for the guard's lifetime: his
    // file is moved under the name, once.
    class MovedAfterTheTemporaryFile {
    public:
        explicit MovedAfterTheTemporaryFile(const HisFileBeside& classmate) {
            internal::afterTemporaryWritten = [&classmate, moved = false](int, const std::string&) mutable {
                if (moved) return;
                moved = classmate.moveUnderTheName();
                EXPECT_TRUE(moved);
            };
        }
        ~MovedAfterTheTemporaryFile() { internal::afterTemporaryWritten = nullptr; }
        MovedAfterTheTemporaryFile(const MovedAfterTheTemporaryFile&) = delete;
        MovedAfterTheTemporaryFile& operator=(const MovedAfterTheTemporaryFile&) = delete;
    };

    // What takeHerFilesNumber reports where the file system never gave the number back.
    static constexpr const char* kNumberNeverFreed = "the file system never gave her file's number back";

    // As the classmate (a forked child): removes the file under the name, hers, and makes files
    // beside it until one gets its number (ext4 gives a freed number back at once), which he gives
    // his text ("pianta") and 0666 and renames under her name; the others go. Empty when done, else
    // what went wrong (kNumberNeverFreed where the number never came back).
    std::string takeHerFilesNumber() const {
        const std::string name = QFileInfo(target).fileName().toStdString();
        return asClassmateIn(folder.work(), [&](int dir) -> std::string {
            struct stat hers {};
            if (::fstatat(dir, name.c_str(), &hers, AT_SYMLINK_NOFOLLOW) != 0 ||
                ::unlinkat(dir, name.c_str(), 0) != 0)
                return "the classmate could not remove her file";
            const std::string his = fileGivenNumber(dir, hers.st_ino, 4000);
            if (his.empty()) return kNumberNeverFreed;
            const int fd = ::openat(dir, his.c_str(), O_WRONLY | O_CLOEXEC);
            const bool put = fd >= 0 && ::write(fd, "pianta\r\n", 8) == 8 && ::fchmod(fd, 0666) == 0 &&
                             ::renameat(dir, his.c_str(), dir, name.c_str()) == 0;
            if (fd >= 0) ::close(fd);
            return put ? "" : "the classmate could not put his file under her name";
        });
    }

    // Runs `body` as the classmate (a forked child) on the class folder `work`, which it reaches
    // through a descriptor root opens: the folders above it, the test's own, are closed to him.
    // What `body` returns (empty: all as expected), or why he could not start.
    static std::string asClassmateIn(const QString& work, const std::function<std::string(int dir)>& body) {
        return asUserIn(work, kClassmate, body);
    }

    // asClassmateIn for the user `user` (with the group of that number and no other).
    static std::string asUserIn(const QString& work, uid_t user,
                                const std::function<std::string(int dir)>& body) {
        const std::string folderName = bytes(work);
        return test_children::ChildRun([&]() -> std::string {
                   const int dir = ::open(folderName.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
                   if (dir < 0 || !test_users::become(user))
                       return "could not become user " + std::to_string(user);
                   return body(dir);
               })
            .report();
    }

    // Checks what a save of her work (a file holds it where `herWork` says so) left, `messages` the
    // message boxes it showed and `failure` the program's words for a failed save. Saved: the name
    // holds her work, of `owner`, and no failure is told. Refused: the name keeps the classmate's
    // file as he left it (`his`), his, and the failure is told once with its reason. Either way no
    // other file holds her work and no temporary file is left.
    void expectSave(bool saved, uid_t owner, const std::function<bool(const std::string&)>& herWork,
                    const QStringList& messages, const QString& failure,
                    const std::string& his = "pianta\r\n") const {
        const auto files = filesBelow(folder.top());
        ASSERT_EQ(files.count(bytes(target)), 1u);
        const std::string& written = files.at(bytes(target));
        EXPECT_EQ(QFileInfo(target).ownerId(), owner);
        if (saved) {
            EXPECT_TRUE(herWork(written)) << written;
        } else {
            EXPECT_EQ(written, his);
        }
        for (const auto& [path, text] : files) {
            EXPECT_TRUE(path == bytes(target) || !herWork(text)) << path << " holds her work";
            EXPECT_EQ(QFileInfo(QString::fromStdString(path)).fileName().indexOf(".brenvik-"), -1) << path;
        }
        const QStringList told = messages.filter(failure);
        EXPECT_EQ(told.size(), saved ? 0 : 1) << messages.join(" | ").toStdString();
        if (!saved) {
            EXPECT_TRUE(told.value(0).contains(
                "\nUn altro utente ha modificato il file dopo l'ultima apertura o l'ultimo salvataggio."))
                << told.value(0).toStdString();
        }
    }

    // Writes `text` over the file `path`, which keeps its owner and mode.
    static bool put(const QString& path, const QByteArray& text) {
        QFile file(path);
        return file.open(QIODevice::WriteOnly) && file.write(text) == text.size() && file.flush();
    }

    const ClassFolder folder{};
    const QString target; // the name she saves
    bool ready = false;

private:
    const QString his_;
};

} // namespace brenvik::test
