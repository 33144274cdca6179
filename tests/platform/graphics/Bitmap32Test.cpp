/*
 * Pins down how a 32-bit bitmap stores its pixels and shares them with OpenCV matrices and Qt
 * images. The first tests write through one view and read through another, or compare buffer
 * addresses, to tell shared pixels from copied ones. The others cover conversion from
 * premultiplied images, resizing, and the differing byte orders of Color and Pixel32.
 */
#include "platform/graphics/Bitmap32.h"

#include <gtest/gtest.h>

using namespace tv;

TEST(Bitmap32, MatSharesPixelsWithTheImage) {
    Bitmap32 bmp(5, 3, Pixel32::fromRgb(1, 2, 3));
    cv::Mat m = bmp.mat();
    ASSERT_EQ(m.type(), CV_8UC4);
    ASSERT_EQ(m.cols, 5);
    ASSERT_EQ(m.rows, 3);
    // OpenCV addresses by row and then column, so (2, 4) here is the bitmap's pixel (4, 2).
    m.at<cv::Vec4b>(2, 4) = cv::Vec4b(30, 20, 10, 255); // blue, green, red, alpha
    EXPECT_EQ(bmp.pixel(4, 2), Pixel32::fromRgb(10, 20, 30));
    EXPECT_EQ(bmp.image().pixel(4, 2), qRgb(10, 20, 30));
    // The matrix was made before this write, so it sees the new value only if setPixel writes in
    // place instead of moving the pixels to a new buffer.
    bmp.setPixel(0, 1, Pixel32::fromArgb(7, 200, 100, 50));
    EXPECT_EQ(m.at<cv::Vec4b>(1, 0), cv::Vec4b(50, 100, 200, 7));
    EXPECT_TRUE(Bitmap32().mat().empty());
}

TEST(Bitmap32, To24MakesEveryPixelOpaqueAndKeepsTheColour) {
    Bitmap32 bmp(2, 1);
    bmp.setPixel(0, 0, Pixel32::fromArgb(0, 200, 100, 50));
    bmp.setPixel(1, 0, Pixel32::fromArgb(128, 9, 8, 7));
    const QImage out = bmp.to24();
    EXPECT_EQ(out.pixel(0, 0), qRgba(200, 100, 50, 255));
    EXPECT_EQ(out.pixel(1, 0), qRgba(9, 8, 7, 255));
    EXPECT_FALSE(out.hasAlphaChannel());
    EXPECT_EQ(bmp.pixel(0, 0).alpha(), 0); // the bitmap itself is unchanged
}

TEST(Bitmap32, AnOpaqueBitmapIsHandedOverAsItsOwnPixels) {
    Bitmap32 bmp(3, 2, Pixel32::fromRgb(40, 50, 60));
    bmp.setPixel(2, 1, Pixel32::fromRgb(1, 2, 3));
    for (const QImage& out : {bmp.to24(), bmp.opaqueTo24()}) {
        EXPECT_EQ(out.format(), QImage::Format_RGB32);
        EXPECT_EQ(out.constBits(), bmp.image().constBits()); // no copy
        EXPECT_EQ(out.pixel(2, 1), qRgb(1, 2, 3));
        QImage changed = out;
        changed.setPixel(0, 0, qRgb(9, 9, 9)); // copies first: the bitmap keeps its pixels
        EXPECT_EQ(bmp.pixel(0, 0), Pixel32::fromRgb(40, 50, 60));
    }
}

TEST(Bitmap32, FromImageIsStraightArgbAndSetSizeEmpties) {
    QImage pre(1, 1, QImage::Format_ARGB32_Premultiplied);
    // 50 * 255 / 128 is 99.6, which is why red is compared with 100 give or take 1.
    pre.setPixel(0, 0, qRgba(50, 50, 50, 128)); // premultiplied: the colour is about 100 grey
    const Bitmap32 b = Bitmap32::fromImage(pre);
    EXPECT_EQ(b.image().format(), QImage::Format_ARGB32);
    EXPECT_NEAR(b.pixel(0, 0).red(), 100, 1);
    EXPECT_EQ(b.pixel(0, 0).alpha(), 128);

    Bitmap32 c(4, 4);
    c.setSize(0, 5);
    EXPECT_TRUE(c.isEmpty());
    c.setSize(3, 2, Pixel32::fromRgb(0, 0, 0));
    EXPECT_EQ(c.pixel(2, 1), Pixel32::fromRgb(0, 0, 0));
}

TEST(ColorConversions, ColourAndPixelLayoutsAndRgbComparison) {
    const Color c = Color::fromRgb(0x12, 0x34, 0x56);
    // Color keeps red in its lowest byte, whereas Pixel32 keeps blue there and alpha on top; the
    // same colour is therefore 0x563412 in one and 0xFF123456 in the other.
    EXPECT_EQ(c.value, 0x563412u);
    EXPECT_EQ(toPixel(c).value, 0xFF123456u);
    EXPECT_EQ(toColor(Pixel32(0x00123456u)), c);
    // Alpha takes no part in the comparison: 0 matches here, while a single step of blue below
    // does not.
    EXPECT_TRUE(sameColor(Pixel32(0x00123456u), c));
    EXPECT_FALSE(sameColor(Pixel32(0xFF123457u), c));
    EXPECT_EQ(withRgb(Pixel32(0x7F000000u), c).value, 0x7F123456u);
    EXPECT_EQ(opaque(Pixel32(0x00ABCDEFu)).value, 0xFFABCDEFu);
}
