// Every modal interaction of the editor's windows: the core's message boxes and file dialogs,
// plus the unsaved-work question and the print dialogs. QtWindowDialogs serves the program;
// tests put a scripted fake in its place.
#pragma once

#include "common/ui/questions.h"
#include "simulator/editor/core/editor_dialogs.h"

#include <QString>
#include <memory>

class QPrinter;
class QWidget;

namespace brenvik {

class WindowDialogs : public EditorDialogs {
public:
    // Sì / No / Annulla question.
    virtual Reply askYesNoCancel(const std::string& text, const std::string& title) = 0;
    // The printer choice of "&Imposta": nothing is printed.
    virtual void printSetup() = 0;
    // Print dialog, then the text on the chosen printer (Courier New 8.5 pt). False, with
    // nothing printed, when the dialog is cancelled.
    virtual bool printText(const std::string& text) = 0;
};

// The chosen paths are the file system's own bytes (QFile::encodeName), so any folder name
// opens; the texts shown are Windows-1252.
// "File AWL (*.AWL)|*.AWL" -> "File AWL (*.AWL *.awl)": the Qt filter, which also matches
// the lower-case extension.
QString qtFileFilter(const std::string& classicFilter);
// The extension a save dialog adds to a name typed without one: "AWL" for "...|*.AWL".
QString defaultSuffix(const std::string& classicFilter);
// `chosen` with "." and that extension added when its file name has no extension: the file the
// save dialog asks about and gives back for a typed name.
QString withDefaultExtension(const QString& chosen, const std::string& classicFilter);

class QtWindowDialogs : public WindowDialogs {
public:
    explicit QtWindowDialogs(QWidget* parent = nullptr);
    ~QtWindowDialogs() override;
    void setParent(QWidget* parent) { parent_ = parent; }

    void message(const std::string& text, const std::string& title, MessageIcon icon) override;
    bool askOkCancel(const std::string& text, const std::string& title) override;
    std::optional<ChosenFile> chooseSavePath(const FileDialogRequest& request) override;
    std::optional<std::string> chooseOpenPath(const FileDialogRequest& request) override;
    Reply askYesNoCancel(const std::string& text, const std::string& title) override;
    void printSetup() override;
    bool printText(const std::string& text) override;

private:
    QWidget* parent_;
    std::unique_ptr<QPrinter> printer_;
    QString lastFolder_;
};

} // namespace brenvik
