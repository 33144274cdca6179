#pragma once
#include "generators/tiles/CubistLines.h"
#include "platform/graphics/Bitmap32.h"

namespace tv {

class Progress;
class Random;
struct TileState;

// The board the Truchet panel's radio buttons choose (None: "Random Truchet pattern" without a
// shape).
enum class TruchetBoardKind { None, Tsuro, Mixed, Lines, SemiLine, Manual };

// Everything a Truchet board is made from, as the Truchet panel holds it (ReadTruchetSettings).
struct TruchetSettings {
    TruchetBoardKind kind = TruchetBoardKind::Tsuro;
    int points = 3;    // connection points a tile side
    int tileSize = 40; // the Tsuro tile's side, the random and the manual tile's least
    int columns = 40;
    int rows = 0; // the picture's aspect times the columns: 0 without a picture
    bool randomRotations = true;
    int accuracy = 5; // of the manual tile, 1 to 10
};

// Rows of a Truchet board of `columns` tiles a row on a picture of that size; 0 without one.
int TruchetRows(int pictureWidth, int pictureHeight, int columns);

// The Tsuro or a random Truchet board into `board`; returns the random boards' tile, which the
// panel previews (empty for the Tsuro board). Nothing at all for the manual choice, for none, or
// without rows.
Bitmap32 DrawTruchetBoard(const TruchetSettings& settings, Bitmap32& board, Random& random,
                          Progress& progress);

// The manual board: the tile of the drawboard's recorded strokes in every cell.
Bitmap32 MakeManualTruchetBoard(const TruchetSettings& settings, const TileState& tiles, Random& random,
                                Progress& progress);

enum class CubistVariant { None, Rectangular, Triangular };

// The Cubist panel's choice and sliders with the board size (ReadCubistSettings).
struct CubistSettings {
    CubistVariant variant = CubistVariant::Rectangular;
    CubistParams lines;
};

// The chosen Cubist board into `board` (nothing for none).
void DrawCubistBoard(const CubistSettings& settings, Bitmap32& board, Random& random);

} // namespace tv
