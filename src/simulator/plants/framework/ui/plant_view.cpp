// PlantView: scaling, hot spots and gestures of the painted plant views.
#include "simulator/plants/framework/ui/plant_view.h"

#include <QHelpEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QToolTip>

namespace brenvik {

// The constructor takes over the model's Repaint callback, so any model change the model reports
// reaches this view; only one view at a time can hold that hook.
PlantView::PlantView(Controllo_Processo& model, QSizeF designSize, QWidget* parent)
    : QWidget(parent), model_(model), designSize_(designSize) {
    // Spinners are synced before update() so that their numbers and the next painted frame show
    // the same model state.
    model_.Repaint = [this] {
        syncSpinners();
        update();
    };
    setMouseTracking(false);
}

// Clearing Repaint stops the model from calling into a destroyed view through the captured this
// pointer.
PlantView::~PlantView() { model_.Repaint = nullptr; }

QSize PlantView::sizeHint() const { return designSize_.toSize(); }

QTransform PlantView::toWidget() const {
    // The drawing keeps its proportions and stands at the top left, where the window places the
    // plant; a view wider than its drawing (a plant reaching past the window's edge) shows it
    // whole.
    const qreal sx = width() / designSize_.width();
    // The scale is uniform and has no translation. For example, a design of 6855x3375 in a
    // 13710x3375 widget gives sx 2 and sy 1, so s is 1 and the drawing keeps its natural size at
    // the top left.
    const qreal sy = height() / designSize_.height();
    const qreal s = std::min(sx, sy);
    return QTransform(s, 0, 0, s, 0, 0);
}

void PlantView::addHotSpot(const QRectF& designRect, std::string element, QString toolTip) {
    // hotSpotAt searches spots in the order they were added, so where two rectangles overlap, the
    // one declared first wins.
    hotSpots_.push_back({designRect, std::move(element), std::move(toolTip)});
}

QSpinBox* PlantView::addValueSpinner(const QRectF& designRect, std::string element, int minimum, int maximum,
                                     int step) {
    // The spinner is parented to the view, so Qt deletes it together with the view.
    auto* box = new QSpinBox(this);
    box->setRange(minimum, maximum);
    box->setSingleStep(step);
    // The object name is the element name, which lets tests find the spinner by name.
    box->setObjectName(QString::fromStdString(element));
    spinners_.push_back({designRect, element, box});
    // The element is captured by value because the lambda outlives this call. When the model
    // refuses the value (setValue returns false), syncSpinners puts the model's own value back in
    // the box.
    connect(box, &QSpinBox::valueChanged, this, [this, element](int v) {
        if (!model_.setValue(element, v)) syncSpinners();
    });
    // Placing and syncing at once means a spinner added after the first resize still lands in
    // place and shows the model's current value.
    placeSpinners();
    syncSpinners();
    return box;
}

QSpinBox* PlantView::valueSpinner(std::string_view element) const {
    for (const ValueSpinner& s : spinners_)
        if (s.element == element) return s.box;
    return nullptr;
}

void PlantView::placeSpinners() {
    const QTransform t = toWidget();
    for (const ValueSpinner& s : spinners_)
        s.box->setGeometry(t.mapRect(s.rect).toRect());
}

void PlantView::syncSpinners() {
    for (const ValueSpinner& s : spinners_) {
        const std::optional<double> v = model_.value(s.element);
        // Spinners whose element has no value in the model are left alone. The comparison uses the
        // truncated integer, so a model value of 12.7 shows as 12 and is not set again.
        if (!v || s.box->value() == static_cast<int>(*v)) continue;
        // Blocking signals stops valueChanged from sending the synced value straight back to the
        // model's setValue.
        const QSignalBlocker quiet(s.box);
        s.box->setValue(static_cast<int>(*v));
    }
}

void PlantView::resizeEvent(QResizeEvent* e) {
    QWidget::resizeEvent(e);
    // A resize changes the scale, so the spinners are placed again; the drawing itself follows on
    // the next paint.
    placeSpinners();
}

const PlantView::HotSpot* PlantView::hotSpotAt(const QPoint& widgetPos) const {
    // The widget position is mapped back into design coordinates. For example, at scale 2 the
    // widget point (100, 40) becomes design point (50, 20).
    const QPointF d = toWidget().inverted().map(QPointF(widgetPos));
    for (const HotSpot& h : hotSpots_)
        if (h.rect.contains(d)) return &h;
    return nullptr;
}

std::string PlantView::elementAt(const QPoint& widgetPos) const {
    const HotSpot* h = hotSpotAt(widgetPos);
    // An empty string means there is no element there; the gesture handlers treat empty as
    // "nothing pressed".
    return h ? h->element : std::string();
}

QPoint PlantView::elementCentre(std::string_view element) const {
    for (const HotSpot& h : hotSpots_)
        if (h.element == element) return toWidget().map(h.rect.center()).toPoint();
    // (-1, -1) is returned when the element has no hot spot, as the header states.
    return {-1, -1};
}

void PlantView::paintEvent(QPaintEvent*) {
    QPainter p(this);
    // The whole widget is filled before the scale is set, so the strip outside the drawing also
    // gets the background when the proportions differ.
    p.fillRect(rect(), background_);
    p.setBackground(background_);
    p.setTransform(toWidget());
    paintPlant(p);
}

void PlantView::mousePressEvent(QMouseEvent* e) {
    // Every press clears the double-click flag and records the element under the mouse, even when
    // that element is empty, so the release is matched to this press.
    afterDoubleClick_ = false;
    pressed_ = elementAt(e->pos());
    if (!pressed_.empty()) model_.gesture(pressed_, Gesture::Press);
}

void PlantView::mouseReleaseEvent(QMouseEvent* e) {
    if (pressed_.empty()) return;
    const std::string element = pressed_;
    pressed_.clear();
    // The release goes to the element that took the press, wherever the mouse is now.
    model_.gesture(element, Gesture::Release);
    // A click needs press and release on the element; the release after a double click is none.
    if (!afterDoubleClick_ && elementAt(e->pos()) == element) model_.gesture(element, Gesture::Click);
    afterDoubleClick_ = false;
}

void PlantView::mouseDoubleClickEvent(QMouseEvent* e) {
    // In Qt a double click replaces the second press. The sequence press, release (Click), double
    // click, release therefore sends DoubleClick, and the flag set here suppresses a second Click
    // on the final release.
    pressed_ = elementAt(e->pos());
    afterDoubleClick_ = true;
    if (!pressed_.empty()) model_.gesture(pressed_, Gesture::DoubleClick);
}

bool PlantView::event(QEvent* e) {
    if (e->type() == QEvent::ToolTip) {
        auto* help = static_cast<QHelpEvent*>(e);
        const HotSpot* h = hotSpotAt(help->pos());
        if (h && !h->toolTip.isEmpty())
            QToolTip::showText(help->globalPos(), h->toolTip, this);
        else
            QToolTip::hideText();
        // The tooltip event is always consumed. Moving onto an empty area or a spot without text
        // hides any tooltip that is showing.
        return true;
    }
    return QWidget::event(e);
}

} // namespace brenvik
