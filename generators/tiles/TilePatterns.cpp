#include "generators/tiles/TilePatterns.h"

#include "core/Numbers.h"
#include "core/state/TileState.h"
#include "generators/tiles/TileDrawboard.h"
#include "generators/tiles/TruchetBoards.h"
#include "generators/tiles/TsuroTiles.h"

#include <algorithm>

namespace tv {

namespace {

// A board's run holds the board, the result made from it with its cell tables, the render's work
// pictures and the view's copy: a peak of 13 to 14.5 bytes a board pixel on the heap for the four
// boards, rendered in colour, and up to 17 resident in a release build; a little more is asked for.
constexpr std::uint64_t kBytesPerBoardPixel = 18;
// The board and the pictures made from it index their pixels with 32-bit integers.
constexpr std::uint64_t kLargestBoardPixels = std::uint64_t(INT32_MAX) / 4;

// Refuses (false, with the message) a board that memory cannot hold.
bool fits(std::int64_t width, std::int64_t height, const BoardMemory& memory, TruchetBoardKind kind,
          QString* refusal) {
    const QString why = TileBoardRefusal(width, height, memory, kind);
    if (why.isEmpty()) return true;
    if (refusal) *refusal = why;
    return false;
}

} // namespace

std::uint64_t TileBoardBytes(std::uint64_t pixels) {
    return pixels * kBytesPerBoardPixel;
}

QString TileBoardRefusal(std::int64_t width, std::int64_t height, const BoardMemory& memory,
                         TruchetBoardKind kind) {
    const std::uint64_t pixels =
        std::uint64_t(std::max<std::int64_t>(0, width)) * std::uint64_t(std::max<std::int64_t>(0, height));
    const std::uint64_t need = TileBoardBytes(pixels);
    // The new board is drawn while the previous one is held; only the rest of the run can take
    // the previous pictures' room.
    const std::uint64_t room = memory.available + std::min(memory.reusable, need - pixels * 4);
    if (pixels <= kLargestBoardPixels && (memory.available == 0 || need <= room)) return {};
    return QStringLiteral("Not enough memory for this tile board: it needs about %1 MB and %2 MB are "
                          "available. Choose fewer tiles across or %3.")
        .arg(need >> 20)
        .arg(room >> 20)
        .arg(kind == TruchetBoardKind::Manual ? QStringLiteral("a lower accuracy")
                                              : QStringLiteral("a smaller tile size"));
}

int TruchetRows(int pictureWidth, int pictureHeight, int columns) {
    if (pictureWidth <= 0) return 0;
    return Round(double(pictureHeight) / pictureWidth * columns);
}

Bitmap32 DrawTruchetBoard(const TruchetSettings& s, Bitmap32& board, Random& random, Progress& progress,
                          const BoardMemory& memory, QString* refusal) {
    if (s.rows <= 0) return {};
    auto randomBoard = [&](TruchetStyle style) {
        Bitmap32 tile = MakeRandomTruchetTile(style, s.points, s.tileSize, random);
        if (!fits(std::int64_t(tile.width()) * s.columns, std::int64_t(tile.height()) * s.rows, memory,
                  s.kind, refusal))
            return Bitmap32();
        board = AssembleTruchetBoard(tile, s.columns, s.rows, s.randomRotations, random, progress);
        return tile;
    };
    switch (s.kind) {
    case TruchetBoardKind::Tsuro:
        if (fits(std::int64_t(s.tileSize) * s.columns, std::int64_t(s.tileSize) * s.rows, memory, s.kind,
                 refusal))
            CreateTsuroBoard(board, s.tileSize, s.columns, s.rows, s.randomRotations, random, progress);
        return {};
    case TruchetBoardKind::Mixed:
        return randomBoard(TruchetStyle::Mixed);
    case TruchetBoardKind::Lines:
        return randomBoard(TruchetStyle::Lines);
    case TruchetBoardKind::SemiLine:
        return randomBoard(TruchetStyle::SemiLine);
    case TruchetBoardKind::None:
    case TruchetBoardKind::Manual:
        break;
    }
    return {};
}

Bitmap32 MakeManualTruchetBoard(const TruchetSettings& s, const TileState& tiles, Random& random,
                                Progress& progress, const BoardMemory& memory, QString* refusal) {
    const Bitmap32 tile = RenderManualTile(tiles, tiles.Board.width(), s.tileSize, s.accuracy);
    if (!fits(std::int64_t(tile.width()) * s.columns, std::int64_t(tile.height()) * s.rows, memory,
              TruchetBoardKind::Manual, refusal))
        return {};
    return CreateManualTruchetBoard(tile, s.columns, s.rows, s.randomRotations, random, progress);
}

void DrawCubistBoard(const CubistSettings& s, Bitmap32& board, Random& random) {
    if (s.variant == CubistVariant::Rectangular) DrawCubistRect(board, s.lines, random);
    if (s.variant == CubistVariant::Triangular) DrawCubistTriangle(board, s.lines, random);
}

} // namespace tv
