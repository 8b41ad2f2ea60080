// The help folder beside a program ("HTML/") and the conversion of a help page path kept as
// bytes into the viewer's address.
#pragma once

#include <QString>

#include <string>

namespace brenvik {

// `appDir` + "/HTML/", whatever separators or trailing slashes `appDir` ends with.
QString helpFolder(const QString& appDir);

// A page path held as bytes: UTF-8 when it is valid UTF-8, Windows-1252 otherwise.
QString helpPathText(const std::string& bytes);
// The bytes kept for a page path (UTF-8, as the file system names it).
std::string helpPathBytes(const QString& path);

} // namespace brenvik
