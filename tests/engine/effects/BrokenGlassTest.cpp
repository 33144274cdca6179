/*
 * Tests an effect that cuts a picture into pieces and lays them out again with optional jitter,
 * rotation, shadows, a rim and a mask. The sizes worked out from the settings decide the piece
 * grid and the margins, and the renderer and the outline preview are both checked against them.
 * Most render tests start from settings with all movement off, where the board must equal the
 * picture, and then switch on one feature so that a difference can be traced to it. Random
 * generators have fixed seeds, which keeps each run repeatable.
 */
#include "core/Numbers.h"
#include "tests/support/NoProgress.h"
#include "engine/effects/BrokenGlassControls.h"
#include "tests/engine/effects/EffectFixtures.h"
#include "tests/support/TestApp.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <numeric>

namespace tv {
namespace {

// One row of the size table: the picture size and slider values, then the grid expected from them.
// The name becomes part of the test's name, so it must be unique and hold only letters, digits or
// underscores.
struct SizeCase {
    const char* name;
    int width, height, size;
    float ratio;
    int cols, pieceWidth, rows, pieceHeight;
};

class BrokenGlassSizesTest : public ::testing::TestWithParam<SizeCase> {};

// The order of rounding matters: the piece width comes from the columns, the rows from a first
// height of width times ratio, and the final height from the rows. At ratio 2 that is 83 * 2 =
// 166, then 700 / 166 = 4.2, so 4 rows, then 700 / 4 = 175.
TEST_P(BrokenGlassSizesTest, FollowTheSliders) {
    const SizeCase& c = GetParam();
    BrokenGlassParams params;
    params.size = c.size;
    params.ratio = c.ratio;
    const BrokenGlassSizes s = brokenGlassSizes(c.width, c.height, params);
    EXPECT_EQ(s.cols, c.cols);
    EXPECT_EQ(s.pieceWidth, c.pieceWidth);
    EXPECT_EQ(s.rows, c.rows);
    EXPECT_EQ(s.pieceHeight, c.pieceHeight);
}

INSTANTIATE_TEST_SUITE_P(Table, BrokenGlassSizesTest,
                         ::testing::Values(
                             // 83.33 -> 83; 700 / 83 = 8.43 -> 8 rows; 87.5 -> 88 (half to even).
                             SizeCase{"Default", 1000, 700, 16, 1.0f, 12, 83, 8, 88},
                             SizeCase{"SizeZero", 1000, 700, 0, 1.0f, 50, 20, 35, 20},
                             // 700 / 200 = 3.5 -> 4 rows (half to even).
                             SizeCase{"SizeMax", 1000, 700, 25, 1.0f, 5, 200, 4, 175},
                             // Twice as high as wide: 166 high first, then 4 rows of 175.
                             SizeCase{"RatioTwo", 1000, 700, 16, 2.0f, 12, 83, 4, 175},
                             // Half as high: N halved first to 6, 167 wide, 83.5 -> 84 high, 8 rows of 88.
                             SizeCase{"RatioHalf", 1000, 700, 16, 0.5f, 6, 167, 8, 88},
                             // Far wider than high: Round(10 / 583) = 0 rows would divide by zero.
                             SizeCase{"VeryWide", 7000, 10, 16, 1.0f, 12, 583, 1, 10}),
                         [](const auto& info) { return std::string(info.param.name); });

// The slider has a different slope on each side of its middle: below 50, 25 steps change the ratio
// by 0.5, while above it 50 steps are needed for the same change.
TEST(GlassRatio, OfTheOrientSlider) {
    EXPECT_FLOAT_EQ(glassRatioOf(0), 2.0f);
    EXPECT_FLOAT_EQ(glassRatioOf(25), 1.5f);
    EXPECT_FLOAT_EQ(glassRatioOf(50), 1.0f);
    EXPECT_FLOAT_EQ(glassRatioOf(100), 0.5f);
}

TEST(BrokenGlassSizes, NoRandomnessNoMargins) {
    BrokenGlassParams params;
    // Only the random setting changes between the two calls, so it alone decides whether there is
    // a margin at all.
    params.random = 0;
    const BrokenGlassSizes s = brokenGlassSizes(1000, 700, params);
    EXPECT_EQ(s.marginX, 0);
    EXPECT_EQ(s.marginY, 0);
    params.random = 2;
    const BrokenGlassSizes r = brokenGlassSizes(1000, 700, params);
    // Room for a turned piece: half the diagonal past half the side, plus the jitter.
    EXPECT_NEAR(r.marginX, std::hypot(41.5, 44.0) - 41.5 + 8.3, 1e-9);
    // The pieces here are 83 x 88, hence the half sides of 41.5 and 44 above, and the shadow
    // radius is 1.245.
    EXPECT_NEAR(r.shadowRadius, 83 * 3 / 200.0, 1e-9);
}

// The order must be a permutation of 1 to count, numbered from one and not from zero. Sorting it
// and comparing with that plain sequence finds missing, repeated and out-of-range numbers at once.
TEST(GlassPieceOrder, EveryPieceOnce) {
    Random random(7);
    for (int count : {1, 2, 96, 1000}) {
        std::vector<int> order = glassPieceOrder(count, random);
        ASSERT_EQ(int(order.size()), count);
        std::sort(order.begin(), order.end());
        std::vector<int> expected(static_cast<std::size_t>(count));
        std::iota(expected.begin(), expected.end(), 1);
        EXPECT_EQ(order, expected) << count;
    }
    // Shuffled, not left in order.
    const std::vector<int> order = glassPieceOrder(1000, random);
    // Needs a large count: a fair shuffle of one or two pieces often leaves them in order, but one
    // of 1000 practically never does.
    EXPECT_FALSE(std::is_sorted(order.begin(), order.end()));
}

// 960 x 720 cuts into 12 x 9 pieces of 80 with nothing left over.
BrokenGlassParams Still() {
    // With no jitter there is no margin, so board and picture coordinates agree. Tests that
    // compare pixels at the same position depend on this.
    BrokenGlassParams p;
    p.angle = 0;
    p.random = 0;
    p.rotation = 0;
    p.shade = false;
    return p;
}

TEST(RenderBrokenGlass, StillPiecesTileThePictureEdgeToEdge) {
    const Bitmap32 picture = test::PhotoLikePicture(960, 720);
    Random random(1);
    const Bitmap32 board = renderBrokenGlass(picture, Still(), nullptr, random, test::NoProgress());
    ASSERT_EQ(board.width(), 960);
    ASSERT_EQ(board.height(), 720);
    // Compares the whole image, so a single gap, overlap or misplaced column between pieces fails
    // the test.
    EXPECT_EQ(board.image(), picture.image());
}

// The board grows by twice the rim, 960 + 16 = 976, but the tiling moves by only half of it, 4
// pixels. The pieces therefore end at x = 964 and y = 724, and the point (970, 730) lies in the
// white area beyond them.
TEST(RenderBrokenGlass, RimMovesTheTilingAndWidensTheBoard) {
    const Bitmap32 picture = test::PhotoLikePicture(960, 720);
    BrokenGlassParams params = Still();
    params.rimWidth = 8;
    Random random(2);
    const Bitmap32 board = renderBrokenGlass(picture, params, nullptr, random, test::NoProgress());
    ASSERT_EQ(board.width(), 976);
    ASSERT_EQ(board.height(), 736);
    for (int y = 0; y < 720; y += 7)
        for (int x = 0; x < 960; x += 5)
            ASSERT_EQ(board.pixel(x + 4, y + 4), picture.pixel(x, y)) << x << "," << y;
    EXPECT_EQ(board.pixel(970, 730), Pixel32::fromRgb(255, 255, 255));
}

TEST(RenderBrokenGlass, ShadedPiecesEachLandInTheirOwnPlace) {
    const Bitmap32 picture = test::PhotoLikePicture(960, 720);
    BrokenGlassParams params = Still();
    params.shade = true; // layers, but no turn and no jitter
    Random random(3);
    const Bitmap32 board = renderBrokenGlass(picture, params, nullptr, random, test::NoProgress());
    for (int r = 0; r < 9; ++r)
        for (int c = 0; c < 12; ++c)
            for (int d = 10; d < 60; d += 9) {
                // Six points on the diagonal of each piece, from 10 to 55, stay clear of the edges
                // where shadows may fall. A piece put in another's place would show different
                // picture content here.
                const int x = c * 80 + d, y = r * 80 + d;
                ASSERT_EQ(board.pixel(x, y), picture.pixel(x, y)) << c << "," << r;
            }
    // Shadows fall only along the edges of pieces placed earlier.
    int shaded = 0;
    for (int y = 0; y < 720; ++y)
        for (int x = 0; x < 960; ++x)
            if (board.pixel(x, y) != picture.pixel(x, y)) {
                ++shaded;
                const int cx = x % 80, cy = y % 80;
                // Coordinates within the 80-pixel piece: a shadow may cover the first four columns
                // or rows, 0 to 3, and the last one, 79.
                ASSERT_TRUE(cx <= 3 || cx >= 79 || cy <= 3 || cy >= 79) << x << "," << y;
            }
    // Without this the loop above would also pass on a board that has no shadows at all.
    EXPECT_GT(shaded, 0);
}

TEST(RenderBrokenGlass, MaskMakesDarkPartsTransparent) {
    const Bitmap32 picture = test::PhotoLikePicture(960, 720);
    BrokenGlassParams params = Still();
    // Shading selects the layered drawing that uses the mask; with plain placement the mask would
    // be ignored.
    params.shade = true;
    params.frame = true;
    const Bitmap32 black(80, 80, Pixel32::fromRgb(0, 0, 0));
    Random random(4);
    const Bitmap32 clear = renderBrokenGlass(picture, params, &black, random, test::NoProgress());
    EXPECT_EQ(clear.image(), Bitmap32(960, 720).image()); // nothing left, not even a shadow

    // An empty mask with "Apply mask" on draws the pieces without a mask.
    const Bitmap32 none;
    // Equal seeds give both renders the same placing order. With different orders the shadows
    // would fall on different edges and the images could not be compared.
    Random a(5), b(5);
    const Bitmap32 withEmpty = renderBrokenGlass(picture, params, &none, a, test::NoProgress());
    params.frame = false;
    const Bitmap32 without = renderBrokenGlass(picture, params, nullptr, b, test::NoProgress());
    EXPECT_EQ(withEmpty.image(), without.image());
}

// Without turn, jitter or shade the pieces are copied straight to the board. Even an all-black
// mask with the frame setting on, which clears the board in the layered case, must leave the
// picture whole.
TEST(RenderBrokenGlass, PlainPlacementIgnoresTheMask) {
    const Bitmap32 picture = test::PhotoLikePicture(960, 720);
    BrokenGlassParams params = Still();
    params.frame = true;
    const Bitmap32 black(80, 80, Pixel32::fromRgb(0, 0, 0));
    Random random(6);
    EXPECT_EQ(renderBrokenGlass(picture, params, &black, random, test::NoProgress()).image(), picture.image());
}

TEST(RenderBrokenGlass, DefaultsStayOnTheBoardAndReportProgress) {
    const Bitmap32 picture = test::PhotoLikePicture(600, 400);
    BrokenGlassParams params; // jitter, turn and shade on
    const BrokenGlassSizes s = brokenGlassSizes(600, 400, params);
    // Starting at -1 makes the final 0 prove that a position was reported, not merely that nothing
    // happened.
    int max = 0, last = -1, pumps = 0;
    Progress progress;
    progress.gaugeMax = [&](int n) { max = n; };
    progress.gaugePosition = [&](int n) { last = n; };
    progress.processMessages = [&] { ++pumps; };
    Random random(8);
    const Bitmap32 board = renderBrokenGlass(picture, params, nullptr, random, progress);
    // Each margin is rounded before it is doubled, so the board always grows by an even number of
    // pixels.
    EXPECT_EQ(board.width(), 600 + 2 * tv::Round(s.marginX));
    EXPECT_EQ(board.height(), 400 + 2 * tv::Round(s.marginY));
    EXPECT_EQ(max, s.count());
    EXPECT_EQ(pumps, s.count());
    // The gauge counts one step per piece and must be set back to 0 when the work is done.
    EXPECT_EQ(last, 0);
    // Every pixel stays opaque.
    for (int y = 0; y < board.height(); y += 3)
        for (int x = 0; x < board.width(); x += 3)
            ASSERT_EQ(board.pixel(x, y).alpha(), 255);
}

// The hand-point cursor shows while the glass breaks and is taken back at the end.
TEST(CreateBrokenGlass, ShowsTheHandPointCursorWhileItRuns) {
    test::TestApp t;
    App& app = t.app;
    app.bitmaps.SourceBmp = test::PhotoLikePicture(200, 150);
    app.bitmaps.WorkSourceBmp = app.bitmaps.SourceBmp;
    app.flags.PictureLoaded = true;
    app.mesh.GridCellSize = 10;
    app.mesh.GridCols = 20;
    app.mesh.GridRows = 15;
    std::vector<std::pair<bool, ui::Cursor>> cursors;
    // Records each call in order, so the comparison below also fails on an extra call or on a
    // cursor that is not taken back.
    app.service.onOverrideCursor = [&](bool on, ui::Cursor shape) { cursors.emplace_back(on, shape); };
    CreateBrokenGlass(app);
    // Makes sure the glass was really drawn, not left out by an early return.
    ASSERT_FALSE(app.bitmaps.ResultBmp.isEmpty());
    EXPECT_EQ(cursors, (std::vector<std::pair<bool, ui::Cursor>>{{true, ui::Cursor::HandPoint},
                                                                  {false, ui::Cursor::HandPoint}}));
}

TEST(RenderBrokenGlass, TrimRemovesTheWhiteMargin) {
    const Bitmap32 picture = test::PhotoLikePicture(960, 720);
    BrokenGlassParams params = Still();
    params.rimWidth = 20;
    params.trim = true;
    Random random(9);
    const Bitmap32 board = renderBrokenGlass(picture, params, nullptr, random, test::NoProgress());
    // Untrimmed, the board would be 960 + 2 * 20 = 1000 by 720 + 40 = 760. Only a reduction is
    // required here, not an exact size.
    EXPECT_LT(board.width(), 1000);
    EXPECT_LT(board.height(), 760);
}

// The invert flag counts only for pictures with an alpha channel. Without it the mask is 255 minus
// the alpha, so an opaque picture gives 0; with it the alpha is used as it is, giving 255. A plain
// picture keeps its grey of 60 either way.
struct MaskCase {
    const char* name;
    bool alphaChannel;
    bool invert;
    int expectedGrey;
};

class GlassMaskTest : public ::testing::TestWithParam<MaskCase> {};

TEST_P(GlassMaskTest, FromThePicture) {
    const MaskCase& c = GetParam();
    // An opaque dark-grey picture: with an alpha channel its alpha (255) counts, else its grey.
    QImage picture(40, 30, c.alphaChannel ? QImage::Format_ARGB32 : QImage::Format_RGB32);
    picture.fill(QColor(60, 60, 60, 255));
    // The mask takes the requested size even when the shape differs: 40 x 30 becomes 20 x 10.
    const Bitmap32 mask = glassMask(picture, c.invert, 20, 10);
    ASSERT_EQ(mask.width(), 20);
    ASSERT_EQ(mask.height(), 10);
    EXPECT_EQ(mask.pixel(5, 5).red(), c.expectedGrey);
}

INSTANTIATE_TEST_SUITE_P(Table, GlassMaskTest,
                         ::testing::Values(MaskCase{"AlphaNegated", true, false, 0},
                                           MaskCase{"AlphaInverted", true, true, 255},
                                           MaskCase{"PlainAsIs", false, false, 60},
                                           MaskCase{"PlainIgnoresInvert", false, true, 60}),
                         [](const auto& info) { return std::string(info.param.name); });

// The empty bitmap returned here is a valid input for the renderer, which then draws the pieces
// unmasked.
TEST(GlassMask, EmptyPictureGivesNoMask) {
    EXPECT_TRUE(glassMask(QImage(), false, 10, 10).isEmpty());
}

TEST(PreviewBrokenGlass, OutlinesOfStillPieces) {
    BrokenGlassParams params = Still();
    params.rimWidth = 0;
    Random random(10);
    const Bitmap32 out = previewBrokenGlass(960, 720, params, random, test::NoProgress());
    ASSERT_EQ(out.width(), 960);
    ASSERT_EQ(out.height(), 720);
    const Pixel32 black = Pixel32::fromRgb(0, 0, 0), white = Pixel32::fromRgb(255, 255, 255);
    // With 80-pixel pieces the second column and row start at 80. The other coordinate, 40, is the
    // middle of a side, away from the corners.
    EXPECT_EQ(out.pixel(80, 40), black); // the left edge of the second column
    EXPECT_EQ(out.pixel(40, 80), black); // the top edge of the second row
    EXPECT_EQ(out.pixel(40, 40), white); // inside a piece
    EXPECT_EQ(out.pixel(120, 120), white);
}

TEST(PreviewBrokenGlass, TurnedPiecesLeaveTheGrid) {
    BrokenGlassParams params = Still();
    params.rotation = 45;
    params.random = 5;
    Random random(11);
    const BrokenGlassSizes s = brokenGlassSizes(960, 720, params);
    const Bitmap32 out = previewBrokenGlass(960, 720, params, random, test::NoProgress());
    // Here the sum is rounded once, after doubling the margin, unlike in the renderer. For a
    // margin of 10.3 the preview would be Round(980.6) = 981 wide and the rendered board 960 + 2 *
    // 10 = 980, so the two widths may differ by a pixel.
    EXPECT_EQ(out.width(), tv::Round(960 + 2 * s.marginX));
    int black = 0;
    for (int y = 0; y < out.height(); ++y)
        for (int x = 0; x < out.width(); ++x)
            black += out.pixel(x, y).red() == 0;
    // 108 is 12 x 9 pieces. Their full outlines would come to about 108 * 4 * 80 = 34560 pixels,
    // and half of that is asked for, which leaves room for lines that cross or hide each other.
    EXPECT_GT(black, 108 * 4 * 40); // four sides of about 80 pixels per piece, less overlaps
}

} // namespace
} // namespace tv
