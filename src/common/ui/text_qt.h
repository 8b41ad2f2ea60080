// Conversions between the cores' single-byte strings and QString, and of file names as the file
// system holds them.
#pragma once

#include <QString>
#include <string>
#include <string_view>

namespace brenvik {

QString fromBytes(std::string_view cp1252);
std::string toBytes(const QString& text);
// A name as the file system holds it (QFile::encodeName's bytes), as the windows show it. ASCII
// reads the same either way, so a text that only adds ASCII to such a name is shown by it too.
QString fromFileName(std::string_view bytes);

} // namespace brenvik
