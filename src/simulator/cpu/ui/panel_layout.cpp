// The PLC window's panel, control by control.
#include "simulator/cpu/ui/panel_layout.h"

namespace brenvik {

// Gives the colour that dress() paints behind a control through setPanelBackground(). Each table
// row that names a shade is coloured from here.
QColor panelShade(PanelShade shade) {
    switch (shade) {
    // Behind the two input image rows etIPI; the output rows etIPQ carry no shade.
    case PanelShade::Yellow:
        return {255, 255, 0};
    // Behind the cycle time etTime on the Run page.
    case PanelShade::LightGreen: // palette colour 10
        return {0, 255, 0};
    // Behind each of the eight stack cells etS.
    case PanelShade::Grey: // palette colour 8
        return {128, 128, 128};
    case PanelShade::LightCyan:
        return {128, 255, 255};
    // The light grey behind the switch area pic1.
    case PanelShade::SwitchArea:
        return {0xF0, 0xF0, 0xF0};
    case PanelShade::None:
        break;
    }
    // None yields a default-constructed QColor, which is invalid. dress() never asks for it,
    // because it skips setPanelBackground() when the shade is None.
    return {};
}

namespace {

using K = PanelKind;
using S = PanelShade;
// Fills positions and sizes the table leaves unset. These are picF's position and the Page and
// Flap rows, which make() returns from before placing. It also fills the width and height of the
// LED, lamp, switch and thumbwheel rows, which go through place()'s test for both stored lengths
// being zero.
constexpr PanelLength none{};
// Marks a number shown in a sunken box. dress() casts the label to QFrame for a sunken panel frame
// and aligns the text right and vertically centred. The analog values etAI, etAIV, etAQ and etAQV
// and the cycle time etTime use it.
constexpr unsigned kValue = Look::Sunken | Look::AlignRight; // a value shown in a sunken box

// clang-format off
const PanelItem kPlcPanel[] = {
    // name          idx  kind              parent     left        top         width       height      caption
    {"picF",          0, K::Surface,       nullptr,   none,       none,       twp(kPanelWidth), twp(kPanelHeight), ""},
    {"listSrc",       0, K::Listing,       "picF",    twp(0),     twp(60),    twp(3495),  twp(1755),  "Lista Istruzioni"},

    // I/O tabs: process images, potentiometers, analog inputs and outputs.
    {"SSTb4",         0, K::Tabs,          "picF",    twp(3540),  twp(60),    twp(3255),  twp(1755),  ""},
    {"pageIP",        0, K::Page,          "SSTb4",   none,       none,       none,       none,       " I.P."},
    {"title",         0, K::Label,         "pageIP",  px(2),      px(1),      twp(3100),  px(14),     "Immagini di processo I/O", Look::TitleFont},
    {"picII",         0, K::Area,          "pageIP",  px(0),      px(16),     twp(3200),  twp(1300),  ""},
    {"imageHead",     0, K::Label,         "picII",   px(26),     px(0),      px(160),    px(12),     ".7  .6  .5  .4 .3 .2  .1  .0"},
    {"imageName",     0, K::Label,         "picII",   px(4),      px(13),     px(20),     px(14),     "I0"},
    {"etIPI",         0, K::Label,         "picII",   px(26),     px(13),     px(110),    px(14),     "00000000", Look::ImageFont, S::Yellow},
    {"imageName",     1, K::Label,         "picII",   px(4),      px(28),     px(20),     px(14),     "I1"},
    {"etIPI",         1, K::Label,         "picII",   px(26),     px(28),     px(110),    px(14),     "00000000", Look::ImageFont, S::Yellow},
    {"imageName",     2, K::Label,         "picII",   px(4),      px(43),     px(20),     px(14),     "Q0"},
    {"etIPQ",         0, K::Label,         "picII",   px(26),     px(43),     px(110),    px(14),     "00000000", Look::ImageFont},
    {"imageName",     3, K::Label,         "picII",   px(4),      px(58),     px(20),     px(14),     "Q1"},
    {"etIPQ",         1, K::Label,         "picII",   px(26),     px(58),     px(110),    px(14),     "00000000", Look::ImageFont},

    {"pagePA",        0, K::Page,          "SSTb4",   none,       none,       none,       none,       " P.A."},
    {"title",         1, K::Label,         "pagePA",  px(2),      px(1),      twp(3100),  px(14),     "Potenziometri Analogici", Look::TitleFont},
    {"potName",       0, K::Label,         "pagePA",  px(4),      px(20),     px(18),     px(14),     "P0"},
    {"potByte",       0, K::Label,         "pagePA",  px(4),      px(35),     px(40),     px(14),     "SMB28"},
    {"SlidP",         0, K::Potentiometer, "pagePA",  px(46),     px(20),     px(110),    px(20),     ""},
    {"etPa",          0, K::Label,         "pagePA",  px(160),    px(20),     px(40),     px(16),     "0"},
    {"potName",       1, K::Label,         "pagePA",  px(4),      px(56),     px(18),     px(14),     "P1"},
    {"potByte",       1, K::Label,         "pagePA",  px(4),      px(71),     px(40),     px(14),     "SMB29"},
    {"SlidP",         1, K::Potentiometer, "pagePA",  px(46),     px(56),     px(110),    px(20),     ""},
    {"etPa",          1, K::Label,         "pagePA",  px(160),    px(56),     px(40),     px(16),     "0"},

    {"pageAI",        0, K::Page,          "SSTb4",   none,       none,       none,       none,       "AI"},
    {"title",         2, K::Label,         "pageAI",  px(2),      px(1),      twp(3100),  px(14),     "Ingressi  Analogici", Look::TitleFont},
    {"opzAI",         0, K::RadioButton,   "pageAI",  px(4),      px(16),     px(70),     px(16),     "0-10 V", Look::Checked},
    {"opzAI",         1, K::RadioButton,   "pageAI",  px(80),     px(16),     px(70),     px(16),     "0-20 mA"},
    {"channel",       0, K::Label,         "pageAI",  px(4),      px(34),     px(36),     px(14),     "AIW0"},
    {"etAI",          0, K::Label,         "pageAI",  px(42),     px(34),     px(44),     px(14),     "00", kValue},
    {"etAIV",         0, K::Label,         "pageAI",  px(90),     px(34),     px(44),     px(14),     "00", kValue},
    {"etg1",          0, K::Label,         "pageAI",  px(138),    px(34),     px(40),     px(14),     "Volt"},
    {"channel",       1, K::Label,         "pageAI",  px(4),      px(50),     px(36),     px(14),     "AIW2"},
    {"etAI",          1, K::Label,         "pageAI",  px(42),     px(50),     px(44),     px(14),     "00", kValue},
    {"etAIV",         1, K::Label,         "pageAI",  px(90),     px(50),     px(44),     px(14),     "00", kValue},
    {"etg1",          1, K::Label,         "pageAI",  px(138),    px(50),     px(40),     px(14),     "Volt"},
    {"channel",       2, K::Label,         "pageAI",  px(4),      px(66),     px(36),     px(14),     "AIW4"},
    {"etAI",          2, K::Label,         "pageAI",  px(42),     px(66),     px(44),     px(14),     "00", kValue},
    {"etAIV",         2, K::Label,         "pageAI",  px(90),     px(66),     px(44),     px(14),     "00", kValue},
    {"etg1",          2, K::Label,         "pageAI",  px(138),    px(66),     px(40),     px(14),     "Volt"},

    {"pageAQ",        0, K::Page,          "SSTb4",   none,       none,       none,       none,       "AQ"},
    {"title",         3, K::Label,         "pageAQ",  px(2),      px(1),      twp(3100),  px(14),     "Uscite  Analogiche", Look::TitleFont},
    {"opzAQ",         0, K::RadioButton,   "pageAQ",  px(4),      px(16),     px(70),     px(16),     "0-10 V", Look::Checked},
    {"opzAQ",         1, K::RadioButton,   "pageAQ",  px(80),     px(16),     px(70),     px(16),     "0-20 mA"},
    {"channel",       3, K::Label,         "pageAQ",  px(4),      px(34),     px(36),     px(14),     "AQW0"},
    {"etAQ",          0, K::Label,         "pageAQ",  px(42),     px(34),     px(44),     px(14),     "00", kValue},
    {"etAQV",         0, K::Label,         "pageAQ",  px(90),     px(34),     px(44),     px(14),     "00", kValue},
    {"etg2",          0, K::Label,         "pageAQ",  px(138),    px(34),     px(40),     px(14),     "Volt"},
    {"channel",       4, K::Label,         "pageAQ",  px(4),      px(50),     px(36),     px(14),     "AQW2"},
    {"etAQ",          1, K::Label,         "pageAQ",  px(42),     px(50),     px(44),     px(14),     "00", kValue},
    {"etAQV",         1, K::Label,         "pageAQ",  px(90),     px(50),     px(44),     px(14),     "00", kValue},
    {"etg2",          1, K::Label,         "pageAQ",  px(138),    px(50),     px(40),     px(14),     "Volt"},

    // Logic stack: a heading over each of the eight levels.
    {"stack",         0, K::Frame,         "picF",    twp(0),     twp(1860),  twp(2475),  twp(855),   ""},
    {"chkVs",         0, K::CheckBox,      "stack",   px(3),      px(2),      twp(2400),  px(15),     "Stack Operazioni Logiche"},
    {"stackLevel",    0, K::Label,         "stack",   px(4),      px(18),     px(18),     px(12),     "0|1|2|3|4|5|6|7", Look::AlignCenter, S::None, 8, 19},
    {"etS",           0, K::Label,         "stack",   px(4),      px(31),     px(18),     px(22),     "", Look::StackFont | Look::AlignCenter, S::Grey, 8, 19},

    // Run tabs: run displays, cycle settings, step.
    {"SSTb3",         0, K::Tabs,          "picF",    twp(0),     twp(2700),  twp(2475),  twp(1515),  ""},
    {"pageRun",       0, K::Page,          "SSTb3",   none,       none,       none,       none,       " Run"},
    {"chkList",       0, K::CheckBox,      "pageRun", px(2),      px(2),      px(160),    px(16),     "Visualizza tempo di cilco", Look::Checked},
    {"etTime",        0, K::Label,         "pageRun", px(20),     px(20),     px(60),     px(18),     "0", kValue, S::LightGreen},
    {"timeUnit",      0, K::Label,         "pageRun", px(84),     px(20),     px(20),     px(18),     "mS"},
    {"chkIP",         0, K::CheckBox,      "pageRun", px(2),      px(42),     px(160),    px(16),     "Visualizza immagini P. I/O", Look::Checked},
    {"pageCiclo",     0, K::Page,          "SSTb3",   none,       none,       none,       none,       "Ciclo"},
    {"chkSol",        0, K::CheckBox,      "pageCiclo", px(2),    px(2),      px(80),     px(16),     "Esegui solo"},
    {"txtNC",         0, K::LineEdit,      "pageCiclo", px(84),   px(1),      px(40),     px(18),     ""},
    {"cycleUnit",     0, K::Label,         "pageCiclo", px(128),  px(2),      px(30),     px(16),     "Cicli"},
    {"chkStop",       0, K::CheckBox,      "pageCiclo", px(2),    px(22),     px(90),     px(16),     "Stop alla Riga"},
    {"txtStop",       0, K::LineEdit,      "pageCiclo", px(94),   px(21),     px(40),     px(18),     ""},
    {"cmdRest",       0, K::Button,        "pageCiclo", px(2),    px(44),     px(80),     px(22),     "Riprendi"},
    {"pageStep",      0, K::Page,          "SSTb3",   none,       none,       none,       none,       "Step"},
    {"CmdStep",       0, K::Button,        "pageStep", px(4),     px(6),      px(60),     px(40),     "&Step"},
    {"frSP",          0, K::Group,         "pageStep", px(74),    px(2),      px(80),     px(46),     "S.P."},
    {"etPc",          0, K::Label,         "frSP",    px(6),      px(16),     px(66),     px(22),     "0", Look::Sunken | Look::AlignCenter},

    // Front panel: LED rows (Q1 beside Q0's last LED, not over it), lamps, switch area.
    {"front",         0, K::CpuBody,       "picF",    twp(2520),  twp(1860),  twp(4275),  twp(2355),  ""},
    {"sqView",        0, K::OutputLeds,    "front",   twp(60),    twp(60),    none,       none,       ""},
    {"sqView",        1, K::OutputLeds,    "front",   twp(2040),  twp(60),    none,       none,       ""},
    {"siView",        0, K::InputLeds,     "front",   twp(120),   twp(960),   none,       none,       ""},
    {"siView",        1, K::InputLeds,     "front",   twp(2040),  twp(960),   none,       none,       ""},
    {"lamps",         0, K::RunLamps,      "front",   twp(3480),  twp(480),   none,       none,       ""},
    {"pic1",          0, K::Area,          "front",   twp(100),   twp(1410),  twp(3930),  twp(750),   "", Look::Plain, S::SwitchArea},
    {"simIView",      0, K::Switches,      "pic1",    twp(20),    twp(180),   none,       none,       ""},
    {"simIView",      1, K::Switches,      "pic1",    twp(1950),  twp(180),   none,       none,       ""},
    {"simCView",      0, K::Thumbwheel,    "pic1",    twp(1920),  twp(180),   none,       none,       ""},
    {"flapView",      0, K::Flap,          "pic1",    none,       none,       none,       none,       ""},
};
// clang-format on

} // namespace

// Returns a span over the static table, so it stays valid for the whole program. Rows are built in
// table order and each parent must come first; "picF" has no parent and goes under the window.
// Pages are added in order, so SSTb4 shows " I.P.", " P.A.", "AI", "AQ". The eight copies of
// stackLevel and etS become keys 0..7, and buildPlcPanel takes the etS copies into etS[8].
// flapView is built last and raised, so it lies above the switches and thumbwheel in pic1.
std::span<const PanelItem> plcPanelLayout() { return kPlcPanel; }

} // namespace brenvik
