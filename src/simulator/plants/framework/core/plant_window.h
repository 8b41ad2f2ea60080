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
