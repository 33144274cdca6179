#include "generators/goo/GooView.h"

#include "core/App.h"
#include "core/Numbers.h"
#include "generators/goo/GooPanel.h"

#include <algorithm>

namespace tv {

namespace {

// A scroll bar over a picture of T pixels seen through L pixels at scale s: the view's centre
// runs over the whole picture; the bar shows while the picture does not fit.
void setUpBar(ui::ScrollBar& bar, int L, int T, double s) {
    if (T <= 0 || s <= 0) return;
    const double visible = (1.0 - double(L) / T) * L / s;
    const int page = std::max(0, Round(visible));
    const int max = std::max(Round(T + visible), page);
    bar.setParams(0, max, page);
    bar.setPosition(T / 2);
    bar.setVisible(L <= T * s);
}

// The zoom at which instance 1's picture fits the view between the two bars, as it is now sized.
bool measureFitPercent(App& app) {
    if (!app.flags.PictureLoaded) return false;
    MainWindow& f = app.form1;
    const Bitmap32& src = app.goo.goo1.source;
    if (src.isEmpty()) return false;
    const double scale =
        std::min(double(f.GooImg.width()) / src.width(), double(f.GooImg.height()) / src.height()) * 0.98;
    app.goo.FitPercent = Round(scale * 100.0);
    return true;
}

} // namespace

void FitGooZoom(App& app) {
    if (!measureFitPercent(app)) return;
    MainWindow& f = app.form1;
    if (f.PageControl0.activePage() != &f.TabGoo) app.flags.GooPanelLaidOut = false;
    const int before = f.GooZoomBar.position();
    f.GooZoomBar.setPosition(app.goo.FitPercent);
    if (f.GooZoomBar.position() == before) SetGooZoom(app, &f.GooZoomBar);
}

void GooViewResized(App& app) {
    // The view has its real size only once its page is shown: a picture still at the fitted zoom
    // (no other zoom chosen since) is fitted to the size the view has now.
    MainWindow& f = app.form1;
    const ui::TrackBar& bar = f.GooZoomBar;
    if (f.PageControl0.activePage() != &f.TabGoo) return;
    if (app.goo.PicturePending) { // made and fitted now
        ShowPendingGooPicture(app);
        return;
    }
    if (bar.position() == std::clamp(app.goo.FitPercent, bar.min(), bar.max())) FitGooZoom(app);
}

void UpdateGooScrollBars(App& app) {
    if (!app.flags.PictureLoaded) return;
    MainWindow& f = app.form1;
    const Bitmap32& src = app.goo.goo1.source;
    if (src.isEmpty()) return;
    const double s = GooControlsOf(app, 1).scale();
    setUpBar(f.VerGooBar, f.GooImg.height(), src.height(), s);
    setUpBar(f.HorGooBar, f.GooImg.width(), src.width(), s);
    f.ZoomEdge.setVisible(f.VerGooBar.visible() || f.HorGooBar.visible());
}

void SetGooZoom(App& app, const ui::Control* sender) {
    MainWindow& f = app.form1;
    if (sender == &f.Goo1xBtn) f.GooZoomBar.setPosition(100);
    // Measured again: a picture loaded while the page was hidden was fitted to the hidden view.
    if (sender == &f.GooFitBtn && measureFitPercent(app)) f.GooZoomBar.setPosition(app.goo.FitPercent);
    f.GooImg.setZoom(f.GooZoomBar.position());
    UpdateGooScrollBars(app);
    GooScrollBarChange(app);
    UpdateGooBrush(app.goo.goo1, GooControlsOf(app, 1));
}

void GooScrollBarChange(App& app) {
    MainWindow& f = app.form1;
    ui::ImageView& view = f.GooImg;
    const double s = view.zoom() / 100.0;
    view.setViewXY(Round(f.HorGooBar.position() * s - view.width() / 2.0),
                   Round(f.VerGooBar.position() * s - view.height() / 2.0));
}

void LayoutGooPanel(App& app) {
    // The skin lays the bars and the corner out beside the view. A hidden view has no size yet, so
    // the page switch lays the panel out again and fits the picture once the page is shown.
    MainWindow& f = app.form1;
    const bool shown = f.PageControl0.activePage() == &f.TabGoo;
    ShowPendingGooPicture(app);
    if (shown && !app.flags.GooPanelLaidOut) FitGooZoom(app);
    app.flags.GooPanelLaidOut = shown;
}

} // namespace tv
