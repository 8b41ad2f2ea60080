// Scripted stand-in for the editor's dialogs: answers come from queues, every call is recorded.
#pragma once

#include "common/core/save_name.h"
#include "simulator/editor/ui/window_dialogs.h"

#include <deque>
#include <string>
#include <vector>

namespace brenvik::test {

// Implements every dialog call without a window: each call's inputs are appended to the public
// vectors for tests to inspect, and each answer is taken from the front of its queue, or from a
// fixed default once that queue runs dry.
class FakeDialogs : public WindowDialogs {
public:
    // One recorded message call, kept with its title and icon so tests can check all three.
    struct Shown {
        std::string text, title;
        MessageIcon icon;
    };
    std::vector<Shown> messages;
    // askOkCancel and askYesNoCancel both append here and to questionTitles, so the two vectors
    // stay the same length and in call order.
    std::vector<std::string> questions;      // texts of every question asked
    std::vector<std::string> questionTitles; // and their titles
    std::vector<FileDialogRequest> fileRequests;
    std::deque<std::optional<std::string>> savePaths, openPaths; // empty queue: cancel
    std::deque<bool> okCancel;                                   // empty queue: OK
    std::deque<Reply> yesNoCancel;                               // empty queue: Cancel
    bool printAccepted = true;
    std::vector<std::string> printed;
    int printSetups = 0;

    void message(const std::string& text, const std::string& title, MessageIcon icon) override {
        messages.push_back({text, title, icon});
    }
    bool askOkCancel(const std::string& text, const std::string& title) override {
        questions.push_back(text);
        questionTitles.push_back(title);
        return pop(okCancel, true);
    }
    Reply askYesNoCancel(const std::string& text, const std::string& title) override {
        questions.push_back(text);
        questionTitles.push_back(title);
        return pop(yesNoCancel, Reply::Cancel);
    }
    // The request is appended to fileRequests before an answer is taken, so a cancelled choice is
    // still recorded.
    std::optional<ChosenFile> chooseSavePath(const FileDialogRequest& r) override {
        fileRequests.push_back(r);
        // A queued nullopt cancels just as an empty queue does.
        const std::optional<std::string> path = pop(savePaths, std::optional<std::string>());
        if (!path) return std::nullopt;
        // What a dialog closing on the path reports.
        return ChosenFile{*path, choiceOnClosing(*path, r.openFile)};
    }
    std::optional<std::string> chooseOpenPath(const FileDialogRequest& r) override {
        fileRequests.push_back(r);
        return pop(openPaths, std::optional<std::string>());
    }
    void printSetup() override { ++printSetups; }
    // When printAccepted is false, nothing is recorded and failure is reported.
    bool printText(const std::string& text) override {
        if (printAccepted) printed.push_back(text);
        return printAccepted;
    }

    // Gives the recorded messages' texts in call order, for comparison with a plain list of
    // strings.
    std::vector<std::string> messageTexts() const {
        std::vector<std::string> t;
        for (const Shown& m : messages)
            t.push_back(m.text);
        return t;
    }

private:
    // Removes the front answer, so answers are used one per call in the order they were pushed;
    // when the queue is empty, the fallback is converted to T.
    template <typename T, typename D> static T pop(std::deque<T>& q, D fallback) {
        if (q.empty()) return fallback;
        T v = q.front();
        q.pop_front();
        return v;
    }
};

} // namespace brenvik::test
