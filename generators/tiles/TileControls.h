#pragma once
#include "generators/tiles/TilePatterns.h"

namespace tv {

class App;

// The Truchet board as the Truchet panel and the picture hold it.
TruchetSettings ReadTruchetSettings(const App& app);
// The Cubist board as the Cubist panel holds it, on the paper's width at the picture's aspect
// (no height without a picture).
CubistSettings ReadCubistSettings(const App& app);

// Kind 23 on the program state: the chosen board into TileBmp, a random board's tile shown in the
// preview. Nothing for the manual choice, whose board comes from the panel's own handlers. False
// when the available memory cannot hold the board: TileBmp keeps the previous board and the
// message is shown.
bool CreateTruchetPattern(App& app);
// The manual board into TileBmp; false, with the message shown and TileBmp kept, when the
// available memory cannot hold it.
bool CreateManualTruchetPattern(App& app);
// Kind 24: the rectangular or the triangular Cubist board into TileBmp.
void CreateCubistPattern(App& app);

} // namespace tv
