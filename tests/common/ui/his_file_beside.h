// A class folder in which a classmate's 0666 file stands under the name the student saves, or beside
// it, to be moved under that name as she saves: before her save, or the moment her save dialog
// closes. Only root can give a file to the classmate: a test that uses it runs as root.
#pragma once

#include "common/planted_names.h"
#include "common/ui/file_dialog_student.h"

#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFileDialog>

#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <string>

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

    // Done to the student's save dialog (AtTheDialog::prepare): his file is moved under the name the
    // moment the dialog closes on it.
    std::function<void(QFileDialog&)> moveAsTheDialogCloses() const {
        return [this](QFileDialog& dialog) {
            QObject::connect(&dialog, &QDialog::accepted, [this] { EXPECT_TRUE(moveUnderTheName()); });
        };
    }

    const ClassFolder folder{};
    const QString target; // the name she saves
    bool ready = false;

private:
    const QString his_;
};

} // namespace brenvik::test
