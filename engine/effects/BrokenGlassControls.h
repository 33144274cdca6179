#pragma once
#include "engine/effects/BrokenGlass.h"

namespace tv {

class App;

// On the program state: the full render into ResultBmp and the result view, and the outline
// preview (only while no pattern is created). Both do nothing without a picture.
BrokenGlassParams ReadBrokenGlassParams(const App& app);
void CreateBrokenGlass(App& app);
void PreviewBrokenGlass(App& app);

} // namespace tv
