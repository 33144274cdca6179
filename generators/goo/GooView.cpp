#include "generators/goo/GooView.h"

#include "core/App.h"
#include "core/Numbers.h"
#include "generators/goo/GooTool.h"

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

} // namespace

void FitGooZoom(App& app) {
    if (!app.flags.PictureLoaded) return;
    MainWindow& f = app.form1;
    const Bitmap32& src = app.goo.goo1.source;
    if (src.isEmpty()) return;
    // The room of the picture is the view between the two bars.
    const double scale =
        std::min(double(f.GooImg.width()) / src.width(), double(f.GooImg.height()) / src.height()) * 0.98;
    app.goo.FitPercent = Round(scale * 100.0);
    const int before = f.GooZoomBar.position();
    f.GooZoomBar.setPosition(app.goo.FitPercent);
    if (f.GooZoomBar.position() == before) SetGooZoom(app, &f.GooZoomBar);
}

void UpdateGooScrollBars(App& app) {
    if (!app.flags.PictureLoaded) return;
    MainWindow& f = app.form1;
    const Bitmap32& src = app.goo.goo1.source;
    if (src.isEmpty()) return;
    const double s = GooViewScale(app, 1);
    setUpBar(f.VerGooBar, f.GooImg.height(), src.height(), s);
    setUpBar(f.HorGooBar, f.GooImg.width(), src.width(), s);
    f.ZoomEdge.setVisible(f.VerGooBar.visible() || f.HorGooBar.visible());
}

void SetGooZoom(App& app, const ui::Control* sender) {
    MainWindow& f = app.form1;
    if (sender == &f.Goo1xBtn) f.GooZoomBar.setPosition(100);
    if (sender == &f.GooFitBtn) f.GooZoomBar.setPosition(app.goo.FitPercent);
    f.GooImg.setZoom(f.GooZoomBar.position());
    UpdateGooScrollBars(app);
    GooScrollBarChange(app);
    UpdateGooBrush(app, 1);
}

void GooScrollBarChange(App& app) {
    MainWindow& f = app.form1;
    ui::ImageView& view = f.GooImg;
    const double s = view.zoom() / 100.0;
    view.setViewXY(Round(f.HorGooBar.position() * s - view.width() / 2.0),
                   Round(f.VerGooBar.position() * s - view.height() / 2.0));
}

void LayoutGooPanel(App& app) {
    // The skin lays the bars and the corner out beside the view; only the flag remains.
    app.flags.GooPanelLaidOut = true;
}

} // namespace tv
