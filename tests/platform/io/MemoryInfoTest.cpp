#include "platform/io/MemoryInfo.h"

#include <gtest/gtest.h>
#include <vector>

using tv::io::MemoryInfo;

namespace {

TEST(MemoryInfo, ReadsKilobyteFieldsOfProcTexts) {
    const QByteArray status = "Name:\ttests\nVmPeak:\t  2000 kB\nVmRSS:\t    1536 kB\nThreads:\t4\n";
    EXPECT_EQ(MemoryInfo::kilobyteField(status, "VmRSS"), 1536u * 1024u);
    EXPECT_EQ(MemoryInfo::kilobyteField(status, "Threads"), 4u);
    EXPECT_EQ(MemoryInfo::kilobyteField(status, "VmSwap"), 0u);
    EXPECT_EQ(MemoryInfo::kilobyteField("VmRSS: lots kB\n", "VmRSS"), 0u);
    EXPECT_EQ(MemoryInfo::kilobyteField("VmRSS: 99999999999999999999 kB\n", "VmRSS"), 0u);
    EXPECT_EQ(MemoryInfo::kilobyteField("VmRSS: 12 MB\n", "VmRSS"), 0u);
    EXPECT_EQ(MemoryInfo::kilobyteField(QByteArray(), "VmRSS"), 0u);
}

TEST(MemoryInfo, ProcessFiguresAreLive) {
    const std::uint64_t before = MemoryInfo::processWorkingSet();
    ASSERT_GT(before, 0u);
    EXPECT_GT(MemoryInfo::availableMemory(), 0u);
    // Touching 64 MB raises the resident set.
    std::vector<char> block(64u << 20);
    volatile char* bytes = block.data();
    for (std::size_t i = 0; i < block.size(); i += 4096)
        bytes[i] = char(i | 1);
    EXPECT_GT(MemoryInfo::processWorkingSet(), before + (32u << 20));
}

} // namespace
