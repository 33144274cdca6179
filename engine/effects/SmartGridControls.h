#pragma once
#include "engine/effects/SmartGrid.h"

namespace tv {

class App;

// The kind's two steps on the program state: the squares chosen and shown as a wire frame in the
// result view (the parameter snapshot is taken on every way out), then painted into ResultBmp and
// shown. MarkSmartGrid chooses the squares alone, for a paint that follows at once: the view would
// show the wire frame only until the paint replaces it.
SmartGridParams ReadSmartGridParams(const App& app);
void CreateSmartGrid(App& app);
void MarkSmartGrid(App& app);
void RenderSmartGrid(App& app);

} // namespace tv
