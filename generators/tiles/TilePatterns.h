#pragma once
#include "generators/tiles/CubistLines.h"
#include "platform/graphics/Bitmap32.h"

#include <QString>
#include <cstdint>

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

// The heap a tile board of that many pixels takes at the peak of its run, from drawing the board
// to the rendered result shown.
std::uint64_t TileBoardBytes(std::uint64_t pixels);

// The memory a new board may take, in bytes.
struct BoardMemory {
    std::uint64_t available = 0; // 0: not known, nothing is refused
    std::uint64_t reusable = 0;  // held by the previous board and result, let go once the new board is drawn
};

// Empty when a board of width x height pixels fits in that memory, else the message why it is
// refused.
QString TileBoardRefusal(std::int64_t width, std::int64_t height, const BoardMemory& memory,
                         TruchetBoardKind kind);

// The Tsuro or a random Truchet board into `board`; returns the random boards' tile, which the
// panel previews (empty for the Tsuro board). Nothing at all for the manual choice, for none, or
// without rows. A board that the memory cannot hold is not drawn: `board` stays as it was and
// `refusal` says why.
Bitmap32 DrawTruchetBoard(const TruchetSettings& settings, Bitmap32& board, Random& random,
                          Progress& progress, const BoardMemory& memory = {}, QString* refusal = nullptr);

// The manual board: the tile of the drawboard's recorded strokes in every cell; empty, with the
// reason in `refusal`, when the memory cannot hold it.
Bitmap32 MakeManualTruchetBoard(const TruchetSettings& settings, const TileState& tiles, Random& random,
                                Progress& progress, const BoardMemory& memory = {},
                                QString* refusal = nullptr);

enum class CubistVariant { None, Rectangular, Triangular };

// The Cubist panel's choice and sliders with the board size (ReadCubistSettings).
struct CubistSettings {
    CubistVariant variant = CubistVariant::Rectangular;
    CubistParams lines;
};

// The chosen Cubist board into `board` (nothing for none).
void DrawCubistBoard(const CubistSettings& settings, Bitmap32& board, Random& random);

} // namespace tv
