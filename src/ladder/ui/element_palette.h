// The element palette `CONTROLLI`: 24 pictures, each carrying its element code, that start a Qt
// drag as soon as the mouse button is pressed on them.
#pragma once

#include "ladder/ui/ladder_sprites.h"

#include <QFrame>
#include <QLabel>
#include <QPixmap>

#include <functional>
#include <optional>
#include <vector>

namespace brenvik::ladder {

struct PaletteEntry {
    const char* name; // the picture's object name
    int code;
    const char* tooltip;
    int left, top, size; // twips inside the frame
    Sprite sprite;
    std::optional<Sprite> dragIcon = std::nullopt; // a drag icon of its own, else the picture
};

// The 24 palette pictures in their order on the frame.
const std::vector<PaletteEntry>& paletteEntries();

class PaletteImage : public QLabel {
    Q_OBJECT
public:
    PaletteImage(const PaletteEntry& entry, QWidget* parent);
    int code() const { return code_; }
    // The picture a drag from here shows under the pointer.
    const QPixmap& dragIcon() const { return dragIcon_; }

    std::function<void()> onDragStart; // a drag leaves this picture
    std::function<void()> onDroppedOn; // a palette element was dropped back on this picture

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    int code_;
    QPixmap dragIcon_;
};

class PaletteFrame : public QFrame {
    Q_OBJECT
public:
    explicit PaletteFrame(QWidget* parent = nullptr);
    const std::vector<PaletteImage*>& images() const { return images_; }
    PaletteImage* image(int code) const;

    std::function<void()> onDragStart;
    std::function<void()> onDroppedOn;

private:
    std::vector<PaletteImage*> images_;
};

} // namespace brenvik::ladder
