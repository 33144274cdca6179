#pragma once
#include <array>

namespace tv {

class App;
struct MainWindow;

// The 13 sliders whose values decide whether a mesh run can be skipped, in snapshot order:
// TrackBarP1..TrackBarP6, BlendBar, ClipBar, CellSizeBar, NestBar, AmountBar, AccuBar, RimBar.
std::array<int, 13> CurrentParameters(const MainWindow& form);

// Copies the 13 slider values into app.engine.ParameterSnapshot.
void SaveParameterSnapshot(App& app);

// True when all 13 slider values equal the snapshot (zeros until the first snapshot).
bool ParametersUnchanged(const App& app);

} // namespace tv
