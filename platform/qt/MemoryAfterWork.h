#pragma once
#include <QObject>
#include <QTimer>

#include <chrono>
#include <cstdint>
#include <functional>

namespace tv::qt {

// Gives the heap's free pages back to the system once the program has been idle for a while
// after long work. The heap keeps the pages an Update dropped so that the next Update, which
// comes at once while a person moves a slider, reuses them instead of faulting fresh ones in;
// after a large render (A0 paper, a HiRes pendulum drawing, a big brick plan) those are hundreds
// of megabytes that an idle program would otherwise hold for good. The quiet period keeps the
// reuse for work that follows work; the lower bound leaves small remainders alone.
class MemoryAfterWork : public QObject {
public:
    static constexpr std::chrono::milliseconds kQuietPeriod{2000};
    static constexpr std::uint64_t kWorthReturningBytes = 32u << 20;

    // The heap: its free bytes and the call that gives its free pages back.
    struct Heap {
        std::function<std::uint64_t()> freeBytes;
        std::function<void()> giveBack;
    };
    static Heap processHeap();

    explicit MemoryAfterWork(Heap heap = processHeap(), std::chrono::milliseconds quiet = kQuietPeriod);
    // Another heap and quiet period (tests watch the calls without waiting seconds).
    void watch(Heap heap, std::chrono::milliseconds quiet);

    // A piece of work began: no quiet period runs during it.
    void workBegan();
    // A piece of work ended: the quiet period starts again.
    void workEnded();
    // Runs at the end of a quiet period before the free pages are given back: the program lets
    // go of what it keeps for the next piece of work and no longer needs.
    void setReleaseKept(std::function<void()> release) { releaseKept_ = std::move(release); }

private:
    void giveBackIfWorthIt();

    Heap heap_;
    std::function<void()> releaseKept_;
    QTimer timer_;
};

} // namespace tv::qt
