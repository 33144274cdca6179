/*
 * Completes the program state by running DockControlPanels once every member exists.
 */
#include "core/App.h"

#include "core/windows/DockControlPanels.h"

namespace tv {

App::App(ui::DialogHost& dialogs) : dialogs(dialogs) { DockControlPanels(*this); }

App::~App() = default;

} // namespace tv
