// Fitting label texts and group-box titles by shrinking their font.
#include "common/ui/text_fit.h"

#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QStyle>
#include <QStyleOptionGroupBox>

#include <functional>

namespace brenvik {

namespace {

template <typename Widget> void shrinkUntil(Widget* w, const std::function<bool()>& fits) {
    const QFont start = w->font();
    if (start.pointSizeF() <= 0) return; // a pixel-sized font is laid out on purpose
    fitPoints(start.pointSizeF(), [&](double points) {
        // A text that fits as it is keeps the font it inherits.
        if (w->font().pointSizeF() != points) {
            QFont f = start;
            f.setPointSizeF(points);
            w->setFont(f);
        }
        return fits();
    });
}

} // namespace

double fitPoints(double start, const std::function<bool(double points)>& fitsAt, double smallest) {
    double points = start;
    while (!fitsAt(points) && points - kFitStepPoints >= smallest)
        points -= kFitStepPoints;
    return points;
}

QRect groupBoxTitleRect(const QGroupBox* box) {
    QStyleOptionGroupBox option;
    option.initFrom(box);
    option.text = box->title();
    option.lineWidth = 1;
    option.subControls = QStyle::SC_GroupBoxFrame | QStyle::SC_GroupBoxLabel;
    option.textAlignment = box->alignment();
    option.features = box->isFlat() ? QStyleOptionFrame::Flat : QStyleOptionFrame::None;
    return box->style()->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxLabel, box);
}

bool labelFits(const QLabel* label) {
    const QFontMetrics fm(label->font());
    const QRect room = label->contentsRect();
    return fm.horizontalAdvance(label->text()) <= room.width() && fm.height() <= room.height();
}

bool titleFits(const QGroupBox* box) {
    const QRect label = groupBoxTitleRect(box);
    const QFontMetrics fm(box->font());
    // The style gives the title its font's height: a box lower than that cuts it.
    return label.left() >= 0 && label.right() < box->width() && label.top() >= 0 &&
           label.bottom() < box->height() && fm.horizontalAdvance(box->title()) <= label.width();
}

void fitLabel(QLabel* label) {
    shrinkUntil(label, [label] { return labelFits(label); });
}

void fitTitle(QGroupBox* box) {
    // The children keep their size of font: only the title shrinks.
    for (QWidget* child : box->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        QFont own = child->font();
        if (own.pointSizeF() > 0)
            own.setPointSizeF(own.pointSizeF());
        else
            own.setPixelSize(own.pixelSize());
        child->setFont(own);
    }
    shrinkUntil(box, [box] { return titleFits(box); });
}

} // namespace brenvik
