#include "engine/effects/SmartGrid.h"

#include "core/Numbers.h"
#include "platform/graphics/canvas/Canvas.h"
#include "platform/graphics/canvas/Raster.h"
#include "platform/graphics/resample/Resampler.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <exception>
#include <opencv2/imgproc.hpp>

namespace tv {

SmartGridSizes smartGridSizes(int gridWidth, int gridHeight, int levels, int amount) {
    SmartGridSizes s;
    s.gridWidth = std::max(1, gridWidth);
    s.gridHeight = std::max(1, gridHeight);
    s.levels = std::clamp(levels, 1, 12);
    s.scale = 1 << s.levels;
    s.cols0 = std::max(3, (amount * 2) / s.scale);
    const double aspect = double(s.gridHeight) / s.gridWidth;
    // At least one row, also for pictures far wider than high.
    s.rows0 = std::max(1, Round(s.cols0 * aspect));
    if (double(s.cols0) / s.rows0 > double(s.gridWidth) / s.gridHeight) ++s.rows0;
    s.testWidth = s.cols0 * s.scale * 4;
    s.testHeight = std::max(1, Round(double(s.testWidth) * aspect));
    return s;
}

int smartThreshold(int accuracy) {
    return 50 - 5 * (accuracy - 1);
}

bool QuadrantsSimilar(const Bitmap32& p, int x, int y, int w, int h, int cellSize, int threshold) {
    const int wp = p.width(), hp = p.height(), m = cellSize;
    if (p.isEmpty() || w <= 0 || h <= 0) return false;
    if (x + w > wp + m - 1 || y + h > hp + m - 1) return false;
    const int sxs = std::max(1, Round(w / 8.0 + 0.5));
    const int sys = std::max(1, Round(h / 8.0 + 0.5));
    std::array<std::array<long, 3>, 4> sums{};
    std::array<long, 4> counts{};
    const double midX = x + w / 2.0, midY = y + h / 2.0;
    const std::uint32_t* row = nullptr;
    for (int py = y; py <= y + h && py <= hp + m - 1; py += sys) {
        if (py >= 0 && py <= hp - 1) row = p.scanLine(py);
        if (!row) return false; // the first row lies below the picture: nothing to compare
        const int quadrantRow = py < midY ? 0 : 2;
        for (int px = x; px <= x + w && px <= wp + m - 1; px += sxs) {
            const Pixel32 pixel(row[std::clamp(px, 0, wp - 1)]);
            const int q = quadrantRow + (px < midX ? 0 : 1);
            sums[q][0] += pixel.red();
            sums[q][1] += pixel.green();
            sums[q][2] += pixel.blue();
            ++counts[q];
        }
    }
    std::array<std::array<int, 3>, 4> means{};
    for (int q = 0; q < 4; ++q) {
        if (counts[q] == 0) return false;
        for (int ch = 0; ch < 3; ++ch)
            means[q][ch] = Round(double(sums[q][ch]) / double(counts[q]));
    }
    for (int ch = 0; ch < 3; ++ch)
        for (int a = 0; a < 4; ++a)
            for (int b = a + 1; b < 4; ++b)
                if (std::abs(means[a][ch] - means[b][ch]) > threshold) return false;
    return true;
}

float MeanOfValues(const float* values, int n) {
    float sum = 0.0f;
    for (int i = 0; i < n; ++i)
        sum = sum + values[i] / float(n);
    return sum;
}

Color SquareMeanColor(int x, int y, int c, float sx, float sy, const Bitmap32& p) {
    if (c <= 0) return kWhite;
    // The square is the picture's part [left, right) x [top, bottom) stretched (nearest) to c x c
    // pixels, white where that part lies outside the picture; only every step-th pixel of it is
    // read, so those are looked up in the picture without making the square.
    const int left = Round(sx * x), top = Round(sy * y);
    const int right = Round(sx * (x + c)), bottom = Round(sy * (y + c));
    const int sw = right - left, sh = bottom - top;
    const bool stretched = sw > 0 && sh > 0 && !p.isEmpty();
    const int step = std::max(1, Round(c / 8.0 + 0.5));
    const std::size_t n = std::size_t((c - 1) / step + 1) * std::size_t((c - 1) / step + 1);
    std::vector<float> reds, greens, blues;
    reds.reserve(n);
    greens.reserve(n);
    blues.reserve(n);
    for (int yy = 0; yy <= c - 1; yy += step) {
        const int py = top + raster::nearestIndex(yy, c, sh);
        const std::uint32_t* line = stretched && py >= 0 && py < p.height() ? p.scanLine(py) : nullptr;
        for (int xx = 0; xx <= c - 1; xx += step) {
            const int px = left + raster::nearestIndex(xx, c, sw);
            const Pixel32 pixel(line && px >= 0 && px < p.width() ? line[px] : 0xFFFFFFFFu);
            reds.push_back(float(pixel.red()));
            greens.push_back(float(pixel.green()));
            blues.push_back(float(pixel.blue()));
        }
    }
    const int count = int(reds.size());
    return Color::fromRgb(Round(MeanOfValues(reds.data(), count)), Round(MeanOfValues(greens.data(), count)),
                          Round(MeanOfValues(blues.data(), count)));
}

Bitmap32 smartGridSource(const Bitmap32& source, const SmartGridSizes& sizes) {
    if (source.isEmpty()) return Bitmap32(sizes.gridWidth, sizes.gridHeight);
    return resampled(source, sizes.gridWidth, sizes.gridHeight, ResampleMode::Linear);
}

Bitmap32 smartTestPicture(const Bitmap32& gridSource, const SmartGridSizes& sizes) {
    Bitmap32 test(sizes.testWidth, sizes.testHeight);
    if (gridSource.isEmpty()) return test;
    // A plain bilinear resize, without widening the kernel: the test only needs a quick look.
    cv::Mat out = test.mat();
    cv::resize(gridSource.mat(), out, out.size(), 0, 0, cv::INTER_LINEAR);
    return test;
}

namespace {

// Marks the 2 x 2 block of level v that holds square (k, l); returns its first corner.
void markBlock(SmartCells& cells, int& i, int& j, int v) {
    if (i % 2 == 0) --i;
    if (j % 2 == 0) --j;
    for (int di = 0; di < 2; ++di)
        for (int dj = 0; dj < 2; ++dj)
            if (!cells.mark(i + di, j + dj, v)) throw std::out_of_range("square outside the grid table");
}

} // namespace

void markSmartCells(const Bitmap32& test, const SmartGridParams& params, const SmartGridSizes& sizes,
                    SmartCells& cells, Progress& progress) {
    const int L = sizes.levels;
    cells.reset(sizes.cols0 * sizes.scale + 1, sizes.rows0 * sizes.scale + 1, L + 1);
    const int threshold = smartThreshold(params.accuracy);
    for (int v = L; v >= 1; --v) {
        const int side = sizes.side(v), cols = sizes.cols(v), rows = sizes.rows(v);
        progress.setGaugeMax(cols);
        for (int k = 1; k <= cols; ++k) {
            for (int l = 1; l <= rows; ++l) {
                if (cells.marked(k, l, v)) continue;
                int i = k, j = l;
                try {
                    if (v != L && QuadrantsSimilar(test, (k - 1) * side, (l - 1) * side, side, side,
                                                   params.cellSize, threshold))
                        continue;
                    markBlock(cells, i, j, v);
                } catch (const std::exception& e) {
                    progress.append(
                        QStringLiteral("Error: the mesh could not be generated (outer nested, (%1))")
                            .arg(QString::fromUtf8(e.what())));
                    continue;
                }
                if (v == L) continue;
                try {
                    // The enclosing blocks upwards, so that the coarser levels hold this square.
                    for (int u = v + 1; u <= L - 1; ++u) {
                        i = (i + 1) / 2;
                        j = (j + 1) / 2;
                        markBlock(cells, i, j, u);
                    }
                } catch (const std::exception& e) {
                    progress.append(
                        QStringLiteral("Error: the mesh could not be generated (deep nested, (%1))")
                            .arg(QString::fromUtf8(e.what())));
                }
            }
            progress.setGauge(k);
        }
    }
}

namespace {

struct Scale {
    float sx;
    float sy;
};

Scale testToGrid(const SmartGridSizes& sizes) {
    return {float(sizes.gridWidth) / float(sizes.testWidth),
            float(sizes.gridHeight) / float(sizes.testHeight)};
}

// A marked square whose four squares one level finer are all marked is painted over by them:
// they are drawn after it, and together they reach every pixel it reaches, outline included (the
// left and top of the first two start where it starts, the right and bottom of the last two end
// where it ends, and each pair meets or overlaps in the middle).
bool coveredByFinerSquares(const SmartCells& cells, int k, int l, int v) {
    return v > 1 && cells.marked(2 * k - 1, 2 * l - 1, v - 1) && cells.marked(2 * k, 2 * l - 1, v - 1) &&
           cells.marked(2 * k - 1, 2 * l, v - 1) && cells.marked(2 * k, 2 * l, v - 1);
}

// Every coarsest square is marked and the last ones reach the far edges (the coarsest rows reach
// past the test picture's bottom): neighbours meet, so they cover every pixel of the grid-sized
// picture and its white ground never shows.
bool coarsestCoverAll(const SmartGridSizes& sizes, const SmartCells& cells) {
    const int L = sizes.levels;
    const Scale scale = testToGrid(sizes);
    if (Round(scale.sx * float(sizes.cols(L) * sizes.side(L))) + 1 < sizes.gridWidth ||
        Round(scale.sy * float(sizes.rows(L) * sizes.side(L))) + 1 < sizes.gridHeight)
        return false;
    for (int k = 1; k <= sizes.cols(L); ++k)
        for (int l = 1; l <= sizes.rows(L); ++l)
            if (!cells.marked(k, l, L)) return false;
    return true;
}

// The board the squares are drawn on: white where no square may reach, else left as it comes,
// since every pixel is drawn.
Bitmap32 smartGridBoard(const SmartGridSizes& sizes, const SmartCells& cells) {
    if (!coarsestCoverAll(sizes, cells)) return Bitmap32(sizes.gridWidth, sizes.gridHeight);
    return Bitmap32::fromImage(QImage(sizes.gridWidth, sizes.gridHeight, QImage::Format_ARGB32));
}

} // namespace

// Visits the marked squares that show in the end with their top-left corner and side on the test
// grid, coarse levels first, so that the finer squares are drawn over them; atColumnEnd runs after
// each column.
template <typename Visit, typename ColumnEnd>
void forEachShownSquare(const SmartGridSizes& sizes, const SmartCells& cells, Visit visit, ColumnEnd atColumnEnd) {
    for (int v = sizes.levels; v >= 1; --v) {
        const int side = sizes.side(v), cols = sizes.cols(v), rows = sizes.rows(v);
        for (int k = 1; k <= cols; ++k) {
            for (int l = 1; l <= rows; ++l)
                if (cells.marked(k, l, v) && !coveredByFinerSquares(cells, k, l, v))
                    visit((k - 1) * side, (l - 1) * side, side);
            atColumnEnd(k);
        }
    }
}

Bitmap32 drawSmartWireFrame(const SmartGridSizes& sizes, const SmartCells& cells, int lineWidth,
                            Progress& progress) {
    Bitmap32 wire = smartGridBoard(sizes, cells);
    Canvas canvas = wire.canvas();
    canvas.setPen(kBlack, lineWidth);
    canvas.setBrush(kWhite);
    const Scale scale = testToGrid(sizes);
    const float sx = scale.sx, sy = scale.sy; // plain names, so that the lambdas can capture them
    forEachShownSquare(
        sizes, cells,
        [&](int px, int py, int side) {
            // The wire frame rounds the far edge before adding 1, the painted squares after: the
            // two differ at exact halves, and both are kept as they are.
            canvas.rectangle(Round(sx * px), Round(sy * py), Round(sx * (px + side)) + 1,
                             Round(sy * (py + side)) + 1);
        },
        [&](int k) { progress.setGauge(k); });
    progress.setGauge(0);
    return wire;
}

Bitmap32 paintSmartGrid(const Bitmap32& gridSource, const SmartGridSizes& sizes, const SmartCells& cells,
                        const SmartGridParams& params) {
    Bitmap32 result = smartGridBoard(sizes, cells);
    Canvas canvas = result.canvas();
    canvas.setPenWidth(params.lineWidth);
    const Scale scale = testToGrid(sizes);
    const float sx = scale.sx, sy = scale.sy;
    forEachShownSquare(
        sizes, cells,
        [&](int px, int py, int side) {
            const Color fill = SquareMeanColor(px, py, side, sx, sy, gridSource);
            canvas.setBrush(fill);
            canvas.setPen(params.showGrid ? params.gridColor : fill, params.lineWidth);
            canvas.rectangle(Round(sx * px), Round(sy * py), Round(sx * (px + side) + 1),
                             Round(sy * (py + side) + 1));
        },
        [](int) {});
    return result;
}

} // namespace tv
