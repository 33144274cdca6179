/*
 * Tests a grid of fixed-point vectors in three roles: as a store read directly or between its
 * points, as the displacement that moves pixels in a remap, and as a file. The file tests save a
 * map, look at or alter its bytes, and load it again. A failed load has to report an error and
 * leave the caller's map as it was.
 */
#include "platform/graphics/vectormap/VectorMap.h"
#include "platform/graphics/vectormap/VectorMapFile.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace tv {
namespace {

TEST(VectorMap, OutsideReadsZeroAndNewSizeClears) {
    VectorMap m(3, 2);
    m.set(2, 1, {5, -7});
    // The extra parentheses are needed because the macro would otherwise split its arguments at
    // the comma inside the braces.
    EXPECT_EQ(m.at(2, 1), (FixedVector{5, -7}));
    EXPECT_EQ(m.at(3, 1), FixedVector{});
    EXPECT_EQ(m.at(-1, 0), FixedVector{});
    m.set(9, 9, {1, 1}); // ignored
    m.setSize(3, 2);     // same size keeps the vectors
    EXPECT_EQ(m.at(2, 1), (FixedVector{5, -7}));
    m.setSize(4, 2);
    EXPECT_TRUE(m.isZero());
}

// Whole positions fall on the vectors themselves, so (kFixedOne, kFixedOne) returns the entry at
// (1, 1). Halfway between x components 0 and 4 the result is 2.
TEST(VectorMap, BilinearSampleInterpolatesAndFadesToZeroOutside) {
    VectorMap m(2, 2);
    m.set(0, 0, {0, 0});
    m.set(1, 0, {4 * kFixedOne, 0});
    m.set(0, 1, {0, 8 * kFixedOne});
    m.set(1, 1, {4 * kFixedOne, 8 * kFixedOne});
    EXPECT_EQ(m.sample(kFixedOne / 2, 0), (FixedVector{2 * kFixedOne, 0}));
    EXPECT_EQ(m.sample(kFixedOne / 2, kFixedOne / 2), (FixedVector{2 * kFixedOne, 4 * kFixedOne}));
    EXPECT_EQ(m.sample(kFixedOne, kFixedOne), (FixedVector{4 * kFixedOne, 8 * kFixedOne}));
    // Half a pixel past the last column the zero outside weighs in.
    EXPECT_EQ(m.sample(kFixedOne + kFixedOne / 2, 0), (FixedVector{2 * kFixedOne, 0}));
    // Left of the map, at a negative position.
    EXPECT_EQ(m.sample(-kFixedOne / 2, kFixedOne), (FixedVector{0, 4 * kFixedOne}));
    // Three pixels to the left no entry of the map is near enough to contribute.
    EXPECT_EQ(m.sample(-3 * kFixedOne, 0), FixedVector{});
}

TEST(VectorMap, BilinearSampleOfLargeVectorsDoesNotOverflow) {
    VectorMap m(2, 1);
    const std::int32_t big = 30000 * kFixedOne; // close to the 16.16 limit
    m.set(0, 0, {big, -big});
    m.set(1, 0, {big, -big});
    // Both entries are equal, so blending them must give the same vector back. The value fits 32
    // bits, but its product with a fixed-point weight does not, so the sum needs a wider type.
    EXPECT_EQ(m.sample(kFixedOne / 4, 0), (FixedVector{big, -big}));
}

TEST(VectorMap, ZeroMapRemapCopiesTheSourceExactly) {
    Bitmap32 src(7, 5);
    for (int y = 0; y < 5; ++y)
        for (int x = 0; x < 7; ++x)
            src.setPixel(x, y, Pixel32::fromArgb(255 - x, 10 * x, 20 * y, x * y));
    VectorMap zero(7, 5);
    for (RemapSampler sampler : {RemapSampler::Nearest, RemapSampler::Linear}) {
        // Starts at zero so that a skipped pixel shows up; the source's alpha varies with x to
        // prove that alpha is copied as well.
        Bitmap32 dst(7, 5, Pixel32(0));
        RemapThroughVectorMap(src, zero, dst, QRect(0, 0, 7, 5), sampler);
        EXPECT_EQ(dst.image(), src.image());
    }
}

TEST(VectorMap, RemapShiftsAndReadsTransparentOutside) {
    Bitmap32 src(4, 1);
    for (int x = 0; x < 4; ++x)
        src.setPixel(x, 0, Pixel32::fromRgb(x * 50, 0, 0));
    VectorMap m(4, 1);
    for (int x = 0; x < 4; ++x)
        m.set(x, 0, {kFixedOne, 0}); // every pixel shows its right neighbour
    Bitmap32 dst(4, 1, Pixel32(0xFF123456u));
    // The rectangle reaches past the bitmap's four columns and has to be cut to it. Target 1 reads
    // source 2, hence 100, and target 3 reads column 4, which does not exist.
    RemapThroughVectorMap(src, m, dst, QRect(1, 0, 10, 1), RemapSampler::Nearest);
    EXPECT_EQ(dst.pixel(0, 0), Pixel32(0xFF123456u)); // outside the rectangle: untouched
    EXPECT_EQ(dst.pixel(1, 0).red(), 100);
    EXPECT_EQ(dst.pixel(2, 0).red(), 150);
    EXPECT_EQ(dst.pixel(3, 0), Pixel32(0)); // beyond the source
}

class VectorMapFileTest : public ::testing::Test {
protected:
    // Each test gets its own directory, removed with the fixture.
    QTemporaryDir dir;
    QString path(const char* name) const { return dir.filePath(name); }
    QByteArray bytes(const QString& p) const {
        QFile f(p);
        // EXPECT, because ASSERT can be used only in functions that return void.
        EXPECT_TRUE(f.open(QIODevice::ReadOnly));
        return f.readAll();
    }
    void write(const QString& p, const QByteArray& data) const {
        // Opening for writing empties an existing file, and the destructor closes it, so the data
        // can be read once this returns.
        QFile f(p);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(data);
    }
};

TEST_F(VectorMapFileTest, LayoutOfAGridMap) {
    VectorMap m(156, 156);
    ASSERT_TRUE(SaveVectorMap(m, path("a.msh")));
    const QByteArray b = bytes(path("a.msh"));
    // 32 bytes of header, 156 x 156 vectors of 8 bytes (194688) and 8 bytes at the end.
    ASSERT_EQ(b.size(), 194728);
    EXPECT_EQ(b.left(4), QByteArray::fromHex("00000002"));
    // The length is passed because the text contains zero bytes. Each character takes two bytes.
    EXPECT_EQ(b.mid(4, 16), QByteArray("y\0f\0q\0L\0h\0s\0e\0M\0", 16));
    // Numbers here have their low byte first: 9c000000 is 156, the width and then the height.
    EXPECT_EQ(b.mid(20, 12), QByteArray::fromHex("020000009c0000009c000000"));
    EXPECT_EQ(b.right(8), QByteArray(8, '\0'));
}

TEST_F(VectorMapFileTest, VectorsRoundTripExactly) {
    VectorMap m(3, 2);
    // 98304 / 65536 is 1.5 and -32768 / 65536 is -0.5. These values, and the smallest step of 1
    // set below, have exact floats, so nothing is lost in the file.
    m.set(0, 0, {98304, -32768});
    m.set(2, 1, {0, 98304});
    m.set(1, 1, {-32768, 1});
    ASSERT_TRUE(SaveVectorMap(m, path("r.msh")));
    // The first vector as floats 1.5 and -0.5.
    const QByteArray b = bytes(path("r.msh"));
    EXPECT_EQ(b.mid(32, 8), QByteArray::fromHex("0000c03f000000bf"));
    VectorMap back;
    QString error;
    ASSERT_TRUE(LoadVectorMap(back, path("r.msh"), &error)) << error.toStdString();
    EXPECT_EQ(back.width(), 3);
    EXPECT_EQ(back.height(), 2);
    EXPECT_EQ(back.vectors(), m.vectors());
}

TEST_F(VectorMapFileTest, MagicComparesWithoutCase) {
    VectorMap m(2, 2);
    m.set(1, 1, {kFixedOne, 0});
    ASSERT_TRUE(SaveVectorMap(m, path("c.msh")));
    QByteArray b = bytes(path("c.msh"));
    // The magic starts at byte 4 with two bytes per character, so bytes 4 and 10 are its first and
    // fourth characters.
    b[4] = 'Y';
    b[10] = 'l';
    write(path("c.msh"), b);
    VectorMap back;
    ASSERT_TRUE(LoadVectorMap(back, path("c.msh")));
    EXPECT_EQ(back.at(1, 1), (FixedVector{kFixedOne, 0}));
}

TEST_F(VectorMapFileTest, DamagedFilesAreRefusedAndLeaveTheMap) {
    VectorMap m(4, 4);
    ASSERT_TRUE(SaveVectorMap(m, path("ok.msh")));
    const QByteArray good = bytes(path("ok.msh"));
    struct Case {
        const char* name;
        QByteArray data;
    };
    QByteArray wrongMagic = good;
    wrongMagic[6] = 'x';
    QByteArray wrongLead = good;
    wrongLead[3] = 1;
    QByteArray hugeSize = good;
    // Bytes 24 to 31 hold width and height. Both become 2147483647, and the byte count for that
    // many vectors would not even fit in 64 bits.
    hugeSize.replace(24, 8, QByteArray::fromHex("ffffff7fffffff7f"));
    QByteArray badFloat = good;
    badFloat.replace(32, 4, QByteArray::fromHex("0000807f")); // +infinity
    const Case cases[] = {{"truncated", good.left(good.size() - 1)},
                          {"longer", good + QByteArray(8, '\0')},
                          {"header only", good.left(20)},
                          {"magic", wrongMagic},
                          {"lead word", wrongLead},
                          {"huge size", hugeSize},
                          {"infinite vector", badFloat}};
    for (const Case& c : cases) {
        write(path("bad.msh"), c.data);
        // A small map with a known vector, so that a loader which resized or filled it before
        // finding the damage would be noticed.
        VectorMap kept(1, 1);
        kept.set(0, 0, {7, 7});
        QString error;
        EXPECT_FALSE(LoadVectorMap(kept, path("bad.msh"), &error)) << c.name;
        EXPECT_FALSE(error.isEmpty()) << c.name;
        EXPECT_EQ(kept.width(), 1) << c.name;
        EXPECT_EQ(kept.at(0, 0), (FixedVector{7, 7})) << c.name;
    }
    VectorMap none;
    EXPECT_FALSE(LoadVectorMap(none, path("missing.msh")));
}

} // namespace
} // namespace tv
