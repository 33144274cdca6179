#pragma once
#include <functional>

namespace tv {

class App;

// The board generators the two tile kinds dispatch to; tests put recorders in their place.
struct TileBoardMakers {
    std::function<void(int tileSize, int columns, int rows)> tsuro;
    std::function<void(int points, int columns, int rows, int tileSize)> mixed;
    std::function<void(int points, int columns, int rows, int tileSize)> lines;
    std::function<void(int points, int columns, int rows, int tileSize)> semiLine;
    std::function<void(int cellSize)> cubistRect;
    std::function<void(int cellSize)> cubistTriangle;
};

// The real generators: each writes TileBmp (the random Truchet boards show their tile in the
// preview as well).
TileBoardMakers RealTileBoardMakers(App& app);

// Rows of the Truchet boards: the picture's aspect times the tiles per row; 0 without a picture.
int TruchetRows(const App& app);

// Kind 23: the board by the Truchet panel's choice (none for the manual choice, whose board
// comes from the panel's own handlers). Nothing without a picture.
void CreateTruchetPattern(App& app, const TileBoardMakers& makers);
// Kind 24: the rectangular or the triangular Cubist board.
void CreateCubistPattern(App& app, const TileBoardMakers& makers);

} // namespace tv
