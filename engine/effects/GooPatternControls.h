#pragma once
#include "engine/effects/GooPattern.h"

namespace tv {

class App;

// Kind 20: the source at the paper's grid size through goo instance 2's map into ResultBmp and
// the result view. Nothing without a picture.
void CreateGooPattern(App& app);

} // namespace tv
