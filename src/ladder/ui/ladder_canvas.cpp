// Canvas widget: paints the kept image and turns drops into element codes and twips.
#include "ladder/ui/ladder_canvas.h"

#include "ladder/ui/ladder_sprites.h"

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QPainter>

namespace brenvik::ladder {

LadderCanvas::LadderCanvas(GridSource grid, int visibleRows, QWidget* parent)
    : QWidget(parent), image_(newCanvasImage()), painter_(image_, std::move(grid), visibleRows) {
    setObjectName("Picture1");
    setFixedSize(image_.size());
    setAcceptDrops(true);
    painter_.setOnPainted([this] { update(); });
}

void LadderCanvas::paintEvent(QPaintEvent* event) {
    QPainter p(this);
    p.drawImage(event->rect().topLeft(), image_, event->rect());
}

void LadderCanvas::dragEnterEvent(QDragEnterEvent* event) {
    if (event->mimeData()->hasFormat(kElementMime)) event->acceptProposedAction();
}

void LadderCanvas::dragMoveEvent(QDragMoveEvent* event) {
    if (event->mimeData()->hasFormat(kElementMime)) event->acceptProposedAction();
}

void LadderCanvas::dropEvent(QDropEvent* event) {
    if (!event->mimeData()->hasFormat(kElementMime)) return;
    bool ok = false;
    const int code = QString::fromLatin1(event->mimeData()->data(kElementMime)).toInt(&ok);
    if (!ok) return;
    event->acceptProposedAction();
    const QPointF at = event->position();
    if (onDrop) onDrop(code, qRound(at.x() * kTwipsPerPixel), qRound(at.y() * kTwipsPerPixel));
}

} // namespace brenvik::ladder
