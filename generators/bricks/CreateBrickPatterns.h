#pragma once
#include "generators/bricks/MakeBrickPlan.h"

namespace tv {

class App;

// The plan settings as the bricks panel and the mosaic grid hold them.
BrickPlanParams ReadBrickPlanParams(const App& app);

// Pattern creation of kinds 17 and 18 on the program state: refused with a message when no
// colour is checked or the result would not fit in memory; the plan goes to ResultBmp and the
// result view.
void CreateBrickPatterns(App& app);

} // namespace tv
