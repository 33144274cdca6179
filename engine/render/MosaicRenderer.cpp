#include "engine/render/MosaicRenderer.h"
#include "core/PatternKinds.h"

#include "core/MeshTables.h"
#include "core/Numbers.h"
#include "core/state/PictureState.h"
#include "core/state/ProgramFlags.h"
#include "core/state/WorkBitmaps.h"
#include "engine/mesh/TubeMesh.h"
#include "engine/pictures/BitmapTransforms.h"
#include "engine/render/BlurredPixel.h"
#include "engine/render/CellColouring.h"
#include "engine/render/CellMarkerColor.h"
#include "engine/render/FinishingSteps.h"
#include "engine/render/GlassSpheres.h"
#include "engine/render/SampleWindow.h"
#include "engine/render/SphereColouring.h"
#include "platform/graphics/canvas/Canvas.h"
#include "platform/graphics/canvas/Raster.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <bit>
#include <cstring>
#include <mutex>
#include <opencv2/core/utility.hpp>
#include <opencv2/imgproc.hpp>
#include <optional>
#include <set>

#if defined(__x86_64__) || defined(__i386__)
#define TV_X86_VECTORS 1
#include <immintrin.h>
#endif

namespace tv {

namespace {

constexpr std::uint32_t kRgb = 0x00FFFFFFu;
constexpr std::uint32_t kOpaqueBlack = 0xFF000000u;
constexpr std::uint32_t kOpaqueRed = 0xFFFF0000u;
constexpr int kShrinkWidth = 200; // width of the gap background before it is stretched back

inline std::uint32_t rgbOf(Color c) {
    return toPixel(c).value & kRgb;
}

// One byte per pixel of the board, in storage kept from render to render (its content is
// rewritten by every render).
struct ByteMap {
    int w = 0, h = 0;
    std::vector<std::uint8_t>& v;
    ByteMap(int width, int height, std::vector<std::uint8_t>& storage) : w(width), h(height), v(storage) {
        v.resize(std::size_t(width) * std::size_t(height));
    }
    std::uint8_t* row(int y) { return v.data() + std::size_t(y) * std::size_t(w); }
    const std::uint8_t* row(int y) const { return v.data() + std::size_t(y) * std::size_t(w); }
};

// One byte a pixel, in a row of the mesh picture as the line removal sees it: line pixels (not
// white), a red above 0, and the coverage (which pixels a cell fill reached): covered stands for an
// opaque black pixel (a line, or a filled cell), uncovered for white; any other colour of the mesh
// picture is neither. The rows of the whole board are the line removal's own: after it they hold
// the coverage of every pixel (a line pixel's taken from where its colour came) and mark the pixels
// that take the blurred source.
enum : std::uint8_t {
    kLine = 1,
    kRedAboveZero = 2,
    kCoverMask = 12,
    kCovered = 0,
    kUncovered = 4,
    kOther = 8,
    kBlurred = 16,
};

inline std::uint8_t coverOf(std::uint8_t b) {
    return b & kCoverMask;
}

// w x h pixels for a picture that the caller writes whole: the bitmap's own when they fit and
// nothing else holds them, else fresh ones, never filled first.
void sizeToOverwrite(Bitmap32& bitmap, int w, int h) {
    QImage& image = bitmap.image();
    if (image.width() != w || image.height() != h || image.format() != QImage::Format_ARGB32 ||
        !image.isDetached())
        image = QImage(w, h, QImage::Format_ARGB32);
}

// The source shrunk to 200 pixels wide and stretched back with plain (nearest) stretches, read
// pixel by pixel without making the full-size picture.
class GapBackground {
public:
    explicit GapBackground(const Bitmap32& source) : w_(source.width()), h_(source.height()) {
        sh_ = w_ > 0 ? Round(double(h_) / w_ * kShrinkWidth) : 0;
        if (sh_ <= 0) return;
        small_.assign(std::size_t(kShrinkWidth) * std::size_t(sh_), 0);
        for (int i = 0; i < sh_; ++i) {
            const std::uint32_t* row = source.scanLine(raster::nearestIndex(i, sh_, h_));
            for (int j = 0; j < kShrinkWidth; ++j)
                small_[std::size_t(i) * kShrinkWidth + std::size_t(j)] =
                    row[raster::nearestIndex(j, kShrinkWidth, w_)] | 0xFF000000u;
        }
    }
    std::uint32_t at(int x, int y) const {
        if (sh_ <= 0) return 0xFFFFFFFFu;
        return small_[std::size_t(raster::nearestIndex(y, h_, sh_)) * kShrinkWidth +
                      std::size_t(raster::nearestIndex(x, w_, kShrinkWidth))];
    }

private:
    int w_, h_, sh_ = 0;
    std::vector<std::uint32_t> small_;
};

// The work source blurred with radius 2, the same Gaussian as BlurBitmap32 (radius as sigma,
// edges replicated). The line removal keeps the blurred value only where no cell lies two to the
// right or two below (line crossings, thick lines), so unless those are many it is computed for
// just those pixels.
class BlurredSource {
public:
    BlurredSource(const Bitmap32& source, bool whole) : src_(source) {
        const cv::Mat k = cv::getGaussianKernel(kBlurTaps, kSigma, CV_32F);
        for (int i = 0; i < kBlurTaps; ++i)
            kernel_[std::size_t(i)] = k.at<float>(i);
        if (whole) {
            sizeToOverwrite(full_, source.width(), source.height());
            cv::GaussianBlur(source.mat(), full_.mat(), cv::Size(kBlurTaps, kBlurTaps), kSigma, kSigma,
                             cv::BORDER_REPLICATE);
        }
    }
    std::uint32_t at(int x, int y) const {
        if (!full_.isEmpty()) return full_.scanLine(y)[x];
        const int w = src_.width(), h = src_.height();
        BlurTaps taps;
        for (int i = 0; i < kBlurTaps; ++i) {
            taps.rows[std::size_t(i)] = src_.scanLine(std::clamp(y + i - kBlurTaps / 2, 0, h - 1));
            taps.columns[std::size_t(i)] = std::clamp(x + i - kBlurTaps / 2, 0, w - 1);
        }
        return BlurredPixel(taps, kernel_, isa_);
    }
    // Asks for the source rows that at(x, y) reads, ahead of it: the pixels blurred one by one lie
    // far apart, so each would otherwise wait for its thirteen rows.
    void prefetch(int x, int y) const {
        if (!full_.isEmpty()) return;
        const int w = src_.width(), h = src_.height();
        const int x0 = std::max(x - kBlurTaps / 2, 0), x1 = std::min(x + kBlurTaps / 2, w - 1);
        for (int i = 0; i < kBlurTaps; ++i) {
            const std::uint32_t* row = src_.scanLine(std::clamp(y + i - kBlurTaps / 2, 0, h - 1));
            __builtin_prefetch(row + x0);
            __builtin_prefetch(row + x1);
        }
    }

private:
    static constexpr double kSigma = 2.0;
    const Bitmap32& src_;
    BlurKernel kernel_{};
    VectorIsa isa_ = bestVectorIsa();
    Bitmap32 full_;
};

// A row of the mesh picture as it stands once the cells are coloured and before its lines give way:
// every pixel of a coloured region in the region's repaint (the region under the centre white when
// the centre is skipped), every other pixel as the mesh drew it; with the marks of each pixel.
class ColouredRows {
public:
    ColouredRows(const RegionRuns& regions, const std::vector<std::uint32_t>& colour, int whiteRegion)
        : regions_(regions), colour_(colour), whiteRegion_(whiteRegion) {}

    // `shown` may be `mesh` itself: the row is then coloured in place. Returns whether the row has
    // a pixel that no fill reached (a white one in a region no cell coloured).
    bool read(int y, const std::uint32_t* mesh, int w, std::uint32_t* shown, std::uint8_t* marks) const {
        if (shown != mesh) std::copy_n(mesh, w, shown);
        bool uncovered = false;
        int x = 0; // the runs are the pixels that are not black; black ones lie between them
        for (int k = regions_.rowBegin(y); k < regions_.rowEnd(y); ++k) {
            const int region = regions_.regionOfRun(k);
            const std::uint32_t c = colour_[std::size_t(region)];
            // Copies: the byte writes below may alias anything, the run included.
            const int x1 = regions_.run(k).x1, x2 = regions_.run(k).x2;
            markBlack(mesh, marks, x, x1);
            if (c) {
                markRun<true>(mesh, marks, x1, x2 + 1);
                std::fill(shown + x1, shown + x2 + 1, c);
            } else {
                uncovered |= markRun<false>(mesh, marks, x1, x2 + 1);
            }
            if (region == whiteRegion_) std::fill(shown + x1, shown + x2 + 1, 0xFFFFFFFFu);
            x = x2 + 1;
        }
        markBlack(mesh, marks, x, w);
        return uncovered;
    }

    int whiteRegion() const { return whiteRegion_; }

private:
    // Black pixels [x1, x2): lines, covered when opaque.
    static void markBlack(const std::uint32_t* mesh, std::uint8_t* marks, int x1, int x2) {
        int x = x1;
#ifdef TV_X86_VECTORS
        const __m128i opaqueBlack = _mm_set1_epi32(int(kOpaqueBlack)), other = _mm_set1_epi32(kOther),
                      line = _mm_set1_epi32(kLine);
        for (; x + 4 <= x2; x += 4) {
            const __m128i p = _mm_loadu_si128(reinterpret_cast<const __m128i*>(mesh + x));
            storeMarks(marks + x, _mm_or_si128(line, _mm_andnot_si128(_mm_cmpeq_epi32(p, opaqueBlack), other)));
        }
#endif
        for (; x < x2; ++x)
            marks[x] = std::uint8_t(kLine | (mesh[x] == kOpaqueBlack ? kCovered : kOther));
    }
    // Pixels [x1, x2) of a run (none black): covered when a cell's fill reached their region,
    // else uncovered when white. Returns whether one is uncovered.
    template <bool Covered> static bool markRun(const std::uint32_t* mesh, std::uint8_t* marks, int x1, int x2) {
        int x = x1;
        bool uncovered = false;
#ifdef TV_X86_VECTORS
        const __m128i rgb = _mm_set1_epi32(int(kRgb)), red = _mm_set1_epi32(0x00FF0000), zero = _mm_setzero_si128(),
                      line = _mm_set1_epi32(kLine), redBit = _mm_set1_epi32(kRedAboveZero),
                      other = _mm_set1_epi32(kOther), white = _mm_set1_epi32(kUncovered);
        __m128i anyWhite = zero;
        for (; x + 4 <= x2; x += 4) {
            const __m128i p = _mm_loadu_si128(reinterpret_cast<const __m128i*>(mesh + x));
            const __m128i isWhite = _mm_cmpeq_epi32(_mm_and_si128(p, rgb), rgb);
            __m128i m = _mm_or_si128(_mm_andnot_si128(isWhite, line),
                                     _mm_andnot_si128(_mm_cmpeq_epi32(_mm_and_si128(p, red), zero), redBit));
            if constexpr (!Covered) {
                m = _mm_or_si128(m, _mm_or_si128(_mm_and_si128(isWhite, white), _mm_andnot_si128(isWhite, other)));
                anyWhite = _mm_or_si128(anyWhite, isWhite);
            }
            storeMarks(marks + x, m);
        }
        if constexpr (!Covered) uncovered = _mm_movemask_epi8(anyWhite) != 0;
#endif
        for (; x < x2; ++x) {
            const std::uint32_t p = mesh[x];
            const unsigned line = (p & kRgb) != kRgb;
            const unsigned red = (p & 0x00FF0000u) != 0;
            const unsigned cover = Covered ? kCovered : line ? kOther : kUncovered;
            marks[x] = std::uint8_t(line | red << 1 | cover);
            uncovered |= cover == kUncovered;
        }
        return uncovered;
    }
#ifdef TV_X86_VECTORS
    // Four marks (each below 128, one in each 32-bit lane) as four bytes.
    static void storeMarks(std::uint8_t* to, __m128i m) {
        const __m128i words = _mm_packs_epi32(m, m);
        const __m128i bytes = _mm_packus_epi16(words, words);
        const std::int32_t four = _mm_cvtsi128_si32(bytes);
        std::memcpy(to, &four, 4);
    }
#endif

    const RegionRuns& regions_;
    const std::vector<std::uint32_t>& colour_;
    int whiteRegion_;
};

// What one band of rows of the line removal leaves for the steps after it: the pixels that take
// the blurred source (their offsets in the band, until there are too many to list) and how many.
struct BlurredInBand {
    int y0 = 0, y1 = 0;
    std::int64_t count = 0;
    bool listed = true;
    std::size_t limit = 0;
    std::vector<std::uint32_t> at;
};

// Calls f(x), left to right, for every x in [x1, x2] whose byte has the one bit `bit`, skipping
// eight bytes at a time where none has.
template <class F> void forEachMarked(const std::uint8_t* bytes, int x1, int x2, std::uint8_t bit, F&& f) {
    static_assert(std::endian::native == std::endian::little);
    const std::uint64_t any = 0x0101010101010101ull * bit;
    int x = x1;
    for (; x + 8 <= x2 + 1; x += 8) {
        std::uint64_t word;
        std::memcpy(&word, bytes + x, 8);
        // Byte i of the word is bytes[x + i] (little-endian); each set bit stands for one byte.
        for (std::uint64_t hits = word & any; hits; hits &= hits - 1)
            f(x + std::countr_zero(hits) / 8);
    }
    for (; x <= x2; ++x)
        if (bytes[x] & bit) f(x);
}

// Row y, coloured in `shown`, in its final colours: a line pixel (unless the mask keeps it) shows
// the mesh colour, or takes the pixel two to the right, else the one two below (row y2), as they
// stand before the line removal, with their coverage; else it takes the blurred source, marked here
// and filled in later. Left to right, so the pixel two to the right is still as coloured. `marks`
// become the row's coverage (a line pixel's changes only after every read of it). Returns whether
// the row has a pixel that no fill reached, given whether it had one before.
bool finishRow(std::uint32_t* shown, std::uint8_t* marks, const std::uint32_t* shownBelow,
               const std::uint8_t* marksBelow, const std::uint32_t* maskRow, const RenderSettings& settings,
               int w, int y, bool uncovered, BlurredInBand& blurred) {
    const std::uint32_t meshColour = toPixel(settings.meshColor).value;
    const bool showGrid = settings.showGrid;
    const auto coverFrom = [&](int x, std::uint8_t from) {
        const std::uint8_t cover = coverOf(from);
        uncovered |= cover == kUncovered;
        marks[x] = std::uint8_t((marks[x] & ~kCoverMask) | cover);
    };
    forEachMarked(marks, 0, w - 1, kLine, [&](int x) {
        if (maskRow && maskRow[x] == kOpaqueBlack) return;
        if (showGrid) {
            shown[x] = meshColour;
        } else if (x < w - 2 && (marks[x + 2] & kRedAboveZero)) {
            shown[x] = shown[x + 2];
            coverFrom(x, marks[x + 2]);
        } else if (x < w - 2 && (marksBelow[x] & kRedAboveZero)) {
            shown[x] = shownBelow[x];
            coverFrom(x, marksBelow[x]);
        } else {
            marks[x] |= kBlurred;
            if (blurred.listed) {
                if (blurred.at.size() < blurred.limit)
                    blurred.at.push_back(
                        std::uint32_t(std::size_t(y - blurred.y0) * std::size_t(w) + std::size_t(x)));
                else
                    blurred.listed = false;
            }
            ++blurred.count;
        }
    });
    return uncovered;
}

// The line removal of rows y0..y1 - 1 in bands of rows side by side, with the result of one row
// after the other from the top: a row reads the row two below as it was before its turn, so the
// mesh of the first two rows of every band is kept before any band starts. The rows below y1 are
// not touched here and are read live.
void removeLinesOfRows(Bitmap32& result, ByteMap& cover, const ColouredRows& coloured, const Bitmap32* mask,
                       const RenderSettings& settings, RenderWork& work, int y0, int y1,
                       std::vector<BlurredInBand>& blurred, std::vector<std::uint8_t>& rowGaps) {
    const int w = result.width(), h = result.height();
    // Four bands a thread, so that a thread held up elsewhere on a busy machine leaves its share to
    // the others; a band's extra work is two rows read past its end.
    const int bandRows = std::max(16, (y1 - y0) / std::max(1, 4 * cv::getNumThreads()));
    const int bands = (y1 - y0 + bandRows - 1) / bandRows;
    const raster::PixelRows rows(result);
    work.bandResultRows.resize(std::size_t(bands) * 2 * std::size_t(w));
    for (int b = 1; b < bands; ++b)
        for (int k = 0; k < 2; ++k) {
            const int y = std::min(y0 + b * bandRows + k, h - 1);
            std::copy_n(rows.row(y), w,
                        work.bandResultRows.data() + (std::size_t(b) * 2 + std::size_t(k)) * std::size_t(w));
        }
    const std::size_t first = blurred.size();
    blurred.resize(first + std::size_t(bands));
    cv::parallel_for_(cv::Range(0, bands), [&](const cv::Range& range) {
        // Rows y, y + 1 and y + 2 coloured and marked, each once, before row y is finished: in place
        // in the band's own rows and their marks, in buffers of their own past its end (another
        // band's, or the next stretch's, which must still read their mesh).
        thread_local std::vector<std::uint32_t> shown;
        thread_local std::vector<std::uint8_t> marks;
        shown.resize(2 * std::size_t(w));
        marks.resize(2 * std::size_t(w));
        for (int b = range.start; b < range.end; ++b) {
            const int start = y0 + b * bandRows, end = std::min(y1, start + bandRows);
            BlurredInBand& band = blurred[first + std::size_t(b)];
            band.y0 = start;
            band.y1 = end;
            band.count = 0;
            band.listed = true;
            band.at.clear();
            band.limit = std::size_t(end - start) * std::size_t(w) / 32 + 16;
            auto meshRow = [&](int y) -> const std::uint32_t* {
                if (y < end || end == y1) return rows.row(y);
                return work.bandResultRows.data() +
                       (std::size_t(b + 1) * 2 + std::size_t(y - end)) * std::size_t(w);
            };
            auto past = [&](int y) { return std::size_t(y - end) * std::size_t(w); };
            auto shownRow = [&](int y) { return y < end ? rows.row(y) : shown.data() + past(y); };
            auto marksRow = [&](int y) { return y < end ? cover.row(y) : marks.data() + past(y); };
            std::array<bool, 3> uncovered{};
            int read = start - 1;
            for (int y = start; y < end; ++y) {
                const int y2 = std::min(y + 2, h - 1);
                for (; read < y2; ++read)
                    uncovered[std::size_t((read + 1) % 3)] =
                        coloured.read(read + 1, meshRow(read + 1), w, shownRow(read + 1), marksRow(read + 1));
                rowGaps[std::size_t(y)] =
                    finishRow(rows.row(y), cover.row(y), shownRow(y2), marksRow(y2),
                              mask ? mask->scanLine(y) : nullptr, settings, w, y, uncovered[std::size_t(y % 3)], band);
            }
        }
    });
}

// The line removal from the top in stretches of rows, the gauge (maximum h) at the last row of each;
// in one stretch when no gauge is shown (a video frame).
void removeAllLines(Bitmap32& result, ByteMap& cover, const ColouredRows& coloured, const Bitmap32* mask,
                    const RenderSettings& settings, RenderWork& work, Progress& progress,
                    std::vector<BlurredInBand>& blurred, std::vector<std::uint8_t>& rowGaps) {
    const bool quiet = progress.quiet();
    const int gaugeSteps = quiet ? 1 : 16;
    const int h = result.height();
    const int stretch = std::max(1, (h + gaugeSteps - 1) / gaugeSteps);
    for (int y0 = 0; y0 < h; y0 += stretch) {
        const int y1 = std::min(h, y0 + stretch);
        removeLinesOfRows(result, cover, coloured, mask, settings, work, y0, y1, blurred, rowGaps);
        if (!quiet) progress.setGauge(y1 - 1);
    }
}

// The pixels marked for the blurred source take it: blurred one by one when they are few, else
// the whole source is blurred once.
void fillBlurred(Bitmap32& result, const ByteMap& cover, const Bitmap32& sampleSource,
                 const std::vector<BlurredInBand>& blurred) {
    const int w = result.width(), h = result.height();
    std::int64_t total = 0;
    for (const BlurredInBand& band : blurred)
        total += band.count;
    if (total == 0) return;
    const BlurredSource source(sampleSource, total > std::int64_t(w) * h / 32);
    const raster::PixelRows rows(result);
    cv::parallel_for_(cv::Range(0, int(blurred.size())), [&](const cv::Range& range) {
        for (int i = range.start; i < range.end; ++i) {
            const BlurredInBand& band = blurred[std::size_t(i)];
            if (band.count == 0) continue;
            if (band.listed) {
                constexpr std::size_t kAhead = 4;
                const auto place = [&](std::uint32_t at) {
                    return std::pair{int(at % std::uint32_t(w)), band.y0 + int(at / std::uint32_t(w))};
                };
                for (std::size_t k = 0; k < band.at.size(); ++k) {
                    if (k + kAhead < band.at.size()) {
                        const auto [ax, ay] = place(band.at[k + kAhead]);
                        source.prefetch(ax, ay);
                    }
                    const auto [x, y] = place(band.at[k]);
                    rows.row(y)[x] = source.at(x, y);
                }
                continue;
            }
            for (int y = band.y0; y < band.y1; ++y) {
                const std::uint8_t* c = cover.row(y);
                std::uint32_t* r = rows.row(y);
                for (int x = 0; x < w; ++x)
                    if (c[x] & kBlurred) r[x] = source.at(x, y);
            }
        }
    });
}

// Pixels that no cell reached take a covered neighbour's colour, else the background's. Only
// uncovered pixels are written and only covered ones read, so the rows run side by side; rows
// without an uncovered pixel are passed over.
void fillGaps(Bitmap32& result, const ByteMap& map, const std::vector<std::uint8_t>& rowGaps,
              const Bitmap32* outsideMap, const Bitmap32& source, int rim) {
    std::optional<GapBackground> background;
    std::once_flag backgroundMade;
    const int w = result.width(), h = result.height();
    const int y1 = std::max(2, rim), y2 = std::min(h - 3, h - rim - 1);
    const int x1 = std::max(2, rim), x2 = std::min(w - 3, w - rim - 1);
    if (y1 > y2) return;
    const raster::PixelRows pixels(result);
    cv::parallel_for_(cv::Range(y1, y2 + 1), [&](const cv::Range& rows) {
        for (int y = rows.start; y < rows.end; ++y) {
            if (!rowGaps[std::size_t(y)]) continue;
            const std::uint8_t* f = map.row(y);
            const std::uint8_t* fu = map.row(y - 1);
            const std::uint8_t* fd = map.row(y + 1);
            const std::uint32_t* o = outsideMap ? outsideMap->scanLine(y) : nullptr;
            std::uint32_t* r = pixels.row(y);
            const std::uint32_t* ru = pixels.row(y - 1);
            const std::uint32_t* rd = pixels.row(y + 1);
            forEachMarked(f, x1, x2, kUncovered, [&](int x) {
                if (coverOf(f[x]) != kUncovered) return;
                if (o && (o[x] & kRgb) == (kOpaqueRed & kRgb)) return;
                // Neighbours in a fixed order: up, down, right, left, then the diagonals.
                if (coverOf(fu[x]) == kCovered)
                    r[x] = ru[x];
                else if (coverOf(fd[x]) == kCovered)
                    r[x] = rd[x];
                else if (coverOf(f[x + 1]) == kCovered)
                    r[x] = r[x + 1];
                else if (coverOf(f[x - 1]) == kCovered)
                    r[x] = r[x - 1];
                else if (coverOf(fd[x + 1]) == kCovered)
                    r[x] = rd[x + 1];
                else if (coverOf(fu[x + 1]) == kCovered)
                    r[x] = ru[x + 1];
                else if (coverOf(fd[x - 1]) == kCovered)
                    r[x] = rd[x - 1];
                else if (coverOf(fu[x - 1]) == kCovered)
                    r[x] = ru[x - 1];
                else {
                    std::call_once(backgroundMade, [&] { background.emplace(source); });
                    r[x] = background->at(x, y);
                }
            });
        }
    });
}

} // namespace

void ReleaseLargeKeptWork(RenderWork& work) {
    if (work.keptBytes() >= kLargeKeptRenderBytes) work.releaseKept();
}

const Bitmap32& FittedSource(RenderWork& work, const Bitmap32& source, const Bitmap32& result,
                             bool keepAspect) {
    const qint64 key = source.image().cacheKey();
    if (work.fittedSource.isEmpty() || work.fittedFrom != key || work.fittedWidth != result.width() ||
        work.fittedHeight != result.height() || work.fittedKeepAspect != keepAspect) {
        // The old fit goes first, so that two fits of a large picture never exist at once.
        work.releaseFitted();
        Bitmap32 fitted = source;
        if (keepAspect)
            FitKeepAspect(fitted, result);
        else
            ResampleBitmap32(fitted, result.width(), result.height(), 3);
        work.fittedSource = std::move(fitted);
        work.fittedFrom = key;
        work.fittedWidth = result.width();
        work.fittedHeight = result.height();
        work.fittedKeepAspect = keepAspect;
    }
    return work.fittedSource;
}

CellSample SampleCell(const Bitmap32& result, const Bitmap32& source, int x, int y, Color marker, int rim) {
    const SampleWindow win =
        SampleWindowOf(result.width(), result.height(), source.width(), source.height(), x, y, rim);
    const std::uint32_t m = rgbOf(marker);
    SampleSum sum;
    for (int row = win.row0; row <= win.row1; row += SampleWindow::kStep) {
        const std::uint32_t* res = result.scanLine(row);
        const std::uint32_t* src = source.scanLine(row);
        for (int col = win.col0; col <= win.col1; col += SampleWindow::kStep) {
            if ((res[col] & kRgb) != m) continue;
            sum.add(Pixel32(src[col]));
        }
    }
    return sum.sample();
}

void MarkOutsideArea(const Bitmap32& source, Bitmap32& target) {
    const int w = source.width(), h = source.height();
    if (w <= 0 || h <= 0) {
        target.setSize(0, 0);
        return;
    }
    sizeToOverwrite(target, w, h);
    const raster::PixelRows rows(target);
    cv::parallel_for_(cv::Range(0, h), [&](const cv::Range& r) {
        for (int y = r.start; y < r.end; ++y) {
            const std::uint32_t* s = source.scanLine(y);
            std::uint32_t* t = rows.row(y);
            for (int x = 0; x < w; ++x) {
                const Pixel32 p(s[x]);
                // Only pure white stays white.
                const int grey = (p.red() * 299 + p.green() * 587 + p.blue() * 114) / 1000;
                t[x] = Pixel32::fromRgb(grey, grey, grey).value;
            }
        }
    });
    Canvas canvas(target);
    canvas.setBrush(Color::fromRgb(255, 0, 0));
    canvas.floodFill(1, 1, kWhite, FillStyle::Surface);
    canvas.floodFill(w - 1, 0, kWhite, FillStyle::Surface);
    canvas.floodFill(0, h - 1, kWhite, FillStyle::Surface);
    canvas.floodFill(w - 1, h - 1, kWhite, FillStyle::Surface);
}

namespace {

// One glass picture per radius that the cells use; none (logged) when the picture cannot be read.
std::optional<GlassSpheres> prepareGlass(const MosaicParts& parts, int lastEntry, const QString& file,
                                         Progress& progress) {
    const MeshTables& mesh = parts.mesh;
    int rmax = 0, rmin = 10000;
    for (int e = 0; e <= lastEntry; ++e) {
        rmax = std::max(rmax, mesh.CellR[std::size_t(e)]);
        rmin = std::min(std::max(rmin, 4), mesh.CellR[std::size_t(e)]);
    }
    std::set<int> radii;
    for (int e = 0; e <= lastEntry; ++e) {
        const int r = mesh.CellR[std::size_t(e)];
        if (r >= rmin && r <= rmax) radii.insert(r);
    }
    std::optional<GlassSpheres> glass(std::in_place);
    const PictureFileRead read = file.isEmpty() ? PictureFileRead{{}, QStringLiteral("no file chosen"), false}
                                                : parts.readPicture(file);
    if (!glass->prepare(read.image, radii)) {
        progress.append(
            QStringLiteral("Glass picture \"%1\" could not be read (%2); spheres are drawn without glass.")
                .arg(file, read.error));
        glass.reset();
    }
    return glass;
}

// What the sphere stages draw on: the result, the map of where the pattern does not reach and
// the glass canvas, with the colour source they sample.
struct SphereTargets {
    Canvas& canvas;
    Canvas& outsideCanvas;
    Bitmap32& result;
    Bitmap32& glassCanvas;
    const Bitmap32& sampleSource;
};

// Glass spheres: one after the other (the marker discs stay on the result under the glass
// canvas, so every sample reads the board as drawn).
void colourGlassSpheres(const MosaicParts& parts, const RenderSettings& settings, const GlassSpheres& glass,
                        int lastEntry, const SphereTargets& t, Progress& progress) {
    MeshTables& mesh = parts.mesh;
    const int w = t.result.width(), h = t.result.height(), rim = parts.pictures.RimWidth;
    const bool quiet = progress.quiet();
    Canvas& canvas = t.canvas;
    for (int e = 0; e <= lastEntry; ++e) {
        if (progress.cancelled()) break;
        progress.pump();
        const int x = mesh.CellX[std::size_t(e)], y = mesh.CellY[std::size_t(e)],
                  r = mesh.CellR[std::size_t(e)];
        if (x < 0 || x >= w || y < 0 || y >= h) continue;
        const Color marker = CellMarkerColor(mesh.CellColorCounter, parts.random, settings.colorMode);
        canvas.setBrush(marker);
        t.outsideCanvas.ellipse(x - r, y - r, x + r, y + r);
        canvas.ellipse(x - r, y - r, x + r, y + r);
        const CellSample sample = SampleCell(t.result, t.sampleSource, x, y, marker, rim);
        const SphereInk ink =
            SphereInkOf(sample, canvas.state().penColor, settings.sphereOutline, settings.meshColor);
        canvas.setBrush(ink.brush);
        canvas.setPenColor(ink.pen);
        if (glass.has(r)) {
            const Color fill = canvas.state().brushColor;
            if (settings.transparentSpheres) {
                GlassSpheres::draw(t.glassCanvas, glass.sphere(r), x - r, y - r, &fill);
            } else {
                Canvas gc(t.glassCanvas);
                gc.setBrush(fill);
                gc.setPen(canvas.state().penColor, canvas.state().penWidth);
                gc.ellipse(x - r, y - r, x + r, y + r);
                GlassSpheres::draw(t.glassCanvas, glass.sphere(r), x - r, y - r);
            }
        } else {
            // A radius without a glass picture is drawn as a plain disc.
            Canvas gc(t.glassCanvas);
            gc.setBrush(canvas.state().brushColor);
            gc.setPen(canvas.state().penColor, canvas.state().penWidth);
            gc.ellipse(x - r, y - r, x + r, y + r);
        }
        if (e % 3 == 0 && !quiet) progress.setGauge(e);
    }
}

// The coloured cells painted into the mesh picture, its lines removed as they are painted and the
// gaps filled; false when the render was cancelled first (the cells are then painted, the lines
// left).
bool paintCellsAndRemoveLines(Bitmap32& result, const ColouredRows& coloured, Bitmap32& outsideMap,
                              const Bitmap32* mask, const Bitmap32& sampleSource,
                              const RenderSettings& settings, RenderWork& work, int rim, Progress& progress) {
    const int w = result.width(), h = result.height();
    const bool quiet = progress.quiet();
    if (!quiet) progress.showGauge(h);
    // Nothing lets messages run during the line removal, so a cancel can only have come before it.
    if (progress.cancelled()) {
        PaintRegions(work, result);
        if (coloured.whiteRegion() >= 0) Canvas(result).floodFill(w / 2, h / 2, kBlack, FillStyle::Border);
        if (!quiet) progress.hideGauge();
        return false;
    }
    ByteMap cover(w, h, work.meshInfo);
    std::vector<std::uint8_t> rowGaps(std::size_t(h), 0);
    std::vector<BlurredInBand> blurred;
    removeAllLines(result, cover, coloured, mask, settings, work, progress, blurred, rowGaps);
    fillBlurred(result, cover, sampleSource, blurred);
    if (mask || settings.finish.blending) MarkOutsideArea(result, outsideMap);
    fillGaps(result, cover, rowGaps, mask ? &outsideMap : nullptr, sampleSource, rim);
    return true;
}

// The finishing steps in their order: blend, smoothing, tube shade, mask, white frame.
void finishMosaic(const MosaicParts& parts, const RenderSettings& settings, Bitmap32& result,
                  const Bitmap32& outsideMap, const Bitmap32* mask, Progress& progress) {
    const FinishSettings& finish = settings.finish;
    const int rim = parts.pictures.RimWidth;
    if (finish.blending) {
        if (!parts.flags.EncodingScript) progress.showStatus(19);
        progress.pumpNow();
        BlendSourceImage(result, outsideMap, parts.bitmaps.WorkSourceBmp, rim, finish, settings.forceAspect);
    }
    if (finish.autoAlias) AntiAlias(result, 0, 0, result.width(), result.height());
    if (settings.applyShade && TraitsOf(settings.kind).tube)
        ApplyTubeShade(rim, settings.tubeShade, progress, result);
    if (mask) ApplyMask(result, *mask);
    if (rim > 0) AddWhiteRim(result, finish.rimBar);
}

} // namespace

void RenderMosaic(const MosaicParts& parts, const RenderSettings& settings, Progress& work) {
    if (!parts.flags.PictureLoaded) return;
    // Cancelled before any cell was coloured: the mesh picture stays as the mesh stage left it
    // (the sphere kinds would otherwise clear it to an empty white board).
    work.beginWork(4);
    if (work.cancelled()) return;
    const bool quiet = work.quiet();
    if (!quiet) work.showStatus(2);
    work.pumpNow();

    MeshTables& mesh = parts.mesh;
    WorkBitmaps& bitmaps = parts.bitmaps;
    Bitmap32& result = bitmaps.ResultBmp;
    const int w = result.width(), h = result.height();
    if (result.isEmpty() || bitmaps.WorkSourceBmp.isEmpty()) return;
    const int rim = parts.pictures.RimWidth;
    const bool spheres = TraitsOf(settings.kind).sphere;
    const bool maskTakesPart =
        parts.flags.MaskLoaded && settings.finish.applyMask && !bitmaps.MaskBmp.isEmpty();
    const int lastEntry = mesh.cellsValid() ? mesh.CellCount : -1;

    // Opaque red where the pattern does not reach: the sphere kinds draw their discs into it,
    // the other kinds mark it after the line removal, only when the mask or the blend reads it.
    Bitmap32& outsideMap = parts.render.outsideMap;
    if (spheres) outsideMap.setSize(w, h, Pixel32(kOpaqueRed));

    std::optional<GlassSpheres> glass;
    Bitmap32 glassCanvas;
    if (settings.glassFx && spheres) {
        glass = prepareGlass(parts, lastEntry, settings.glassFile, work);
        if (glass) glassCanvas.setSize(w, h);
    }

    // Kinds whose board was cropped after drawing: their seeds move by the crop.
    if (TraitsOf(settings.kind).croppedAfterDrawing) {
        for (int e = 0; e <= lastEntry; ++e) {
            mesh.CellX[std::size_t(e)] -= mesh.CropRect.left;
            mesh.CellY[std::size_t(e)] -= mesh.CropRect.top;
        }
    }
    Canvas canvas(result);
    if (spheres) {
        canvas.setPenColor(kWhite);
        canvas.setBrush(kWhite);
        canvas.fillRect(QRect(0, 0, w, h));
    }
    canvas.setPenColor(kBlack);
    mesh.CellColorCounter = 0;

    const Bitmap32& sampleSource =
        FittedSource(parts.render, bitmaps.WorkSourceBmp, result, settings.forceAspect);
    // The loaded mask keeps its detail: each render resamples a copy.
    Bitmap32 mask;
    if (maskTakesPart) {
        mask = bitmaps.MaskBmp;
        ResampleBitmap32(mask, w, h, 3);
    }
    const Bitmap32* maskPart = maskTakesPart ? &mask : nullptr;
    if (!quiet) work.showGauge(lastEntry);
    Canvas outsideCanvas(outsideMap);
    outsideCanvas.setBrush(kWhite);
    outsideCanvas.setPenColor(kBlack);

    if (!spheres) {
        // The cells' colours are worked out on the mesh picture and painted together with the line
        // removal below, so the result never holds the lines in the cells' colours.
        const std::optional<Color> lastRepaint = ColourRegions(
            mesh, parts.render, parts.random, result, sampleSource, rim, settings.colorMode, lastEntry, work);
        if (lastRepaint) canvas.setBrush(*lastRepaint);
    } else if (!glass) {
        ColourSpheres(mesh, parts.random, result, outsideMap, sampleSource,
                      {settings.colorMode, settings.sphereOutline, settings.meshColor, rim}, lastEntry, work);
    } else {
        colourGlassSpheres(parts, settings, *glass, lastEntry,
                           {canvas, outsideCanvas, result, glassCanvas, sampleSource}, work);
        const CanvasState state = result.canvasState();
        result = Bitmap32::fromImage(glassCanvas.to24());
        result.canvasState() = state;
    }
    // The region under the centre turns white unless it is black (a line, or a cell repainted black).
    int whiteRegion = -1;
    if (settings.skipCentre) {
        canvas.setBrush(kWhite);
        if (spheres) {
            canvas.floodFill(w / 2, h / 2, kBlack, FillStyle::Border);
        } else {
            const int region = parts.render.regions.regionAt(w / 2, h / 2);
            const std::uint32_t c = region >= 0 ? parts.render.regionColour[std::size_t(region)] : 0;
            if (region >= 0 && (c == 0 || (c & kRgb) != 0)) whiteRegion = region;
        }
    }
    canvas.setPenColor(kBlack);

    if (!spheres && !paintCellsAndRemoveLines(
                        result, ColouredRows(parts.render.regions, parts.render.regionColour, whiteRegion),
                        outsideMap, maskPart, sampleSource, settings, parts.render, rim, work))
        return;
    if (!quiet) work.setGauge(0);
    finishMosaic(parts, settings, result, outsideMap, maskPart, work);
    if (!quiet) work.hideGauge();
}

} // namespace tv
