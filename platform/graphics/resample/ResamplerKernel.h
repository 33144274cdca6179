#pragma once
#include "platform/graphics/resample/Resampler.h"

namespace tv {

// The separable kernel resampler behind modes 1 to 6. Its sums run in single floats, each
// channel taking the products of its window in order, so every instruction set gives the same
// bytes; the tests compare each one the processor has. Plain runs on every processor; SSE2 and
// AVX2 exist only on x86.
enum class VectorIsa { Plain, Sse2, Avx2 };

bool processorHas(VectorIsa isa);
// The widest the processor has.
VectorIsa bestVectorIsa();

// Where the rows are made: OpenCV's worker threads, or the calling thread with one thread of the
// resampler's own beside it, each making half the rows (the same bytes in either case).
enum class ResampleThreads { Shared, CallerAndOne };

// mode is Box, Linear, Lanczos, Cubic or Bell (any other resamples linearly).
Bitmap32 kernelResampled(const Bitmap32& src, int width, int height, ResampleMode mode, VectorIsa isa,
                         ResampleThreads threads = ResampleThreads::Shared);

} // namespace tv
