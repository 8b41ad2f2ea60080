// The description of a plant's window, GUI-free: caption, heights, the settings tab's slider frames
// and the rule that hands slider positions to the model, and the per-plant variants of the common
// window's steps. The catalog holds one per plant; the window and the tests read the same one.
#pragma once

#include "simulator/plants/framework/core/controllo_processo.h"

#include <functional>
#include <string>
#include <vector>

namespace brenvik {

// Where the window puts the PLC window when it opens (plants 02, 08, 09 move it).
enum class PlcPlacement { None, BesidePlant, BelowPlant };

// What clicking "Usa Simulatore PLC per gli Ingressi" does. Standard: ticked hands the inputs to
// the panel, cleared hands them back and re-sends the plant's inputs at once. NoResend: cleared
// does not re-send. NoAction: the box changes nothing.
enum class SimCheckRule { Standard, NoResend, NoAction };

// The order in which Invia_Ingressi writes the two input rows.
enum class InputOrder { FirstRowFirst, SecondRowFirst };

// When closing the window closes the element-state window: after the whole unlink, or right after
// the LED rows are reset (before the panel switches take the inputs back).
enum class StatiLClosing { AfterUnlink, AfterLedReset };

// The frame the window system draws round a plant window: a caption bar of 19 pixels and borders
// of 3 pixels. A window's Height includes it (the stated heights of the plant windows do), its
// client area does not: the client height is the Height less kWindowFrameTwips, the window's
// Width the client width plus kWindowBordersTwips.
inline constexpr int kWindowFrameTwips = 375;  // caption 19 px + top and bottom borders 3 px each
inline constexpr int kWindowBordersTwips = 90; // left and right borders, 3 px each

// A rectangle in twips: Left, Top, Width, Height.
struct TwipsRect {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
    bool empty() const { return width <= 0 || height <= 0; }
    int right() const { return left + width; }
    int bottom() const { return top + height; }
};

// Where the window's parts stand, in twips of its client area. The plant control may reach past
// the client area's edges (the window cuts it off there). The tab control holds the I/O grid and
// the settings; the closed height usually leaves it below the window's lower edge.
struct WindowLayout {
    int clientWidthTwips = 6000;
    TwipsRect plant{0, 0, 6000, 2700};
    TwipsRect chkIO{60, 2760, 1635, 255};
    TwipsRect cmdSch{4200, 2700, 855, 375};
    TwipsRect cmdEnd{5100, 2700, 855, 375};
    TwipsRect tabs{0, 3120, 5985, 1950};
};

// One slider in its captioned frame (on the settings tab unless onSettingsTab is false).
struct SliderFrame {
    std::string caption; // e.g. "Pressione Aria" (cp1252)
    int minimum = 1;
    int maximum = 10;
    int smallStep = 1;
    int largeStep = 5;
    int valueAtLoad = 1;        // the position the slider shows when the window opens
    bool appliesAtLoad = false; // whether that position reaches the model when the window opens
    bool onSettingsTab = true;
    // Where the frame stands when it is not on the settings tab (client twips); empty: in a row
    // above the check box and the buttons.
    TwipsRect frame{};
};

// Hands slider positions to the model: `positions` holds every slider of the window in index
// order, `moved` the slider that changed. Runs on each position the user gives a slider, and at
// load for each slider whose position applies at load.
using SliderRule =
    std::function<void(Controllo_Processo& plant, const std::vector<int>& positions, int moved)>;

// Per-plant parameters of the window; texts are single-byte (cp1252) core strings.
struct ProcessoParams {
    std::string caption;          // e.g. " 00-Marcia/arresto M.A.T."
    int closedHeightTwips = 3495; // I/O tab hidden
    int openHeightTwips = 5445;   // I/O tab shown
    WindowLayout layout;          // client width and where the parts stand
    std::string ioCheckCaption;   // chkIO, e.g. "Assegn. I/O"
    std::string settingsTabTitle = "Impostazioni";
    PlcPlacement plcPlacement = PlcPlacement::None;
    int statiLOffsetTwips = 30;   // element-state window Left = plant Width + offset
    bool statiLAfterLeft = false; // Left = plant Left + Width + offset
    SimCheckRule simCheck = SimCheckRule::Standard;
    InputOrder inputOrder = InputOrder::FirstRowFirst;
    StatiLClosing statiLClosing = StatiLClosing::AfterUnlink;
    std::vector<SliderFrame> sliders;
    SliderRule onSliders;
};

} // namespace brenvik
