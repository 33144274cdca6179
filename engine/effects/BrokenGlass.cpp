/*
 * Cuts a picture into a grid of pieces and lays them on a larger white board in random order,
 * shifted, turned and shaded like broken mirror glass. brokenGlassSizes gives the render and the
 * preview the same grid, jitter and margins. The render first draws every random number into a
 * list of plans, then cuts the pieces and puts them down in plan order, so later pieces cover
 * earlier ones. The preview traces only the outlines and makes its own random draws, so it shows
 * the size and spread of the pieces, not the arrangement the render will produce.
 */
#include "engine/effects/BrokenGlass.h"

#include <opencv2/core/utility.hpp>

#include "core/Numbers.h"
#include "core/ShellSortPairs.h"
#include "engine/pictures/BitmapTransforms.h"
#include "engine/pictures/PictureFilters.h"
#include "platform/graphics/canvas/Canvas.h"
#include "platform/graphics/LayerCompositor.h"

#include <algorithm>
#include <cmath>
#include <numeric>
#include <opencv2/imgproc.hpp>

namespace tv {

float glassRatioOf(int orient) {
    // The two branches meet at 1.0 for 50, and mirrored settings give reciprocal ratios: 25 gives
    // 1.5 and 75 gives 0.667.
    if (orient >= 50) return 50.0f / float(orient);
    return float(100 - orient) / 50.0f;
}

BrokenGlassSizes brokenGlassSizes(int width, int height, const BrokenGlassParams& params) {
    BrokenGlassSizes s;
    // The column count falls exponentially with the size: 50 at size 0, 12 at 16 and 5 at 25. A
    // ratio below 1 lowers it further, which makes flat pieces wider.
    s.cols = Round(50.0 * std::exp(-0.09 * params.size));
    if (params.ratio < 1.0f) s.cols = Round(float(s.cols) * params.ratio);
    s.cols = std::max(1, s.cols);
    s.pieceWidth = std::max(1, Round(double(width) / s.cols));
    // This height only chooses the number of rows; the final height is derived again from the rows
    // so that they fill the picture. A 1200 x 900 picture at size 16 and ratio 1 gives 12 columns,
    // 9 rows and pieces of 100 x 100.
    const int firstHeight = std::max(1, Round(float(s.pieceWidth) * params.ratio));
    // At least one row, also for pictures far wider than high.
    s.rows = std::max(1, Round(double(height) / firstHeight));
    s.pieceHeight = std::max(1, Round(double(height) / s.rows));
    const double pw = s.pieceWidth, ph = s.pieceHeight;
    s.jitterX = params.random / 20.0 * pw;
    s.jitterY = params.random / 20.0 * ph;
    if (params.random != 0) {
        // A turned piece reaches at most half its diagonal from its centre, so the margin is what
        // that exceeds half a side by, plus the jitter. For 100 x 100 pieces and random 2 this is
        // 70.7 - 50 + 10 = 30.7.
        const double halfDiagonal = std::sqrt((ph / 2) * (ph / 2) + (pw / 2) * (pw / 2));
        s.marginX = halfDiagonal - pw / 2 + s.jitterX;
        s.marginY = halfDiagonal - ph / 2 + s.jitterY;
    }
    s.shadowRadius = pw * params.shadeDepth / 200.0;
    return s;
}

std::vector<int> glassPieceOrder(int count, Random& random) {
    if (count <= 0) return {};
    // Indexed from 1, as the sort wants.
    std::vector<int> keys(std::size_t(count) + 1, 0), order(std::size_t(count) + 1, 0);
    for (int p = 1; p <= count; ++p) {
        keys[std::size_t(p)] = random(count);
        order[std::size_t(p)] = p;
    }
    // Equal keys do no harm: the numbers being reordered are distinct, so each piece still occurs
    // exactly once. Element 0 is only padding and is dropped on return.
    ShellSortPairs(keys, order, count);
    return std::vector<int>(order.begin() + 1, order.end());
}

Bitmap32 glassMask(const QImage& maskPicture, bool invert, int pieceWidth, int pieceHeight) {
    if (maskPicture.isNull() || maskPicture.width() == 0 || maskPicture.height() == 0) return {};
    Bitmap32 mask;
    if (maskPicture.hasAlphaChannel()) {
        mask = AlphaMask(maskPicture);
        if (!invert) NegateBitmap32(mask);
    } else {
        mask = Bitmap32::fromImage(maskPicture);
    }
    if (mask.isEmpty()) return {};
    Bitmap32 sized(std::max(1, pieceWidth), std::max(1, pieceHeight));
    // The output already has the wanted size, so the resize writes straight into the pixels of the
    // bitmap returned here.
    cv::Mat out = sized.mat();
    cv::resize(mask.mat(), out, out.size(), 0, 0, cv::INTER_LINEAR);
    return sized;
}

namespace {

void frameWhite(Bitmap32& b) {
    const std::uint32_t white = 0xFFFFFFFFu;
    const int w = b.width(), h = b.height();
    for (int x = 0; x < w; ++x)
        b.scanLine(0)[x] = b.scanLine(h - 1)[x] = white;
    for (int y = 0; y < h; ++y)
        b.scanLine(y)[0] = b.scanLine(y)[w - 1] = white;
}

// A line between real end points in opaque black; the end point itself is left out.
void lineF(Bitmap32& b, double x1, double y1, double x2, double y2) {
    const double dx = x2 - x1, dy = y2 - y1;
    // One step per pixel along the longer axis leaves no gaps. A line shorter than half a pixel
    // gives no steps, so the division by n is never reached with zero.
    const int n = Round(std::max(std::abs(dx), std::abs(dy)));
    for (int i = 0; i < n; ++i) {
        const int x = Round(x1 + dx * i / n), y = Round(y1 + dy * i / n);
        if (b.contains(x, y)) b.setPixel(x, y, Pixel32(0xFF000000u));
    }
}

} // namespace

Bitmap32 renderBrokenGlass(const Bitmap32& picture, const BrokenGlassParams& params, const Bitmap32* mask,
                           Random& random, Progress& progress) {
    if (picture.isEmpty()) return {};
    const int W = picture.width(), H = picture.height();
    const BrokenGlassSizes s = brokenGlassSizes(W, H, params);
    const int pw = s.pieceWidth, ph = s.pieceHeight, N = s.cols;
    const int jx = Round(s.jitterX), jy = Round(s.jitterY);
    const int mx = Round(s.marginX), my = Round(s.marginY);
    const int rim = std::max(0, params.rimWidth);
    Bitmap32 board(W + 2 * (mx + rim), H + 2 * (my + rim));
    const bool layered = params.shade || params.rotation > 0;
    // The mask is passed on to makeLayer only, so it has no effect when shade is off and the
    // rotation is 0.
    const Bitmap32* alpha = params.frame && mask && !mask->isEmpty() ? mask : nullptr;
    const int shadowOffset = Round(s.shadowRadius);
    const int ax = Round(params.angle / 200.0 * pw), ay = Round(params.angle / 200.0 * ph);
    const int rimOffset = Round(rim / 2.0);

    progress.setGaugeMax(s.count());
    const std::vector<int> order = glassPieceOrder(s.count(), random);
    // Every random number first, in the order the pieces take them, so that the pieces can then
    // be prepared side by side and laid on the board in their order.
    struct Plan {
        int left, top, right, bottom; // source rectangle
        int x, y;                     // place on the board
        int degrees = 0;
    };
    std::vector<Plan> plans(std::size_t(s.count()));
    for (int p = 0; p < s.count(); ++p) {
        const int v = order[std::size_t(p)];
        // Numbers run row by row from 1, with r counted from 0 and c from 1: with 12 columns,
        // piece 14 has r = 1 and c = 2.
        const int r = (v - 1) / N, c = v - N * r;
        Plan& plan = plans[std::size_t(p)];
        // The difference of two draws from the same range centres on zero, so small shifts are the
        // likeliest. This pair moves what the piece shows; ex and ey below move where it lies.
        const int dx = random(ax) - random(ax);
        const int dy = random(ay) - random(ay);
        // Clipping to the picture can leave less than a full piece, or nothing: 50 columns on a
        // width of 80 give pieces 2 wide, and column 41 would start at 80 even without a shift.
        // cutPiece fills such an empty piece with white.
        plan.left = std::max(0, (c - 1) * pw + dx), plan.top = std::max(0, r * ph + dy);
        plan.right = std::min(W, c * pw + dx), plan.bottom = std::min(H, (r + 1) * ph + dy);
        const int ex = random(jx) - random(jx);
        const int ey = random(jy) - random(jy);
        plan.x = rimOffset + std::max(0, (c - 1) * pw + ex) + mx / 2;
        plan.y = rimOffset + std::max(0, r * ph + ey) + my / 2;
        if (layered && params.rotation > 0) {
            const int sign = random(100) < 50 ? 1 : -1;
            plan.degrees = sign * random(params.rotation);
        }
    }
    auto cutPiece = [&](const Plan& plan, Bitmap32& piece) {
        if (plan.right > plan.left && plan.bottom > plan.top)
            piece.canvas().copyRect(
                QRect(0, 0, pw, ph), picture,
                QRect(plan.left, plan.top, plan.right - plan.left, plan.bottom - plan.top));
        else
            piece.fill(Pixel32(0xFFFFFFFFu));
        if (params.outline) frameWhite(piece);
    };

    if (!layered) {
        // One bitmap serves for the whole loop because cutPiece overwrites its full area every
        // time.
        Bitmap32 piece(pw, ph);
        for (int p = 0; p < s.count(); ++p) {
            cutPiece(plans[std::size_t(p)], piece);
            board.canvas().draw(plans[std::size_t(p)].x, plans[std::size_t(p)].y, piece);
            progress.setGauge(p + 1);
            progress.pumpNow();
        }
    } else {
        // A batch of layers is prepared in parallel, then merged in order; a batch bounds the
        // memory the prepared layers hold.
        constexpr int kBatch = 64;
        std::vector<Layer> layers(std::size_t(std::min(kBatch, s.count())));
        for (int first = 0; first < s.count(); first += kBatch) {
            const int n = std::min(kBatch, s.count() - first);
            // Workers share the picture and the plans for reading only, have a piece bitmap each
            // and write to separate layer slots, so no lock is needed. The random generator and
            // the progress stay on the calling thread. 108 pieces run as batches of 64 and 44.
            cv::parallel_for_(cv::Range(0, n), [&](const cv::Range& range) {
                Bitmap32 piece(pw, ph);
                for (int i = range.start; i < range.end; ++i) {
                    const Plan& plan = plans[std::size_t(first + i)];
                    cutPiece(plan, piece);
                    Layer layer = makeLayer(piece, plan.x, plan.y, alpha);
                    if (params.rotation > 0) rotateLayer(layer, plan.degrees);
                    // Added after the turn, so the shadow falls towards the lower right for every
                    // piece instead of turning with it.
                    if (params.shade) addSoftShadow(layer, s.shadowRadius, shadowOffset, shadowOffset, 128);
                    layers[std::size_t(i)] = std::move(layer);
                }
            });
            for (int i = 0; i < n; ++i) {
                mergeLayer(board, layers[std::size_t(i)]);
                // Releases the merged layer at once instead of holding it until the next batch
                // replaces it.
                layers[std::size_t(i)] = Layer();
                progress.setGauge(first + i + 1);
                progress.pumpNow();
            }
        }
    }
    progress.setGauge(0);
    if (params.trim) TrimWhite(board);
    return board;
}

Bitmap32 previewBrokenGlass(int width, int height, const BrokenGlassParams& params, Random& random,
                            Progress& progress) {
    const BrokenGlassSizes s = brokenGlassSizes(width, height, params);
    const double pw = s.pieceWidth, ph = s.pieceHeight, mx = s.marginX, my = s.marginY;
    const double rim = std::max(0, params.rimWidth);
    Bitmap32 out(std::max(1, Round(width + 2 * mx + rim)), std::max(1, Round(height + 2 * my + rim)));
    progress.setGaugeMax(s.count());
    const int jx = Round(s.jitterX), jy = Round(s.jitterY);
    int q = 0;
    for (int i = 1; i <= s.cols; ++i) {
        for (int j = 1; j <= s.rows; ++j) {
            int ex = 0, ey = 0;
            // No numbers are drawn when random placement is 0, so the turns that follow then start
            // from an earlier point of the random sequence.
            if (params.random >= 1) {
                ex = random(jx) - random(jx);
                ey = random(jy) - random(jy);
            }
            const double left = rim / 2 + std::max(0.0, (i - 1) * pw + ex) + mx / 2;
            const double top = rim / 2 + std::max(0.0, (j - 1) * ph + ey) + my / 2;
            const double right = left + pw, bottom = top + ph;
            double t = 0;
            if (params.rotation > 0) {
                const bool positive = random(100) < 50;
                t = (positive ? 1 : -1) * random(params.rotation) * M_PI / 180.0;
            }
            const double C = std::cos(t), S = std::sin(t);
            // The four corners turned by t about the centre of the piece, clockwise from the top
            // left; at t = 0 they are the plain rectangle. A 100 x 50 piece at the origin turned
            // by 90 degrees has its first corner at (75, -25). Parts outside the bitmap are
            // skipped by lineF.
            const double x1 = left + (pw - pw * C + ph * S) / 2, y1 = top + (ph - pw * S - ph * C) / 2;
            const double x2 = right + (pw * C + ph * S - pw) / 2, y2 = top + (pw * S - ph * C + ph) / 2;
            const double x3 = right + (pw * C - ph * S - pw) / 2, y3 = bottom + (pw * S + ph * C - ph) / 2;
            const double x4 = left + (pw - pw * C - ph * S) / 2, y4 = bottom + (ph * C - pw * S - ph) / 2;
            lineF(out, x1, y1, x2, y2);
            lineF(out, x2, y2, x3, y3);
            lineF(out, x3, y3, x4, y4);
            lineF(out, x4, y4, x1, y1);
            progress.setGauge(++q);
            progress.pumpNow();
        }
    }
    progress.setGauge(0);
    return out;
}

} // namespace tv
