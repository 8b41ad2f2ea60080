// Every picker with lists keeps the operand the student chose, by a click or by the arrow keys,
// while the focus goes round its whole tab order; Space on OK then commits that operand.
#include "ladder/ui/contact_picker.h"
#include "ladder/ui/counter_picker.h"
#include "ladder/ui/output_picker.h"
#include "ladder/ui/picker_recorder.h"
#include "ladder/ui/scr_picker.h"
#include "ladder/ui/timer_picker.h"

#include <QApplication>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

using namespace brenvik::ladder;

namespace {

// Each case names the object names of one picker's OK button and list, the row to choose, how it
// is chosen, and the operand that row must commit.
struct Case {
    const char* name;
    std::function<std::unique_ptr<PickerDialog>()> make;
    const char* ok;
    const char* list;
    int position;
    bool byKeys; // tab into the list and press Down `position` times, else click the entry
    std::string area;
    int byte;
    int bit;
};

// Each case builds a fresh picker, so no selection carries over from the previous case.
template <class P> std::function<std::unique_ptr<PickerDialog>()> picker() {
    return [] { return std::make_unique<P>(); };
}

// The mode is set before opening because it decides which lists the output picker enables; Timers
// and Counters are enabled only for a RESET.
std::function<std::unique_ptr<PickerDialog>()> uscite(OutputPicker::Mode mode) {
    return [mode] {
        auto p = std::make_unique<OutputPicker>();
        p->setMode(mode);
        return p;
    };
}

void tab() { QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab); }

// Tabs until `target` has the focus; false when a whole round of the window never reaches it.
bool tabTo(QWidget* target) {
    // The 40-press limit stops the loop when the target is outside the tab chain, so the caller's
    // assert fails instead of the test hanging.
    for (int k = 0; k < 40 && QApplication::focusWidget() != target; ++k)
        tab();
    return QApplication::focusWidget() == target;
}

// Timer and counter rows split into tens and units (T37 gives 3, 7), while bit lists use eight per
// byte (Outputs row 9 gives Q1.1).
const Case kCases[] = {
    {"Uscite: Q0.4 clicked", uscite(OutputPicker::Mode::Coil), "OK_uscite", "Outputs", 4, false, "Q", 0, 4},
    {"Uscite: M1.2 clicked", uscite(OutputPicker::Mode::Coil), "OK_uscite", "Merkers", 10, false, "M", 1, 2},
    {"Uscite: S1.3 by keys", uscite(OutputPicker::Mode::Set), "OK_uscite", "Scr", 11, true, "S", 1, 3},
    {"Uscite: T12 clicked for a RESET", uscite(OutputPicker::Mode::Reset), "OK_uscite", "Timers", 12, false,
     "T", 1, 2},
    {"Uscite: C3 by keys for a RESET", uscite(OutputPicker::Mode::Reset), "OK_uscite", "Counters", 3, true,
     "C", 0, 3},
    {"Ingressi: I0.3 clicked", picker<ContactPicker>(), "OK_ingressi", "Inputs", 3, false, "I", 0, 3},
    {"Ingressi: Q1.1 by keys", picker<ContactPicker>(), "OK_ingressi", "Outputs", 9, true, "Q", 1, 1},
    {"Ingressi: SM0.5 clicked", picker<ContactPicker>(), "OK_ingressi", "SpecialMerkers", 5, false, "SM", 0,
     5},
    {"Ingressi: C40 clicked", picker<ContactPicker>(), "OK_ingressi", "Counters", 40, false, "C", 4, 0},
    {"Ingressi: S0.6 by keys", picker<ContactPicker>(), "OK_ingressi", "Scr", 6, true, "S", 0, 6},
    {"Timers: T37 clicked", picker<TimerPicker>(), "Command1", "ListA_TIMERS", 37, false, "T", 3, 7},
    {"Timers: T2 by keys", picker<TimerPicker>(), "Command1", "ListA_TIMERS", 2, true, "T", 0, 2},
    {"Contatori: C26 clicked", picker<CounterPicker>(), "OK_CU", "ListA_COUNTERS", 26, false, "C", 2, 6},
    {"Contatori: C5 by keys", picker<CounterPicker>(), "OK_CU", "ListA_COUNTERS", 5, true, "C", 0, 5},
    {"Scr: S1.3 clicked", picker<ScrPicker>(), "OK_scr", "List1", 11, false, "S", 1, 3},
    {"Scr: S0.1 by keys", picker<ScrPicker>(), "OK_scr", "List1", 1, true, "S", 0, 1},
};

} // namespace

TEST(PickerKeyboard, TheChosenOperandSurvivesTabbingThroughTheWholeOrderToOk) {
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        const std::unique_ptr<PickerDialog> p = c.make();
        Recorder r;
        r.attach(*p);
        p->openFor(2, 20);
        // Key events go to the active window, so the dialog must be active before any Tab or Down
        // is sent.
        ASSERT_TRUE(QTest::qWaitForWindowActive(p.get()));
        auto* list = p->findChild<QListWidget*>(c.list);
        auto* ok = p->findChild<QPushButton*>(c.ok);
        ASSERT_TRUE(list && ok);

        // Pressing Down position times lands on row position only if the list's current row is 0
        // when it takes the focus.
        if (c.byKeys) {
            ASSERT_TRUE(tabTo(list));
            for (int k = 0; k < c.position; ++k)
                QTest::keyClick(list, Qt::Key_Down);
        } else {
            // The entry is scrolled into view first so its rect lies inside the viewport and the
            // click hits it.
            QListWidgetItem* entry = list->item(c.position);
            list->scrollToItem(entry);
            QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier,
                              list->visualItemRect(entry).center());
        }
        // Checks the choice before any tabbing, so a later loss of the selection shows up as a
        // wrong commit rather than a wrong choice.
        ASSERT_EQ(list->selectedItems().size(), 1);
        ASSERT_EQ(list->row(list->selectedItems().front()), c.position);

        // To OK, then once more round the whole order (every list takes the focus) back to it.
        ASSERT_TRUE(tabTo(ok));
        // One Tab moves the focus off OK, so the next tabTo must pass through every list in the
        // order before it reaches OK again.
        tab();
        ASSERT_TRUE(tabTo(ok));
        // Space presses the focused button and commits the operand still selected.
        QTest::keyClick(ok, Qt::Key_Space);
        ASSERT_EQ(r.commits.size(), 1u);
        expectOperand(r.commits[0], c.area, c.byte, c.bit);
        // A commit also hides the dialog.
        EXPECT_FALSE(p->isVisible());
    }
}
