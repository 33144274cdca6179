#include "engine/pictures/ZoomToFit.h"

#include "core/App.h"
#include "core/Numbers.h"

#include <algorithm>

namespace tv {

void ZoomToFit(App& app) {
    ui::ImageView& view = app.form1.Viewer;
    if (view.isEmpty() || view.width() <= 0 || view.height() <= 0) return;
    const double w = view.pictureSize().width(), h = view.pictureSize().height();
    const float z = float(std::min(view.width() / w, view.height() / h) * 100);
    app.engine.FitZoom = z;
    // The bar shows the result's zoom; its handler would otherwise apply it to the drawing board
    // when that page is the one shown.
    bool& zoomBusy = app.form3.ZoomBusy;
    const bool wasBusy = zoomBusy;
    zoomBusy = true;
    app.form1.ZoomBar.setPosition(Round(z));
    zoomBusy = wasBusy;
    view.setZoom(z);
    view.update();
}

} // namespace tv
