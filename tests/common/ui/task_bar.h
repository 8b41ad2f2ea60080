// A task bar along one edge of every screen for the time of a test: every screen's available area
// is then smaller than the screen, so that a window placed by the screen's whole geometry stands
// partly behind the bar.
#pragma once

#include "common/ui/screen_place.h"

#include <QRect>
#include <QScreen>

namespace brenvik::test {

class TaskBar {
public:
    TaskBar(Qt::Edge edge, int thickness) : edge_(edge), thickness_(thickness) {
        setScreenTaskBar(edge, thickness);
    }
    ~TaskBar() { setScreenTaskBar(Qt::BottomEdge, 0); }
    TaskBar(const TaskBar&) = delete;
    TaskBar& operator=(const TaskBar&) = delete;

    // The area the bar leaves of `screen`'s own available area.
    QRect areaOf(const QScreen& screen) const {
        const int t = thickness_;
        return screen.availableGeometry().adjusted(
            edge_ == Qt::LeftEdge ? t : 0, edge_ == Qt::TopEdge ? t : 0, edge_ == Qt::RightEdge ? -t : 0,
            edge_ == Qt::BottomEdge ? -t : 0);
    }

private:
    Qt::Edge edge_;
    int thickness_;
};

// The edges a task bar stands along, each with its name, for tables of cases.
struct TaskBarEdge {
    Qt::Edge edge;
    const char* name;
};
inline constexpr TaskBarEdge kTaskBarEdges[] = {{Qt::TopEdge, "a task bar along the top"},
                                                {Qt::BottomEdge, "a task bar along the bottom"},
                                                {Qt::LeftEdge, "a task bar along the left"},
                                                {Qt::RightEdge, "a task bar along the right"}};

} // namespace brenvik::test
