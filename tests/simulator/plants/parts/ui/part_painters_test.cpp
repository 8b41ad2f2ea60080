// The plant drawings' building blocks as the screen shows them, pixel by pixel.
#include "simulator/plants/parts/ui/part_painters.h"

#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>

namespace brenvik {
namespace {

// An address label in the boxes the plants give it (plant 11's 300 x 150 twips, the mixers'
// 330 x 150 and 330 x 180, the star-delta board's coil boxes): its outline stands exactly on its
// box, widened nowhere, and a blank pixel of the box's colour runs round inside the outline,
// between it and the glyphs.
TEST(PartPainters, AddressLabelKeepsItsBoxAndABlankPixelInsideItsOutline) {
    struct Case {
        const char* text;
        bool input;
        QRect box;
    };
    const Case cases[] = {
        {"I0.0", true, {4, 4, 20, 10}},  {"I1.7", true, {4, 4, 20, 10}},  {"I1.4", true, {4, 4, 22, 10}},
        {"Q0.3", false, {4, 4, 22, 10}}, {"Q1.4", false, {4, 4, 22, 12}}, {"Q0.0", false, {4, 4, 26, 11}},
        {"I0.7", true, {4, 4, 22, 13}},
    };
    for (const Case& c : cases) {
        const std::string what = std::string(c.text) + " in " + std::to_string(c.box.width()) + "x" +
                                 std::to_string(c.box.height());
        QImage img(c.box.width() + 8, c.box.height() + 8, QImage::Format_ARGB32);
        img.fill(Qt::white);
        {
            QPainter p(&img);
            paint::addressLabel(p, QRectF(c.box), c.text, c.input);
        }
        const QRgb fill = (c.input ? paint::kInputLabel : paint::kOutputLabel).rgb();
        const QRect ring = c.box.adjusted(1, 1, -1, -1);
        const QRect glyphs = c.box.adjusted(2, 2, -2, -2);
        bool written = false;
        for (int y = 0; y < img.height(); ++y)
            for (int x = 0; x < img.width(); ++x) {
                const QRgb px = img.pixel(x, y);
                const std::string at =
                    what + " at " + std::to_string(x - c.box.left()) + "," + std::to_string(y - c.box.top());
                if (!c.box.contains(x, y)) {
                    EXPECT_EQ(px, QColor(Qt::white).rgb()) << at << ": outside the box";
                } else if (!ring.contains(x, y)) {
                    EXPECT_EQ(px, QColor(Qt::black).rgb()) << at << ": the outline";
                } else if (!glyphs.contains(x, y)) {
                    EXPECT_EQ(px, fill) << at << ": the glyphs touch the outline";
                } else {
                    written = written || px != fill;
                }
            }
        EXPECT_TRUE(written) << what << ": no glyph drawn";
    }
}

} // namespace
} // namespace brenvik
