// The simulator's help folders in the program-wide data: the pages beside the program and the
// plant pages below them.
#pragma once

#include <QString>

namespace brenvik {

struct CodeAWL;

// Sets Path_Help to `appDir` + "/HTML/" and Path_Panel to `appDir` + "/HTML/Panel/".
void setHelpPaths(CodeAWL& code, const QString& appDir);

} // namespace brenvik
