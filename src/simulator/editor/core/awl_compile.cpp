// Entry point that reads and compiles a project text without any window.
#include "simulator/editor/core/awl_compile.h"

namespace brenvik {

CompileOutcome compileAwlText(CodeAWL& code, std::string_view awlText) {
    (void)code;
    (void)awlText;
    return {};
}

} // namespace brenvik
