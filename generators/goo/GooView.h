#pragma once

namespace tv {

class App;
namespace ui {
class Control;
}

// The goo board's view (instance 1): fit, zoom, its own scroll bars and the first lay-out.
// Each does nothing without a loaded picture.
void FitGooZoom(App& app);
// The view's size changed: a view still at the fitted zoom is fitted again.
void GooViewResized(App& app);
void UpdateGooScrollBars(App& app);
// Goo1xBtn: 100 %; GooFitBtn: the fit; the zoom bar: its position. Then the view's scale, the
// scroll bars and the brush follow.
void SetGooZoom(App& app, const ui::Control* sender);
// The view is scrolled so that the bars' positions (picture pixels) are at its centre.
void GooScrollBarChange(App& app);
void LayoutGooPanel(App& app);

} // namespace tv
