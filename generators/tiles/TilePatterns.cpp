#include "generators/tiles/TilePatterns.h"

#include "core/Numbers.h"
#include "core/state/TileState.h"
#include "generators/tiles/TileDrawboard.h"
#include "generators/tiles/TruchetBoards.h"
#include "generators/tiles/TsuroTiles.h"

namespace tv {

int TruchetRows(int pictureWidth, int pictureHeight, int columns) {
    if (pictureWidth <= 0) return 0;
    return Round(double(pictureHeight) / pictureWidth * columns);
}

Bitmap32 DrawTruchetBoard(const TruchetSettings& s, Bitmap32& board, Random& random, Progress& progress) {
    if (s.rows <= 0) return {};
    auto randomBoard = [&](TruchetStyle style) {
        Bitmap32 tile = MakeRandomTruchetTile(style, s.points, s.tileSize, random);
        board = AssembleTruchetBoard(tile, s.columns, s.rows, s.randomRotations, random, progress);
        return tile;
    };
    switch (s.kind) {
    case TruchetBoardKind::Tsuro:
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
                                Progress& progress) {
    const Bitmap32 tile = RenderManualTile(tiles, tiles.Board.width(), s.tileSize, s.accuracy);
    return CreateManualTruchetBoard(tile, s.columns, s.rows, s.randomRotations, random, progress);
}

void DrawCubistBoard(const CubistSettings& s, Bitmap32& board, Random& random) {
    if (s.variant == CubistVariant::Rectangular) DrawCubistRect(board, s.lines, random);
    if (s.variant == CubistVariant::Triangular) DrawCubistTriangle(board, s.lines, random);
}

} // namespace tv
