/*
 * Runs one single-shot timer that the end of work starts anew and the beginning of work stops.
 * When it fires, kept data goes first, then the heap is measured and trimmed.
 */
#include "platform/qt/MemoryAfterWork.h"

#include "platform/io/PictureMemory.h"

namespace tv::qt {

MemoryAfterWork::Heap MemoryAfterWork::processHeap() {
    return {[] { return io::AllocatorFreeBytes(); }, [] { io::ReturnFreeMemory(); }};
}

MemoryAfterWork::MemoryAfterWork(Heap heap, std::chrono::milliseconds quiet) {
    timer_.setSingleShot(true);
    connect(&timer_, &QTimer::timeout, this, [this] { giveBackIfWorthIt(); });
    watch(std::move(heap), quiet);
}

void MemoryAfterWork::watch(Heap heap, std::chrono::milliseconds quiet) {
    heap_ = std::move(heap);
    timer_.setInterval(quiet);
}

void MemoryAfterWork::workBegan() {
    timer_.stop();
}

void MemoryAfterWork::workEnded() {
    timer_.start();
}

void MemoryAfterWork::giveBackIfWorthIt() {
    // Comes before the measurement, so that memory the callback frees can count towards the 32 MiB
    // limit.
    if (releaseKept_) releaseKept_();
    if (heap_.freeBytes() >= kWorthReturningBytes) heap_.giveBack();
}

} // namespace tv::qt
