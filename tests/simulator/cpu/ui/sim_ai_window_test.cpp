/*
 * Tests SimAiWindow, which writes slider positions into a caller-owned array of three floats. Any
 * slider move writes all three values from the current positions, and the unit option changes only
 * the range: 10 for volts, 20 for milliamperes.
 */
#include "simulator/cpu/ui/sim_ai_window.h"

#include <QPushButton>
#include <QRadioButton>
#include <QSlider>

#include <gtest/gtest.h>

using brenvik::SimAiWindow;

TEST(SimAiWindow, AnySliderMoveWritesAllThreeValuesAndTheUnitOnlyChangesTheRange) {
    std::array<float, 3> valAI{1.5f, 2.5f, 3.5f};
    SimAiWindow w(valAI);
    w.open();
    EXPECT_EQ(w.windowTitle(), "Simulatore Ingressi an.");
    EXPECT_EQ(valAI[0], 1.5f); // opening touches nothing

    w.slider(2)->setValue(4);
    EXPECT_EQ(valAI, (std::array<float, 3>{0.0f, 0.0f, 4.0f}));
    w.slider(0)->setValue(10);
    EXPECT_EQ(valAI, (std::array<float, 3>{10.0f, 0.0f, 4.0f}));

    w.milliAmpereOption()->click();
    EXPECT_EQ(w.slider(1)->maximum(), 20);
    EXPECT_EQ(valAI, (std::array<float, 3>{10.0f, 0.0f, 4.0f}));
    w.slider(1)->setValue(20);
    EXPECT_EQ(valAI[1], 20.0f);
    // Shrinking the range clamps slider 1 from 20 to 10 without emitting a write, so the array
    // keeps 20.
    w.voltOption()->click(); // slider 1 stands at 20: it comes back to 10, Val_AI stays
    EXPECT_EQ(w.slider(0)->maximum(), 10);
    EXPECT_EQ(w.slider(1)->value(), 10);
    EXPECT_EQ(valAI, (std::array<float, 3>{10.0f, 20.0f, 4.0f}));
}

TEST(SimAiWindow, TerminaZeroesTheValuesWhileTheTitleBarCloseKeepsThemAndReopeningStartsAfresh) {
    std::array<float, 3> valAI{};
    SimAiWindow w(valAI);
    w.open();
    w.milliAmpereOption()->click();
    w.slider(0)->setValue(15);
    w.slider(1)->setValue(3);
    // A title-bar close keeps the values, and reopening after a close resets the sliders to 0 and
    // the unit to volts; Termina zeroes all three.
    w.close();
    EXPECT_EQ(valAI, (std::array<float, 3>{15.0f, 3.0f, 0.0f}));

    w.open();
    EXPECT_EQ(w.slider(0)->value(), 0);
    EXPECT_EQ(w.slider(0)->maximum(), 10);
    EXPECT_TRUE(w.voltOption()->isChecked());
    EXPECT_EQ(valAI[0], 15.0f);
    w.slider(2)->setValue(1); // unmoved sliders now give 0
    EXPECT_EQ(valAI, (std::array<float, 3>{0.0f, 0.0f, 1.0f}));

    w.slider(0)->setValue(6);
    w.open(); // already open: keeps its sliders
    EXPECT_EQ(w.slider(0)->value(), 6);

    w.findChild<QPushButton*>("cmdTermina")->click();
    EXPECT_FALSE(w.isVisible());
    EXPECT_EQ(valAI, (std::array<float, 3>{0.0f, 0.0f, 0.0f}));
}
