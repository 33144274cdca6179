#include "generators/tiles/CubistLines.h"

#include "core/Numbers.h"
#include "core/Random.h"
#include "platform/graphics/canvas/Canvas.h"

#include <algorithm>
#include <span>

namespace tv {

CubistLengths CubistLengthsOf(const CubistParams& p) {
    CubistLengths l;
    l.S = std::max(1, Round(std::max(p.width, p.height) / double(std::max(1, p.density) * 20)));
    l.a = Round(p.boost * l.S * p.randomness / 8.0);
    l.b = Round(p.gridDistance * l.S * p.randomness / 8.0);
    l.c = Round(p.randomness * l.S / 6.0);
    return l;
}

namespace {

Canvas prepareBoard(Bitmap32& board, const CubistParams& p) {
    board.setSize(std::max(0, p.width), std::max(0, p.height));
    Canvas c = board.canvas();
    c.setPen(kBlack, 1);
    return c;
}

// One move of a line's walk: x or y by S plus a random extra (a for x, b for y), forwards or
// back; `draw` ends a segment there.
struct Move {
    bool x;
    int sign;
    bool draw;
};

// A line from every S-th point of the top edge (columns) or of the left edge (rows), jittered by
// up to c, each repeating its moves until it has crossed the board.
void walkLines(Canvas& c, const CubistParams& p, const CubistLengths& l, Random& R, bool columns,
               std::span<const Move> moves) {
    const int starts = columns ? p.width : p.height, end = columns ? p.height : p.width;
    for (int s0 = 0; s0 < starts; s0 += l.S) {
        int x = columns ? s0 + R(l.c) : 0;
        int y = columns ? 0 : s0 + R(l.c);
        c.moveTo(x, y);
        while ((columns ? y : x) < end) {
            for (const Move& m : moves) {
                int& v = m.x ? x : y;
                v += m.sign * (l.S + R(m.x ? l.a : l.b));
                if (m.draw) c.lineTo(x, y);
            }
        }
    }
}

// Steps of the rectangular lines: down (right), aside and back, so each line is a row of
// squares; the columns and the rows mirror each other.
constexpr Move kRectColumn[] = {{false, 1, true}, {true, 1, true}, {false, 1, true}, {true, -1, true}};
constexpr Move kRectRow[] = {{true, 1, true}, {false, 1, true}, {true, 1, true}, {false, -1, true}};
// Steps of the triangular lines: zigzags of diagonal segments, two zigzags a round.
constexpr Move kTriangleColumn[] = {{true, 1, false},  {false, 1, true}, {true, -1, false}, {false, 1, true},
                                    {true, 1, false},  {false, 1, true}, {true, -1, false}, {false, 1, true}};
constexpr Move kTriangleRow[] = {{true, 1, false}, {false, -1, true}, {true, 1, false}, {false, 1, true},
                                 {true, 1, false}, {false, -1, true}, {true, 1, false}, {false, 1, true}};

} // namespace

void DrawCubistRect(Bitmap32& board, const CubistParams& p, Random& R) {
    Canvas c = prepareBoard(board, p);
    const CubistLengths l = CubistLengthsOf(p);
    walkLines(c, p, l, R, true, kRectColumn);
    walkLines(c, p, l, R, false, kRectRow);
}

void DrawCubistTriangle(Bitmap32& board, const CubistParams& p, Random& R) {
    Canvas c = prepareBoard(board, p);
    const CubistLengths l = CubistLengthsOf(p);
    walkLines(c, p, l, R, true, kTriangleColumn);
    walkLines(c, p, l, R, false, kTriangleRow);
}

} // namespace tv
