/*
 * Checks the steps that turn a picture into a grid of palette indexes: scoring a palette colour
 * against a pixel, taking the best checked colour for a cell, spreading the colour error to
 * neighbouring pixels and shrinking the picture to cells. The last tests build a palette from the
 * picture's own colours instead. Small libraries from makeLibrary and pictures of a few pixels
 * keep the expected numbers workable by hand. The palette index ties the parts together: the same
 * number picks a colour, its check mark and its count.
 */
#include "generators/bricks/BrickColourGrid.h"
#include "tests/support/NoProgress.h"
#include "tests/generators/bricks/BrickFixtures.h"

#include <gtest/gtest.h>
#include <set>

namespace tv {
namespace {

struct ScoreCase {
    // The order matters when adding rows: the picture's colour comes first, the library's second.
    Color pixel, palette;
    int score;
};

TEST(BrickMatchScoreTest, WorkedScores) {
    // The first two rows swap the red and green differences, 10 and 50, and keep blue at 30. They
    // score 270 and 290, so the score does not treat the channels alike. The grey rows grow
    // evenly, 70 for a difference of 10 and 175 for 25, and an exact match scores 0.
    for (const ScoreCase& c : {ScoreCase{Color::fromRgb(100, 100, 100), Color::fromRgb(110, 150, 130), 270},
                               ScoreCase{Color::fromRgb(100, 100, 100), Color::fromRgb(150, 110, 130), 290},
                               ScoreCase{Color::fromRgb(100, 100, 100), Color::fromRgb(100, 150, 100), 100},
                               ScoreCase{Color::fromRgb(0, 0, 0), Color::fromRgb(30, 0, 0), 60},
                               ScoreCase{Color::fromRgb(0, 0, 0), Color::fromRgb(10, 10, 10), 70},
                               ScoreCase{Color::fromRgb(0, 0, 0), Color::fromRgb(25, 25, 25), 175},
                               ScoreCase{Color::fromRgb(7, 8, 9), Color::fromRgb(7, 8, 9), 0}})
        EXPECT_EQ(BrickMatchScore(c.pixel, c.palette), c.score)
            << c.pixel.red() << "," << c.pixel.green() << "," << c.pixel.blue();
}

TEST(BrickMatchTest, CellsTakeTheirCheckedColour) {
    // Two reds five steps apart let the test tell the best match from the next best. The result is
    // an index into this list, so the order of the colours is part of the expectations.
    const BrickLibrary lib = test::makeLibrary({Color::fromRgb(0, 0, 0), Color::fromRgb(255, 0, 0),
                                                Color::fromRgb(0, 0, 255), Color::fromRgb(250, 0, 0)},
                                               {});
    std::vector<bool> checked = test::allChecked(lib);
    EXPECT_EQ(MatchCellColour(lib, checked, Color::fromRgb(255, 0, 0)), 1);
    EXPECT_EQ(MatchCellColour(lib, checked, Color::fromRgb(10, 0, 240)), 2);
    checked[1] = false; // the next best red is taken instead
    EXPECT_EQ(MatchCellColour(lib, checked, Color::fromRgb(255, 0, 0)), 3);
    // With nothing checked every score is 100000 and the first colour comes first.
    EXPECT_EQ(MatchCellColour(lib, std::vector<bool>(4, false), Color::fromRgb(0, 0, 255)), 0);
    // An empty library has no index to give, so the result is -1 and a caller has to test for it
    // before indexing the palette.
    EXPECT_EQ(MatchCellColour(BrickLibrary{}, {}, Color::fromRgb(0, 0, 255)), -1);
}

TEST(NearestCheckedColourTest, FromNoneOverTheCheckedColours) {
    const BrickLibrary lib = test::makeLibrary(
        {Color::fromRgb(0, 0, 0), Color::fromRgb(200, 200, 200), Color::fromRgb(100, 100, 100)}, {});
    // From 90 the greys 0, 200 and 100 lie 90, 110 and 10 away per channel, so index 2 wins. Once
    // it is unchecked, in the next check, black at 90 beats 200 at 110.
    EXPECT_EQ(NearestCheckedColour(lib, {true, true, true}, 90, 90, 90), 2);
    EXPECT_EQ(NearestCheckedColour(lib, {true, true, false}, 90, 90, 90), 0);
    // Equal distances: the first colour wins.
    EXPECT_EQ(NearestCheckedColour(lib, {true, false, true}, 50, 50, 50), 0);
    EXPECT_FALSE(NearestCheckedColour(lib, {false, false, false}, 50, 50, 50));
    // A check list shorter than the palette is not read past.
    EXPECT_EQ(NearestCheckedColour(lib, {false, true}, 90, 90, 90), 1);
}

TEST(ClampByteTest, Limits) {
    // Values outside 0 to 255 stop at the nearer end and do not wrap around, which the dithering
    // needs when a share pushes a channel past the limit.
    EXPECT_EQ(ClampByte(-5), 0);
    EXPECT_EQ(ClampByte(0), 0);
    EXPECT_EQ(ClampByte(128), 128);
    EXPECT_EQ(ClampByte(300), 255);
}

Bitmap32 filled(int w, int h, Pixel32 p) {
    return Bitmap32(w, h, p);
}

TEST(DitherImageTest, SharesOfTheError) {
    // Only the centre of a 3 x 3 picture is quantised: red 40 to black spreads 40 as 18, 8, 12, 2.
    const BrickLibrary lib = test::makeLibrary({Color::fromRgb(0, 0, 0)}, {});
    // A single black palette entry makes the error equal to the pixel itself, 40 in red and 0 in
    // the other channels.
    Bitmap32 picture = filled(3, 3, Pixel32::fromRgb(40, 0, 0));
    DitherImage(picture, lib, {true}, test::NoProgress());
    EXPECT_EQ(picture.pixel(1, 1), Pixel32::fromRgb(0, 0, 0));
    // The shares match 7, 3, 5 and 1 sixteenths of 40, which are 17.5, 7.5, 12.5 and 2.5. Halves
    // go to the even number, giving 18, 8, 12 and 2; rounding halves up would give 13 and 3 for
    // the last two.
    EXPECT_EQ(picture.pixel(2, 1).red(), 40 + 18);
    EXPECT_EQ(picture.pixel(0, 2).red(), 40 + 8);
    EXPECT_EQ(picture.pixel(1, 2).red(), 40 + 12);
    EXPECT_EQ(picture.pixel(2, 2).red(), 40 + 2);
    // The pixels to the left and above come before the centre in scan order and must receive
    // nothing.
    EXPECT_EQ(picture.pixel(0, 1).red(), 40);
    EXPECT_EQ(picture.pixel(1, 0).red(), 40);
}

TEST(DitherImageTest, SharesAreClamped) {
    const BrickLibrary black = test::makeLibrary({Color::fromRgb(0, 0, 0)}, {});
    // White-ish 250 turned to black leaves an error of 250 per channel. The right neighbour's
    // share is about 109, and 250 + 109 has to stop at 255.
    Bitmap32 bright = filled(3, 3, Pixel32::fromRgb(250, 250, 250));
    DitherImage(bright, black, {true}, test::NoProgress());
    EXPECT_EQ(bright.pixel(2, 1), Pixel32::fromRgb(255, 255, 255));
    const BrickLibrary white = test::makeLibrary({Color::fromRgb(255, 255, 255)}, {});
    // Here the error is negative, 10 - 255 = -245. Even the smallest share, a sixteenth or about
    // -15, takes the corner pixel below 0, so it is held at 0.
    Bitmap32 dark = filled(3, 3, Pixel32::fromRgb(10, 10, 10));
    DitherImage(dark, white, {true}, test::NoProgress());
    EXPECT_EQ(dark.pixel(2, 2), Pixel32::fromRgb(0, 0, 0));
}

TEST(DitherImageTest, BorderRowsAndColumnsStayAsTheyAre) {
    const BrickLibrary lib = test::makeLibrary({Color::fromRgb(0, 0, 0), Color::fromRgb(255, 255, 255)}, {});
    Bitmap32 picture(8, 6);
    for (int y = 0; y < 6; ++y)
        for (int x = 0; x < 8; ++x)
            picture.setPixel(x, y, Pixel32::fromRgb(90 + x, 100 + y, 110));
    const Bitmap32 before = picture;
    int rows = 0;
    Progress progress;
    // The callback counts how often the dithering lets messages through. The 6 rows have 4 inner
    // ones, so a count of 4 means one call for each quantised row.
    progress.processMessages = [&rows] { ++rows; };
    DitherImage(picture, lib, {true, true}, progress);
    EXPECT_EQ(rows, 4);
    // Shares travel right and down, so the top row is the one border that can be compared with the
    // original pixel by pixel.
    for (int x = 0; x < 8; ++x)
        EXPECT_EQ(picture.pixel(x, 0), before.pixel(x, 0)) << x;
    for (int y = 1; y < 5; ++y) {
        // The first column takes error shares from the row above but is never quantised.
        const Pixel32 first = picture.pixel(0, y);
        EXPECT_FALSE(first == Pixel32::fromRgb(0, 0, 0) || first == Pixel32::fromRgb(255, 255, 255)) << y;
        for (int x = 1; x < 7; ++x) {
            const Pixel32 p = picture.pixel(x, y);
            EXPECT_TRUE(p == Pixel32::fromRgb(0, 0, 0) || p == Pixel32::fromRgb(255, 255, 255))
                << x << "," << y;
        }
        // The last column takes the share of its left neighbour but is not quantised either, so it
        // must be neither pure black nor pure white.
        const Pixel32 last = picture.pixel(7, y);
        EXPECT_FALSE(last == Pixel32::fromRgb(0, 0, 0) || last == Pixel32::fromRgb(255, 255, 255)) << y;
    }
}

TEST(BuildColourGridTest, PaletteColoursMapToThemselves) {
    const BrickLibrary lib = test::makeLibrary(
        {Color::fromRgb(0, 0, 0), Color::fromRgb(200, 30, 30), Color::fromRgb(30, 200, 30)}, {});
    // A 6 x 4 picture of 2 x 2 blocks, shrunk to 3 x 2 cells by the nearest pixel.
    Bitmap32 source(6, 4);
    // Indexed by row, then column: one palette index for each 2 x 2 block of the source, and so
    // for each cell of the grid.
    const int colourOf[2][3] = {{1, 2, 0}, {0, 1, 2}};
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 6; ++x)
            source.setPixel(x, y, lib.PaletteColor32[std::size_t(colourOf[y / 2][x / 2])]);
    ColourGridParams params;
    params.gridWidth = 3;
    params.gridHeight = 2;
    params.checked = test::allChecked(lib);
    Bitmap32 bitmap;
    // The optional bitmap receives the cells in their palette colours, and the loop below holds it
    // against the indexes in the grid.
    const ColourIndexGrid grid = BuildColourGrid(source, lib, params, test::NoProgress(), &bitmap);
    ASSERT_EQ(grid.width, 3);
    ASSERT_EQ(grid.height, 2);
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 3; ++x) {
            EXPECT_EQ(grid.at(x, y), colourOf[y][x]);
            EXPECT_EQ(bitmap.pixel(x, y), lib.PaletteColor32[std::size_t(colourOf[y][x])]);
        }
    // Each of the three indexes stands twice in colourOf, so the counts add up to the 6 cells.
    EXPECT_EQ(CountGridColours(grid, 3), std::vector<int>({2, 2, 2}));
}

TEST(BuildFreePaletteTest, AsManyColoursAsAskedFor) {
    // Two colours only, three quarters red: asking for 16 gives both, the more frequent first,
    // and fills the 16 entries by repeating them.
    Bitmap32 source(4, 2, Pixel32::fromRgb(200, 10, 10));
    // Column 3 of 4 becomes blue, which is 2 of the 8 pixels.
    for (int y = 0; y < 2; ++y)
        source.setPixel(3, y, Pixel32::fromRgb(10, 10, 200));
    const BrickLibrary lib = BuildFreePalette(source, 4, 2, 16);
    ASSERT_EQ(lib.ColourCount(), 16);
    // The set drops the repeated entries, so it shows that 16 entries hold just the two colours of
    // the picture and no blend of them.
    std::set<std::uint32_t> seen;
    for (const Color c : lib.PaletteRGB)
        seen.insert(c.value);
    EXPECT_EQ(seen, (std::set<std::uint32_t>{Color::fromRgb(200, 10, 10).value, Color::fromRgb(10, 10, 200).value}));
    EXPECT_EQ(lib.ColourNames.size(), 16);
    EXPECT_TRUE(lib.ColourNames.contains("R200 G10 B10"));
    // A built palette has no catalogue numbers, so its entries are numbered 0 to 15 by position.
    std::vector<int> numbers(16);
    for (int i = 0; i < 16; ++i)
        numbers[std::size_t(i)] = i;
    EXPECT_EQ(lib.ColourNumbers, numbers);
    EXPECT_EQ(lib.LShapeTypeIndex, -1);
    ASSERT_EQ(lib.BrickTypeCount(), 10);
    EXPECT_EQ(lib.BrickTypeNames[0], "Brick_00");
    EXPECT_EQ(lib.BrickTypeNames[9], "Brick_09");
    EXPECT_EQ(lib.BrickTypes[9].first, 2);
    EXPECT_EQ(lib.BrickTypes[9].second, 6);
    // Round(100 / sqrt(area)): 100, 71, ..., 29.
    EXPECT_EQ(lib.availability(0, 1), 100);
    // Two cells give 100 / 1.414 = 70.7, rounded to 71. Type 9 is 2 x 6, and 12 cells give 100 /
    // 3.464 = 28.9, rounded to 29.
    EXPECT_EQ(lib.availability(1, 0), 71);
    EXPECT_EQ(lib.availability(9, 1), 29);
}

TEST(BuildFreePaletteTest, CountAsAskedFromOneToFifty) {
    Bitmap32 source(30, 30);
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 30; ++x)
            source.setPixel(x, y, Pixel32::fromRgb(x * 8, y * 8, (x + y) * 4));
    // The count is held to 1 to 50, so 0 gives 1 and 99 gives 50. The first row asks for 50
    // colours with a grid of just 4 cells, which shows that the grid size does not limit the
    // count.
    const struct {
        int grid, asked, count;
    } cases[] = {{2, 50, 50}, {10, 12, 12}, {10, 0, 1}, {10, 99, 50}};
    for (const auto& c : cases)
        EXPECT_EQ(BuildFreePalette(source, c.grid, c.grid, c.asked).ColourCount(), c.count)
            << c.grid << " " << c.asked;
}

} // namespace
} // namespace tv
