#pragma once
#include "engine/effects/LineHalftone.h"

namespace tv {

class App;

// On the program state: the halftone of SourceBmp into ResultBmp. Does nothing without a picture.
void CreateLineHalftone(App& app);

} // namespace tv
