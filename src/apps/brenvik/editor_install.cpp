// Wiring between the PLC window and the editor window.
#include "apps/brenvik/editor_install.h"

#include "simulator/cpu/core/plc_cpu.h"
#include "simulator/cpu/ui/plc_window.h"
#include "simulator/editor/ui/frm_main.h"
#include "simulator/editor/ui/window_dialogs.h"

namespace brenvik {

namespace {

// The help viewer width in twips used when the editor opens help.
constexpr int kHelpWidthTwips = 12000;

} // namespace

EditorInstall::EditorInstall(PlcWindow& plc, CodeAWL& code, WindowDialogs* dialogs)
    : QObject(&plc), plc_(plc), code_(code), dialogs_(dialogs) {
    if (!dialogs_) {
        // With no dialogs given, this object owns its own Qt dialogs.
        ownDialogs_ = std::make_unique<QtWindowDialogs>();
        dialogs_ = ownDialogs_.get();
    }
    plc_.hooks.openEditor = [this](int) { editor().open(); };
    // With no editor created there is nothing to lose, so closing goes ahead without asking.
    plc_.hooks.confirmEditorClose = [this] { return !editor_ || editor_->confirmClose(); };
    // The end of the program has been confirmed: the editor goes without another question.
    connect(&plc_, &PlcWindow::programEnding, this, [this] {
        // The editor is hidden rather than closed, so confirmClose does not ask a second time.
        if (editor_) editor_->hide();
    });
    plc_.refreshHooks();
}

EditorInstall::~EditorInstall() = default;

FrmMain& EditorInstall::editor() {
    if (!editor_) {
        EditorHooks hooks;
        hooks.showPlcWindow = [this] {
            plc_.show();
            plc_.raise();
            plc_.activateWindow();
            plc_.Form_Activate(); // lists a handed-over program even where activation is not reported
        };
        // Only sets the CPU's stop request; the CPU acts on the flag itself.
        hooks.requestStop = [this] { plc_.cpu().Stop_Req = true; };
        hooks.showHelp = [this](const std::string& page) {
            // The page is recorded even when no help hook is installed.
            code_.Pagina_Help = page;
            if (plc_.hooks.showHelp) plc_.hooks.showHelp(page, kHelpWidthTwips);
        };
        hooks.showAbout = [this] {
            if (plc_.hooks.showAbout) plc_.hooks.showAbout();
        };
        editor_ = std::make_unique<FrmMain>(code_, *dialogs_, std::move(hooks));
        if (ownDialogs_) ownDialogs_->setParent(editor_.get());
    }
    return *editor_;
}

EditorInstall& installEditor(PlcWindow& plc, CodeAWL& code, WindowDialogs* dialogs) {
    // Parented to the PLC window through the constructor, which therefore owns it.
    return *new EditorInstall(plc, code, dialogs);
}

} // namespace brenvik
