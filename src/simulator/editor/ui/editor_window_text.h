// The editor windows' text and the program data's: line ends and single-byte text.
#pragma once

#include <QString>

#include <string>

namespace brenvik {

// A window's text as the program data keeps it: Windows-1252, CR LF line ends.
std::string toCoreText(const QString& text);
// Single-byte text with CR LF (or CR, or LF) line ends as a window shows it.
QString toWindowText(const std::string& bytes);

} // namespace brenvik
