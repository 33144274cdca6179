#pragma once
#include <cstdint>

namespace tv::io {

// Whole-size pictures (a photo, a board) are tens of megabytes, above the C library's largest
// threshold for mapping a block of its own (32 MB). Each such picture would be a fresh mapping
// whose every page faults in again, and one Update allocates and drops several. Called first in
// main(): large blocks stay in the heap, so a dropped picture's pages serve the next one; what
// the heap keeps free at its top is bounded, and every thread allocates from the same heap.
void ReuseDroppedPictureMemory();

// Gives the heap's free pages back to the system. The room kept above serves the pictures of the
// next Update, but what start-up alone freed (the start picture's transient copies, the splash)
// would stay resident for the whole idle run, and so would what a large render dropped. Called
// when start-up is done and when the program has been idle a while after long work
// (qt::MemoryAfterWork); not right after an Update, whose pages the next one reuses.
void ReturnFreeMemory();

// The free bytes the allocator holds and hands out before it asks the system for more.
std::uint64_t AllocatorFreeBytes();

} // namespace tv::io
