// The PLC window's panel as a description: every control with its container, position, size and
// caption, listed in the order the controls are made (which is also their stacking order).
// `panel_builder` makes the widgets from it; the window only wires their commands.
#pragma once

#include "common/ui/twips.h"

#include <QColor>

#include <span>

namespace brenvik {

// A length in twips or in pixels.
struct PanelLength {
    int value = 0;
    bool inTwips = false;
    constexpr int pixels() const { return inTwips ? tw(value) : value; }
};
constexpr PanelLength px(int pixels) { return {pixels, false}; }
constexpr PanelLength twp(int twips) { return {twips, true}; }

enum class PanelKind {
    Surface, // the panel itself: fixed size, the panel font; no parent
    Listing, // the program listing; the caption is its tooltip
    Tabs,    // a tab control
    Page,    // a tab of its parent tab control; the caption is the tab's
    Area,    // a plain container
    Frame,   // a raised panel frame
    Group,   // a captioned group frame
    Label,
    CheckBox,
    RadioButton,
    LineEdit,
    Button,
    Potentiometer, // a horizontal slider over 0..255
    CpuBody,       // the painted CPU body behind the LED rows, lamps and switch area
    OutputLeds,    // LED row SQ(index), sized by itself
    InputLeds,     // LED row SI(index), sized by itself
    RunLamps,      // RUN/STOP lamps, sized by themselves
    Switches,      // switch row SimI(index), sized by itself
    Thumbwheel,    // the thumbwheel SimC, sized by itself
    Flap,          // the front flap over the switch area, on top of it
};

// How a control looks beyond its kind (flags).
struct Look {
    enum : unsigned {
        Plain = 0,
        Sunken = 1u << 0,      // a sunken panel frame
        AlignRight = 1u << 1,  // right-aligned, vertically centred
        AlignCenter = 1u << 2, // centred
        TitleFont = 1u << 3,   // the panel font in bold
        ImageFont = 1u << 4,   // Courier New 8.25, bold (process images)
        StackFont = 1u << 5,   // Courier New 14.25, bold (logic stack)
        Checked = 1u << 6,     // a check box or radio button that starts ticked
    };
};

// Background colours of the panel (palette colours where the window uses them).
enum class PanelShade { None, Yellow, LightGreen, Grey, LightCyan, SwitchArea };
QColor panelShade(PanelShade shade);

struct PanelItem {
    const char* name; // the control's name (of the window's member); copies share it
    int index;        // the first copy's index in that member (or the LED/switch row)
    PanelKind kind;
    const char* parent;                   // the containing control's name; nullptr for the surface
    PanelLength left, top, width, height; // width and height 0: the control sizes itself
    const char* caption;                  // text; with copies, one caption per copy separated by '|'
    unsigned look = Look::Plain;
    PanelShade shade = PanelShade::None;
    int count = 1;      // copies, a row (dx) or a column (dy) of them
    int dx = 0, dy = 0; // step between copies in pixels
};

// The panel's size in twips (the window's height follows it).
inline constexpr int kPanelWidth = 6795, kPanelHeight = 4215;

// The PLC window's panel: listing, I/O tabs, logic stack, run tabs and front panel.
std::span<const PanelItem> plcPanelLayout();

} // namespace brenvik
