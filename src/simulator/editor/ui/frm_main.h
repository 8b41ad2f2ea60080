// frmMain: the instruction-list editor window. Main program and procedures on tabs, the
// compile listing, the compiler options, menus, toolbar and status bar. Every file, compile
// and load step runs in the editor core; this window holds the texts and the state flags.
#pragma once

#include "simulator/editor/core/code_awl.h"
#include "simulator/editor/core/compile_flow.h"

#include <QMainWindow>
#include <QPointer>
#include <functional>
#include <map>
#include <optional>
#include <string>

class QAction;
class QCheckBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QTabBar;
class QTabWidget;
class QToolBar;

namespace brenvik {

class FrmDebug;
class WindowDialogs;

// What the editor asks of the rest of the program.
struct EditorHooks {
    std::function<void()> showPlcWindow;              // on every close, and by "Carica nella CPU"
    std::function<void()> requestStop;                // "&Termina": Stop_Req
    std::function<void(const std::string&)> showHelp; // full path of a help page
    std::function<void()> showAbout;                  // modal about box
};

class FrmMain : public QMainWindow, private CompileHost {
    Q_OBJECT
public:
    FrmMain(CodeAWL& code, WindowDialogs& dialogs, EditorHooks hooks = {}, QWidget* parent = nullptr);
    ~FrmMain() override;

    // Shows the window; a window that is not open yet runs its load steps by Modo_Editor first.
    void open();

    // Commands of the menus, toolbar and buttons.
    void fileNew();
    void fileOpen();
    void fileSave();
    void importTxt();
    void exportWindowTxt();
    void exportProjectTxt();
    void showPrint();
    void termina();
    void compile();
    void carica();
    void newSub();
    void newSubTxt(const std::string& text);
    void removeSub();
    void insertNetwork(int window); // 0 main, 1 procedure
    void showTestWindow();
    void gestioneVoci(int mode);
    void showTab(int tab);

    // Window state.
    const EditorState& state() const { return state_; }
    bool modificato() const { return state_.Modificato; }
    bool formattato() const { return state_.Formattato; }
    bool compilato() const { return state_.Compilato; }
    // The editor's question on unsaved work before the program ends; false = cancelled. Once
    // confirmed, closing the window asks nothing more and does not bring the PLC window back.
    bool confirmClose();

    // Text of a window as the core keeps it (Windows-1252, CR LF).
    std::string mainText() const;
    std::string procedureText() const;

    // Controls, by their names.
    QPlainTextEdit* txtList() const { return txtList_; }
    QPlainTextEdit* txtP() const { return txtP_; }
    QPlainTextEdit* txtLst() const { return txtLst_; }
    QTabWidget* sstb2() const { return sstb2_; }
    QTabBar* tabSP() const { return tabSP_; }
    QTabBar* tabS1() const { return tabS1_; }
    QPushButton* cmdNet(int i) const { return cmdNet_[i]; }
    QPushButton* cmdDelP() const { return cmdDelP_; }
    QPushButton* cmdSub() const { return cmdSub_; }
    QCheckBox* chkCom(int i) const { return chkCom_[i]; }
    QLabel* etNR(int i) const { return etNR_[i]; }
    QLabel* statusPanel(int i) const { return panels_[i - 1]; } // 1..5
    QAction* action(const QString& name) const;                 // menu item by control name (mnuFileSave ...)
    QAction* toolButton(const QString& key) const;              // toolbar button by key ("Save" ...)
    QToolBar* toolBar() const { return tB1_; }
    FrmDebug* testWindow() const;

protected:
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void buildMenus();
    void buildToolBar();
    void buildTabs();
    void buildStatusBar();
    void resetWindow();
    void loadByMode();
    // Once a project is opened, or the Open given up, she types into its text at once: the text
    // takes the keyboard, and the window is raised and activated.
    void takeTyping();
    void showProjectName(); // status panel 1: "File: " and Nome_Progetto
    // CompileHost: the window's steps of the save, compile and load flows.
    bool saveCommand() override { return saveProject(); }
    ParserOptions parserOptions() const override;
    void showProjectRead(const ReadOutcome& outcome) override;
    void showReadBackFailure(const ReadOutcome& outcome) override;
    void showCompileResult(const CompileReport& report) override;
    bool readProject();    // LeggiTxt with the window's side; a read error empties the editor
    bool saveProject();    // the Save command; false when nothing was written
    bool confirmDiscard(); // unsaved-work question; false when the user cancels
    // Open's dialog and the reading of the file chosen, after the question on unsaved work.
    void openChosenProject();
    std::optional<ChosenFile> chooseTxtExportPath(); // the TXT save dialog; sets Percorso_Salvato
    // Writes the export `text` into what the student chose; `saveAs`: the menu caption of the
    // export's own command, the way out that a refused save names.
    void writeTxtExport(ChosenFile chosen, const std::string& text, const char* saveAs);
    void setWindowText(QPlainTextEdit* edit, const std::string& text);
    void addProcedure(const std::function<std::string(const std::string&)>& makeText);
    void refreshProcedureTabs(int select);
    void showProcedure(int entry);
    void markChanged(); // a text or the procedure table changed
    void onMainChanged();
    void onProcedureChanged();
    void onTabChanged(int tab);
    void toggleBar(QWidget* bar, QAction* item);
    int fittingHeight() const;
    void fitHeight();
    void centraForm();

    CodeAWL& code_;
    WindowDialogs& dialogs_;
    EditorHooks hooks_;

    EditorState state_;
    ReadOutcome lastRead_;       // the last reading of Open or of the opening in Modifica mode
    int updating_ = 0;           // programmatic text changes in progress
    bool unsaved_ = false;       // changed since the last save or reading: the question on losing it
    bool closingByLoad_ = false; // the question has been asked, or is not needed
    bool ending_ = false;        // the program is ending
    bool fitting_ = false;       // the height is being fitted

    QTabWidget* sstb2_ = nullptr;
    QPlainTextEdit* txtList_ = nullptr;
    QPlainTextEdit* txtP_ = nullptr;
    QPlainTextEdit* txtLst_ = nullptr;
    QTabBar* tabS1_ = nullptr;
    QTabBar* tabSP_ = nullptr;
    QPushButton* cmdNet_[2] = {};
    QPushButton* cmdTest_ = nullptr;
    QPushButton* cmdDelP_ = nullptr;
    QPushButton* cmdSub_ = nullptr;
    QCheckBox* chkCom_[2] = {};
    QLabel* etNR_[3] = {};
    QLabel* panels_[5] = {};
    QToolBar* tB1_ = nullptr;
    std::map<QString, QAction*> actions_;
    std::map<QString, QAction*> toolButtons_;
    QPointer<FrmDebug> frmDebug_;
};

} // namespace brenvik
