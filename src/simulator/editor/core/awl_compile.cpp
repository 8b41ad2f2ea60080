// Entry point that reads and compiles a project text without any window.
#include "simulator/editor/core/awl_compile.h"

#include "simulator/editor/core/awl_compiler.h"
#include "simulator/editor/core/project_file.h"

namespace brenvik {

namespace {

// Messages go nowhere: the outcome and the listing carry the result.
class SilentDialogs final : public EditorDialogs {
public:
    void message(const std::string&, const std::string&, MessageIcon) override {}
    bool askOkCancel(const std::string&, const std::string&) override { return false; }
    std::optional<ChosenFile> chooseSavePath(const FileDialogRequest&) override { return std::nullopt; }
    std::optional<std::string> chooseOpenPath(const FileDialogRequest&) override { return std::nullopt; }
};

} // namespace

CompileOutcome compileAwlText(CodeAWL& code, std::string_view awlText) {
    SilentDialogs dialogs;
    if (!readProjectText(code, awlText, ParserOptions{}, dialogs).ok) return {};
    return compileProgramma(code, dialogs);
}

} // namespace brenvik
