// Every window of the ladder editor as the student first sees it: where the main window first
// stands, its caption, labels whole and apart, and the pickers' tab order.
#include "ladder/ui/form1_fixture.h"

#include "common/ui/about_box.h"
#include "common/ui/task_bar.h"
#include "common/ui/text_fit.h"
#include "ladder/ui/counter_picker.h"
#include "ladder/ui/listato_window.h"
#include "ladder/ui/number_picker.h"
#include "ladder/ui/scr_picker.h"
#include "ladder/ui/timer_picker.h"

#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QTest>

#include <gtest/gtest.h>

using namespace brenvik;
using namespace brenvik::ladder;
using brenvik::ladder::test::Editor;

namespace {

struct Window {
    QWidget* window;
    const char* caption;
};

std::vector<Window> windowsOf(Form1& form) {
    form.infos_Click();
    form.numberPicker()->setTipoNumero(LABEL_SALTO);
    form.numberPicker()->openFor(1, 20); // its label gets its text on opening
    return {
        {&form, "Ladder Editor"},
        {form.contactPicker(), "Ingressi"},
        {form.outputPicker(), "Uscite"},
        {form.timerPicker(), "Timers"},
        {form.counterPicker(), "Contatori"},
        {form.scrPicker(), "Relè Sequenziali"},
        {form.numberPicker(), "Valore"},
        {form.listato(), "Listato AWL"},
        {form.aboutBox(), "Informazioni sul programma."},
    };
}

// The text a label shows, in the label's own coordinates of its parent.
QRect textRect(const QLabel* label) {
    const QFontMetrics fm(label->font());
    const QRect room = label->contentsRect();
    const QRect text = QStyle::alignedRect(Qt::LeftToRight, label->alignment(),
                                           QSize(fm.horizontalAdvance(label->text()), fm.height()), room);
    return text.translated(label->pos());
}

// The labels with a text that `window` shows.
std::vector<QLabel*> textLabels(QWidget* window) {
    std::vector<QLabel*> out;
    for (QLabel* l : window->findChildren<QLabel*>())
        if (!l->text().isEmpty() && l->isVisibleTo(window)) out.push_back(l);
    return out;
}

// The tab chain from `first`, by object name, as far as the names in `expected` go, joined.
std::string tabChain(QWidget* first, const QStringList& expected) {
    QStringList chain;
    QWidget* w = first;
    do {
        if (expected.contains(w->objectName()) && !chain.contains(w->objectName())) chain << w->objectName();
        w = w->nextInFocusChain();
    } while (w != first && chain.size() < expected.size());
    return chain.join(' ').toStdString();
}

} // namespace

// As the ladder editor starts, its window stands centred on the screen's available area, whichever
// edge a task bar takes from it.
TEST_F(Editor, StartsCentredOnTheAreaATaskBarLeaves) {
    const QScreen& screen = *QGuiApplication::primaryScreen();
    for (const auto& [edge, name] : brenvik::test::kTaskBarEdges) {
        SCOPED_TRACE(name);
        const brenvik::test::TaskBar bar(edge, 40);
        showOnStart(form);
        const QPoint off = form.geometry().center() - bar.areaOf(screen).center();
        EXPECT_LE(off.manhattanLength(), 1) << off.x() << "," << off.y();
    }
}

TEST_F(Editor, EveryWindowAndPickerCarriesItsCaption) {
    for (const Window& w : windowsOf(form))
        EXPECT_EQ(w.window->windowTitle(), QString::fromUtf8(w.caption)) << w.caption;
}

TEST_F(Editor, EveryLabelShowsItsWholeTextApartFromItsNeighbours) {
    for (const Window& w : windowsOf(form)) {
        const std::vector<QLabel*> labels = textLabels(w.window);
        for (QLabel* l : labels) {
            EXPECT_TRUE(labelFits(l)) << w.caption << ": " << l->text().toStdString();
            for (QLabel* other : labels) {
                if (other != l && other->parentWidget() == l->parentWidget()) {
                    EXPECT_FALSE(textRect(l).intersects(textRect(other)))
                        << w.caption << ": " << l->text().toStdString() << " runs into "
                        << other->text().toStdString();
                }
            }
        }
        for (QGroupBox* box : w.window->findChildren<QGroupBox*>())
            EXPECT_TRUE(titleFits(box)) << w.caption << ": " << box->title().toStdString();
    }
}

TEST_F(Editor, PickersFollowTheirTabOrderAndUsciteStartsAtOk) {
    const QStringList uscite = {"OK_uscite", "Merkers", "Timers", "Counters", "Outputs", "Scr"};
    const QStringList ingressi = {"Inputs", "Outputs",  "Merkers", "SpecialMerkers",
                                  "Timers", "Counters", "Scr",     "OK_ingressi"};
    OutputPicker* out = form.outputPicker();
    out->setMode(OutputPicker::Mode::Reset); // every list usable
    out->openFor(1, 20);
    ASSERT_TRUE(QTest::qWaitForWindowActive(out));
    EXPECT_EQ(QApplication::focusWidget(), out->okButton());
    EXPECT_EQ(tabChain(out->okButton(), uscite), uscite.join(' ').toStdString());
    QStringList pressed = {QApplication::focusWidget()->objectName()};
    for (int k = 1; k < uscite.size(); ++k) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        pressed << QApplication::focusWidget()->objectName();
    }
    EXPECT_EQ(pressed.join(' ').toStdString(), uscite.join(' ').toStdString()) << "Tab from OK";
    out->dismiss();

    ContactPicker* in = form.contactPicker();
    in->openFor(1, 2);
    EXPECT_EQ(in->focusWidget(), in->list("Inputs"));
    EXPECT_EQ(tabChain(in->list("Inputs"), ingressi), ingressi.join(' ').toStdString());
}
