#include "platform/graphics/PictureMemory.h"
#include "platform/graphics/Bitmap32.h"
#include "platform/graphics/Resampler.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdint>
#include <sys/mman.h>
#include <unistd.h>

namespace tv {
namespace {

constexpr std::uintptr_t kTwoMb = std::uintptr_t(2) << 20;
// 2100 x 1000 pixels of 4 bytes: just over the size that gets a mapping of its own.
constexpr int kW = 2100, kH = 1000;

// Whether the page holding the address is mapped in this process.
bool Mapped(const void* address) {
    const auto page = std::uintptr_t(sysconf(_SC_PAGESIZE));
    unsigned char resident = 0;
    void* start = reinterpret_cast<void*>(reinterpret_cast<std::uintptr_t>(address) & ~(page - 1));
    return mincore(start, page, &resident) == 0 || errno != ENOMEM;
}

void Pattern(QImage& image) {
    for (int y = 0; y < image.height(); ++y) {
        auto* row = reinterpret_cast<std::uint32_t*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x)
            row[x] = 0xFF000000u | std::uint32_t(x * 7 + y * 13);
    }
}

TEST(PictureMemory, LargePictureLivesInAnAlignedMappingUntilItsLastCopyGoes) {
    ASSERT_GE(std::size_t(kW) * kH * 4, kPictureMappingFrom);
    QImage image = NewPictureImage(kW, kH, QImage::Format_ARGB32);
    ASSERT_FALSE(image.isNull());
    EXPECT_EQ(image.format(), QImage::Format_ARGB32);
    EXPECT_EQ(image.bytesPerLine(), kW * 4);
    const uchar* first = image.constBits();
    const uchar* last = image.constScanLine(kH - 1) + kW * 4 - 1;
    EXPECT_EQ(reinterpret_cast<std::uintptr_t>(first) % kTwoMb, 0u);
    Pattern(image);
    const QImage plain = image.copy(); // an ordinary image of the same pixels
    EXPECT_NE(plain.constBits(), first);
    EXPECT_TRUE(plain == image);

    {
        QImage shared = image;
        image = QImage();
        EXPECT_TRUE(Mapped(first)); // the copy still holds the mapping
        EXPECT_EQ(shared.constBits(), first);
        EXPECT_TRUE(shared == plain);
    }
    EXPECT_FALSE(Mapped(first));
    EXPECT_FALSE(Mapped(last));
}

TEST(PictureMemory, AWriteToASharedCopyDetachesIntoAnOrdinaryImage) {
    QImage image = NewPictureImage(kW, kH, QImage::Format_ARGB32);
    Pattern(image);
    const uchar* mapped = image.constBits();
    QImage copy = image;
    copy.setPixel(5, 7, 0xFF123456u);
    EXPECT_NE(copy.constBits(), mapped);
    EXPECT_EQ(image.constBits(), mapped);
    EXPECT_EQ(copy.pixel(5, 7), 0xFF123456u);
    EXPECT_NE(image.pixel(5, 7), 0xFF123456u);
    copy.setPixel(5, 7, image.pixel(5, 7));
    EXPECT_TRUE(copy == image);

    // The only holder writes in place.
    image.setPixel(1, 1, 0xFF654321u);
    EXPECT_EQ(image.constBits(), mapped);
    image = QImage();
    EXPECT_FALSE(Mapped(mapped));
    EXPECT_EQ(copy.pixel(1, 1), 0xFF000000u | std::uint32_t(7 + 13));
}

TEST(PictureMemory, WithoutAMappingAPlainImage) {
    QImage image =
        NewPictureImage(kW, kH, QImage::Format_ARGB32, [](std::size_t) -> void* { return nullptr; });
    ASSERT_FALSE(image.isNull());
    EXPECT_EQ(image.size(), QSize(kW, kH));
    EXPECT_EQ(image.format(), QImage::Format_ARGB32);
    Pattern(image);
    EXPECT_EQ(image.pixel(kW - 1, kH - 1), 0xFF000000u | std::uint32_t((kW - 1) * 7 + (kH - 1) * 13));

    // Small pictures and empty sizes never ask for a mapping.
    auto refuse = [](std::size_t) -> void* {
        ADD_FAILURE() << "mapping asked for";
        return nullptr;
    };
    EXPECT_EQ(NewPictureImage(300, 200, QImage::Format_ARGB32, refuse).size(), QSize(300, 200));
    EXPECT_TRUE(NewPictureImage(0, 200, QImage::Format_ARGB32, refuse).isNull());
}

// The bitmaps and the resampler's output that use the mappings give the same pixels as before.
TEST(PictureMemory, BitmapsAndResamplesInMappingsHoldTheirPixels) {
    Bitmap32 b(kW, kH, Pixel32(0xFF336699u));
    EXPECT_EQ(reinterpret_cast<std::uintptr_t>(b.image().constBits()) % kTwoMb, 0u);
    QImage expected(kW, kH, QImage::Format_ARGB32);
    expected.fill(0xFF336699u);
    EXPECT_TRUE(b.image() == expected);
    b.setSize(kW, kH, Pixel32(0xFFFFFFFFu)); // the same size: the same pixels rewritten
    expected.fill(0xFFFFFFFFu);
    EXPECT_TRUE(b.image() == expected);

    Bitmap32 small(kW / 10, kH / 10);
    Pattern(small.image());
    for (const ResampleMode mode : {ResampleMode::Nearest, ResampleMode::Linear}) {
        Bitmap32 large = small;
        resample(large, kW, kH, mode);
        ASSERT_EQ(large.width(), kW);
        EXPECT_EQ(reinterpret_cast<std::uintptr_t>(large.image().constBits()) % kTwoMb, 0u);
        if (mode != ResampleMode::Nearest) continue;
        // Nearest, ten times each way: every pixel of the source becomes a 10 x 10 block.
        int wrong = 0;
        for (int y = 0; y < kH; ++y)
            for (int x = 0; x < kW; ++x)
                wrong += large.pixel(x, y).value != small.pixel(x / 10, y / 10).value;
        EXPECT_EQ(wrong, 0);
    }
}

} // namespace
} // namespace tv
