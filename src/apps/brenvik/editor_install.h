// Puts the editor behind the PLC window: "&Nuovo Progetto", "&Apri Progetto" and "&Modifica
// Progetto" open frmMain (created on first use) through Modo_Editor; closing the editor or
// "Carica nella &CPU" shows the PLC window again, which then lists the loaded program.
#pragma once

#include "simulator/editor/core/code_awl.h"

#include <QObject>
#include <memory>

namespace brenvik {

class FrmMain;
class PlcWindow;
class QtWindowDialogs;
class WindowDialogs;

class EditorInstall : public QObject {
    Q_OBJECT
public:
    // `dialogs` null: Qt's message boxes and file and print dialogs.
    EditorInstall(PlcWindow& plc, CodeAWL& code, WindowDialogs* dialogs = nullptr);
    ~EditorInstall() override;

    // The one editor window, created on first use.
    FrmMain& editor();
    bool hasEditor() const { return editor_ != nullptr; }

private:
    PlcWindow& plc_;
    CodeAWL& code_;
    std::unique_ptr<QtWindowDialogs> ownDialogs_;
    WindowDialogs* dialogs_;
    std::unique_ptr<FrmMain> editor_;
};

// Creates the editor's installation as a child of `plc` and sets the hooks openEditor and
// confirmEditorClose (then refreshes the window's commands).
EditorInstall& installEditor(PlcWindow& plc, CodeAWL& code, WindowDialogs* dialogs = nullptr);

} // namespace brenvik
