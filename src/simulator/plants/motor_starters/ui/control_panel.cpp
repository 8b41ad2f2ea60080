// The framed lamp and button columns of the motor-control plants.
#include "simulator/plants/motor_starters/ui/control_panel.h"

namespace brenvik {

// Element i sits in rowRect(i), counted in list order, and its name and address rectangles are
// shifted by the element's top right corner. In plant 00 the first lamp is (214, 30, 28, 28), so
// the name offset (4, -2, 34, 16) lands at (246, 28, 34, 16).
void paintLampPanel(QPainter& p, const QRectF& panel, const QString& title,
                    std::initializer_list<PanelLamp> lamps, const std::function<QRectF(int)>& rowRect,
                    const PanelCaptions& at) {
    paint::framedPanel(p, panel, title);
    int i = 0;
    for (const PanelLamp& l : lamps) {
        const QRectF r = rowRect(i++);
        paint::lamp(p, r, l.colour, l.lit);
        paint::label(p, at.name.translated(r.topRight()), l.name, 8, true);
        paint::addressLabel(p, at.address.translated(r.topRight()), l.address, false);
    }
}

void paintButtonPanel(QPainter& p, const QRectF& panel, const QString& title,
                      std::initializer_list<PanelButton> buttons, const std::function<QRectF(int)>& rowRect,
                      const PanelCaptions& at) {
    paint::framedPanel(p, panel, title);
    int i = 0;
    for (const PanelButton& b : buttons) {
        const QRectF r = rowRect(i++);
        paint::pushButton(p, r, b.colour, b.pressed);
        paint::label(p, at.name.translated(r.topRight()), b.name, 8, true);
        // The layout matches the lamp panel; the address label's flag is true here for inputs,
        // where the lamps pass false for outputs.
        paint::addressLabel(p, at.address.translated(r.topRight()), b.address, true);
    }
}

} // namespace brenvik
