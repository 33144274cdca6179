// Pictures kept as runs of equal pixels: every pixel comes back, whole or in parts, and a picture
// whose runs are not worth keeping is refused.
#include "platform/graphics/PackedPicture.h"

#include <QPainter>
#include <functional>
#include <gtest/gtest.h>

namespace tv {
namespace {

QImage plain(int w, int h) {
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(qRgb(250, 248, 240));
    return image;
}

// Lines of a few colours over a plain canvas, as a pendulum drawing is.
QImage lines(int w, int h) {
    QImage image = plain(w, h);
    QPainter p(&image);
    for (int k = 0; k < 12; ++k) {
        p.setPen(QColor::fromHsv(k * 30, 200, 120));
        p.drawLine(k * 7 % w, 0, w - 1 - k * 11 % w, h - 1);
        p.drawLine(0, k * 5 % h, w - 1, h - 1 - k * 3 % h);
    }
    return image;
}

// No two neighbours equal: every run is one pixel long.
QImage noise(int w, int h) {
    QImage image(w, h, QImage::Format_RGB32);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            image.setPixel(x, y, qRgb((x * 37 + y * 11) % 256, (x * 13 + y * 29) % 256, (x + y) % 2 * 255));
    return image;
}

// An alpha channel is kept as it is.
QImage translucent(int w, int h) {
    QImage image(w, h, QImage::Format_ARGB32);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            image.setPixel(x, y, qRgba(10, 20, 30, x < w / 2 ? 255 : 40));
    return image;
}

struct PictureCase {
    const char* name;
    std::function<QImage(int, int)> make;
    int w, h;
};

class PackedPictureCases : public ::testing::TestWithParam<PictureCase> {};

TEST_P(PackedPictureCases, UnpacksEveryPixelWholeAndInParts) {
    const PictureCase& c = GetParam();
    const QImage picture = c.make(c.w, c.h);
    const auto packed = PackedPicture::pack(picture, std::size_t(picture.sizeInBytes()) * 8);
    ASSERT_TRUE(packed);
    EXPECT_EQ(packed->size(), picture.size());
    const QImage whole = packed->unpack();
    EXPECT_EQ(whole.format(), picture.format());
    EXPECT_EQ(whole, picture);
    const QRect parts[] = {
        QRect(0, 0, 1, 1), QRect(c.w / 3, c.h / 4, c.w / 2 + 1, c.h / 2 + 1), QRect(c.w - 1, 0, 1, c.h),
        QRect(-5, c.h / 2, c.w + 10, 3), // reaches past both sides: the part inside
    };
    for (const QRect& part : parts) {
        const QRect inside = part.intersected(picture.rect());
        EXPECT_EQ(packed->unpack(part), picture.copy(inside))
            << part.x() << ',' << part.y() << ' ' << part.width() << 'x' << part.height();
    }
    EXPECT_TRUE(packed->unpack(QRect(c.w, 0, 4, 4)).isNull());
}

INSTANTIATE_TEST_SUITE_P(Pictures, PackedPictureCases,
                         ::testing::Values(PictureCase{"Plain", plain, 300, 200},
                                           PictureCase{"Lines", lines, 257, 190},
                                           PictureCase{"Noise", noise, 64, 48},
                                           PictureCase{"OnePixelWide", lines, 1, 70},
                                           PictureCase{"Translucent", translucent, 90, 30}),
                         [](const ::testing::TestParamInfo<PictureCase>& info) { return info.param.name; });

TEST(PackedPicture, KeepsOnlyWhatIsWorthIt) {
    const QImage drawing = lines(600, 400);
    const std::size_t quarter = std::size_t(drawing.sizeInBytes()) / 4;
    const auto packed = PackedPicture::pack(drawing, quarter);
    ASSERT_TRUE(packed);
    EXPECT_LT(packed->bytes(), std::size_t(drawing.sizeInBytes()) / 5);
    EXPECT_FALSE(PackedPicture::pack(noise(600, 400), quarter));
    EXPECT_FALSE(PackedPicture::pack(drawing.convertToFormat(QImage::Format_RGB888), quarter));
    EXPECT_FALSE(PackedPicture::pack(QImage(), quarter));
}

} // namespace
} // namespace tv
