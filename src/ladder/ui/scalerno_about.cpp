// About content of the ladder editor.
#include "ladder/ui/scalerno_about.h"

#include "ladder/ui/ladder_sprites.h"

#include <QPainter>

namespace brenvik::ladder {

namespace {

const QString kName = QStringLiteral("Scalerno");

// The logo: a short rung (contact and coil) beside the program's name, the name as large as it
// fits before the version line.
QImage drawLogo() {
    QImage img(kAboutLogoWidthTwips / kTwipsPerPixel, kAboutLogoHeightTwips / kTwipsPerPixel,
               QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    QPainter p(&img);
    p.drawImage(QPoint(2, 6), spriteImage(Sprite::CNA_IMG));
    p.drawImage(QPoint(34, 6), spriteImage(Sprite::BU_IMG));
    p.setPen(Qt::black);
    p.drawLine(1, 4, 1, 40);
    QFont f("Times New Roman");
    f.setStyleHint(QFont::Serif);
    f.setBold(true);
    f.setUnderline(true);
    const QRect room(72, 0, kAboutVersionLeftTwips / kTwipsPerPixel - 2 - 72, img.height());
    for (int px = 30; px >= 8; --px) {
        f.setPixelSize(px);
        const QFontMetrics fm(f);
        if (fm.horizontalAdvance(kName) <= room.width() && fm.height() <= room.height()) break;
    }
    p.setFont(f);
    p.setPen(QColor(0, 0, 255));
    p.drawText(room, Qt::AlignVCenter | Qt::AlignLeft, kName);
    return img;
}

} // namespace

AboutContent scalernoAboutContent() {
    AboutContent c;
    c.title = "Scalerno";
    c.version.productName = "Scalerno";
    c.description = "Editor Ladder per simulatore Brenvik";
    c.logo = drawLogo();
    c.infoPicture = drawInfoPicture(
        "Scalerno", QString::fromStdString(versionLine(c.version)),
        {"Editor di schemi ladder (KOP) per il simulatore Brenvik.",
         "Gli elementi si trascinano dalla tavolozza sulla griglia; gli operandi si scelgono dalle liste.",
         "Lo schema si salva in file .KOP e si esporta in lista istruzioni (.awl) con il convertitore "
         "travessa.",
         "Guida in linea dal menu \"?\"."});
    return c;
}

} // namespace brenvik::ladder
