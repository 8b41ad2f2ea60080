// Makes the PLC window's panel from its description (panel_layout.h): the widgets, and the
// controls the window works with, found by their names.
#pragma once

#include "simulator/cpu/ui/panel_layout.h"

#include <QColor>
#include <QFont>

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;
class QSlider;
class QTabWidget;
class QWidget;

namespace brenvik {

class PlcPanel;
class LedRowView;
class SwitchRowView;
class ThumbwheelView;
class FrontFlapView;
class RunLampView;

// The panel's controls (owned by Qt), named as in the description.
struct PlcPanelControls {
    QWidget* picF = nullptr; // the panel itself
    QListWidget* listSrc = nullptr;
    QTabWidget* SSTb4 = nullptr;
    QTabWidget* SSTb3 = nullptr;
    QWidget* picII = nullptr;
    QLabel* etIPI[2]{};
    QLabel* etIPQ[2]{};
    QSlider* SlidP[2]{};
    QLabel* etPa[2]{};
    QRadioButton* opzAI[2]{};
    QRadioButton* opzAQ[2]{};
    QLabel* etAI[3]{};
    QLabel* etAIV[3]{};
    QLabel* etg1[3]{};
    QLabel* etAQ[2]{};
    QLabel* etAQV[2]{};
    QLabel* etg2[2]{};
    QCheckBox* chkVs = nullptr;
    QLabel* etS[8]{};
    QCheckBox* chkList = nullptr;
    QLabel* etTime = nullptr;
    QCheckBox* chkIP = nullptr;
    QCheckBox* chkSol = nullptr;
    QLineEdit* txtNC = nullptr;
    QCheckBox* chkStop = nullptr;
    QLineEdit* txtStop = nullptr;
    QPushButton* cmdRest = nullptr;
    QPushButton* CmdStep = nullptr;
    QGroupBox* frSP = nullptr;
    QLabel* etPc = nullptr;
    LedRowView* sqView[2]{};
    LedRowView* siView[2]{};
    RunLampView* lamps = nullptr;
    QWidget* pic1 = nullptr;
    SwitchRowView* simIView[2]{};
    ThumbwheelView* simCView = nullptr;
    FrontFlapView* flapView = nullptr;
};

// Makes the panel described by plcPanelLayout() as a child of `window` (whose font is
// `windowFont`), its LED, switch and thumbwheel views over `model`.
PlcPanelControls buildPlcPanel(QWidget* window, const QFont& windowFont, PlcPanel& model);

// Fills `w`'s background with `colour`.
void setPanelBackground(QWidget* w, const QColor& colour);

} // namespace brenvik
