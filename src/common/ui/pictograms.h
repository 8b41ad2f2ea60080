// The toolbar pictograms of the simulator's windows and the programs' icons, painted in one
// style: a dark outline, flat fills from one small palette, drawn on a 16-unit grid at every
// size asked for.
#pragma once

#include <QIcon>

namespace brenvik {

enum class Pictogram {
    New,            // a blank page
    Open,           // an open folder
    Edit,           // a page and a pencil
    Save,           // a diskette
    Compile,        // a page with a check mark
    Load,           // a chip receiving an arrow
    Print,          // a printer
    Centre,         // a window with a cross at its centre
    Info,           // an "i" in a blue disc
    Quit,           // a red disc with the power sign
    Run,            // a green triangle
    Stop,           // a red square
    Step,           // a triangle against a bar
    Cycle,          // one turn of an arrow
    Continuous,     // two arrows chasing each other
    Settings,       // a gear
    InstructionSet, // a book with a question mark
    ElementState,   // a display with bars
    Simulator,      // the micro PLC: a case with a green and a red row of LEDs (the simulator's icon)
    LadderEditor,   // a rung between two rails: a contact and a coil (the ladder editor's icon)
};

// The pictogram at 16 and 32 pixels.
QIcon pictogram(Pictogram kind);

} // namespace brenvik
