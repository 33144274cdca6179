#pragma once

namespace tv {
class App;

// Program entry's style step: the style named in the settings file, with the fall-back to the
// default style (written back) when the name is unknown.
void ApplyStartupStyle(App& app);
// OnChange of the style list.
void SetStyle(App& app);
// The views and lists take the active style's button-face colour.
void ApplyStyleColours(App& app);

} // namespace tv
