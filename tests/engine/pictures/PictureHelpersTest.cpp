/*
 * Checks helpers that crop, fit, rotate, trim, filter, mask and copy pictures, using small bitmaps
 * built in memory whose expected pixels can be worked out by hand. The crop, fit, rotate, trim and
 * filter helpers change the bitmap they are given, so a test reads size and pixels back from its
 * own input, while EdgePicture and AlphaMask return a new bitmap. A Bitmap32 built from a size
 * alone starts white, and the tests use that both as ground and as the sign that no picture
 * reached a place. The copy tests also pin down who keeps which pixels once a bitmap and a view
 * have exchanged them.
 */
#include "engine/pictures/BitmapCopies.h"
#include "engine/pictures/BitmapTransforms.h"
#include "engine/pictures/PictureFilters.h"

#include <gtest/gtest.h>

using namespace tv;

namespace {

// Column x carries red x and row y green y, so every pixel tells where it came from.
Bitmap32 coordinates(int w, int h) {
    // Blue is 7 everywhere, so no pixel of this pattern can be mistaken for the white ground. Red
    // and green wrap at 256, so a position is unique only in pictures up to 256 pixels a side.
    Bitmap32 b(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            b.setPixel(x, y, Pixel32::fromRgb(x & 255, y & 255, 7));
    return b;
}

// Alpha plays no part here, because SameColor ignores it; a test that cares about opacity has to
// check alpha separately.
bool isWhite(const Bitmap32& b, int x, int y) {
    return SameColor(b.pixel(x, y), kWhite);
}

} // namespace

TEST(CropCentre, CopiesExactlyTheComputedPart) {
    struct Case {
        int w, h, a, b, firstColumn, firstRow;
    };
    // Left edge Round(24.5) = 24, top Round(2.5) = 2: halves go to the even side.
    for (Case c : {Case{100, 10, 51, 5, 24, 2}, Case{100, 10, 50, 10, 25, 0}, Case{9, 9, 4, 3, 2, 3}}) {
        // In the third case the spare width is 9 - 4 = 5, so the left edge is 2.5, rounded to 2,
        // and the top is (9 - 3) / 2 = 3 exactly.
        Bitmap32 b = coordinates(c.w, c.h);
        CropCentre32(b, c.a, c.b);
        ASSERT_EQ(b.width(), c.a);
        ASSERT_EQ(b.height(), c.b);
        EXPECT_EQ(b.pixel(0, 0).red(), c.firstColumn);
        EXPECT_EQ(b.pixel(0, 0).green(), c.firstRow);
        // No stretch: the last column is the next ones in turn.
        EXPECT_EQ(b.pixel(c.a - 1, c.b - 1).red(), c.firstColumn + c.a - 1);
        // For the first case the last pixel must come from column 24 + 51 - 1 = 74 and row 2 + 5 -
        // 1 = 6.
        EXPECT_EQ(b.pixel(c.a - 1, c.b - 1).green(), c.firstRow + c.b - 1);
    }
}

TEST(CropCentre, PartsOutsideThePictureAreWhite) {
    Bitmap32 b = coordinates(4, 4);
    // The crop is wider than the picture, so its left edge is (4 - 8) / 2 = -2. Source column 0
    // lands in result column 2, and columns 0, 1, 6 and 7 have no source.
    CropCentre32(b, 8, 4);
    ASSERT_EQ(b.width(), 8);
    EXPECT_TRUE(isWhite(b, 0, 0));
    EXPECT_TRUE(isWhite(b, 7, 3));
    // Red 0 proves this is source column 0, since white would give 255.
    EXPECT_EQ(b.pixel(2, 0).red(), 0);

    // The QImage overload has to round like the 32-bit one: the left edge is 24 again.
    QImage q = coordinates(100, 10).to24();
    CropCentre(q, 51, 5);
    EXPECT_EQ(q.size(), QSize(51, 5));
    EXPECT_EQ(qRed(q.pixel(0, 0)), 24);
}

TEST(FitKeepAspect, LetterboxesOnWhiteWhenAspectsDiffer) {
    // The aspects are 1.33 and 1.5, so height is the limit and the picture stays 133 wide. The
    // spare 150 - 133 = 17 columns split into 8 on the left and 9 on the right, leaving columns 8
    // to 140 black.
    Bitmap32 b(133, 100, Pixel32::fromRgb(0, 0, 0));
    Bitmap32 reference(150, 100);
    FitKeepAspect(b, reference);
    ASSERT_EQ(b.width(), 150);
    ASSERT_EQ(b.height(), 100);
    for (int x = 0; x < 150; ++x) {
        bool white = x <= 7 || x >= 141;
        EXPECT_EQ(isWhite(b, x, 50), white) << "column " << x;
    }
    // The border must be opaque too, which isWhite cannot tell.
    EXPECT_EQ(b.pixel(0, 0).alpha(), 255);
}

TEST(FitKeepAspect, OnlyResamplesWithinTwoPercent) {
    // Aspects 1.33 and 1.35 are about 1.5 percent apart, so the picture is stretched over the full
    // width. Keeping the aspect would leave white at an edge, hence the look at both outer
    // columns.
    Bitmap32 b(133, 100, Pixel32::fromRgb(0, 0, 0));
    FitKeepAspect(b, Bitmap32(135, 100));
    ASSERT_EQ(b.width(), 135);
    EXPECT_FALSE(isWhite(b, 0, 50));
    EXPECT_FALSE(isWhite(b, 134, 50));

    // Here height is the limit: 100 * 100 / 150 gives 67 columns, with a margin of about 16 on
    // either side, so column 10 lies in the border.
    Bitmap32 tall(100, 150, Pixel32::fromRgb(0, 0, 0));
    FitKeepAspect(tall, Bitmap32(100, 100));
    EXPECT_FALSE(isWhite(tall, 50, 50));
    EXPECT_TRUE(isWhite(tall, 10, 50)); // 67 wide, centred
}

TEST(RotateBitmap, ZeroDegreesKeepsSizeAndPicture) {
    for (bool fit : {false, true}) {
        Bitmap32 b = coordinates(100, 50);
        RotateBitmap32(b, 0.0f, fit);
        ASSERT_EQ(b.width(), 100) << fit;
        ASSERT_EQ(b.height(), 50) << fit;
        // A point well inside shows that the picture has not shifted; the edges cannot, because
        // they are blended.
        EXPECT_EQ(b.pixel(40, 20).red(), 40);
        EXPECT_EQ(b.pixel(40, 20).green(), 20);
        // The frame blends into the white ground.
        EXPECT_TRUE(isWhite(b, 0, 0));
    }
}

TEST(RotateBitmap, QuarterTurnWithFitKeepsTheWholePicture) {
    // Top half red, bottom half blue; a quarter turn counter-clockwise brings the top to the left.
    Bitmap32 b(100, 50, Pixel32::fromRgb(0, 0, 255));
    for (int y = 0; y < 25; ++y)
        for (int x = 0; x < 100; ++x)
            b.setPixel(x, y, Pixel32::fromRgb(255, 0, 0));
    RotateBitmap32(b, 90.0f, true);
    // The turned picture is 50 wide and 100 high. Keeping the 2:1 shape of the original around a
    // height of 100 gives 200 x 100, with the picture in columns 75 to 124.
    ASSERT_EQ(b.width(), 200);
    ASSERT_EQ(b.height(), 100);
    // Columns 88 and 112 are near the middle of the red and blue halves, which meet at column 100.
    // The bounds are loose to leave room for resampling.
    EXPECT_GT(b.pixel(88, 50).red(), 200);
    EXPECT_LT(b.pixel(88, 50).blue(), 60);
    EXPECT_GT(b.pixel(112, 50).blue(), 200);
    EXPECT_LT(b.pixel(112, 50).red(), 60);
    EXPECT_TRUE(isWhite(b, 10, 50));
    EXPECT_TRUE(isWhite(b, 190, 50));

    // Without fit the canvas stays 100 x 50: the turned picture covers about columns 25 to 74,
    // loses its ends above and below, and leaves column 5 white.
    Bitmap32 cut(100, 50, Pixel32::fromRgb(0, 0, 255));
    RotateBitmap32(cut, 90.0f, false);
    EXPECT_EQ(cut.width(), 100);
    EXPECT_TRUE(isWhite(cut, 5, 25));
}

TEST(TrimWhite, KeepsTheLastNonWhiteColumnAndRow) {
    // A single pixel is the smallest box there is; treating the last column or row as exclusive
    // would lose it.
    Bitmap32 one(40, 40);
    one.setPixel(10, 20, Pixel32::fromRgb(0, 0, 0));
    TrimWhite(one);
    ASSERT_EQ(one.width(), 1);
    ASSERT_EQ(one.height(), 1);
    EXPECT_TRUE(SameColor(one.pixel(0, 0), kBlack));

    Bitmap32 box(40, 40);
    box.setPixel(3, 4, Pixel32::fromRgb(9, 9, 9));
    box.setPixel(7, 9, Pixel32::fromRgb(1, 2, 3));
    TrimWhite(box);
    // Both ends count: columns 3 to 7 make 5 and rows 4 to 9 make 6, so the pixel at (7, 9) moves
    // to (4, 5).
    EXPECT_EQ(box.width(), 5);
    EXPECT_EQ(box.height(), 6);
    EXPECT_EQ(box.pixel(4, 5), Pixel32::fromRgb(1, 2, 3));

    // With nothing but white there is no box to cut to, and the bitmap keeps its size instead of
    // becoming empty.
    Bitmap32 white(30, 20);
    TrimWhite(white);
    EXPECT_EQ(white.width(), 30);
    EXPECT_EQ(white.height(), 20);
}

TEST(PixelColours, SetPixelKeepsAlphaAndSameColorIgnoresIt) {
    // The top byte 0x40 is the alpha and must survive; only the lower 24 bits are replaced.
    std::uint32_t p = 0x40112233u;
    SetPixelRGB(&p, Color::fromRgb(0xAA, 0xBB, 0xCC));
    EXPECT_EQ(p, 0x40AABBCCu);
    EXPECT_TRUE(SameColor(Pixel32(0x00FFFFFFu), kWhite));
    EXPECT_TRUE(SameColor(Pixel32::fromRgb(1, 2, 3), Color::fromRgb(1, 2, 3)));
    // Red and blue are swapped here, so a comparison that mixed up the channel order would be
    // caught.
    EXPECT_FALSE(SameColor(Pixel32::fromRgb(3, 2, 1), Color::fromRgb(1, 2, 3)));
}

TEST(ThresholdMask, BlueBelow231IsBlack) {
    Bitmap32 b(4, 1);
    // Only blue decides: full red and green do not save a pixel with blue 230, and blue 231 alone
    // is enough for white.
    b.setPixel(0, 0, Pixel32::fromRgb(255, 255, 230));
    b.setPixel(1, 0, Pixel32::fromRgb(0, 0, 231));
    b.setPixel(2, 0, Pixel32::fromRgb(0, 255, 0));
    b.setPixel(3, 0, Pixel32::fromRgb(10, 10, 255));
    ThresholdMask(b);
    const Bitmap32& out = b;
    EXPECT_EQ(out.pixel(0, 0), Pixel32::fromRgb(0, 0, 0));
    EXPECT_EQ(out.pixel(1, 0), Pixel32::fromRgb(255, 255, 255));
    EXPECT_EQ(out.pixel(2, 0), Pixel32::fromRgb(0, 0, 0));
    EXPECT_EQ(out.pixel(3, 0), Pixel32::fromRgb(255, 255, 255));
}

TEST(BitmapCopies, GoThroughTwentyFourBits) {
    Bitmap32 b(3, 2, Pixel32::fromArgb(0x20, 10, 20, 30));
    ui::ImageView view("View", nullptr);
    Bitmap32ToView(b, view);
    EXPECT_EQ(view.picture().size(), QSize(3, 2));
    EXPECT_EQ(qAlpha(view.picture().pixel(1, 1)), 255);
    // The wrong starting size shows that the target takes its size from the view.
    Bitmap32 back(9, 9);
    ViewToBitmap32(view, back);
    EXPECT_EQ(back.width(), 3);
    // The colours return as they were, not scaled by the alpha of 0x20, which is lost on the way.
    EXPECT_EQ(back.pixel(2, 1), Pixel32::fromRgb(10, 20, 30));
    QImage io;
    Bitmap32ToIO(b, io);
    EXPECT_FALSE(io.hasAlphaChannel());
    EXPECT_EQ(qAlpha(io.pixel(0, 0)), 255);
}

// An opaque result shown in the view: the view keeps the pixels it was given whichever side is
// changed afterwards, drawn on, refilled or resized.
TEST(BitmapCopies, ViewKeepsWhatItWasGiven) {
    struct Case {
        const char* change;
        void (*apply)(Bitmap32&, ui::ImageView&);
    };
    const Case cases[] = {
        {"pixel of the bitmap", [](Bitmap32& b, ui::ImageView&) { b.setPixel(1, 1, Pixel32::fromRgb(1, 2, 3)); }},
        {"bitmap refilled", [](Bitmap32& b, ui::ImageView&) { b.setSize(b.width(), b.height(), Pixel32::fromRgb(9, 9, 9)); }},
        {"bitmap resized", [](Bitmap32& b, ui::ImageView&) { b.setSize(3, 3); }},
        {"bitmap released", [](Bitmap32& b, ui::ImageView&) { b = Bitmap32(); }},
    };
    for (const Case& c : cases) {
        Bitmap32 b = coordinates(6, 4);
        // The expected picture is taken before the change is applied, so it describes what the
        // view was given.
        const QImage want = b.to24();
        ui::ImageView view("View", nullptr);
        Bitmap32ToView(b, view);
        EXPECT_EQ(view.picture().format(), QImage::Format_RGB32) << c.change;
        EXPECT_EQ(view.picture(), want) << c.change;
        c.apply(b, view);
        EXPECT_EQ(view.picture(), want) << c.change;
    }
    // A change of the view's picture in place leaves the bitmap as it was.
    Bitmap32 b = coordinates(6, 4);
    const Bitmap32 before = Bitmap32::fromImage(b.image());
    ui::ImageView view("View", nullptr);
    Bitmap32ToView(b, view);
    view.pixels().setPixel(2, 2, qRgb(200, 100, 50));
    EXPECT_EQ(b.image(), before.image());
    // Confirms that the write reached the view; otherwise an unchanged bitmap would prove nothing.
    EXPECT_EQ(view.picture().pixel(2, 2), qRgb(200, 100, 50));
}

// Refilling a bitmap whose pixels another copy shares leaves that copy as it was.
TEST(Bitmap32Fill, LeavesASharedCopyAlone) {
    Bitmap32 b = coordinates(5, 5);
    const Bitmap32 shared = b;
    // The fill has to give b pixels of its own before writing, or the copy would turn black as
    // well.
    b.fill(Pixel32::fromRgb(0, 0, 0));
    EXPECT_EQ(b.pixel(3, 3), Pixel32::fromRgb(0, 0, 0));
    EXPECT_EQ(shared.pixel(3, 3), Pixel32::fromRgb(3, 3, 7));
}

TEST(PictureFilters, GreyContrastBlurNegate) {
    Bitmap32 red(2, 2, Pixel32::fromRgb(255, 0, 0));
    GrayBitmap32(red);
    // Pure red has a luma of 0.299 * 255 = 76.2, so all three channels become 76.
    EXPECT_EQ(red.pixel(0, 0), Pixel32::fromRgb(76, 76, 76));

    Bitmap32 grey(2, 1);
    grey.setPixel(0, 0, Pixel32::fromRgb(100, 100, 100));
    grey.setPixel(1, 0, Pixel32::fromRgb(160, 160, 160));
    Bitmap32 same = grey;
    // An amount of 0 must leave the values alone, while a positive one pushes 100 and 160 apart,
    // away from mid-grey.
    ContrastBitmap32(same, 0);
    EXPECT_EQ(same.pixel(0, 0), grey.pixel(0, 0));
    ContrastBitmap32(grey, 128);
    EXPECT_LT(grey.pixel(0, 0).red(), 100);
    EXPECT_GT(grey.pixel(1, 0).red(), 160);

    Bitmap32 dot(21, 21);
    dot.setPixel(10, 10, Pixel32::fromRgb(0, 0, 0));
    BlurBitmap32(dot, 2.0);
    EXPECT_EQ(dot.width(), 21);
    // The dot spreads: its centre grows lighter and its neighbour darker, while the corner, 10
    // pixels off in each direction, stays white.
    EXPECT_GT(dot.pixel(10, 10).red(), 0);
    EXPECT_LT(dot.pixel(11, 10).red(), 255);
    EXPECT_EQ(dot.pixel(0, 0).red(), 255);

    Bitmap32 n(1, 1, Pixel32::fromRgb(0, 100, 255));
    NegateBitmap32(n);
    // Each channel becomes 255 minus itself, so 100 turns into 155.
    EXPECT_EQ(n.pixel(0, 0), Pixel32::fromRgb(255, 155, 0));
}

TEST(EdgePicture, HoldsOnlyLightGreyAndWhite) {
    // Black squares on white: edges inside the dark areas turn grey 240.
    Bitmap32 b(24, 24);
    for (int y = 4; y < 12; ++y)
        for (int x = 4; x < 12; ++x)
            b.setPixel(x, y, Pixel32::fromRgb(0, 0, 0));
    for (int y = 14; y < 20; ++y)
        for (int x = 2; x < 22; ++x)
            b.setPixel(x, y, Pixel32::fromRgb(0, 0, 0));
    Bitmap32 e = EdgePicture(b);
    ASSERT_EQ(e.width(), 24);
    int grey = 0, white = 0;
    for (int y = 0; y < 24; ++y)
        for (int x = 0; x < 24; ++x) {
            Pixel32 p = e.pixel(x, y);
            ASSERT_TRUE(p == Pixel32::fromRgb(240, 240, 240) || p == Pixel32::fromRgb(255, 255, 255))
                << x << "," << y;
            (p.red() == 240 ? grey : white)++;
        }
    // Both shades must occur, since a picture of one flat shade would pass the check in the loop.
    EXPECT_GT(grey, 0);
    EXPECT_GT(white, 0);
    EXPECT_EQ(e.pixel(5, 5).red(), 240);  // inside the dark square, next to its edge
    EXPECT_EQ(e.pixel(20, 2).red(), 255); // plain white ground
}

TEST(AlphaMask, OpaqueIsWhiteAndPicturesWithoutAlphaGiveNone) {
    QImage argb(2, 1, QImage::Format_ARGB32);
    // Both pixels share one colour, so the mask can only differ through alpha.
    argb.setPixel(0, 0, qRgba(10, 20, 30, 255));
    argb.setPixel(1, 0, qRgba(10, 20, 30, 0));
    Bitmap32 m = AlphaMask(argb);
    ASSERT_EQ(m.width(), 2);
    EXPECT_EQ(m.pixel(0, 0), Pixel32::fromRgb(255, 255, 255));
    EXPECT_EQ(m.pixel(1, 0), Pixel32::fromRgb(0, 0, 0));
    // An empty bitmap stands for "no mask", so a caller has to test isEmpty before using the
    // result.
    EXPECT_TRUE(AlphaMask(argb.convertToFormat(QImage::Format_RGB32)).isEmpty());
}

TEST(BlackWhite, ThresholdOfTheGreyValue) {
    Bitmap32 b(2, 1);
    b.setPixel(0, 0, Pixel32::fromRgb(127, 127, 127));
    b.setPixel(1, 0, Pixel32::fromRgb(128, 128, 128));
    // The threshold itself counts as white: 127 falls below 128 and turns black, 128 does not.
    BlackWhite(b, 128);
    EXPECT_EQ(b.pixel(0, 0), Pixel32::fromRgb(0, 0, 0));
    EXPECT_EQ(b.pixel(1, 0), Pixel32::fromRgb(255, 255, 255));
}
