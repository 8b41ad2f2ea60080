// Palette pictures and their drag start.
#include "ladder/ui/element_palette.h"

#include "ladder/ui/ladder_canvas.h"

#include <QDrag>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QPixmap>

namespace brenvik::ladder {

// Built once, on the first call, and returned by reference. The order of the entries is the order
// in which PaletteFrame creates the pictures. Left, top and size are in twips and become pixels by
// integer division. For example, Linea at 720, 600, size 480, becomes 48, 40 and 32 pixels at 15
// twips per pixel. Only Ins_net_IMG has a drag icon of its own.
const std::vector<PaletteEntry>& paletteEntries() {
    static const std::vector<PaletteEntry> entries = {
        {"gomma", 50, "Gomma", 120, 120, 480, Sprite::gomma},
        {"Del_net_IMG", 51, "Cancella Segmento", 840, 300, 240, Sprite::Del_net_IMG},
        {"LO_IMG", 4, "Linea", 720, 600, 480, Sprite::LO_IMG},
        {"Ins_net_IMG", 61, "Inserisci Segmento", 240, 780, 240, Sprite::Ins_net_IMG, Sprite::Ins_net_DRAG},
        {"COAB_Image", 300, "Start Parallelo", 240, 1080, 480, Sprite::COAB_Image},
        {"COBA_Image", 319, "Chiudi Parallelo", 600, 1200, 480, Sprite::COBA_Image},
        {"CNA_IMG", 21, "Contatto aperto", 120, 1680, 480, Sprite::CNA_IMG},
        {"CNC_IMG", 22, "Contatto Chiuso", 720, 1680, 480, Sprite::CNC_IMG},
        {"CNAI_IMG", 23, "Contatto Aperto Immediato", 120, 2280, 480, Sprite::CNAI_IMG},
        {"CNCI_IMG", 24, "Contatto Chiuso Immediato", 720, 2280, 480, Sprite::CNCI_IMG},
        {"CN_IMG", 31, "Fronte di Discesa", 120, 2880, 480, Sprite::CN_IMG},
        {"CP_IMG", 30, "Fronte di Salita", 720, 2880, 480, Sprite::CP_IMG},
        {"CNOT_IMG", 32, "NOT", 120, 3480, 480, Sprite::CNOT_IMG},
        {"BU_IMG", 41, "Bobina", 120, 4020, 480, Sprite::BU_IMG},
        {"BUI_IMG", 42, "Bobina Immediata", 720, 4020, 480, Sprite::BUI_IMG},
        {"SET_IMG", 220, "SET", 120, 4560, 480, Sprite::SET_IMG},
        {"RESET_IMG", 221, "RESET", 660, 4560, 480, Sprite::RESET_IMG},
        {"BJMP_IMG", 45, "Salto", 120, 5160, 480, Sprite::BJMP_IMG},
        {"LBL_IMG", 410, "Label Salto", 720, 5160, 480, Sprite::LBL_IMG},
        {"CU_IMG", 160, "CTU", 120, 5820, 480, Sprite::CU_IMG},
        {"CUD_IMG", 170, "CTUD", 720, 5820, 480, Sprite::CUD_IMG},
        {"TIM_IMG_ICO", 190, "Timer", 120, 6360, 480, Sprite::TIM_IMG_ICO},
        {"LSCR_IMG", 400, "Inizio Sequenza", 120, 6780, 480, Sprite::LSCR_IMG},
        {"SCRE_IMG", 401, "Fine Sequenza", 660, 6780, 480, Sprite::SCRE_IMG},
    };
    return entries;
}

// Integer division truncates each twip value. For example, Del_net_IMG's 840, 300, 240 gives 56,
// 20, 16 pixels. Without a sprite of its own, the drag icon is the picture itself. Accepting drops
// lets an element dragged back onto the palette be reported.
PaletteImage::PaletteImage(const PaletteEntry& entry, QWidget* parent) : QLabel(parent), code_(entry.code) {
    setObjectName(entry.name);
    setToolTip(entry.tooltip);
    const int px = entry.size / kTwipsPerPixel;
    setGeometry(entry.left / kTwipsPerPixel, entry.top / kTwipsPerPixel, px, px);
    setPixmap(QPixmap::fromImage(spriteImage(entry.sprite)));
    dragIcon_ = entry.dragIcon ? QPixmap::fromImage(spriteImage(*entry.dragIcon)) : pixmap();
    setAcceptDrops(true);
}

// The drag starts on the press itself, with no movement needed. onDragStart fires before exec,
// which blocks until the drop or cancel, so the listener learns of the drag before any drop is
// handled. The payload is the element code as decimal text, for example 21 becomes "21". The hot
// spot is the icon's centre.
void PaletteImage::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return;
    if (onDragStart) onDragStart();
    auto* mime = new QMimeData;
    mime->setData(kElementMime, QByteArray::number(code_));
    auto* drag = new QDrag(this);
    drag->setMimeData(mime);
    drag->setPixmap(dragIcon_);
    drag->setHotSpot(QPoint(dragIcon_.width() / 2, dragIcon_.height() / 2));
    drag->exec(Qt::CopyAction);
}

// Only drags of palette elements are accepted, so any other drag shows the no-drop cursor here.
void PaletteImage::dragEnterEvent(QDragEnterEvent* event) {
    if (event->mimeData()->hasFormat(kElementMime)) event->acceptProposedAction();
}

// This fires for a drop on any picture, whichever picture the drag came from.
void PaletteImage::dropEvent(QDropEvent* event) {
    if (!event->mimeData()->hasFormat(kElementMime)) return;
    event->acceptProposedAction();
    if (onDroppedOn) onDroppedOn();
}

// The background takes the tooltip colour. The 1400 × 8500 twip size becomes 93 × 566 pixels. Each
// picture's callbacks look up the frame's callbacks at call time, so callbacks set on the frame
// after construction still fire. The pictures are owned by the frame as their Qt parent; images_
// only lists them.
PaletteFrame::PaletteFrame(QWidget* parent) : QFrame(parent) {
    setObjectName("CONTROLLI");
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, pal.color(QPalette::ToolTipBase));
    setPalette(pal);
    resize(1400 / kTwipsPerPixel, 8500 / kTwipsPerPixel);
    for (const PaletteEntry& e : paletteEntries()) {
        auto* img = new PaletteImage(e, this);
        img->onDragStart = [this] {
            if (onDragStart) onDragStart();
        };
        img->onDroppedOn = [this] {
            if (onDroppedOn) onDroppedOn();
        };
        images_.push_back(img);
    }
}

// A linear search that returns the first picture with that code, or null when no entry has it.
PaletteImage* PaletteFrame::image(int code) const {
    for (PaletteImage* img : images_)
        if (img->code() == code) return img;
    return nullptr;
}

} // namespace brenvik::ladder
