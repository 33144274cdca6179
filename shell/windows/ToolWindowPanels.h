#pragma once

namespace tv {

class App;
namespace ui {
class Control;
class MenuItem;
} // namespace ui

// Who asked for a panel: only a person's click on the button of the panel already shown hides
// the tool window; a kind applied again by code (a project, a script, the extractor) never does.
enum class PanelRequest { ByCode, ByUser };

// Hosts one control panel of the main window in the tool window, chosen by the panel buttons,
// the "Pattern extractor" menu entry or the kind switch; a second click on the same button
// hides the tool window.
void ChangeTab(App& app, const ui::Control& sender, PanelRequest request = PanelRequest::ByCode);
void ChangeTab(App& app, const ui::MenuItem& sender, PanelRequest request = PanelRequest::ByCode);

// The current kind's panel in the tool window, as the kind switch hosts it.
void ShowKindPanel(App& app);

// The tool window's caption for the panel it hosts, in the current language.
void RetitleToolWindow(App& app);

// The tool window's close button hides it; its panels stay docked in it.
void ToolWindowCloseQuery(App& app, bool& canClose);

// Connects the panel switch, the help spots, the tab markers, the zoom and the panning of the
// result view to their controls.
void WireToolWindow(App& app);

} // namespace tv
