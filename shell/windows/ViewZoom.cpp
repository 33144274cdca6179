/*
 * Zooms the result view or the drawing board, whichever page is active, and pans the result by
 * dragging. The slider and the two zoom buttons share SetZoom, which passes the sender on to the
 * routine for the active page. Since the buttons also move the slider, ZoomBusy keeps the slider's
 * change event from zooming a second time. Panning stores the mouse and view positions at the
 * press and works from them until release.
 */
#include "shell/windows/ViewZoom.h"

#include "core/App.h"
#include "core/Numbers.h"

#include <algorithm>

namespace tv {

namespace {

// Clears the flag on every way out, early returns included. It sets false and not the old value,
// which is right only because SetZoom leaves before making a guard when the flag is already up.
struct ZoomGuard {
    bool& busy;
    explicit ZoomGuard(bool& flag) : busy(flag) { busy = true; }
    ~ZoomGuard() { busy = false; }
};

void zoomResult(App& app, const ui::Control& sender) {
    MainWindow& f = app.form1;
    if (&sender == &f.ZoomBar) {
        f.Viewer.setZoom(f.ZoomBar.position());
    } else if (&sender == &f.Zoom100) {
        f.Viewer.setZoom(100);
        f.ZoomBar.setPosition(100);
    } else if (&sender == &f.ZoomFit) {
        if (f.Viewer.isEmpty() || app.engine.FitZoom <= 0) return; // nothing to fit yet
        f.Viewer.setZoom(app.engine.FitZoom);
        f.ZoomBar.setPosition(Round(app.engine.FitZoom));
    }
}

// An image control's optimal size: the picture as it is when it fits, shrunk to fit otherwise.
double optimalZoom(const ui::ImageView& view) {
    if (view.isEmpty() || view.width() <= 0 || view.height() <= 0) return 100;
    // The tighter side wins: an 800 x 400 picture in a 400 x 300 view gives 50 and 75, so 50. The
    // 100 in the list stops small pictures from being enlarged.
    return std::min({100.0, 100.0 * view.width() / view.picture().width(),
                     100.0 * view.height() / view.picture().height()});
}

// The drawing board shows its picture scaled, or at the image control's optimal size.
void zoomBoard(App& app, const ui::Control& sender) {
    MainWindow& f = app.form1;
    ui::ImageView& board = f.DrawImg;
    if (&sender == &f.ZoomBar) {
        board.setZoom(f.ZoomBar.position());
    } else if (&sender == &f.Zoom100) {
        // The slider goes to 100 even when the board's real zoom is smaller.
        board.setZoom(optimalZoom(board));
        f.ZoomBar.setPosition(100);
    } else if (&sender == &f.ZoomFit) {
        // An empty board has nothing to fit: the zoom stays.
        if (board.isEmpty() || board.width() <= 0) return;
        // Fits the width alone and may enlarge: a 400 pixel picture on a 600 pixel board gives
        // 150.
        const double scale = double(board.width()) / board.picture().width();
        board.setZoom(scale * 100);
        f.ZoomBar.setPosition(Round(scale * 100));
    }
}

} // namespace

void FitSourcePreview(App& app) {
    app.form1.Image2.setZoom(optimalZoom(app.form1.Image2));
}

void SetZoom(App& app, const ui::Control& sender) {
    ToolWindow& tool = app.form3;
    if (tool.ZoomBusy) return;
    ZoomGuard guard(tool.ZoomBusy);
    MainWindow& f = app.form1;
    const ui::TabSheet* page = f.PageControl0.activePage();
    if (page == &f.TabViewer)
        zoomResult(app, sender);
    else if (page == &f.TabDraw && f.DrawImg.visible())
        zoomBoard(app, sender);
}

void PageControl0Change(App& app) {
    MainWindow& f = app.form1;
    const bool goo = f.PageControl0.activePage() == &f.TabGoo;
    f.GooZoomPanel.setVisible(goo);
    // The hook may be unset, and it is called on each visit until GooPanelLaidOut is set.
    if (goo && !app.flags.GooPanelLaidOut && app.hooks.layoutGooPanel) app.hooks.layoutGooPanel();
}

void ViewerMouseDown(App& app, const ui::MouseEvent& mouse) {
    ToolWindow& tool = app.form3;
    app.flags.ViewerDragging = true;
    tool.PanStartX = mouse.x;
    tool.PanStartY = mouse.y;
    tool.PanViewX = app.form1.Viewer.viewX();
    tool.PanViewY = app.form1.Viewer.viewY();
}

void ViewerMouseMove(App& app, const ui::MouseEvent& mouse) {
    if (!app.flags.ViewerDragging) return;
    const ToolWindow& tool = app.form3;
    // The view moves against the mouse: pressed at 100 with the view at 40, a move to 130 gives
    // 10. Counting from the press and not from the last move keeps errors from adding up.
    app.form1.Viewer.setViewXY(tool.PanStartX + tool.PanViewX - mouse.x,
                               tool.PanStartY + tool.PanViewY - mouse.y);
}

void ViewerMouseUp(App& app) {
    app.flags.ViewerDragging = false;
}

void WireViewZoom(App& app) {
    MainWindow& f = app.form1;
    f.Zoom100.OnClick = [&app](ui::Control& sender) { SetZoom(app, sender); };
    f.ZoomFit.OnClick = [&app](ui::Control& sender) { SetZoom(app, sender); };
    f.ZoomBar.OnChange = [&app](ui::Control& sender) { SetZoom(app, sender); };
    f.PageControl0.OnChange = [&app](ui::Control&) { PageControl0Change(app); };
    // Each resize works out the preview's zoom again, so the source picture keeps fitting its
    // control.
    f.Image2.OnResize = [&app](ui::Control&) { FitSourcePreview(app); };
    f.Viewer.OnMouseDown = [&app](ui::Control&, const ui::MouseEvent& m) { ViewerMouseDown(app, m); };
    f.Viewer.OnMouseMove = [&app](ui::Control&, const ui::MouseEvent& m) { ViewerMouseMove(app, m); };
    f.Viewer.OnMouseUp = [&app](ui::Control&, const ui::MouseEvent&) { ViewerMouseUp(app); };
}

} // namespace tv
