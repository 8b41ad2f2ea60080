// Modal interactions that the instruction-list editor's flows ask of their window: message
// boxes, the save-before-compile question and the file dialogs. The editor window implements
// this; tests use a fake that records every call and answers from a script.
#pragma once

#include "common/core/atomic_save.h"

#include <optional>
#include <string>

namespace brenvik {

enum class MessageIcon { None, Critical, Exclamation, Information, Question };

// One file dialog as the editor's commands describe it.
struct FileDialogRequest {
    std::string fileName; // proposed file name (save dialogs), file-system bytes; may be empty
    std::string folder;   // folder a save dialog opens in, file-system bytes; empty: the last one used
    OpenFile openFile;    // the file the window has open (save dialogs); its path may be empty
    std::string filter;   // classic "description|pattern" form, e.g. "File AWL (*.AWL)|*.AWL"
    int flags = 0;        // classic flag value: 10246 save with overwrite prompt, 6148 open
};

// All texts passed here are Windows-1252 bytes, as the core keeps them; names of files and folders
// are the file system's own bytes.
class EditorDialogs {
public:
    virtual ~EditorDialogs() = default;
    // Message box with an OK button.
    virtual void message(const std::string& text, const std::string& title, MessageIcon icon) = 0;
    // OK / Cancel question; true only when the user chose OK.
    virtual bool askOkCancel(const std::string& text, const std::string& title) = 0;
    // Save dialog; the chosen full path with what the student chose there, or nothing when
    // cancelled.
    virtual std::optional<ChosenFile> chooseSavePath(const FileDialogRequest& request) = 0;
    // Open dialog; the chosen full path, or nothing when cancelled.
    virtual std::optional<std::string> chooseOpenPath(const FileDialogRequest& request) = 0;
};

} // namespace brenvik
