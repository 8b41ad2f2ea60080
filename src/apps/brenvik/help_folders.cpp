// The simulator's help folders.
#include "apps/brenvik/help_folders.h"

#include "common/ui/help_paths.h"
#include "simulator/editor/core/code_awl.h"

namespace brenvik {

void setHelpPaths(CodeAWL& code, const QString& appDir) {
    // Path_Panel is the help folder with "Panel/" appended, so the plant pages sit one level below
    // the help pages.
    const QString help = helpFolder(appDir);
    code.Path_Help = helpPathBytes(help);
    code.Path_Panel = helpPathBytes(help + "Panel/");
}

} // namespace brenvik
