#pragma once

namespace tv {

class App;
namespace ui {
class Control;
}

// The pattern list's kind becomes the current one: everything kind-specific is hidden, then the
// kind's panel, sliders (range and preset), captions and options are shown. Does nothing while
// a pattern is created or key frames are encoded.
void SelectType(App& app, const ui::Control* sender);
// The pattern panel's title for the kind applied last, in the current language.
void RetitlePatternPanel(App& app);

} // namespace tv
