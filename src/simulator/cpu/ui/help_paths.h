// Help folders beside the program ("HTML/" and "HTML/Panel/") and the conversion of a help
// page path kept in the program-wide data into the viewer's address.
#pragma once

#include <QString>

#include <string>

namespace brenvik {

struct CodeAWL;

// Sets Path_Help to `appDir` + "/HTML/" and Path_Panel to `appDir` + "/HTML/Panel/".
void setHelpPaths(CodeAWL& code, const QString& appDir);

// A page path held as bytes: UTF-8 when it is valid UTF-8, Windows-1252 otherwise.
QString helpPathText(const std::string& bytes);
// The bytes kept for a page path (UTF-8, as the file system names it).
std::string helpPathBytes(const QString& path);

} // namespace brenvik
