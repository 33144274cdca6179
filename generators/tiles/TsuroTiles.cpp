/*
 * Draws a set of square path tiles and fills a board with random picks from it. TsuroLengthsOf
 * turns the tile side into offsets, DrawTsuroPrimitive draws one path between two entry points
 * from them, and CreateTsuroTiles lays the four paths of each kTsuroTileTable row over each other.
 * CreateTsuroBoard makes the set once and gives FillTileBoard a callback that returns a tile per
 * call. Primitives and table rows are numbered from 1, but the returned tiles from 0.
 */
#include "generators/tiles/TsuroTiles.h"

#include "core/Numbers.h"
#include "core/Random.h"
#include "generators/tiles/TileBoardFill.h"
#include "platform/graphics/canvas/Canvas.h"

#include <array>
#include <opencv2/core.hpp>

namespace tv {

// Each length is rounded from b itself, so errors do not add up: b = 100 gives t1 = 33 and t2 =
// 67, where doubling t1 would give 66. The others become t6 = 17 and t10 = 10.
TsuroLengths TsuroLengthsOf(int b) {
    return {b, Round(b / 3.0), Round(b / 3.0 * 2), Round(b / 6.0), Round(b / 10.0)};
}

// The rows follow the numbering of outlineBoxes, lineEnds and bridges, so a change of order there
// has to be made here too. Row 0 is a filler that lets the primitive's number be the index.
const std::array<std::array<int, 2>, kTsuroPrimitives + 1> kTsuroPrimitiveJoins = {{
    {-1, -1},                                                             //
    {R1, B1}, {T1, L1}, {T1, R2}, {L2, B1}, {T1, T2}, {B1, B2}, {T2, R1}, // 1..7
    {L1, B2}, {R2, B2}, {T2, L2}, {L1, L2}, {R1, R2}, {T1, R1}, {L1, B1}, // 8..14
    {R2, B1}, {T1, L2}, {R1, B2}, {T2, L1}, {T2, R2}, {L2, B2}, {L1, R1}, // 15..21
    {L2, R2}, {T1, B1}, {T2, B2}, {T2, B1}, {T1, B2}, {L2, R1}, {L1, R2}, // 22..28
}};

// The four primitives of a row touch each of the eight entry points exactly once, so every path
// end on the tile's edge has one path. Row 2, for example, is T1-L1, T2-L2, B1-B2 and R1-R2. An
// edited row has to keep this.
const std::array<std::array<int, 4>, kTsuroTiles + 1> kTsuroTileTable = {{
    {0, 0, 0, 0},    {11, 5, 6, 12},   {2, 10, 6, 12},   {2, 7, 22, 6},    {2, 7, 9, 4},     {18, 16, 6, 12},
    {5, 21, 22, 6},  {5, 6, 27, 28},   {16, 28, 6, 7},   {14, 27, 5, 9},   {16, 14, 7, 9},   {10, 13, 14, 9},
    {28, 6, 10, 13}, {13, 18, 22, 6},  {18, 3, 6, 27},   {10, 21, 3, 6},   {8, 4, 3, 7},     {3, 7, 20, 14},
    {23, 8, 19, 27}, {26, 28, 4, 7},   {18, 20, 23, 12}, {21, 23, 10, 9},  {7, 23, 28, 20},  {23, 21, 19, 20},
    {23, 19, 27, 8}, {27, 26, 19, 14}, {19, 13, 14, 20}, {21, 22, 23, 24}, {23, 24, 27, 28}, {25, 26, 27, 28},
    {8, 3, 25, 27},  {21, 3, 25, 20},  {13, 28, 25, 20}, {17, 14, 10, 3},  {17, 14, 16, 19}, {1, 3, 8, 10},
}};

// Points on the right and bottom sides use l.b, one past the last pixel of a tile b wide. Any
// value not listed is answered as L1.
QPoint TsuroEntryPoint(int entry, const TsuroLengths& l) {
    switch (entry) {
    case T1:
        return {l.t1, 0};
    case T2:
        return {l.t2, 0};
    case R1:
        return {l.b, l.t1};
    case R2:
        return {l.b, l.t2};
    case B2:
        return {l.t2, l.b};
    case B1:
        return {l.t1, l.b};
    case L2:
        return {0, l.t2};
    default:
        return {0, l.t1};
    }
}

void SetTsuroPenColour(int k, Canvas& canvas) {
    static constexpr int kColours[13][3] = {
        {0, 0, 0},   {0, 255, 255}, {0, 0, 0},     {0, 0, 255},   {255, 0, 255}, {0, 128, 0},  {0, 255, 0},
        {128, 0, 0}, {0, 0, 128},   {128, 128, 0}, {128, 0, 128}, {255, 0, 0},   {0, 128, 128}};
    // Other numbers leave the pen as it was; row 0 of the table is only a filler.
    if (k < 1 || k > 12) return;
    canvas.setPenColor(Color::fromRgb(kColours[k][0], kColours[k][1], kColours[k][2]));
}

namespace {

constexpr int kAqua = 1, kBlackPen = 2, kBlue = 3, kFuchsia = 4, kGreen = 5, kLime = 6, kNavy = 8,
              kPurple = 10;

// Reads the colour back from a scratch canvas, so that keepHalves compares with what the pen was
// really set to and the table stays the only list of colours.
Color penColour(int k) {
    Bitmap32 probe(1, 1);
    Canvas c = probe.canvas();
    SetTsuroPenColour(k, c);
    return c.state().penColor;
}

// The S-shaped bridges are halves of two ellipse outlines: `upper` is kept in the upper (left)
// half, `lower` in the lower (right) half, both in the band of three rows (columns) around the
// middle. `firstOnly` is the bitmap after the first outline: where the second outline is drawn over
// the first, the pixel still counts for the first, so the half that was drawn first keeps the
// pixels where the two curves cross outside the band (overwritten, they would leave a gap).
void keepHalves(Bitmap32& bmp, const Bitmap32& firstOnly, bool byRows, Color upper, Color lower) {
    const double half = (byRows ? bmp.height() : bmp.width()) / 2.0;
    for (int y = 0; y < bmp.height(); ++y)
        for (int x = 0; x < bmp.width(); ++x) {
            const int at = byRows ? y : x;
            const Pixel32 now = bmp.pixel(x, y), before = firstOnly.pixel(x, y);
            const bool isUpper = sameColor(now, upper) || sameColor(before, upper);
            const bool isLower = sameColor(now, lower) || sameColor(before, lower);
            // With 60 rows, half is 30: the upper curve keeps rows up to 31 and the lower one rows
            // from 29, so they overlap in 29 to 31. With 61 rows the overlap is only 30 and 31.
            const bool keep = (isUpper && at <= half + 1) || (isLower && at >= half - 1);
            bmp.setPixel(x, y, Pixel32(keep ? 0xFF000000u : 0xFFFFFFFFu));
        }
}

} // namespace

namespace {

// Bounding box of an ellipse, or the start and end of a line.
struct Box {
    int x1, y1, x2, y2;
};

// Primitives 1 to 20: one ellipse outline each, mostly outside the tile, so that the tile shows a
// quarter or a half of it.
std::array<Box, 20> outlineBoxes(const TsuroLengths& l, int b) {
    // A box centred on a corner leaves a quarter in the tile: with b = 60, box 2 spans -20 to 20
    // both ways, and its curve runs from T1 at (20, 0) to L1 at (0, 20). Boxes 5, 6, 11 and 12 are
    // centred on the middle of a side and leave a half.
    const int t1 = l.t1, t2 = l.t2, t6 = l.t6;
    return {{
        {t1, t1, b + t2, b + t2},   // 1
        {-t1, -t1, t1, t1},         // 2
        {t1, -t2, b + t2, t2},      // 3
        {-t1, t2, t1, b + t1},      // 4
        {t1, -t6, t2, t6},          // 5
        {t1, b - t6, t2, b + t6},   // 6
        {t2, -t1, b + t1, t1},      // 7
        {-t2, t1, t2, b + t2},      // 8
        {t2, t2, b + t1, b + t1},   // 9
        {-t2, -t2, t2, t2},         // 10
        {-t6, t1, t6, t2},          // 11
        {b - t6, t1, b + t6, t2},   // 12
        {t1, -t1, b + t2, t1},      // 13
        {-t1, t1, t1, b + t2},      // 14
        {t1, t2, b + t2, b + t1},   // 15
        {-t1, -t2, t1, t2},         // 16
        {t2, t1, b + t1, b + t2},   // 17
        {-t2, -t1, t2, t1},         // 18
        {t2, -t2, b + t1, t2},      // 19
        {-t2, t2, t2, b + t1},      // 20
    }};
}

// Primitives 21 to 24: straight lines across the tile.
std::array<Box, 4> lineEnds(const TsuroLengths& l, int b) {
    return {{{0, l.t1, b, l.t1}, {0, l.t2, b, l.t2}, {l.t1, 0, l.t1, b}, {l.t2, 0, l.t2, b}}};
}

// Primitives 25 to 28: S-shaped bridges of two outlines in pens of their own colours, of which
// keepHalves keeps one half each.
struct Bridge {
    int firstPen;
    Box first;
    int secondPen;
    Box second;
    // True splits the tile at its middle row, false at its middle column.
    bool byRows;
    // Without byRows, upperPen is the left half and lowerPen the right one.
    int upperPen, lowerPen;
};

std::array<Bridge, 4> bridges(const TsuroLengths& l, int b) {
    // The extra t10 makes the two curves meet in the middle. For primitive 25 with b = 60, the
    // half axes are 40 and 46, and at row 30 the curves pass x = 30.3 and x = 29.7. Without t10
    // both half axes would be 40 and the curves would be at about 26.5 and 33.5, leaving a gap.
    const int t1 = l.t1, t2 = l.t2, t10 = l.t10;
    return {{
        {kAqua, {t1, t1 - t10, b + t2, b + t2 + t10}, kPurple, {-t2, -t2 - t10, t2, t2 + t10}, true,
         kPurple, kAqua},
        {kBlue, {t1, -t2 - t10, b + t2, t2 + t10}, kNavy, {-t2, t1 - t10, t2, b + t2 + t10}, true, kBlue,
         kNavy},
        {kBlackPen, {t1 - t10, t1, b + t2 + t10, b + t2}, kLime, {-t2 - t10, -t2, t2 + t10, t2}, false,
         kLime, kBlackPen},
        {kFuchsia, {t1 - t10, -t2, b + t2 + t10, t2}, kGreen, {-t2 - t10, t1, t2 + t10, b + t2}, false,
         kGreen, kFuchsia},
    }};
}

} // namespace

Bitmap32 DrawTsuroPrimitive(int n, int b) {
    const TsuroLengths l = TsuroLengthsOf(b);
    Bitmap32 bmp(b, b);
    Canvas c = bmp.canvas();
    c.setPen(kBlack, 1);
    // Outlines only: a filled second ellipse would paint over the first one.
    c.setBrushStyle(BrushStyle::Clear);
    auto outline = [&c](const Box& box) { c.ellipse(box.x1, box.y1, box.x2, box.y2); };
    // A number outside 1 to 28 matches no branch and gives a tile without a path.
    if (n >= 1 && n <= 20) {
        outline(outlineBoxes(l, b)[std::size_t(n - 1)]);
    } else if (n >= 21 && n <= 24) {
        const Box ends = lineEnds(l, b)[std::size_t(n - 21)];
        c.moveTo(ends.x1, ends.y1);
        c.lineTo(ends.x2, ends.y2);
    } else if (n >= 25 && n <= 28) {
        const Bridge bridge = bridges(l, b)[std::size_t(n - 25)];
        SetTsuroPenColour(bridge.firstPen, c);
        outline(bridge.first);
        // Has to be taken between the two outlines, as keepHalves uses it to find pixels the
        // second one covered.
        const Bitmap32 first = bmp; // the bridge after its first outline
        SetTsuroPenColour(bridge.secondPen, c);
        outline(bridge.second);
        keepHalves(bmp, first, bridge.byRows, penColour(bridge.upperPen), penColour(bridge.lowerPen));
    }
    return bmp;
}

std::vector<Bitmap32> CreateTsuroTiles(int b) {
    // Slot 0 stays empty, so the numbers in the tile table index this vector directly.
    std::vector<Bitmap32> primitives(kTsuroPrimitives + 1);
    for (int n = 1; n <= kTsuroPrimitives; ++n)
        primitives[std::size_t(n)] = DrawTsuroPrimitive(n, b);
    std::vector<Bitmap32> tiles;
    tiles.reserve(kTsuroTiles);
    for (int t = 1; t <= kTsuroTiles; ++t) {
        Bitmap32 tile(b, b);
        for (int n : kTsuroTileTable[std::size_t(t)]) {
            const Bitmap32& p = primitives[std::size_t(n)];
            // Only black pixels are carried over; copying whole primitives would let the white of
            // a later one erase the paths before it.
            for (int y = 0; y < b; ++y)
                for (int x = 0; x < b; ++x)
                    if (sameColor(p.pixel(x, y), kBlack)) tile.setPixel(x, y, Pixel32(0xFF000000u));
        }
        tiles.push_back(std::move(tile));
    }
    return tiles;
}

Bitmap32 TurnQuarter(const Bitmap32& tile, int turns) {
    // Brings any count into 0 to 3, negative ones included: -1 becomes 3, which is one turn
    // counterclockwise, and 5 becomes 1.
    turns = ((turns % 4) + 4) % 4;
    if (turns == 0) return tile;
    cv::Mat dst;
    const int code = turns == 1   ? cv::ROTATE_90_CLOCKWISE
                     : turns == 2 ? cv::ROTATE_180
                                  : cv::ROTATE_90_COUNTERCLOCKWISE;
    cv::rotate(tile.mat(), dst, code);
    // Sized from the turned image, because a quarter turn swaps the width and height of a tile
    // that is not square.
    Bitmap32 result(dst.cols, dst.rows);
    cv::Mat target = result.mat();
    dst.copyTo(target);
    return result;
}

void CreateTsuroBoard(Bitmap32& board, int c, int columns, int rows, bool randomRotations, Random& random,
                      Progress& progress) {
    const std::vector<Bitmap32> tiles = CreateTsuroTiles(c);
    board.setSize(c * columns, c * rows);
    FillTileBoard(
        board, columns, rows, c, c,
        [&] {
            // Both numbers are drawn even without rotations, so switching them on or off does not
            // shift which tiles follow.
            const int f = random(kTsuroTiles);
            const int g = random(4);
            // g = 0, 1, 2: a quarter, half or three-quarter turn; 3 leaves the tile.
            const Bitmap32& tile = tiles[std::size_t(f)];
            return randomRotations && g < 3 ? TurnQuarter(tile, g + 1) : tile;
        },
        progress);
}

} // namespace tv
