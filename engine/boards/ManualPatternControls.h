#pragma once
#include "engine/boards/ManualPattern.h"

namespace tv {

class App;

// Kind 11: the manual stroke tiled over TileBmp, shown in the result view. Nothing happens before
// the manual board exists.
void CreateManualPattern(App& app);

} // namespace tv
