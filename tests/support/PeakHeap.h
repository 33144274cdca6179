#pragma once
// The peak of the heap a piece of work uses, for the tests that hold memory estimates to what
// the work really takes.
#include <QFile>
#include <atomic>
#include <cstdint>
#include <malloc.h>

#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
#define TIRAVOX_SANITIZER_ALLOCATOR 1
extern "C" {
int __sanitizer_install_malloc_and_free_hooks(void (*malloc_hook)(const volatile void*, std::size_t),
                                              void (*free_hook)(const volatile void*));
std::size_t __sanitizer_get_current_allocated_bytes();
}
#endif

namespace tv::test {

// A size of /proc/self/status ("VmRSS", "VmHWM") in bytes.
inline std::int64_t ProcessStatusBytes(const char* name) {
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly)) return 0;
    for (const QByteArray& line : f.readAll().split('\n'))
        if (line.startsWith(name))
            return line.mid(int(qstrlen(name)) + 1).trimmed().split(' ')[0].toLongLong() * 1024;
    return 0;
}

// The peak of the heap in use while a piece of work runs, over what was in use before it. Under a
// sanitizer the allocator's own count is read after every allocation (AddressSanitizer's
// quarantine keeps freed memory resident, ThreadSanitizer's shadow grows with every byte touched,
// so the resident peak would overstate it); elsewhere the resident peak.
class PeakHeap {
public:
    PeakHeap() {
#if TIRAVOX_SANITIZER_ALLOCATOR
        static const bool installed = [] {
            __sanitizer_install_malloc_and_free_hooks(&onMalloc, &onFree); // both or none
            return true;
        }();
        (void)installed;
        base_ = std::int64_t(__sanitizer_get_current_allocated_bytes());
        peak().store(base_);
        metering().store(true);
#else
        QFile clear(QStringLiteral("/proc/self/clear_refs"));
        if (clear.open(QIODevice::WriteOnly)) clear.write("5");
        base_ = ProcessStatusBytes("VmRSS");
#endif
    }
    ~PeakHeap() {
#if TIRAVOX_SANITIZER_ALLOCATOR
        metering().store(false);
#endif
    }
    std::int64_t bytes() const {
#if TIRAVOX_SANITIZER_ALLOCATOR
        return peak().load() - base_;
#else
        return ProcessStatusBytes("VmHWM") - base_;
#endif
    }

private:
    std::int64_t base_ = 0;
#if TIRAVOX_SANITIZER_ALLOCATOR
    // The allocator's hooks are plain functions: their state cannot live in an object.
    static std::atomic<std::int64_t>& peak() {
        static std::atomic<std::int64_t> p{0};
        return p;
    }
    static std::atomic<bool>& metering() {
        static std::atomic<bool> m{false};
        return m;
    }
    static void onFree(const volatile void*) {}
    static void onMalloc(const volatile void*, std::size_t) {
        if (!metering().load(std::memory_order_relaxed)) return;
        const std::int64_t now = std::int64_t(__sanitizer_get_current_allocated_bytes());
        std::int64_t old = peak().load(std::memory_order_relaxed);
        while (now > old && !peak().compare_exchange_weak(old, now)) {
        }
    }
#endif
};

// The bytes the heap hands out now, freed blocks left out: what the program holds on the heap.
inline std::int64_t HeapInUse() {
#if TIRAVOX_SANITIZER_ALLOCATOR
    return std::int64_t(__sanitizer_get_current_allocated_bytes());
#else
    return std::int64_t(mallinfo2().uordblks);
#endif
}

} // namespace tv::test
