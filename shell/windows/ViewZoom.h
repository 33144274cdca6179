#pragma once
#include "platform/ui/Control.h"

namespace tv {

class App;

// Zoom of the result view and of the drawing board: OnClick of Zoom100 and ZoomFit, OnChange of
// ZoomBar. Other pages keep their zoom.
void SetZoom(App& app, const ui::Control& sender);

// The source preview shows its picture at the image control's optimal size (as it is when it
// fits, shrunk to fit otherwise), after a new picture and when the view is resized.
void FitSourcePreview(App& app);

// OnChange of the main view area's pages: the goo zoom bar belongs to the goo page.
void PageControl0Change(App& app);

// Panning the result view with the mouse (any button).
void ViewerMouseDown(App& app, const ui::MouseEvent& mouse);
void ViewerMouseMove(App& app, const ui::MouseEvent& mouse);
void ViewerMouseUp(App& app);

void WireViewZoom(App& app);

} // namespace tv
