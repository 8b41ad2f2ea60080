// The PLC window's controls, shared by the window's source files (not for other users).
#pragma once

#include "simulator/cpu/ui/panel_builder.h"
#include "simulator/cpu/ui/plc_window.h"

class QAction;
class QLabel;
class QMenu;
class QTimer;
class QToolBar;

namespace brenvik {

// The panel's controls and the window's menus, toolbar and status bar.
struct PlcWindow::Ui : PlcPanelControls {
    // menus
    QMenu* mnuFile = nullptr;
    QMenu* mnuPlc = nullptr;
    QMenu* mnuView = nullptr;
    QMenu* mnuProgetti = nullptr;
    QAction *mnuFileNew, *mnuFileOpen, *mnuFileEdit, *mnuFileEnd;
    QAction *mnuPlcRun, *mnuPlcStop, *mnuPlcStep, *mnuPlcCont, *mnuPLCCiclo, *mnuPLCPiu;
    QAction *mnuViewTB, *mnuViewSTB, *mnuViewSet, *mnuViewKOP, *mnuViewIO, *mnuViewStati;
    QAction *mnuHlpGen, *mnuHlpSet, *mnuInfAb;
    // toolbar
    QToolBar* tB1 = nullptr;
    QAction *tbNew, *tbOpen, *tbSave, *tbRun, *tbStop, *tbStep, *tbCiclo, *tbCont;
    QAction *tbSetPLC, *tbSetIst, *tbDebug, *tbCentra, *tbInfo, *tbTermina;
    // status bar panels
    QLabel* stFile = nullptr;
    QLabel* stList = nullptr;
    QLabel* stDate = nullptr;
    QLabel* stTime = nullptr;
    QTimer* clock = nullptr;
};
} // namespace brenvik
