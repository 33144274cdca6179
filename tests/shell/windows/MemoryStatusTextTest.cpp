/*
 * Checks the status text that gives two memory figures in whole mebibytes, from a source, from
 * plain numbers and from the running system.
 */
#include "shell/windows/MemoryStatusText.h"

#include <gtest/gtest.h>

namespace {

TEST(MemoryStatusText, WholeMebibytesOfBothFigures) {
    constexpr std::uint64_t mb = 1048576;
    // The second figure is one byte short of 1501 Mb and must be cut to 1500, not rounded up.
    tv::MemorySource source{[] { return std::uint64_t(3) << 30; }, [] { return 1500 * mb + mb - 1; }};
    EXPECT_EQ(tv::MemoryStatusText(source), "3072 Mb / 1500 Mb");
    EXPECT_EQ(tv::MemoryStatusText(mb - 1, 0), "0 Mb / 0 Mb");
    // Sizes above 4 GiB are not cut to 32 bits.
    EXPECT_EQ(tv::MemoryStatusText(std::uint64_t(64) << 30, std::uint64_t(5) << 30), "65536 Mb / 5120 Mb");
    // A source without functions counts as zero.
    EXPECT_EQ(tv::MemoryStatusText(tv::MemorySource{}), "0 Mb / 0 Mb");
}

TEST(MemoryStatusText, SystemSourceGivesFigures) {
    QString text = tv::MemoryStatusText();
    EXPECT_TRUE(text.endsWith(" Mb"));
    EXPECT_FALSE(text.startsWith("0 Mb")); // this process has resident pages
}

} // namespace
