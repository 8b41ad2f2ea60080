// On two screens side by side, a laptop's and a taller monitor's whose tops do not line up, each
// with a task bar: the windows the simulator places by the screen's available area stand on the
// area the bar leaves of their own screen.
#include "apps/brenvik/editor_install.h"
#include "apps/brenvik/plc_windows_fixture.h"

#include "common/ui/task_bar.h"
#include "simulator/editor/ui/fake_dialogs.h"
#include "simulator/editor/ui/frm_main.h"

using namespace brenvik;

namespace {

struct TwoScreens : test::PlcWithWindows {
    test::FakeDialogs dialogs;
    EditorInstall& editors = installEditor(plc, code, &dialogs);

    // The laptop's screen stands lower than the monitor's, on its left.
    static QScreen& laptop() { return *QGuiApplication::screens().at(0); }
    static QScreen& monitor() { return *QGuiApplication::screens().at(1); }

    void SetUp() override {
        ASSERT_EQ(QGuiApplication::screens().size(), 2);
        ASSERT_GT(laptop().geometry().top(), monitor().geometry().top());
    }
};

void showAt(QWidget& w, const QPoint& topLeft) {
    w.move(topLeft);
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
}

// "Centra Finestra" of the editor and of the PLC window, each on the monitor, centres the window on
// the area a task bar leaves, along whichever edge it stands.
TEST_F(TwoScreens, CentraFinestraCentresTheWindowOnTheAreaOfItsScreenBesideATaskBar) {
    const std::pair<const char*, QWidget*> centred[] = {{"PLC", &plc}, {"editor", &editors.editor()}};
    for (const auto& [name, w] : centred) {
        showAt(*w, monitor().geometry().topLeft() + QPoint(30, 30));
        ASSERT_EQ(w->screen(), &monitor()) << name;
        for (const auto& [edge, barName] : test::kTaskBarEdges) {
            SCOPED_TRACE(std::string(name) + ", " + barName);
            const test::TaskBar bar(edge, 40);
            w->findChild<QAction*>("Centra")->trigger();
            const QPoint off = w->frameGeometry().center() - bar.areaOf(monitor()).center();
            EXPECT_LE(off.manhattanLength(), 1) << off.x() << "," << off.y();
        }
        w->hide();
    }
}

// "Stato Elementi" brings the element-state window, left on the monitor, to the top of the area of
// the PLC window's screen, the laptop's, under a task bar along the top; not to the top of the
// laptop's screen itself.
TEST_F(TwoScreens, TheElementStateWindowComesToTheTopOfTheAreaOfThePlcWindowsScreen) {
    const test::TaskBar bar(Qt::TopEdge, 40);
    showAt(plc, laptop().geometry().topLeft() + QPoint(0, 40));
    ASSERT_EQ(plc.screen(), &laptop());
    const int left = monitor().geometry().left() + 100;
    windows.statiL().move(left, 400);
    plc.hooks.showStatiL();
    const QRect frame = windows.statiL().frameGeometry();
    EXPECT_EQ(frame.top(), bar.areaOf(laptop()).top());
    EXPECT_EQ(frame.left(), left);
}

} // namespace
