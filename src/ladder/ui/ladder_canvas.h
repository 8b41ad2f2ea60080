// The canvas `Picture1`: a widget showing the kept diagram image, target of the palette's drops,
// which it hands on as an element code and a point in its own twips.
#pragma once

#include "ladder/ui/diagram_painter.h"

#include <QWidget>

#include <functional>

namespace brenvik::ladder {

// MIME type of a dragged palette element; the data is the element code as decimal text.
inline constexpr const char* kElementMime = "application/x-scalerno-element";

class LadderCanvas : public QWidget {
    Q_OBJECT
public:
    LadderCanvas(GridSource grid, int visibleRows, QWidget* parent = nullptr);

    DiagramPainter& painter() { return painter_; }
    const QImage& image() const { return image_; }

    // Heard on every drop of a palette element: its code and the point in canvas twips.
    std::function<void(int code, int xTwips, int yTwips)> onDrop;

protected:
    void paintEvent(QPaintEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    QImage image_;
    DiagramPainter painter_;
};

} // namespace brenvik::ladder
