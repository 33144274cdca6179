/*
 * Computes one output pixel of a separable blur: each tapped row is summed with the kernel
 * weights, then the row sums are combined with the same weights, for all four bytes of the pixel.
 * BlurredPixel picks a plain, SSE2 or AVX2 routine by the given instruction set. The three keep
 * the same order of float additions so that their rounding can agree; a change to one belongs in
 * the others too. Rows and columns are used unchecked, so the caller must supply readable
 * positions.
 */
#include "engine/render/BlurredPixel.h"

#include <algorithm>

#if defined(__x86_64__) || defined(__i386__)
#define TV_X86_VECTORS 1
#include <immintrin.h>
#endif

namespace tv {

namespace {

std::uint32_t blurredPixelPlain(const BlurTaps& taps, const BlurKernel& k) {
    std::array<float, 4> sum{};
    for (int i = 0; i < kBlurTaps; ++i) {
        const std::uint32_t* row = taps.rows[std::size_t(i)];
        std::array<float, 4> line{};
        for (int j = 0; j < kBlurTaps; ++j) {
            const std::uint32_t p = row[taps.columns[std::size_t(j)]];
            for (int c = 0; c < 4; ++c)
                line[std::size_t(c)] += k[std::size_t(j)] * float((p >> (8 * c)) & 0xFFu);
        }
        for (int c = 0; c < 4; ++c)
            sum[std::size_t(c)] += k[std::size_t(i)] * line[std::size_t(c)];
    }
    std::uint32_t out = 0;
    // Adding 0.5 before the truncating cast rounds to nearest: 127.5 becomes 128.
    for (int c = 0; c < 4; ++c)
        out |= std::uint32_t(std::clamp(int(sum[std::size_t(c)] + 0.5f), 0, 255)) << (8 * c);
    return out;
}

#ifdef TV_X86_VECTORS
// Widens the four bytes to 32-bit integers, lowest byte in lane 0, matching channel 0 of the plain
// version.
inline __m128i fourChannels(std::uint32_t p) {
    const __m128i zero = _mm_setzero_si128();
    return _mm_unpacklo_epi16(_mm_unpacklo_epi8(_mm_cvtsi32_si128(int(p)), zero), zero);
}
// Truncates after adding 0.5 like the plain version; the saturating packs take the place of its
// clamp, so 300 ends as 255 and -3 as 0.
inline std::uint32_t packed(__m128 sum) {
    const __m128i zero = _mm_setzero_si128();
    const __m128i rounded = _mm_cvttps_epi32(_mm_add_ps(sum, _mm_set1_ps(0.5f)));
    return std::uint32_t(_mm_cvtsi128_si32(_mm_packus_epi16(_mm_packs_epi32(rounded, zero), zero)));
}
inline __m128 rowSum(const std::uint32_t* row, const BlurTaps& taps, const BlurKernel& k) {
    __m128 line = _mm_setzero_ps();
    for (int j = 0; j < kBlurTaps; ++j)
        line = _mm_add_ps(line, _mm_mul_ps(_mm_set1_ps(k[std::size_t(j)]),
                                           _mm_cvtepi32_ps(fourChannels(row[taps.columns[std::size_t(j)]]))));
    return line;
}
std::uint32_t blurredPixelSse2(const BlurTaps& taps, const BlurKernel& k) {
    __m128 sum = _mm_setzero_ps();
    for (int i = 0; i < kBlurTaps; ++i)
        sum = _mm_add_ps(
            sum, _mm_mul_ps(_mm_set1_ps(k[std::size_t(i)]), rowSum(taps.rows[std::size_t(i)], taps, k)));
    return packed(sum);
}
// The same sums, two rows' at once (each in its own half): every addition as above.
[[gnu::target("avx2")]] std::uint32_t blurredPixelAvx2(const BlurTaps& taps, const BlurKernel& k) {
    __m128 sum = _mm_setzero_ps();
    int i = 0;
    for (; i + 1 < kBlurTaps; i += 2) {
        const std::uint32_t* upper = taps.rows[std::size_t(i)];
        const std::uint32_t* lower = taps.rows[std::size_t(i) + 1];
        __m256 line = _mm256_setzero_ps();
        for (int j = 0; j < kBlurTaps; ++j) {
            const int c = taps.columns[std::size_t(j)];
            // The upper row's pixel sits in the low 32 bits, so after widening its channels fill
            // the low half of the vector and the lower row's the high half.
            const __m128i two = _mm_cvtsi64_si128(
                static_cast<long long>(std::uint64_t(upper[c]) | (std::uint64_t(lower[c]) << 32)));
            line = _mm256_add_ps(line, _mm256_mul_ps(_mm256_set1_ps(k[std::size_t(j)]),
                                                     _mm256_cvtepi32_ps(_mm256_cvtepu8_epi32(two))));
        }
        // The halves are added one after the other, in row order; summing them together first
        // could round differently from the other versions.
        sum = _mm_add_ps(sum, _mm_mul_ps(_mm_set1_ps(k[std::size_t(i)]), _mm256_castps256_ps128(line)));
        sum = _mm_add_ps(sum, _mm_mul_ps(_mm_set1_ps(k[std::size_t(i) + 1]), _mm256_extractf128_ps(line, 1)));
    }
    // Takes the last row when the number of taps is odd.
    for (; i < kBlurTaps; ++i)
        sum = _mm_add_ps(
            sum, _mm_mul_ps(_mm_set1_ps(k[std::size_t(i)]), rowSum(taps.rows[std::size_t(i)], taps, k)));
    return packed(sum);
}
#endif

} // namespace

std::uint32_t BlurredPixel(const BlurTaps& taps, const BlurKernel& kernel, VectorIsa isa) {
#ifdef TV_X86_VECTORS
    // The caller must pass an instruction set the processor supports, since running AVX2 code
    // elsewhere stops with an illegal instruction.
    if (isa == VectorIsa::Avx2) return blurredPixelAvx2(taps, kernel);
    if (isa == VectorIsa::Sse2) return blurredPixelSse2(taps, kernel);
#endif
    return blurredPixelPlain(taps, kernel);
}

} // namespace tv
