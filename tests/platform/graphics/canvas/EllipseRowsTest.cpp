#include "platform/graphics/canvas/Raster.h"

#include <gtest/gtest.h>

namespace tv {
namespace {

// Painting ellipses one after the other in bands of rows gives the pixels of painting each whole,
// for boxes cut by the bitmap's edges, odd and even sizes and pens wider than the ellipse.
TEST(EllipseRows, BandsGiveTheWholeEllipses) {
    struct Box {
        int x1, y1, x2, y2;
    };
    const Box boxes[] = {{3, 2, 20, 15}, {-6, -4, 9, 11}, {10, 5, 11, 30}, {25, 20, 41, 37},
                         {8, 8, 14, 13}, {30, -3, 45, 6}, {0, 0, 40, 40},  {17, 26, 23, 31}};
    for (const int pen : {0, 1, 2, 5, 9}) {
        Bitmap32 whole(40, 36), banded(40, 36);
        const raster::PixelRows rows(banded);
        for (int band = 0; band < 36; band += 5)
            for (std::size_t i = 0; i < std::size(boxes); ++i) {
                const Box& b = boxes[i];
                const Pixel32 penColour = Pixel32::fromRgb(int(i) * 20, 0, 0);
                const Pixel32 brush = Pixel32::fromRgb(0, int(i) * 20, 100);
                if (band == 0) raster::ellipse(whole, b.x1, b.y1, b.x2, b.y2, pen, penColour, true, brush);
                raster::ellipseRows(rows, b.x1, b.y1, b.x2, b.y2, pen, penColour, true, brush, band,
                                    band + 5);
            }
        int differ = 0, painted = 0;
        for (int y = 0; y < 36; ++y)
            for (int x = 0; x < 40; ++x) {
                differ += whole.pixel(x, y) != banded.pixel(x, y);
                painted += whole.pixel(x, y) != Pixel32(0xFFFFFFFFu);
            }
        EXPECT_EQ(differ, 0) << "pen " << pen;
        EXPECT_GT(painted, 500) << "pen " << pen;
    }
}

// A row's inside is what the brush takes: the rest of the row is the outline.
TEST(EllipseRows, RowOfTellsThePenFromTheBrush) {
    Bitmap32 b(30, 30);
    raster::ellipse(b, 2, 3, 27, 24, 3, Pixel32::fromRgb(255, 0, 0), true, Pixel32::fromRgb(0, 0, 255));
    for (int y = 0; y < 30; ++y) {
        const raster::EllipseRow r = raster::ellipseRowOf(2, 3, 27, 24, 3, y);
        for (int x = 0; x < 30; ++x) {
            const Pixel32 expected = r.inside(x)  ? Pixel32::fromRgb(0, 0, 255)
                                     : r.holds(x) ? Pixel32::fromRgb(255, 0, 0)
                                                  : Pixel32(0xFFFFFFFFu);
            ASSERT_EQ(b.pixel(x, y), expected) << x << "," << y;
        }
    }
}

} // namespace
} // namespace tv
