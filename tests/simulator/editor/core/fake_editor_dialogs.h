// Scripted stand-in for the editor window's dialogs: records every message and question and
// answers file dialogs and the OK/Cancel question from fields set by the test.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "common/core/save_name.h"
#include "simulator/editor/core/editor_dialogs.h"

namespace brenvik {

struct FakeEditorDialogs : EditorDialogs {
    struct Shown {
        std::string text;
        std::string title;
        MessageIcon icon;
    };
    std::vector<Shown> messages;
    std::vector<std::string> questions;
    bool answerOk = true;
    std::optional<std::string> savePath;
    std::optional<std::string> openPath;
    std::vector<FileDialogRequest> saveRequests;
    std::vector<FileDialogRequest> openRequests;

    void message(const std::string& text, const std::string& title, MessageIcon icon) override {
        messages.push_back({text, title, icon});
    }
    bool askOkCancel(const std::string& text, const std::string& title) override {
        questions.push_back(title + "|" + text);
        return answerOk;
    }
    // The chosen path, with what a dialog closing on it reports.
    std::optional<ChosenFile> chooseSavePath(const FileDialogRequest& request) override {
        saveRequests.push_back(request);
        if (!savePath) return std::nullopt;
        return ChosenFile{*savePath, choiceOnClosing(*savePath, request.openFile)};
    }
    std::optional<std::string> chooseOpenPath(const FileDialogRequest& request) override {
        openRequests.push_back(request);
        return openPath;
    }
    std::vector<std::string> texts() const {
        std::vector<std::string> out;
        for (const Shown& m : messages)
            out.push_back(m.text);
        return out;
    }
};

inline std::string blanks(std::size_t n) { return std::string(n, ' '); }

} // namespace brenvik
