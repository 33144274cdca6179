/*
 * Checks, through the process's working set, that a large heap block freed after
 * ReuseDroppedPictureMemory stays resident and that ReturnFreeMemory then hands it back to the
 * system.
 */
#include "platform/io/PictureMemory.h"
#include "platform/io/MemoryInfo.h"
#include "tests/support/PeakHeap.h"

#include <gtest/gtest.h>
#include <memory>

using tv::io::MemoryInfo;

namespace {

// A dropped picture's pages stay for the next picture until start-up's memory is given back once.
TEST(PictureMemory, DroppedPagesStayUntilStartupMemoryIsReturned) {
#if TIRAVOX_SANITIZER_ALLOCATOR
    GTEST_SKIP() << "the sanitizer's allocator ignores the C library's heap settings";
#else
    constexpr std::size_t kBytes = 48u << 20;
    tv::io::ReuseDroppedPictureMemory();
    auto block = std::make_unique<char[]>(kBytes);
    volatile char* bytes = block.get();
    // One write every 4096 bytes makes the pages resident; going through a volatile pointer keeps
    // the writes from being dropped.
    for (std::size_t i = 0; i < kBytes; i += 4096)
        bytes[i] = char(i | 1);
    block.reset();
    const std::uint64_t kept = MemoryInfo::processWorkingSet();
    EXPECT_GE(tv::io::AllocatorFreeBytes(), kBytes);
    tv::io::ReturnFreeMemory();
    const std::uint64_t returned = MemoryInfo::processWorkingSet();
    // At least 36 of the 48 MB must go, which leaves room for other changes in the working set.
    EXPECT_GT(kept, returned + kBytes * 3 / 4);
#endif
}

} // namespace
