// Every window of the ladder editor as the student first sees it: where the main window first
// stands and the listing stands, its caption, labels whole and apart, and the pickers' tab order.
#include "ladder/ui/form1_fixture.h"

#include "fake_converter.h"

#include "common/ui/about_box.h"
#include "common/ui/framed_once_shown.h"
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
#include <QScreen>
#include <QTemporaryDir>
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

// Each listing stands with its whole frame on the screen's available area, above a task bar too:
// where the window system put the window and framed it only once shown, as X11 does, so that its
// caption pushed it past the lower edge; and where the student moved it meanwhile, past that edge
// or the right one, at the next result.
TEST_F(Editor, EveryListingStandsWithItsWholeFrameOnTheScreensAvailableArea) {
    QTemporaryDir dir;
    drawRung();
    dialogs.answers = {Risposta::Si};
    dialogs.savePath = dir.filePath("a.KOP");
    form.setConverterProgram(ladder::test::fakeConverter(
        dir, "travessa", "printf 'LD I0.5\\r\\n' > \"${1%.KOP}.awl\"; printf 0 > conver.err; exit 0"));
    const brenvik::test::TaskBar bar(Qt::BottomEdge, 40);
    const QRect area = bar.areaOf(*QGuiApplication::primaryScreen());
    ListatoWindow& listato = *form.listato();
    const auto exported = [&] {
        form.genera_awl_Click();
        return QTest::qWaitFor([&] { return !form.converter().running(); }, 5000) && listato.isVisible();
    };
    const auto onTheArea = [&] { return area.contains(listato.windowHandle()->frameGeometry()); };
    form.show();
    brenvik::test::FramedOnceShown manager(listato);
    // Where the window system puts it: its client at the area's lower edge, then framed round it.
    listato.move(0, area.bottom() + 1 - listato.height());
    ASSERT_TRUE(exported());
    ASSERT_TRUE(manager.frame());
    EXPECT_TRUE(QTest::qWaitFor(onTheArea)) << listato.frameGeometry().y();
    const QSize size = listato.size();
    const QPoint movedTo[] = {{0, area.bottom() - 20}, {area.right() - 20, 100}};
    for (const QPoint& at : movedTo) {
        SCOPED_TRACE(std::to_string(at.x()) + "," + std::to_string(at.y()));
        listato.move(at);
        ASSERT_TRUE(QTest::qWaitFor([&] { return !onTheArea(); }));
        ASSERT_TRUE(exported());
        const QRect frame = listato.frameGeometry();
        EXPECT_TRUE(QTest::qWaitFor(onTheArea)) << frame.x() << "," << frame.y();
        EXPECT_EQ(listato.size(), size);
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
