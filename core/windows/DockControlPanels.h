#pragma once

namespace tv {

class App;

// Moves the main window's control panels into the tool window, each hidden until the panel
// switch shows it; the pattern panel is shown as the first one hosted.
void DockControlPanels(App& app);

} // namespace tv
