#include "platform/io/PictureMemory.h"

#include <malloc.h>

namespace tv::io {

namespace {
// Room for the pictures of an Update at A0 paper; beyond it the heap's top goes back to the system.
constexpr int kKeptFreeBytes = 512 << 20;
} // namespace

void ReuseDroppedPictureMemory() {
    // Without a mapping limit of 0 a large block is still mapped on its own; without the trim
    // threshold the heap's top is given back at once and the pages fault in again anyway.
    mallopt(M_MMAP_MAX, 0);
    mallopt(M_TRIM_THRESHOLD, kKeptFreeBytes);
    // One heap for every thread: a picture decoded on the reading thread and dropped later leaves
    // its pages where the next picture of the user-interface thread finds them, not in an arena
    // of that thread's own.
    mallopt(M_ARENA_MAX, 1);
}

void ReturnFreeMemory() {
    malloc_trim(0);
}

std::uint64_t AllocatorFreeBytes() {
    const struct mallinfo2 info = mallinfo2();
    return info.fordblks;
}

} // namespace tv::io
