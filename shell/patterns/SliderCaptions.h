#pragma once

namespace tv {

class App;
namespace ui {
class Control;
}

// The value labels beside the sliders; ValueP2 shows the tube kinds' P2 less 100. A change of
// the white rim loads the picture again so that the new width is applied.
void UpdateTrackBarLabels(App& app, const ui::Control* sender);

} // namespace tv
