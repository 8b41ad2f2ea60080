// A stand-in for the converter in tests: a shell script written into a test folder.
#pragma once

#include <QFile>
#include <QString>
#include <QTemporaryDir>

namespace brenvik::ladder::test {

// Writes an executable script `name` into `dir` that runs `body` (in the converter's working
// folder) and gives its path; empty when it cannot be written.
inline QString fakeConverter(const QTemporaryDir& dir, const QString& name, const QString& body) {
    const QString path = dir.filePath(name);
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly)) return {};
    f.write(("#!/bin/sh\n" + body + "\n").toLatin1());
    f.close();
    f.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    return path;
}

} // namespace brenvik::ladder::test
