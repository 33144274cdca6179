/*
 * Keeps the board on which a tile is drawn by hand and turns the recorded strokes into a tile and
 * a board of such tiles. PrepareTileDrawboard sets the size and the connection points;
 * DrawTileStroke then paints the symmetric images of each point and records the raw point.
 * RenderManualTile does not copy the drawboard's pixels but replays these records at the tile's
 * scale, so grid, ticks and pen width stay out of the tile. CreateManualTruchetBoard repeats that
 * tile over the board.
 */
#include "generators/tiles/TileDrawboard.h"

#include "core/Numbers.h"
#include "core/Random.h"
#include "generators/tiles/TileBoardFill.h"
#include "generators/tiles/TruchetBoards.h"
#include "generators/tiles/TsuroTiles.h"
#include "platform/graphics/canvas/Canvas.h"
#include "platform/graphics/resample/Resampler.h"

#include <algorithm>

namespace tv {

namespace {
constexpr Color kGridGrey = Color::fromRgb(230, 230, 230);
constexpr int kMargin = 8;

void hline(Bitmap32& b, int y, int x0, int x1, Pixel32 p) {
    for (int x = std::max(0, x0); x <= std::min(b.width() - 1, x1); ++x)
        if (b.contains(x, y)) b.setPixel(x, y, p);
}
void vline(Bitmap32& b, int x, int y0, int y1, Pixel32 p) {
    for (int y = std::max(0, y0); y <= std::min(b.height() - 1, y1); ++y)
        if (b.contains(x, y)) b.setPixel(x, y, p);
}
} // namespace

void PrepareTileDrawboard(TileState& tiles, int p, double dpiScale) {
    const TileSpacingResult sp = TileSpacing(p, Round(508 * dpiScale));
    tiles.TilePointSpacing = sp.spacing;
    tiles.TileConnectionPoints = SetTileConnectionPoints(p, sp.inner, kMargin, sp.spacing);
    Bitmap32& board = tiles.Board;
    board.setSize(sp.inner + 2 * kMargin, sp.inner + 2 * kMargin);
    // The coordinate of the right and bottom sides. At scale 1, p = 3 gives spacing 254, inner 509
    // and a board of 525, so far is 516 and a tick from there ends on 524, the last pixel. For p =
    // 2 a side has three spacings, not one.
    const int far = (p == 2 ? 3 : p - 1) * sp.spacing + kMargin;
    const Pixel32 black(0xFF000000u);
    // The first and last entries are unused fillers. A corner point passes two of the tests and
    // gets two ticks.
    for (std::size_t i = 1; i + 1 < tiles.TileConnectionPoints.size(); ++i) {
        const QPoint q = tiles.TileConnectionPoints[i];
        if (q.x() == kMargin) hline(board, q.y(), q.x() - 8, q.x(), black);
        if (q.x() == far) hline(board, q.y(), q.x(), q.x() + 8, black);
        if (q.y() == kMargin) vline(board, q.x(), q.y() - 8, q.y(), black);
        if (q.y() == far) vline(board, q.x(), q.y(), q.y() + 8, black);
    }
}

// On a board of 524 x 524, (100,200) gives (424,324), (324,424) and (200,100). The other four
// images need no entries: callers get them by mixing the x of one image with the y of another.
std::array<QPoint, 4> TileStrokeImages(int W, int H, int x, int y) {
    const int cx = W / 2, cy = H / 2;
    return {QPoint(x, y), QPoint(W - x, H - y), QPoint(cx + cy - y, cy + cx - x),
            QPoint(W + y - cx - cy, H + x - cy - cx)};
}

bool DrawTileStroke(TileState& tiles, bool& strokeContinues, int type, int penWidth, int x, int y) {
    // Leaves before strokeContinues and the last points change, so a full store does not disturb
    // the stroke's state.
    if (int(tiles.TileStrokes.size()) >= TileState::kMaxStrokePoints) return false;
    Bitmap32& board = tiles.Board;
    const std::array<QPoint, 4> now = TileStrokeImages(board.width(), board.height(), x, y);
    if (strokeContinues) {
        const std::array<QPoint, 4>& was = tiles.TileLastPoints;
        Canvas c = board.canvas();
        c.setPenWidth(penWidth);
        auto line = [&c](Color colour, QPoint from, QPoint to) {
            c.setPenColor(colour);
            c.moveTo(from.x(), from.y());
            c.lineTo(to.x(), to.y());
        };
        const QPoint A = now[0], B = now[1], C = now[2], D = now[3];
        const QPoint A0 = was[0], B0 = was[1], C0 = was[2], D0 = was[3];
        line(kBlack, A0, A);
        line(kBlack, B0, B);
        if (type == 8) {
            line(Color::fromRgb(255, 0, 0), {A0.x(), B0.y()}, {A.x(), B.y()});
            line(Color::fromRgb(255, 0, 0), {B0.x(), A0.y()}, {B.x(), A.y()});
        }
        // Taking x from C and y from D, and the reverse, gives the two quarter turns: (324,100)
        // and (200,424) for (100,200) on a 524 board. Type 2 thus has the half turn only, type 4
        // all four turns, and type 8 adds the four mirrors.
        if (type != 2) {
            line(Color::fromRgb(0, 0, 255), {C0.x(), D0.y()}, {C.x(), D.y()});
            line(Color::fromRgb(0, 0, 255), {D0.x(), C0.y()}, {D.x(), C.y()});
        }
        if (type == 8) {
            line(Color::fromRgb(0, 128, 0), C0, C);
            line(Color::fromRgb(0, 128, 0), D0, D);
        }
    }
    tiles.TileLastPoints = now;
    // Stored before the flag is set below, so a stroke's first point is recorded as not joined and
    // RenderManualTile draws no line to it from the stroke before.
    tiles.TileStrokes.push_back({type, x, y, strokeContinues});
    strokeContinues = true;
    return true;
}

void DrawTileGrid(Bitmap32& board, int p, bool show) {
    const int W = board.width(), H = board.height();
    if (!show) {
        for (int y = 0; y < H; ++y)
            for (int x = 0; x < W; ++x)
                if (sameColor(board.pixel(x, y), kGridGrey)) board.setPixel(x, y, Pixel32(0xFFFFFFFFu));
        return;
    }
    // For p = 2 to 5 the cell count is a multiple of the gaps between a side's ticks, so grid
    // lines run at or right beside the ticks: p = 5 has 4 gaps and 12 cells, a tick at every third
    // line.
    const int k = p == 3 ? 10 : p == 5 ? 12 : 9;
    const float step = float(W - 18) / float(k);
    const Pixel32 grey = toPixel(kGridGrey);
    auto paint = [&board, grey](int x, int y) {
        // Only white pixels turn grey, so strokes stay whole and hiding the grid can simply turn
        // the grey back to white.
        if (board.contains(x, y) && sameColor(board.pixel(x, y), kWhite)) board.setPixel(x, y, grey);
    };
    for (int e = 0; e <= k; ++e) {
        const int at = Round(8 + e * step);
        for (int x = 9; x <= W - 9; ++x)
            paint(x, at);
        for (int y = 9; y <= H - 9; ++y)
            paint(at, y);
    }
}

int ManualTileSize(int boardWidth, int tsuroSize, int accuracy) {
    // The divisor falls from 15 at accuracy 1 to 3 at accuracy 10: a board of 525 gives 35 and
    // 175, and the first is raised to 40 when tsuroSize is 40. It must stay positive, so accuracy
    // may not go past 12.
    return std::max(tsuroSize, Round(boardWidth / (49.0 / 3.0 - 4.0 / 3.0 * accuracy)));
}

Bitmap32 RenderManualTile(const TileState& tiles, int boardWidth, int tsuroSize, int accuracy) {
    const int T = ManualTileSize(boardWidth, tsuroSize, accuracy);
    // The tile is the drawboard's inner square, its scaled margin cut away.
    const int margin = std::max(0, Round(double(T) / boardWidth * 8 - 0.5));
    // For T = 175 on a board of 525, 175 / 525 x 8 - 0.5 is 2.17, so the margin is 2 and the side
    // 171.
    const int side = std::max(1, T - 2 * margin);
    Bitmap32 tile(side, side);
    const int inner = boardWidth - 2 * kMargin;
    if (inner <= 1) return tile;
    Canvas c = tile.canvas();
    c.setPen(kBlack, 1);
    // The inner square's first and last pixels land on the tile's edges, and every line ends on its
    // end pixel: a line drawn to a side reaches the tile's edge, where the next tile's line goes on,
    // so the regions close across the board.
    const double last = side - 1;
    const double g = last / (inner - 1);
    struct P {
        double x, y;
    };
    std::array<P, 4> was{};
    auto line = [&c](P from, P to) {
        const int x = Round(to.x), y = Round(to.y);
        c.moveTo(Round(from.x), Round(from.y));
        c.lineTo(x, y);
        c.setPixel(x, y, kBlack);
    };
    for (const TileStrokePoint& point : tiles.TileStrokes) {
        const double x = (point.x - kMargin) * g, y = (point.y - kMargin) * g;
        // The same images as TileStrokeImages, in the same order, but with the margin taken off
        // and kept in double; rounding waits until a line is drawn, so scaling errors do not add
        // up.
        const std::array<P, 4> now = {P{x, y}, P{last - x, last - y}, P{last - y, last - x}, P{y, x}};
        if (point.joined) {
            const P A = now[0], B = now[1], C = now[2], D = now[3];
            const P A0 = was[0], B0 = was[1], C0 = was[2], D0 = was[3];
            line(A0, A);
            line(B0, B);
            if (point.type == 8) {
                line({A0.x, B0.y}, {A.x, B.y});
                line({B0.x, A0.y}, {B.x, A.y});
            }
            if (point.type == 4 || point.type == 8) {
                line({C0.x, D0.y}, {C.x, D.y});
                line({D0.x, C0.y}, {D.x, C.y});
            }
            if (point.type == 8) {
                line(C0, C);
                line(D0, D);
            }
        }
        // Also set after a point that is not joined, which is how a new stroke gets its start.
        was = now;
    }
    return tile;
}

Bitmap32 CreateManualTruchetBoard(const Bitmap32& manualTile, int columns, int rows, bool randomRotations,
                                  Random& random, Progress& progress) {
    Bitmap32 tile = manualTile;
    for (int y = 0; y < tile.height(); ++y)
        for (int x = 0; x < tile.width(); ++x)
            if (sameColor(tile.pixel(x, y), kGridGrey)) tile.setPixel(x, y, Pixel32(0xFFFFFFFFu));
    const int tw = tile.width(), th = tile.height();
    Bitmap32 board(std::max(0, columns * tw), std::max(0, rows * th), Pixel32(0xFF000000u));
    int turns = 0;
    FillTileBoard(
        board, columns, rows, tw, th,
        [&] {
            // Drawn even without rotations, so the random source moves on by one draw a cell
            // either way. With turns at 2, d = 2 gives (2 + 3) % 4 = 1.
            const int d = random(4);
            // The turns add up from cell to cell; d = 3 leaves the tile as it is.
            if (randomRotations && d < 3) turns = (turns + d + 1) % 4;
            return randomRotations ? TurnQuarter(tile, turns) : tile;
        },
        progress);
    return board;
}

Bitmap32 PlaceTileTracing(Bitmap32& board, const Bitmap32& picture, int tsuroSize) {
    const int w = std::max(1, board.width() - 16), h = std::max(1, board.height() - 16);
    Bitmap32 traced = resampled(picture, w, h, ResampleMode::Linear);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const Pixel32 p = traced.pixel(x, y);
            // Dividing by 3.0 keeps the fraction: a sum of 690 is exactly 230 and turns black, 691
            // is just above and turns white.
            const bool light = (p.red() + p.green() + p.blue()) / 3.0 > 230;
            traced.setPixel(x, y, Pixel32(light ? 0xFFFFFFFFu : 0xFF000000u));
        }
    board.canvas().draw(8, 8, traced);
    // Nearest keeps the preview pure black and white; a linear resample would blend greys back in.
    return resampled(traced, tsuroSize, tsuroSize, ResampleMode::Nearest);
}

} // namespace tv
