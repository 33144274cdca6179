/*
 * Shows one of the main window's eight docked panels at a time in the tool window. Button clicks,
 * the menu entry, the kind switch and the changeTab hook all end in one routine, which picks the
 * panel from the sender, brings the pattern kind and the pendulum controls into line, then sizes,
 * titles, places and shows the window. HostedPanel and LastPanelSender keep the last choice; they
 * decide whether a click hides the window, whether it is placed anew and how it is retitled.
 */
#include "shell/windows/ToolWindowPanels.h"
#include "core/PatternKinds.h"
#include "core/TextKeys.h"

#include "core/App.h"
#include "core/ListIndexMaps.h"
#include "core/Numbers.h"
#include "core/panels/HarmPanel.h"
#include "shell/pictures/SourcePicture.h"
#include "shell/windows/HelpSpots.h"
#include "shell/windows/ViewZoom.h"

#include <QPoint>
#include <QRect>
#include <algorithm>

namespace tv {

namespace {

constexpr int kScreenMargin = 20; // kept free between the tool window and the right screen edge

// Keeps three things in step: the flag, the layer over the source picture and the info label. The
// view is told once, after the layers have changed.
void showPictureUnused(App& app, bool on) {
    app.flags.PictureUnusedLayer = on;
    ui::ImageView& view = app.form1.Image2;
    for (ui::ImageLayer& layer : view.layers())
        if (layer.name == kPictureUnusedLayer) layer.visible = on;
    view.layersChanged();
    app.form1.ImgInfoLbl.setVisible(on);
}

// Gives the window a client area of w x h, keeping the frame it has.
void setClientSize(ui::Form& form, int w, int h) {
    // The frame is read before the new client size is reported, as it is the difference of the
    // current sizes. An outer width of 416 around 400 means 16, so a client width of 500 gives
    // 516.
    const int frameWidth = form.width() - form.clientWidth();
    const int frameHeight = form.height() - form.clientHeight();
    form.reportClientSize(w, h);
    form.setBounds(form.left(), form.top(), w + frameWidth, h + frameHeight);
}

// Beside or over the main window, within the main window's screen on every side.
void placeToolWindow(App& app, bool centred) {
    const MainWindow& f = app.form1;
    ToolWindow& tool = app.form3;
    int top = f.top() + (f.height() - tool.height()) / 2;
    int left = centred ? f.left() + (f.width() - tool.width()) / 2 : f.left() + Round(f.width() * 2.0 / 3);
    // The screen is the one under the main window's centre.
    const QRect screen = app.service.screenArea(QPoint(f.left() + f.width() / 2, f.top() + f.height() / 2));
    if (!screen.isEmpty()) {
        const int right = screen.x() + screen.width();
        const int bottom = screen.y() + screen.height();
        // With the main window at 600 and 1200 wide, left starts at 1400; a tool window 600 wide
        // would pass a right edge of 1920, so it moves to 1300.
        if (left + tool.width() > right) left = right - tool.width() - kScreenMargin;
        if (top + tool.height() > bottom) top = bottom - tool.height();
        // Comes last so that a window larger than the screen keeps its top left corner in view.
        left = std::max(left, screen.x());
        top = std::max(top, screen.y());
    }

    tool.setPosition(left, top);
}

// The tool window's caption for the hosted panel and the control that hosted it.
QString captionOf(App& app, int hosted, const void* sender) {
    MainWindow& f = app.form1;
    // Tested first because both pendulum buttons host panel 4, and the panel number alone cannot
    // tell them apart.
    if (sender == &f.PantoBtn) return f.PantoBtn.caption();
    if (hosted == 5 || hosted == 6) return app.texts.interface(keys::GooSettings);
    if (hosted == 0) return app.creation.PatternPanelTitle;
    return f.dockedPanels()[std::size_t(std::clamp(hosted, 0, 7))]->caption();
}

void changeTab(App& app, const void* sender, PanelRequest request) {
    MainWindow& f = app.form1;
    ToolWindow& tool = app.form3;
    ToolPanelState& state = app.toolPanels;
    if (!app.flags.FormCreated || !app.flags.FormActivated) return;
    // A reference: the assignments below change the program's current kind, not a copy.
    int& kind = app.shell.PatternKind;

    // A repeated click hides the window only while the current kind is the one applied; after a
    // change of kind the same click goes on and hosts the panel.
    if (request == PanelRequest::ByUser && tool.visible() && sender == state.LastPanelSender &&
        sender != &f.PatternBox && kind == app.creation.AppliedKind) {
        tool.hide();
        return;
    }
    // These kinds have panels of their own, so the patterns button leaves the window as it is.
    // Returning here also keeps LastPanelSender.
    if (tool.visible() &&
        (Kind(kind) == Kind::Harmonograph || Kind(kind) == Kind::Pantograph || Kind(kind) == Kind::Goo ||
         Kind(kind) == Kind::GooPattern) &&
        sender == &f.PatternsBtn && f.PatternBox.itemIndex() == kind)
        return;
    state.LastPanelSender = sender;
    kind = PatternKindOfIndex(f.PatternBox.itemIndex());

    std::vector<ui::Panel*> panels = f.dockedPanels();
    // The old panel is hidden before the new one is shown; when both are the same, the later call
    // brings it back.
    panels[std::size_t(std::clamp(state.HostedPanel, 0, 7))]->setVisible(false);

    // Any sender not named below, such as the patterns button, gets panel 0.
    int hosted = 0;
    if (sender == &f.SettingsBtn)
        hosted = 1;
    else if (sender == &f.VideoBtn)
        hosted = 2;
    else if (sender == &f.TextBtn)
        hosted = 3;
    else if (sender == &f.HarmBtn || sender == &f.PantoBtn)
        hosted = 4;
    else if (sender == &f.GooBtn)
        hosted = 5;
    else if (sender == &f.GooBtn2)
        hosted = 6;
    else if (sender == &f.ExtrMenu)
        hosted = 7;
    ui::Panel& panel = *panels[std::size_t(hosted)];
    const bool centred = sender == &f.SettingsBtn || sender == &f.TextBtn;
    // Must be worked out before HostedPanel is overwritten. Panels 1 and 3 are shown centred, so
    // leaving them places the window beside the main window again; other switches keep the
    // position of a visible window.
    const bool place = !tool.visible() || centred || (state.HostedPanel == 3 && sender != &f.TextBtn) ||
                       (state.HostedPanel == 1 && sender != &f.SettingsBtn);

    panel.setVisible(true);
    state.HostedPanel = hosted;
    // The pendulum buttons name their kind themselves and override the one taken from the list.
    if (sender == &f.HarmBtn) kind = KindIndex(Kind::Harmonograph);
    if (sender == &f.PantoBtn) kind = KindIndex(Kind::Pantograph);

    f.harm().PageControl3.setVisible(Kind(kind) == Kind::Pantograph);
    f.harm().PresetPanel.setVisible(Kind(kind) == Kind::Pantograph);
    f.harm().DensPanel.setVisible(Kind(kind) == Kind::Harmonograph);
    f.harm().PantoList.setVisible(f.harm().PresetPanel.visible());
    f.harm().HarmoList.setVisible(f.harm().DensPanel.visible());

    if (Kind(kind) == Kind::Harmonograph || Kind(kind) == Kind::Pantograph) {
        // The old value is put back instead of false, so a caller that was already busy stays so.
        const bool wasBusy = app.flags.Busy;
        app.flags.Busy = true;
        f.PatternBox.setItemIndex(kind);
        app.flags.Busy = wasBusy;
        showPictureUnused(app, true);
        f.PageControl0.setActivePageIndex(0);
        f.UpdateBtn.setCaption(app.texts.interface(keys::HiResPattern));
        if (app.creation.generators.updatePendulumGraph) app.creation.generators.updatePendulumGraph();
    } else {
        showPictureUnused(app, false);
        f.UpdateBtn.setCaption(app.texts.interface(keys::UpdateMosaic));
    }
    // The complement of the pantograph pages, so these show for every other kind, not just the
    // harmonograph.
    f.harm().PageControl2.setVisible(!f.harm().PageControl3.visible());
    f.harm().TabInter.setTabVisible(f.harm().PageControl2.visible());

    // Sized and placed once the panel holds what it shows (its pendulum pages too): the skin grows
    // the window to what the panel needs (within the screen, scrolling the rest) and reports the
    // size, so the placement uses the size the window has when shown.
    tool.needWindow();
    setClientSize(tool, ToolWindow::kDesignClientWidth, ToolWindow::kDesignClientHeight);
    tool.setCaption(captionOf(app, hosted, sender));
    if (place && app.service.windowPositionsHonoured()) placeToolWindow(app, centred);
    tool.show();
}

} // namespace

void ChangeTab(App& app, const ui::Control& sender, PanelRequest request) {
    changeTab(app, &sender, request);
}
void ChangeTab(App& app, const ui::MenuItem& sender, PanelRequest request) {
    changeTab(app, &sender, request);
}

// Requests go out as ByCode, so applying the same kind again cannot hide the window. Kinds without
// a panel of their own switch to panel 0 only if the window is already up and no script is being
// encoded.
void ShowKindPanel(App& app) {
    MainWindow& f = app.form1;
    switch (Kind(app.shell.PatternKind)) {
    case Kind::Harmonograph:
        ChangeTab(app, f.HarmBtn);
        break;
    case Kind::Pantograph:
        ChangeTab(app, f.PantoBtn);
        break;
    case Kind::Goo:
        ChangeTab(app, f.GooBtn);
        break;
    case Kind::GooPattern:
        ChangeTab(app, f.GooBtn2);
        break;
    default:
        if (app.form3.visible() && !app.flags.EncodingScript) ChangeTab(app, f.PatternsBtn);
        break;
    }
}

void RetitleToolWindow(App& app) {
    // Rebuilt from the stored panel and sender, so no switch of panel is needed.
    app.form3.setCaption(captionOf(app, app.toolPanels.HostedPanel, app.toolPanels.LastPanelSender));
}

void ToolWindowCloseQuery(App& app, bool& canClose) {
    // Refusing the close keeps the form and its panels for the next ChangeTab.
    canClose = false;
    app.form3.hide();
}

void WireToolWindow(App& app) {
    MainWindow& f = app.form1;
    for (ui::Button* button : {&f.PatternsBtn, &f.SettingsBtn, &f.VideoBtn, &f.TextBtn, &f.HarmBtn,
                               &f.PantoBtn, &f.GooBtn, &f.GooBtn2})
        button->OnClick = [&app](ui::Control& sender) { ChangeTab(app, sender, PanelRequest::ByUser); };
    f.ExtrMenu.OnClick = [&app](ui::MenuItem& sender) { ChangeTab(app, sender, PanelRequest::ByUser); };
    app.form3.OnCloseQuery = [&app](ui::Control&, bool& canClose) { ToolWindowCloseQuery(app, canClose); };
    // Calls through the hook count as ByCode and so never toggle the window off.
    app.hooks.changeTab = [&app](const ui::Control& button) { ChangeTab(app, button); };
    WireHelpSpots(app);
    WireViewZoom(app);
}

} // namespace tv
