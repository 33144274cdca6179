#include "platform/graphics/ImagePool.h"

#include <gtest/gtest.h>

namespace tv {
namespace {

QImage Picture(int w, int h, QRgb colour) {
    QImage image(w, h, QImage::Format_ARGB32);
    image.fill(colour);
    return image;
}

// A kept picture that another copy still shows is never handed out (writing to it would copy it
// or change that copy); once the copy goes, its own pixels come back.
TEST(ImagePool, HandsOutOnlyWhatNothingElseHolds) {
    ImagePool pool(2);
    QImage shown = Picture(8, 6, 0xFF102030u);
    const uchar* pixels = shown.constBits();
    pool.keep(shown);
    pool.keep(shown); // kept once
    EXPECT_EQ(pool.size(), 1u);
    EXPECT_EQ(pool.freeBytes(), 0u);

    QImage fresh = pool.take(8, 6, QImage::Format_ARGB32);
    EXPECT_NE(fresh.constBits(), pixels);
    EXPECT_EQ(shown.pixel(3, 3), 0xFF102030u);
    EXPECT_EQ(pool.size(), 1u);

    shown = QImage();
    EXPECT_EQ(pool.freeBytes(), 8u * 6u * 4u);
    QImage again = pool.take(8, 6, QImage::Format_ARGB32);
    EXPECT_EQ(again.constBits(), pixels);
    EXPECT_TRUE(again.isDetached());
    EXPECT_EQ(again.pixel(3, 3), 0xFF102030u);
    EXPECT_EQ(pool.size(), 0u);
}

// Free pictures of another size or format go when a picture is taken, shared ones stay; past the
// capacity the longest kept goes.
TEST(ImagePool, LetsOtherSizesAndTheOldestGo) {
    ImagePool pool(2);
    QImage shown = Picture(4, 4, 0xFFFFFFFFu);
    pool.keep(shown);
    pool.keep(Picture(5, 4, 0xFFFFFFFFu));
    const QImage taken = pool.take(3, 3, QImage::Format_ARGB32);
    EXPECT_EQ(taken.size(), QSize(3, 3));
    EXPECT_EQ(pool.size(), 1u); // the free 5 x 4 went, the shown 4 x 4 stays

    const QImage rgb = Picture(4, 4, 0xFF000000u).convertToFormat(QImage::Format_RGB32);
    pool.keep(rgb);
    pool.keep(Picture(6, 6, 0xFFFFFFFFu)); // the shown 4 x 4 goes first
    EXPECT_EQ(pool.size(), 2u);
    shown = QImage();
    EXPECT_EQ(pool.freeBytes(), 6u * 6u * 4u); // the pool no longer holds the 4 x 4
    EXPECT_NE(pool.take(4, 4, QImage::Format_ARGB32).constBits(), rgb.constBits());
}

} // namespace
} // namespace tv
