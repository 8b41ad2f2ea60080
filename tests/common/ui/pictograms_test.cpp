/*
 * Renders each pictogram, from the first enum value through ElementState, at 16 and 32 pixels.
 * Each size must have enough opaque pixels, and no two 16-pixel images may match byte for byte.
 */
#include "common/ui/pictograms.h"

#include <QImage>
#include <QPixmap>
#include <gtest/gtest.h>

#include <set>

using namespace brenvik;

// Every pictogram is painted (not blank), at each size, and no two look alike.
TEST(Pictograms, EachIsPaintedAndDistinct) {
    std::set<QByteArray> seen;
    for (int k = 0; k <= static_cast<int>(Pictogram::ElementState); ++k) {
        SCOPED_TRACE(k);
        const QIcon icon = pictogram(static_cast<Pictogram>(k));
        for (int size : {16, 32}) {
            const QImage img = icon.pixmap(size, size).toImage().convertToFormat(QImage::Format_ARGB32);
            ASSERT_EQ(img.size(), QSize(size, size));
            int painted = 0;
            for (int y = 0; y < size; ++y)
                for (int x = 0; x < size; ++x)
                    painted += qAlpha(img.pixel(x, y)) > 128;
            // More than an eighth of the pixels must be over half opaque: above 32 of 256 at 16
            // pixels, above 128 of 1024 at 32.
            EXPECT_GT(painted, size * size / 8);
            if (size == 16) {
                // insert returns false for bytes already seen, so two identical pictograms fail
                // here.
                EXPECT_TRUE(
                    seen.insert(QByteArray(reinterpret_cast<const char*>(img.constBits()), img.sizeInBytes()))
                        .second);
            }
        }
    }
}
