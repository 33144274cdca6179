// Pieces laid over a board: opaque and blended layers, turns about the centre, soft shadows.
#include "platform/graphics/LayerCompositor.h"

#include <gtest/gtest.h>

namespace tv {
namespace {

TEST(LayerCompositor, OpaqueLayerCopiesIntoItsRectangleOnly) {
    Bitmap32 board(20, 20, Pixel32::fromRgb(10, 20, 30));
    const Bitmap32 piece(5, 4, Pixel32::fromRgb(200, 100, 50));
    // The piece would cover columns 18 to 22 and rows 3 to 6, but the board ends at column 19.
    // Pixels (17, 3) and (18, 7) lie just left of it and just below it.
    mergeLayer(board, makeLayer(piece, 18, 3)); // partly outside
    EXPECT_EQ(board.pixel(18, 3), Pixel32::fromRgb(200, 100, 50));
    EXPECT_EQ(board.pixel(19, 6), Pixel32::fromRgb(200, 100, 50));
    EXPECT_EQ(board.pixel(17, 3), Pixel32::fromRgb(10, 20, 30));
    EXPECT_EQ(board.pixel(18, 7), Pixel32::fromRgb(10, 20, 30));
    mergeLayer(board, makeLayer(piece, -100, -100)); // wholly outside: nothing
}

TEST(LayerCompositor, AlphaBlendsOver) {
    Bitmap32 board(4, 4, Pixel32::fromRgb(255, 255, 255));
    const Bitmap32 piece(4, 4, Pixel32::fromRgb(0, 0, 0));
    // Opacity is read from the brightness of this map, not from its alpha channel, which is 255
    // throughout: black hides the piece and white shows it fully. Grey 128 over a white board
    // leaves 255 - 128 = 127.
    Bitmap32 alpha(4, 4, Pixel32::fromRgb(0, 0, 0));
    alpha.setPixel(1, 1, Pixel32::fromRgb(255, 255, 255));
    alpha.setPixel(2, 2, Pixel32::fromRgb(128, 128, 128));
    mergeLayer(board, makeLayer(piece, 0, 0, &alpha));
    EXPECT_EQ(board.pixel(0, 0), Pixel32::fromRgb(255, 255, 255));
    EXPECT_EQ(board.pixel(1, 1), Pixel32::fromRgb(0, 0, 0));
    EXPECT_NEAR(board.pixel(2, 2).red(), 127, 1);
    EXPECT_EQ(board.pixel(2, 2).alpha(), 255);
}

TEST(LayerCompositor, QuarterTurnAboutTheCentre) {
    Bitmap32 piece(40, 20, Pixel32::fromRgb(0, 0, 0));
    Layer layer = makeLayer(piece, 100, 50);
    rotateLayer(layer, 90);
    EXPECT_EQ(layer.width(), 20);
    EXPECT_EQ(layer.height(), 40);
    // A 20 x 40 layer centred on (120, 60) starts at 120 - 10 = 110 and 60 - 20 = 40.
    EXPECT_EQ(layer.x, 110); // the centre stays at (120, 60)
    EXPECT_EQ(layer.y, 40);
    Layer same = makeLayer(piece, 1, 2);
    rotateLayer(same, 0);
    EXPECT_EQ(same.width(), 40);
    EXPECT_EQ(same.x, 1);
}

TEST(LayerCompositor, TurnedLayerIsSmoothAndGrows) {
    Bitmap32 board(200, 200);
    const Bitmap32 piece(60, 60, Pixel32::fromRgb(0, 0, 0));
    Layer layer = makeLayer(piece, 70, 70);
    rotateLayer(layer, 30);
    // The bounding box of a 60 pixel square turned by 30 degrees is about 60 * (0.87 + 0.5) = 82
    // pixels wide.
    EXPECT_GT(layer.width(), 60);
    mergeLayer(board, layer);
    EXPECT_EQ(board.pixel(100, 100), Pixel32::fromRgb(0, 0, 0));
    // This pixel is 28 left of and 28 above the centre. Measured along the turned square's own
    // axis that is about 38, beyond its half side of 30, so the white board shows.
    EXPECT_EQ(board.pixel(72, 72), Pixel32::fromRgb(255, 255, 255)); // a corner turned away
    // Row 100 crosses both slanted sides, where pixels are partly covered and so neither black nor
    // white.
    int grey = 0;
    for (int x = 0; x < 200; ++x)
        grey += board.pixel(x, 100).red() > 0 && board.pixel(x, 100).red() < 255;
    EXPECT_GT(grey, 0); // smoothed edges
}

TEST(LayerCompositor, SoftShadowBelowRight) {
    Bitmap32 board(100, 100);
    const Bitmap32 piece(40, 40, Pixel32::fromRgb(250, 250, 250));
    Layer layer = makeLayer(piece, 30, 30);
    // The piece covers 30 to 69 both ways and its shadow, moved by 3, 33 to 72. Pixel 71 is
    // therefore clear of the piece but still in shadow, whereas 28 and 80 lie 5 and 8 pixels
    // outside the shadow's square.
    addSoftShadow(layer, 3.0, 3, 3);
    mergeLayer(board, layer);
    EXPECT_EQ(board.pixel(50, 50), Pixel32::fromRgb(250, 250, 250)); // the piece over its shadow
    EXPECT_LT(board.pixel(71, 71).red(), 128);                       // under the offset
    EXPECT_LT(board.pixel(71, 50).red(), 200);
    EXPECT_EQ(board.pixel(28, 28), Pixel32::fromRgb(255, 255, 255)); // above left: untouched
    EXPECT_EQ(board.pixel(80, 80), Pixel32::fromRgb(255, 255, 255)); // beyond the blur
}

} // namespace
} // namespace tv
