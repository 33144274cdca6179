// ThreadSanitizer does not see how OpenCV's thread pool (TBB, not instrumented) hands a loop's
// stripes to its workers and back, so it would report every access of a loop body as a race with
// the thread that set the loop up. In the instrumented test programs this definition stands in
// for OpenCV's: the stripes run on threads of their own, whose start and join it sees, so what it
// still reports is a race between stripes.
#include <opencv2/core/utility.hpp>

#include <algorithm>
#include <thread>
#include <vector>

namespace cv {

void parallel_for_(const Range& range, const ParallelLoopBody& body, double nstripes) {
    const long long length = range.end - range.start;
    if (length <= 0) return;
    const long long wanted = nstripes > 0 ? (long long)nstripes : length;
    const int stripes = int(std::clamp<long long>(wanted, 1, std::min<long long>(length, 4)));
    auto stripe = [&](int i) {
        return Range(range.start + int(length * i / stripes), range.start + int(length * (i + 1) / stripes));
    };
    std::vector<std::thread> threads;
    for (int i = 1; i < stripes; ++i)
        threads.emplace_back([&body, part = stripe(i)] { body(part); });
    body(stripe(0));
    for (std::thread& t : threads)
        t.join();
}

} // namespace cv
