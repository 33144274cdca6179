#include "platform/graphics/resample/ResamplerKernel.h"

#include <opencv2/core/utility.hpp>

#if defined(__x86_64__) || defined(__i386__)
#define TV_X86_VECTORS 1
#include <immintrin.h>
#endif

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <exception>
#include <functional>
#include <numbers>
#include <thread>
#include <vector>

namespace tv {

namespace {

struct Kernel {
    double support; // half width at scale 1
    double (*weight)(double);
};

double boxWeight(double x) {
    return (x > -0.5 && x <= 0.5) ? 1.0 : 0.0;
}
double triangleWeight(double x) {
    x = std::abs(x);
    return x < 1.0 ? 1.0 - x : 0.0;
}
double sinc(double x) {
    if (x == 0.0) return 1.0;
    x *= std::numbers::pi;
    return std::sin(x) / x;
}
double lanczos3Weight(double x) {
    return std::abs(x) < 3.0 ? sinc(x) * sinc(x / 3.0) : 0.0;
}
// Catmull-Rom (a = -0.5): sharp and without overshoot on straight ramps.
double cubicWeight(double x) {
    constexpr double a = -0.5;
    x = std::abs(x);
    if (x < 1.0) return ((a + 2.0) * x - (a + 3.0)) * x * x + 1.0;
    if (x < 2.0) return (((x - 5.0) * x + 8.0) * x - 4.0) * a;
    return 0.0;
}

// The quadratic B-spline: smooth, positive, reaching 1.5 pixels.
double bellWeight(double x) {
    x = std::abs(x);
    if (x < 0.5) return 0.75 - x * x;
    if (x < 1.5) return 0.5 * (x - 1.5) * (x - 1.5);
    return 0.0;
}

Kernel kernelOf(ResampleMode mode) {
    switch (mode) {
    case ResampleMode::Box:
        return {0.5, boxWeight};
    case ResampleMode::Lanczos:
        return {3.0, lanczos3Weight};
    case ResampleMode::Cubic:
        return {2.0, cubicWeight};
    case ResampleMode::Bell:
        return {1.5, bellWeight};
    default:
        return {1.0, triangleWeight};
    }
}

// Weights of one axis: target pixel i reads count[i] source pixels from first[i], weight
// weights[i * taps + k]. When shrinking by s the kernel is stretched by s, so every source pixel
// under a target pixel takes part. Zero weights at either end are left out: adding nothing to a
// sum changes none of its bits, so the result is that of the whole window.
struct Axis {
    int taps = 0;
    int widest = 0; // the largest count
    std::vector<int> first;
    std::vector<int> count;
    std::vector<float> weights;
};

Axis axisWeights(int srcSize, int dstSize, const Kernel& kernel) {
    const double scale = double(srcSize) / dstSize;
    const double stretch = std::max(scale, 1.0);
    const double support = kernel.support * stretch;
    Axis axis;
    axis.taps = int(std::ceil(support)) * 2 + 1;
    axis.first.resize(std::size_t(dstSize));
    axis.count.resize(std::size_t(dstSize));
    axis.weights.assign(std::size_t(dstSize) * std::size_t(axis.taps), 0.0f);
    std::vector<double> w(std::size_t(axis.taps));
    for (int i = 0; i < dstSize; ++i) {
        const double centre = (i + 0.5) * scale;
        int lo = std::max(int(std::floor(centre - support + 0.5)), 0);
        const int hi = std::min(int(std::floor(centre + support + 0.5)), srcSize); // exclusive
        int count = std::min(hi - lo, axis.taps);
        double sum = 0.0;
        for (int k = 0; k < count; ++k) {
            w[std::size_t(k)] = kernel.weight((lo + k + 0.5 - centre) / stretch);
            sum += w[std::size_t(k)];
        }
        float* out = &axis.weights[std::size_t(i) * std::size_t(axis.taps)];
        if (sum == 0.0) { // cannot happen with these kernels; fall back to the nearest pixel
            axis.first[std::size_t(i)] = std::clamp(int(centre), 0, srcSize - 1);
            axis.count[std::size_t(i)] = 1;
            axis.widest = std::max(axis.widest, 1);
            out[0] = 1.0f;
            continue;
        }
        int skip = 0;
        while (skip < count && float(w[std::size_t(skip)] / sum) == 0.0f)
            ++skip;
        while (count > skip && float(w[std::size_t(count - 1)] / sum) == 0.0f)
            --count;
        axis.first[std::size_t(i)] = lo + skip;
        axis.count[std::size_t(i)] = count - skip;
        axis.widest = std::max(axis.widest, count - skip);
        for (int k = skip; k < count; ++k)
            out[k - skip] = float(w[std::size_t(k)] / sum);
    }
    return axis;
}

// The horizontal pass takes target pixels a vector at a time (`pixels` of them, four floats
// each). Every pixel reads `taps` source pixels from its start, tap k's weight repeated over its
// four channels. A window narrower than taps is padded with zero weights, before it where it
// would run past the row's end: a zero product leaves a sum's value as it was. Pixels past the
// last in the last vector read from 0 with zero weights.
struct RowTable {
    int pixels = 1;
    int taps = 0;
    int groups = 0;
    std::vector<int> start;     // groups x pixels
    std::vector<float> weights; // groups x taps x pixels x 4
};

RowTable rowTable(const Axis& axis, int srcSize, int pixels) {
    const int dstSize = int(axis.first.size());
    RowTable t;
    t.pixels = pixels;
    t.taps = axis.widest;
    t.groups = (dstSize + pixels - 1) / pixels;
    t.start.assign(std::size_t(t.groups) * std::size_t(pixels), 0);
    t.weights.assign(std::size_t(t.groups) * std::size_t(t.taps) * std::size_t(pixels) * 4, 0.0f);
    for (int i = 0; i < dstSize; ++i) {
        const int first = axis.first[std::size_t(i)];
        const int start = std::min(first, srcSize - t.taps);
        t.start[std::size_t(i)] = start;
        const std::size_t group = std::size_t(i / pixels), pixel = std::size_t(i % pixels);
        for (int k = 0; k < axis.count[std::size_t(i)]; ++k) {
            const std::size_t tap = std::size_t(first - start + k);
            std::fill_n(&t.weights[((group * std::size_t(t.taps) + tap) * std::size_t(pixels) + pixel) * 4], 4,
                        axis.weights[std::size_t(i) * std::size_t(axis.taps) + std::size_t(k)]);
        }
    }
    return t;
}

// Clamped to 0..255 and rounded to the nearest whole number, halves up.
inline float rounded(float v) {
    return float(int(std::min(std::max(v, 0.0f), 255.0f) + 0.5f));
}
#ifdef TV_X86_VECTORS
inline __m128i rounded(__m128 v) {
    const __m128 clamped = _mm_min_ps(_mm_max_ps(v, _mm_setzero_ps()), _mm_set1_ps(255.0f));
    return _mm_cvttps_epi32(_mm_add_ps(clamped, _mm_set1_ps(0.5f)));
}
[[gnu::target("avx2")]] inline __m256i rounded(__m256 v) {
    const __m256 clamped = _mm256_min_ps(_mm256_max_ps(v, _mm256_setzero_ps()), _mm256_set1_ps(255.0f));
    return _mm256_cvttps_epi32(_mm256_add_ps(clamped, _mm256_set1_ps(0.5f)));
}
#endif

// The vertical pass, out[j] := the sum over k of w[k] x rows[k][j] for the n bytes of a row, in
// SSE2 and in AVX2 on x86, and one at a time after the last whole vector and on every other
// processor. The products and sums are IEEE single multiplications and additions, never fused
// (no entry point enables FMA, and the build turns contraction off for processors that have it),
// so each instruction set gives the plain loop's bits. With ToByte each sum is stored as the
// byte it rounds to (an 8-bit intermediate row), as a float.
template <bool ToByte>
void columnTail(const uchar* const* rows, const float* w, int count, int j, int n, float* out) {
    for (; j < n; ++j) {
        float sum = 0.0f;
        for (int k = 0; k < count; ++k)
            sum = sum + w[k] * float(rows[k][j]);
        out[j] = ToByte ? rounded(sum) : sum;
    }
}

template <bool ToByte>
void columnSumsPlain(const uchar* const* rows, const float* w, int count, int n, float* out) {
    columnTail<ToByte>(rows, w, count, 0, n, out);
}

// The horizontal pass: the sums of every target pixel of a row of 4-float pixels, a group of
// N / 4 pixels (a vector of N floats) at a time; out holds whole groups. Written once in GCC
// vector types and compiled inline into a four-float entry point (any processor; SSE2 on x86)
// and an AVX2 one, with single products and sums as above.
template <int N>
[[gnu::always_inline]] inline void rowSums(const float* in, const RowTable& t, float* out) {
    typedef float Floats __attribute__((vector_size(N * 4)));
    typedef float Quad __attribute__((vector_size(16)));
    const int* start = t.start.data();
    const float* w = t.weights.data();
    for (int g = 0; g < t.groups; ++g, start += N / 4, out += N) {
        Floats sum{};
        for (int k = 0; k < t.taps; ++k, w += N) {
            Floats pixels, weights;
            if constexpr (N == 4) {
                std::memcpy(&pixels, in + 4 * (start[0] + k), sizeof pixels);
            } else {
                static_assert(N == 8);
                Quad a, b;
                std::memcpy(&a, in + 4 * (start[0] + k), sizeof a);
                std::memcpy(&b, in + 4 * (start[1] + k), sizeof b);
                pixels = __builtin_shufflevector(a, b, 0, 1, 2, 3, 4, 5, 6, 7);
            }
            std::memcpy(&weights, w, sizeof weights);
            sum = sum + weights * pixels;
        }
        std::memcpy(out, &sum, sizeof sum);
    }
}

void rowSumsQuad(const float* in, const RowTable& t, float* out) {
    rowSums<4>(in, t, out);
}

// n sums (a multiple of 4) to n bytes.
void toBytesPlain(const float* sums, uchar* out, int n) {
    for (int j = 0; j < n; ++j)
        out[j] = uchar(rounded(sums[j]));
}

// The horizontal pass from a row of 4-byte pixels straight to its target row of `width` 4-byte
// pixels, each sum rounded as `rounded` does. A byte's float is exact, so every version gives the
// bytes of the row made floats, the sums above and their rounding; this one does just that.
void rowBytesPlain(const uchar* in, int sourceWidth, const RowTable& t, uchar* out, int width) {
    thread_local std::vector<float> floats, sums;
    floats.resize(std::size_t(sourceWidth) * 4);
    sums.resize(std::size_t(t.groups) * std::size_t(t.pixels) * 4);
    for (std::size_t j = 0; j < floats.size(); ++j)
        floats[j] = float(in[j]);
    rowSumsQuad(floats.data(), t, sums.data());
    toBytesPlain(sums.data(), out, width * 4);
}

#ifdef TV_X86_VECTORS
template <bool ToByte>
void columnSumsSse2(const uchar* const* rows, const float* w, int count, int n, float* out) {
    const __m128i zero = _mm_setzero_si128();
    const auto store = [](float* p, __m128 v) { _mm_storeu_ps(p, ToByte ? _mm_cvtepi32_ps(rounded(v)) : v); };
    int j = 0;
    for (; j + 16 <= n; j += 16) {
        __m128 a = _mm_setzero_ps(), b = a, c = a, d = a;
        for (int k = 0; k < count; ++k) {
            const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(rows[k] + j));
            const __m128i low = _mm_unpacklo_epi8(bytes, zero), high = _mm_unpackhi_epi8(bytes, zero);
            const __m128 wk = _mm_set1_ps(w[k]);
            a = _mm_add_ps(a, _mm_mul_ps(wk, _mm_cvtepi32_ps(_mm_unpacklo_epi16(low, zero))));
            b = _mm_add_ps(b, _mm_mul_ps(wk, _mm_cvtepi32_ps(_mm_unpackhi_epi16(low, zero))));
            c = _mm_add_ps(c, _mm_mul_ps(wk, _mm_cvtepi32_ps(_mm_unpacklo_epi16(high, zero))));
            d = _mm_add_ps(d, _mm_mul_ps(wk, _mm_cvtepi32_ps(_mm_unpackhi_epi16(high, zero))));
        }
        store(out + j, a);
        store(out + j + 4, b);
        store(out + j + 8, c);
        store(out + j + 12, d);
    }
    columnTail<ToByte>(rows, w, count, j, n, out);
}

[[gnu::target("avx2")]] inline __m256 eightBytes(const uchar* p) {
    return _mm256_cvtepi32_ps(_mm256_cvtepu8_epi32(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(p))));
}
template <bool ToByte>
[[gnu::target("avx2")]] inline void store(float* p, __m256 v) {
    _mm256_storeu_ps(p, ToByte ? _mm256_cvtepi32_ps(rounded(v)) : v);
}

template <bool ToByte>
[[gnu::target("avx2")]] void columnSumsAvx2(const uchar* const* rows, const float* w, int count, int n, float* out) {
    int j = 0;
    for (; j + 32 <= n; j += 32) {
        __m256 a = _mm256_setzero_ps(), b = a, c = a, d = a;
        for (int k = 0; k < count; ++k) {
            const uchar* p = rows[k] + j;
            const __m256 wk = _mm256_set1_ps(w[k]);
            a = _mm256_add_ps(a, _mm256_mul_ps(wk, eightBytes(p)));
            b = _mm256_add_ps(b, _mm256_mul_ps(wk, eightBytes(p + 8)));
            c = _mm256_add_ps(c, _mm256_mul_ps(wk, eightBytes(p + 16)));
            d = _mm256_add_ps(d, _mm256_mul_ps(wk, eightBytes(p + 24)));
        }
        store<ToByte>(out + j, a);
        store<ToByte>(out + j + 8, b);
        store<ToByte>(out + j + 16, c);
        store<ToByte>(out + j + 24, d);
    }
    columnTail<ToByte>(rows, w, count, j, n, out);
}

[[gnu::target("avx2")]] void rowSumsAvx2(const float* in, const RowTable& t, float* out) {
    rowSums<8>(in, t, out);
}

// The horizontal pass from bytes to bytes as rowBytesPlain, a target pixel at a time (SSE2) or
// two (AVX2), the source pixels made floats as they are read.
inline __m128i packedBytes(__m128i low, __m128i high) {
    return _mm_packus_epi16(_mm_packs_epi32(low, high), _mm_setzero_si128());
}
void rowBytesSse2(const uchar* in, int, const RowTable& t, uchar* out, int width) {
    const __m128i zero = _mm_setzero_si128();
    const int* start = t.start.data();
    const float* w = t.weights.data();
    for (int g = 0; g < width; ++g, ++start) {
        __m128 sum = _mm_setzero_ps();
        const uchar* p = in + 4 * start[0];
        for (int k = 0; k < t.taps; ++k, w += 4, p += 4) {
            std::int32_t pixel;
            std::memcpy(&pixel, p, 4);
            const __m128i channels = _mm_unpacklo_epi16(_mm_unpacklo_epi8(_mm_cvtsi32_si128(pixel), zero), zero);
            sum = _mm_add_ps(sum, _mm_mul_ps(_mm_loadu_ps(w), _mm_cvtepi32_ps(channels)));
        }
        const std::int32_t bytes = _mm_cvtsi128_si32(packedBytes(rounded(sum), zero));
        std::memcpy(out + 4 * g, &bytes, 4);
    }
}
[[gnu::target("avx2")]] void rowBytesAvx2(const uchar* in, int, const RowTable& t, uchar* out, int width) {
    const int* start = t.start.data();
    const float* w = t.weights.data();
    for (int g = 0; g < t.groups; ++g, start += 2) {
        __m256 sum = _mm256_setzero_ps();
        const uchar* a = in + 4 * start[0];
        const uchar* b = in + 4 * start[1];
        for (int k = 0; k < t.taps; ++k, w += 8, a += 4, b += 4) {
            std::int32_t first, second;
            std::memcpy(&first, a, 4);
            std::memcpy(&second, b, 4);
            const __m128i two = _mm_unpacklo_epi32(_mm_cvtsi32_si128(first), _mm_cvtsi32_si128(second));
            sum = _mm256_add_ps(sum, _mm256_mul_ps(_mm256_loadu_ps(w), _mm256_cvtepi32_ps(_mm256_cvtepu8_epi32(two))));
        }
        const __m256i r = rounded(sum);
        const __m128i bytes = packedBytes(_mm256_castsi256_si128(r), _mm256_extracti128_si256(r, 1));
        if (2 * g + 1 < width)
            _mm_storel_epi64(reinterpret_cast<__m128i*>(out + 8 * g), bytes);
        else {
            const std::int32_t last = _mm_cvtsi128_si32(bytes);
            std::memcpy(out + 8 * g, &last, 4);
        }
    }
}

// n sums (a multiple of 4) to n bytes.
void toBytesSse2(const float* sums, uchar* out, int n) {
    int j = 0;
    for (; j + 16 <= n; j += 16) {
        const __m128i a = _mm_packs_epi32(rounded(_mm_loadu_ps(sums + j)), rounded(_mm_loadu_ps(sums + j + 4)));
        const __m128i b = _mm_packs_epi32(rounded(_mm_loadu_ps(sums + j + 8)), rounded(_mm_loadu_ps(sums + j + 12)));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + j), _mm_packus_epi16(a, b));
    }
    for (; j < n; j += 4) {
        const __m128i a = _mm_packs_epi32(rounded(_mm_loadu_ps(sums + j)), _mm_setzero_si128());
        const std::int32_t pixel = _mm_cvtsi128_si32(_mm_packus_epi16(a, a));
        std::memcpy(out + j, &pixel, 4);
    }
}

#endif

struct Passes {
    void (*columns)(const uchar* const*, const float*, int, int, float*);
    void (*columnsToBytes)(const uchar* const*, const float*, int, int, float*);
    void (*rows)(const float*, const RowTable&, float*);
    void (*rowsOfBytes)(const uchar*, int, const RowTable&, uchar*, int);
    void (*toBytes)(const float*, uchar*, int);
    int pixels; // target pixels per vector of the row pass
};

Passes passesFor(VectorIsa isa) {
#ifdef TV_X86_VECTORS
    if (isa == VectorIsa::Avx2)
        return {columnSumsAvx2<false>, columnSumsAvx2<true>, rowSumsAvx2, rowBytesAvx2, toBytesSse2, 2};
    if (isa == VectorIsa::Sse2)
        return {columnSumsSse2<false>, columnSumsSse2<true>, rowSumsQuad, rowBytesSse2, toBytesSse2, 1};
#endif
    return {columnSumsPlain<false>, columnSumsPlain<true>, rowSumsQuad, rowBytesPlain, toBytesPlain, 1};
}

// Target rows per task of the parallel loop. Horizontal first, a task makes the intermediate
// rows its first target row reads again; the rows are the same whichever task makes them.
constexpr int kStripeRows = 32;

} // namespace

bool processorHas(VectorIsa isa) {
#ifdef TV_X86_VECTORS
    if (isa == VectorIsa::Avx2) return __builtin_cpu_supports("avx2");
    return true;
#else
    return isa == VectorIsa::Plain;
#endif
}

VectorIsa bestVectorIsa() {
    static const VectorIsa best = processorHas(VectorIsa::Avx2)   ? VectorIsa::Avx2
                                  : processorHas(VectorIsa::Sse2) ? VectorIsa::Sse2
                                                                  : VectorIsa::Plain;
    return best;
}

namespace {

void forRows(ResampleThreads threads, const cv::Range& rows, const std::function<void(const cv::Range&)>& body,
             double stripes) {
    if (threads == ResampleThreads::Shared) {
        cv::parallel_for_(rows, body, stripes);
        return;
    }
    if (rows.size() < 2) {
        body(rows);
        return;
    }
    // The lower half on a thread of its own, which hands back what it throws.
    const int middle = rows.start + rows.size() / 2;
    std::exception_ptr failed;
    std::thread lower([&] {
        try {
            body(cv::Range(middle, rows.end));
        } catch (...) {
            failed = std::current_exception();
        }
    });
    try {
        body(cv::Range(rows.start, middle));
    } catch (...) {
        lower.join();
        throw;
    }
    lower.join();
    if (failed) std::rethrow_exception(failed);
}

} // namespace

Bitmap32 kernelResampled(const Bitmap32& src, int width, int height, ResampleMode mode, VectorIsa isa,
                         ResampleThreads threads) {
    const Kernel kernel = kernelOf(mode);
    const int sw = src.width(), sh = src.height();
    const Axis ax = axisWeights(sw, width, kernel);
    const Axis ay = axisWeights(sh, height, kernel);
    // The cheaper order of the two passes (the one that shrinks most goes first).
    const double costHFirst = double(width) * sh * ax.taps + double(width) * height * ay.taps;
    const double costVFirst = double(sw) * height * ay.taps + double(width) * height * ax.taps;
    const bool horizontalFirst = costHFirst <= costVFirst;
    const Passes passes = passesFor(isa);
    const RowTable table = rowTable(ax, sw, passes.pixels);
    Bitmap32 out;
    out.image() = QImage(width, height, QImage::Format_ARGB32); // every pixel is written below
    if (out.isEmpty()) return {};                               // no memory for the target
    cv::Mat dst = out.mat();
    const cv::Mat in = src.mat();
    const int rowFloats = table.groups * table.pixels * 4;
    forRows(
        threads, cv::Range(0, height),
        [&](const cv::Range& range) {
            std::vector<float> sums(static_cast<std::size_t>(rowFloats));
            std::vector<const uchar*> rows(std::size_t(ay.widest));
            if (horizontalFirst) {
                // The intermediate rows in a ring as wide as the widest window: the rows of one
                // window never take each other's places, and the next window finds the rows it
                // shares with this one.
                const int ring = ay.widest;
                cv::Mat kept(ring, width, CV_8UC4);
                std::vector<int> keptRow(std::size_t(ring), -1);
                for (int y = range.start; y < range.end; ++y) {
                    const int first = ay.first[std::size_t(y)], count = ay.count[std::size_t(y)];
                    for (int k = 0; k < count; ++k) {
                        const int r = first + k, slot = r % ring;
                        if (keptRow[std::size_t(slot)] != r) {
                            passes.rowsOfBytes(in.ptr<uchar>(r), sw, table, kept.ptr<uchar>(slot), width);
                            keptRow[std::size_t(slot)] = r;
                        }
                        rows[std::size_t(k)] = kept.ptr<uchar>(slot);
                    }
                    passes.columns(rows.data(), &ay.weights[std::size_t(y) * std::size_t(ay.taps)], count, width * 4,
                                   sums.data());
                    passes.toBytes(sums.data(), dst.ptr<uchar>(y), width * 4);
                }
            } else {
                std::vector<float> column(std::size_t(sw) * 4);
                for (int y = range.start; y < range.end; ++y) {
                    const int first = ay.first[std::size_t(y)], count = ay.count[std::size_t(y)];
                    for (int k = 0; k < count; ++k)
                        rows[std::size_t(k)] = in.ptr<uchar>(first + k);
                    passes.columnsToBytes(rows.data(), &ay.weights[std::size_t(y) * std::size_t(ay.taps)], count,
                                          sw * 4, column.data());
                    passes.rows(column.data(), table, sums.data());
                    passes.toBytes(sums.data(), dst.ptr<uchar>(y), width * 4);
                }
            }
        },
        std::max(1.0, double(height) / kStripeRows));
    return out;
}

} // namespace tv
