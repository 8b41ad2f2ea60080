// The palette pictures: each drag shows the picture itself, except "Inserisci Segmento", which has
// a drag icon of its own.
#include "ladder/ui/element_palette.h"

#include <gtest/gtest.h>

using namespace brenvik::ladder;

TEST(ElementPalette, OnlyInserisciSegmentoDragsAnIconOfItsOwn) {
    PaletteFrame frame;
    ASSERT_EQ(frame.images().size(), 24u);
    for (const PaletteImage* img : frame.images()) {
        const QImage picture = img->pixmap().toImage();
        const QImage drag = img->dragIcon().toImage();
        if (img->toolTip() == "Inserisci Segmento") {
            EXPECT_NE(drag, picture);
            EXPECT_EQ(drag.size(), QSize(kSpritePixels, kSpritePixels));
            for (const PaletteImage* other : frame.images()) {
                if (other != img) {
                    EXPECT_NE(drag, other->pixmap().toImage()) << other->objectName().toStdString();
                }
            }
        } else {
            EXPECT_EQ(drag, picture) << img->objectName().toStdString();
        }
    }
}
