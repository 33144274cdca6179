#pragma once
#include <memory>

namespace tv {
class App;
namespace ui {
class DialogHost;
}
namespace qt {
class Skin;
}

// Composes the program around one App: the Qt skin over every window, the desktop services and
// styles, every subsystem's handlers and hooks, then start-up (splash, main window creation).
// main() and the end-to-end tests both run this, so the tests run the real composition. The
// returned skin must outlive the message loop.
std::unique_ptr<qt::Skin> ComposeProgram(App& app, ui::DialogHost& dialogs);

} // namespace tv
