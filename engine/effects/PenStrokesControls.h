#pragma once
#include "engine/effects/PenStrokes.h"

namespace tv {

class App;

// On the program state: rebuilds the level pictures unless PenCacheReady, then draws into
// ResultBmp. Does nothing without a picture.
PenStrokeParams ReadPenStrokeParams(const App& app);
void CreatePenStrokes(App& app);

} // namespace tv
