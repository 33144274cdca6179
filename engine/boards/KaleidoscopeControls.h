#pragma once
#include "engine/boards/KaleidoscopeStroke.h"

namespace tv {

class App;

// The mirror setting of the main window.
Mirrors MirrorsOf(const App& app);
// Draws the recorded stroke with its images on TileBmp in black, with the pen width already set.
void DrawKaleidoscopeStroke(App& app);

} // namespace tv
