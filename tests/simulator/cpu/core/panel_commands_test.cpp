/*
 * Checks the enable flags of the panel's menus and toolbar as a program is activated, run, paused
 * and stopped in each run mode, and the text formatters used in status panels. The helper below
 * lets each run state be compared in a single expectation.
 */
#include "simulator/cpu/core/panel_commands.h"

#include <gtest/gtest.h>

using namespace brenvik;

namespace {

// The enable flags that change with Run, Stop and the mode, as one readable string.
std::string runFlags(const PanelCommands& c) {
    std::string s;
    // Each flag is written as + or - before its name and followed by a space, so expected strings
    // end with a space.
    auto put = [&](const char* name, bool on) { s += std::string(on ? "+" : "-") + name + " "; };
    put("RUN", c.menuRun);
    put("STOP", c.menuStop);
    put("step", c.menuStep);
    put("cont", c.menuCont);
    put("ciclo", c.menuCiclo);
    put("tbStep", c.tbStep);
    put("tbCiclo", c.tbCiclo);
    put("tbCont", c.tbCont);
    put("CmdStep", c.cmdStep);
    put("Riprendi", c.cmdRest);
    put("new", c.fileNew);
    put("edit", c.fileEdit);
    return s;
}

} // namespace

TEST(PanelCommands, ActivationOffersRunOnlyWithALoadedProgram) {
    PanelCommands c;
    c.activate(false);
    EXPECT_FALSE(c.plcMenu);
    EXPECT_FALSE(c.tbRun);
    EXPECT_FALSE(c.fileEdit);
    EXPECT_FALSE(c.tbSave);
    // Pausing before activation must not leave Riprendi enabled once a program is loaded.
    c.pause();
    c.activate(true);
    EXPECT_TRUE(c.plcMenu && c.tbRun && c.fileEdit && c.tbSave);
    EXPECT_FALSE(c.cmdRest);
}

TEST(PanelCommands, RunInEachModeAndStopSwitchTheCommands) {
    struct Case {
        RunMode mode;
        int tab;
        const char* afterRun;
    };
    const Case cases[] = {
        {RunMode::Continuo, Tab_Run,
         "-RUN +STOP -step +cont -ciclo -tbStep -tbCiclo +tbCont -CmdStep -Riprendi -new -edit "},
        {RunMode::Ciclo, Tab_Ciclo,
         "-RUN +STOP +step -cont +ciclo +tbStep +tbCiclo -tbCont -CmdStep -Riprendi -new -edit "},
        {RunMode::Step, Tab_Step,
         "-RUN +STOP +step -cont +ciclo +tbStep +tbCiclo -tbCont +CmdStep -Riprendi -new -edit "},
    };
    for (const auto& k : cases) {
        PanelCommands c;
        c.activate(true);
        c.chooseMode(k.mode, false);
        c.run();
        EXPECT_EQ(runFlags(c), k.afterRun);
        EXPECT_EQ(c.runTab, k.tab);
        EXPECT_TRUE(c.runPressed);
        c.stop();
        // After Stop every mode ends in the same set: Run, the step, cycle and continuous commands
        // and the file actions back on, Stop, CmdStep and Riprendi off.
        EXPECT_EQ(runFlags(c),
                  "+RUN -STOP +step +cont +ciclo +tbStep +tbCiclo +tbCont -CmdStep -Riprendi +new +edit ");
        EXPECT_FALSE(c.runPressed);
    }
}

TEST(PanelCommands, ModeChangesWhileRunningAndPauses) {
    PanelCommands c;
    c.activate(true);
    c.run(); // continuous
    c.chooseMode(RunMode::Step, true);
    EXPECT_TRUE(c.cmdStep);
    EXPECT_TRUE(c.stepFrameVisible);
    EXPECT_EQ(c.runTab, Tab_Step);
    c.chooseMode(RunMode::Continuo, true);
    EXPECT_FALSE(c.cmdStep);
    EXPECT_FALSE(c.stepFrameVisible);

    c.chooseMode(RunMode::Step, false); // stopped: the step button stays off
    c.stop();
    EXPECT_FALSE(c.cmdStep);

    // Pausing a cycle run enables both Riprendi and the step button; Stop clears both.
    c.chooseMode(RunMode::Ciclo, false);
    c.run();
    c.pause();
    EXPECT_TRUE(c.cmdRest && c.cmdStep);
    c.stop();
    EXPECT_FALSE(c.cmdRest || c.cmdStep);
}

TEST(PanelTexts, NumbersAndStatusPanels) {
    // scanTimeText pads to five digits but does not cut longer numbers, and vbStr puts a space
    // before non-negative values.
    EXPECT_EQ(scanTimeText(12), "00012");
    EXPECT_EQ(scanTimeText(0), "00000");
    EXPECT_EQ(scanTimeText(123456), "123456");
    EXPECT_EQ(vbStr(5), " 5");
    EXPECT_EQ(vbStr(-3), "-3");
    EXPECT_EQ(statusFileText(""), "File: ");
    EXPECT_EQ(statusFileText("PROVA.AWL"), "File: PROVA.AWL");
    EXPECT_EQ(statusListText(12), "List: 12");
    EXPECT_EQ(statusListLoadText(0), "List:  0");

    struct Dec {
        double v;
        const char* text;
    };
    // decimalText rounds to two places and keeps at least one: 2.567 becomes 2.57, 3 becomes 3.0
    // and 10.001 becomes 10.0.
    for (const Dec& d : {Dec{3, "3.0"}, Dec{2.5, "2.5"}, Dec{2.567, "2.57"}, Dec{2.34567, "2.35"},
                         Dec{0, "0.0"}, Dec{10.001, "10.0"}, Dec{-1.25, "-1.25"}})
        EXPECT_EQ(decimalText(d.v), d.text) << d.v;
}
