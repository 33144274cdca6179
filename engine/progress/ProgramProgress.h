#pragma once
#include "engine/progress/Progress.h"

namespace tv {

class App;

// Progress on the main window: status panel 1, the gauge, Label13, LabelP2, the hidden log memo,
// the application's message pump and clock; quiet while key frames are encoded or simulated,
// cancelled once AbortRequested is set (also when it is set while the work runs).
Progress ProgramProgress(App& app);

} // namespace tv
