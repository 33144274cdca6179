#pragma once
#include "platform/ui/Containers.h"

#include <vector>

namespace tv {

class App;

// The help spots: a small marker before a group box's caption and the marker picture of a page
// control's active tab. The mouse over a spot shows the hand cursor; a click on it opens the
// floating help window with the control's information text.

void GroupBoxMouseMove(App& app, ui::Control& box, const ui::MouseEvent& mouse);
void GroupBoxMouseDown(App& app, ui::Control& box, const ui::MouseEvent& mouse);
void PageCtrlMouseMove(App& app, ui::Control& pages, const ui::MouseEvent& mouse);
void PageCtrlMouseDown(App& app, ui::Control& pages, const ui::MouseEvent& mouse);
// OnChange of the page controls with markers: only the active tab shows the marker, and the
// mouse-down of the click that changed the tab opens no help.
void PageControlTabChange(App& app);

// The group boxes and page controls that have a help spot.
std::vector<ui::GroupBox*> HelpSpotGroupBoxes(App& app);
std::vector<ui::Control*> HelpSpotPageControls(App& app);

// Picture index of the help marker on a tab.
inline constexpr int kHelpMarkerImage = 9;

void WireHelpSpots(App& app);

} // namespace tv
