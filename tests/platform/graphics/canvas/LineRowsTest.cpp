#include "platform/graphics/canvas/BandedLines.h"
#include "platform/graphics/canvas/Raster.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

namespace tv {
namespace {

// Drawing lines one after the other in bands of rows gives the pixels of drawing each whole: thin
// and wide pens, steep and flat lines, lines of no length and lines cut by the bitmap's edges,
// overlapping in different colours so that a line drawn out of its order shows.
TEST(LineRows, BandsGiveTheWholeLines) {
    struct Line {
        int x0, y0, x1, y1, width;
        Pixel32 ink;
    };
    std::mt19937 random(23);
    std::uniform_int_distribution<int> coordinate(-30, 90), widths(1, 6), shortStep(-6, 6);
    std::vector<Line> lines;
    for (int k = 0; k < 300; ++k) {
        const int x0 = coordinate(random), y0 = coordinate(random);
        const bool shortLine = k % 3 == 0;
        const int x1 = shortLine ? x0 + shortStep(random) : coordinate(random);
        const int y1 = shortLine ? y0 + shortStep(random) : coordinate(random);
        lines.push_back({x0, y0, x1, y1, widths(random), Pixel32::fromRgb(k % 256, (k * 7) % 256, k / 2)});
    }
    const int w = 61, h = 47;
    Bitmap32 whole(w, h);
    for (const Line& l : lines)
        raster::line(whole, l.x0, l.y0, l.x1, l.y1, l.ink, l.width);
    int painted = 0;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            painted += whole.pixel(x, y) != Pixel32(0xFFFFFFFFu);
    ASSERT_GT(painted, w * h / 2);
    for (const int bandRows : {1, 5, 16, 64}) {
        Bitmap32 banded(w, h);
        const raster::PixelRows rows(banded);
        // The first band starts above the bitmap and the last ends below it.
        for (int from = -3; from < h; from += bandRows)
            for (const Line& l : lines)
                raster::lineRows(rows, l.x0, l.y0, l.x1, l.y1, l.ink, l.width, from, from + bandRows);
        EXPECT_EQ(banded.image(), whole.image()) << "bands of " << bandRows << " rows";
    }
}

// BandedLines gives the pixels of drawing its lines one by one in their order, over many bands of
// rows and past its batch (where lines held so far are drawn before the rest are taken). Told to
// fill first, it gives them on a bitmap of any pixels as on one filled white before, with lines
// or without, on every band (also those no line reaches).
TEST(BandedLines, GivesThePixelsOfDrawingOneByOne) {
    struct Case {
        int lines, reach, maxWidth;
        bool fillFirst;
    };
    for (const Case c : {Case{3000, 400, 1, false}, Case{3000, 400, 7, false}, Case{140000, 12, 3, false},
                         Case{3000, 400, 2, true}, Case{140000, 12, 3, true}, Case{40, 30, 2, true},
                         Case{0, 1, 1, true}}) {
        std::mt19937 random(7);
        std::uniform_int_distribution<int> coordinate(-40, 340), step(-c.reach, c.reach),
            widths(1, c.maxWidth);
        const int w = 300, h = 290;
        Bitmap32 oneByOne(w, h), banded(w, h, c.fillFirst ? Pixel32(0x12345678u) : Pixel32(0xFFFFFFFFu));
        raster::BandedLines lines(banded);
        if (c.fillFirst) lines.fillFirst(Pixel32(0xFFFFFFFFu));
        for (int k = 0; k < c.lines; ++k) {
            const int x0 = coordinate(random), y0 = coordinate(random);
            const int x1 = x0 + step(random), y1 = y0 + step(random), width = widths(random);
            const Pixel32 ink = Pixel32::fromRgb(k % 251, (k / 251) % 256, (k * 13) % 256);
            raster::line(oneByOne, x0, y0, x1, y1, ink, width);
            lines.add(x0, y0, x1, y1, ink, width);
        }
        lines.flush();
        EXPECT_EQ(banded.image(), oneByOne.image())
            << c.lines << " lines, widths up to " << c.maxWidth << (c.fillFirst ? ", filled first" : "");
    }
}

} // namespace
} // namespace tv
