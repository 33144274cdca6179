#include "engine/render/CellColouring.h"

#include "core/Numbers.h"
#include "core/Random.h"
#include "core/state/RenderWork.h"
#include "engine/render/CellMarkerColor.h"
#include "engine/render/SampleWindow.h"
#include "platform/graphics/regions/RegionRuns.h"

#include <algorithm>
#include <atomic>
#include <opencv2/core/utility.hpp>
#include <thread>

namespace tv {

namespace {

constexpr std::uint32_t kRgb = 0x00FFFFFFu;
constexpr std::uint32_t kOpaque = 0xFF000000u;
constexpr int kMaxBatch = 2048; // entries between two parallel passes
constexpr int kMinBatch = 64;
constexpr int kGaugeSteps = 16; // the gauge moves after every batch: at least this often on a large board
constexpr int kPrefetchFar = 8, kPrefetchNear = 4; // cells ahead whose reads are asked for

struct Cell {
    int entry, x, y;
    std::uint32_t marker; // red, green and blue of the marker
    int region;           // -1: the seed lies on black
    bool own;             // its fill reaches its region (the seed is not black when its turn comes)
    bool pending;         // its window sees a region that an earlier cell of the batch paints
    bool recheck;         // the batch's serial order may sample it differently
    int next;             // the next cell of the batch in the same region, -1 for none
    SampleSum sum;
    std::uint32_t repaint; // opaque pixel of the repaint
};

class CellSampler {
public:
    CellSampler(const Bitmap32& result, const Bitmap32& source, int rim, const RegionRuns& regions,
                std::vector<std::uint32_t>& colour, std::vector<int>& firstInBatch)
        : result_(result), source_(source), resultRows_(result), sourceRows_(source), rim_(rim),
          regions_(regions), colour_(colour), first_(firstInBatch) {}

    // The pixels of the cell's window under its marker, with the colours the serial order shows
    // at its turn: its own region in the marker (when its fill reached it), the regions coloured
    // by cells of earlier batches in their repaint, every other region as the mesh drew it. With
    // `batch`, regions that an earlier cell of the batch repaints are left out and the cell
    // marked pending; `check` instead only tests them against their repaint in the batch.
    void sample(Cell& c, const std::vector<Cell>* batch, bool check) const {
        const SampleWindow win = SampleWindowOf(result_.width(), result_.height(), source_.width(),
                                                source_.height(), c.x, c.y, rim_);
        constexpr int kStep = SampleWindow::kStep;
        SampleSum sum = c.sum; // in registers, not through the cell, while its pixels are read
        for (int row = win.row0; row <= win.row1; row += kStep) {
            const std::uint32_t* res = resultRows_.row(row);
            const std::uint32_t* src = sourceRows_.row(row);
            // Run by run (black pixels lie between them): what the cell sees of a run depends on
            // its region alone, but where the region shows as the mesh drew it.
            for (int k = regions_.firstRunFrom(row, win.col0), kEnd = regions_.rowEnd(row); k < kEnd; ++k) {
                const RegionRuns::Run& run = regions_.run(k);
                if (run.x1 > win.col1) break;
                const int from = detail::firstStepFrom(win.col0, run.x1), to = std::min(run.x2, win.col1);
                if (from > to) continue;
                const int region = regions_.regionOfRun(k);
                if (region == c.region && c.own) {
                    if (check) continue;
                    for (int col = from; col <= to; col += kStep)
                        sum.add(Pixel32(src[col]));
                    continue;
                }
                const int f = batch ? first_[std::size_t(region)] : -1;
                if (f >= 0 && (*batch)[std::size_t(f)].entry < c.entry) {
                    if (!check) {
                        c.pending = true;
                        continue;
                    }
                    // The repaint of the batch's last cell of that region before this one.
                    int last = f;
                    for (int nx = (*batch)[std::size_t(f)].next;
                         nx >= 0 && (*batch)[std::size_t(nx)].entry < c.entry;
                         nx = (*batch)[std::size_t(nx)].next)
                        last = nx;
                    if (((*batch)[std::size_t(last)].repaint & kRgb) == c.marker) c.recheck = true;
                    continue;
                }
                if (check) continue;
                const std::uint32_t painted = colour_[std::size_t(region)]; // 0: as the mesh drew it
                if (painted) {
                    if ((painted & kRgb) != c.marker) continue;
                    for (int col = from; col <= to; col += kStep)
                        sum.add(Pixel32(src[col]));
                } else {
                    for (int col = from; col <= to; col += kStep)
                        if ((res[col] & kRgb) == c.marker) sum.add(Pixel32(src[col]));
                }
            }
        }
        c.sum = sum;
    }

    // Asks for what the cell's window reads ahead of its turn: the windows of cells in their order
    // lie far apart in memory, so each would otherwise wait for its rows one by one. Far ahead, the
    // rows of both pictures and the runs' index; nearer, the runs that index points at.
    void prefetch(const Cell& c, bool near) const {
        const SampleWindow win = SampleWindowOf(result_.width(), result_.height(), source_.width(),
                                                source_.height(), c.x, c.y, rim_);
        if (win.col0 > win.col1) return;
        for (int row = win.row0; row <= win.row1; row += SampleWindow::kStep) {
            regions_.prefetch(row, win.col0, near);
            if (near) continue;
            const std::uint32_t* src = sourceRows_.row(row);
            const std::uint32_t* res = resultRows_.row(row);
            __builtin_prefetch(src + win.col0);
            __builtin_prefetch(src + win.col1);
            __builtin_prefetch(res + win.col0);
            __builtin_prefetch(res + win.col1);
        }
    }

    static void finish(Cell& c) { c.repaint = c.sum.n == 0 ? 0xFFFFFFFFu : toPixel(c.sum.mean()).value; }

private:
    // A picture's rows by address, without a call into the picture for each.
    struct Rows {
        const std::uint8_t* base;
        std::ptrdiff_t stride;
        explicit Rows(const Bitmap32& b) : base(b.image().constBits()), stride(b.image().bytesPerLine()) {}
        const std::uint32_t* row(int y) const {
            return reinterpret_cast<const std::uint32_t*>(base + std::ptrdiff_t(y) * stride);
        }
    };

    const Bitmap32& result_;
    const Bitmap32& source_;
    Rows resultRows_, sourceRows_;
    int rim_;
    const RegionRuns& regions_;
    const std::vector<std::uint32_t>& colour_;
    const std::vector<int>& first_;
};

// The region's colour after the cell's turn; a region repainted black takes no later fill.
void commit(const Cell& c, std::vector<std::uint32_t>& colour) {
    if (c.own) colour[std::size_t(c.region)] = c.repaint;
}

bool ownsRegion(const Cell& c, const std::vector<std::uint32_t>& colour) {
    return c.region >= 0 && colour[std::size_t(c.region)] != kOpaque;
}

// The batch's cells band by band of window rows, each band in the batch's order: the two passes
// below take their cells in any order, and cells beside each other read the same rows (in the
// batch's order, a column's cells lie a window's height apart and share none of their reads).
std::vector<int> rowMajorOrder(const std::vector<Cell>& batch) {
    constexpr int kBand = 2 * SampleWindow::kHalf;
    int lowest = 0, highest = 0;
    for (std::size_t i = 0; i < batch.size(); ++i) {
        const int band = batch[i].y / kBand;
        lowest = i == 0 ? band : std::min(lowest, band);
        highest = i == 0 ? band : std::max(highest, band);
    }
    std::vector<int> start(std::size_t(highest - lowest) + 2, 0);
    for (const Cell& c : batch)
        ++start[std::size_t(c.y / kBand - lowest) + 1];
    for (std::size_t b = 1; b < start.size(); ++b)
        start[b] += start[b - 1];
    std::vector<int> order(batch.size());
    for (std::size_t i = 0; i < batch.size(); ++i)
        order[std::size_t(start[std::size_t(batch[i].y / kBand - lowest)]++)] = int(i);
    return order;
}

// One batch, with the serial order's result: every cell is sampled in parallel as if no earlier
// cell of the batch had been repainted; a cell whose window could see such a repaint in its
// marker colour (or whose region an earlier cell of the batch repainted black) is found, and
// from the first of those on the batch is sampled again one cell after the other. The cells
// before the first one were sampled as in the serial order, so the repaints they pass on are too.
void colourBatch(std::vector<Cell>& batch, const CellSampler& sampler, std::vector<std::uint32_t>& colour,
                 std::vector<int>& first) {
    const int n = int(batch.size());
    for (int i = n - 1; i >= 0; --i) {
        Cell& c = batch[std::size_t(i)];
        c.own = ownsRegion(c, colour);
        if (c.region < 0) continue;
        c.next = first[std::size_t(c.region)];
        first[std::size_t(c.region)] = i;
    }
    const std::vector<int> order = rowMajorOrder(batch);
    cv::parallel_for_(
        cv::Range(0, n),
        [&](const cv::Range& r) {
            for (int k = r.start; k < r.end; ++k) {
                if (k + kPrefetchFar < r.end) sampler.prefetch(batch[std::size_t(order[std::size_t(k + kPrefetchFar)])], false);
                if (k + kPrefetchNear < r.end) sampler.prefetch(batch[std::size_t(order[std::size_t(k + kPrefetchNear)])], true);
                Cell& c = batch[std::size_t(order[std::size_t(k)])];
                sampler.sample(c, &batch, false);
                CellSampler::finish(c);
            }
        },
        64);
    std::atomic<int> firstRecheck{n};
    cv::parallel_for_(
        cv::Range(0, n),
        [&](const cv::Range& r) {
            for (int k = r.start; k < r.end; ++k) {
                const int i = order[std::size_t(k)];
                Cell& c = batch[std::size_t(i)];
                if (c.region >= 0) {
                    for (int j = first[std::size_t(c.region)]; j >= 0 && j < i;
                         j = batch[std::size_t(j)].next)
                        if (batch[std::size_t(j)].own && batch[std::size_t(j)].repaint == kOpaque)
                            c.recheck = true;
                }
                if (c.pending) sampler.sample(c, &batch, true);
                if (!c.recheck) continue;
                int seen = firstRecheck.load();
                while (i < seen && !firstRecheck.compare_exchange_weak(seen, i)) {
                }
            }
        },
        64);
    const int f = firstRecheck.load();
    for (int i = 0; i < f; ++i)
        commit(batch[std::size_t(i)], colour);
    for (const Cell& c : batch)
        if (c.region >= 0) first[std::size_t(c.region)] = -1;
    for (int i = f; i < n; ++i) {
        Cell& c = batch[std::size_t(i)];
        c.own = ownsRegion(c, colour);
        c.sum = SampleSum();
        sampler.sample(c, nullptr, false);
        CellSampler::finish(c);
        commit(c, colour);
    }
}

} // namespace

std::optional<Color> ColourRegions(MeshTables& mesh, RenderWork& work, Random& random, const Bitmap32& result,
                                   const Bitmap32& source, int rim, float colorMode, int lastEntry,
                                   Progress& progress) {
    RegionRuns& regions = work.regions;
    const int w = result.width(), h = result.height();
    auto inside = [&](int e) {
        const int x = mesh.CellX[std::size_t(e)], y = mesh.CellY[std::size_t(e)];
        return x >= 0 && x < w && y >= 0 && y < h;
    };
    // The cells' marker colours come from one random sequence in the cells' order: they are drawn
    // on a thread of their own while the regions are found. A cancel puts back the sequence and
    // the counter as the markers taken so far left them.
    const Random randomBefore = random;
    const int counterBefore = mesh.CellColorCounter;
    // Reserved here, so that nothing on the drawing thread can throw.
    std::vector<std::uint32_t> markers;
    markers.reserve(std::size_t(std::max(lastEntry + 1, 0)));
    {
        const std::jthread drawer([&] {
            for (int e = 0; e <= lastEntry; ++e)
                if (inside(e))
                    markers.push_back(toPixel(CellMarkerColor(mesh.CellColorCounter, random, colorMode)).value &
                                      kRgb);
        });
        regions.build(result);
    }
    std::vector<std::uint32_t>& colour = work.regionColour; // 0: not coloured yet
    std::vector<int>& first = work.regionFirstInBatch;
    colour.assign(std::size_t(regions.regionCount()), 0);
    first.assign(std::size_t(regions.regionCount()), -1);
    const CellSampler sampler(result, source, rim, regions, colour, first);

    const int batchSize = std::clamp((lastEntry + kGaugeSteps) / kGaugeSteps, kMinBatch, kMaxBatch);
    std::vector<Cell> batch;
    batch.reserve(std::size_t(batchSize));
    std::optional<Color> lastRepaint;
    bool cancelled = false;
    std::size_t taken = 0;
    for (int e = 0; e <= lastEntry && !cancelled;) {
        batch.clear();
        for (; e <= lastEntry && int(batch.size()) < batchSize; ++e) {
            if (progress.cancelled()) {
                cancelled = true;
                break;
            }
            progress.pump();
            if (!inside(e)) continue;
            batch.push_back({e, mesh.CellX[std::size_t(e)], mesh.CellY[std::size_t(e)], markers[taken++], -1,
                             false, false, false, -1, SampleSum(), 0});
        }
        if (batch.empty()) continue;
        cv::parallel_for_(
            cv::Range(0, int(batch.size())),
            [&](const cv::Range& r) {
                for (int i = r.start; i < r.end; ++i) {
                    Cell& c = batch[std::size_t(i)];
                    c.region = regions.regionAt(c.x, c.y);
                }
            },
            16);
        colourBatch(batch, sampler, colour, first);
        lastRepaint = toColor(Pixel32(batch.back().repaint));
        if (!progress.quiet()) progress.setGauge(batch.back().entry - batch.back().entry % 3);
    }
    if (cancelled) {
        random = randomBefore;
        mesh.CellColorCounter = counterBefore;
        for (std::size_t k = 0; k < taken; ++k)
            CellMarkerColor(mesh.CellColorCounter, random, colorMode);
    }
    return lastRepaint;
}

void PaintRegions(const RenderWork& work, Bitmap32& result,
                  const std::function<void(int y, int x1, int x2)>& covered) {
    const RegionRuns& regions = work.regions;
    const std::vector<std::uint32_t>& colour = work.regionColour;
    // The bitmap is detached here, once, so that no thread's row access copies it.
    std::uint32_t* const base = result.scanLine(0);
    const std::size_t stride = std::size_t(result.image().bytesPerLine()) / sizeof(std::uint32_t);
    cv::parallel_for_(cv::Range(0, regions.height()), [&](const cv::Range& rows) {
        for (int y = rows.start; y < rows.end; ++y) {
            std::uint32_t* const row = base + std::size_t(y) * stride;
            for (int k = regions.rowBegin(y); k < regions.rowEnd(y); ++k) {
                const std::uint32_t c = colour[std::size_t(regions.regionOfRun(k))];
                if (!c) continue;
                const RegionRuns::Run& run = regions.run(k);
                std::fill(row + run.x1, row + run.x2 + 1, c);
                if (covered) covered(y, run.x1, run.x2);
            }
        }
    });
}

} // namespace tv
