#pragma once
#include "platform/graphics/Bitmap32.h"

#include <array>
#include <vector>

namespace tv {

class Progress;
class Random;
class Canvas;

struct TsuroLengths {
    int b = 0;  // tile side
    int t1 = 0; // one third
    int t2 = 0; // two thirds
    int t6 = 0;
    int t10 = 0;
};
TsuroLengths TsuroLengthsOf(int b);

// The eight entry points, clockwise from the top: T1 T2 R1 R2 B2 B1 L2 L1.
enum TsuroEntry { T1, T2, R1, R2, B2, B1, L2, L1 };
inline constexpr int kTsuroPrimitives = 28;
inline constexpr int kTsuroTiles = 35;
// The two entry points each primitive 1..28 joins (index 0 unused).
extern const std::array<std::array<int, 2>, kTsuroPrimitives + 1> kTsuroPrimitiveJoins;
// The four primitives of each tile 1..35 (row 0 unused).
extern const std::array<std::array<int, 4>, kTsuroTiles + 1> kTsuroTileTable;
// Where an entry point lies on a tile of side b.
QPoint TsuroEntryPoint(int entry, const TsuroLengths& l);

void SetTsuroPenColour(int k, Canvas& canvas);

// Primitive n (1..28): white b x b with one black path.
Bitmap32 DrawTsuroPrimitive(int n, int b);
// The 35 tiles (index 0 to 34 for tiles 1 to 35).
std::vector<Bitmap32> CreateTsuroTiles(int b);
// columns x rows random tiles of side c, each turned by a random quarter turn when
// randomRotations, into board.
void CreateTsuroBoard(Bitmap32& board, int c, int columns, int rows, bool randomRotations, Random& random,
                      Progress& progress);

// A quarter turn clockwise, applied `turns` times.
Bitmap32 TurnQuarter(const Bitmap32& tile, int turns);

} // namespace tv
