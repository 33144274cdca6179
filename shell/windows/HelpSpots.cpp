/*
 * Turns small areas of group boxes and page control tabs into clickable help spots. Mouse movement
 * decides whether the pointer is over a spot and records the answer in the control's cursor; the
 * mouse-down handlers read that cursor instead of testing the position again. A hit fetches the
 * control's information text and opens the help window, or refills the one already up. Tab changes
 * move the marker picture and raise TabJustChanged, which the next mouse-down on a marked page
 * control consumes.
 */
#include "shell/windows/HelpSpots.h"

#include "core/App.h"
#include "core/panels/ExtractPanel.h"
#include "core/panels/GooPanels.h"
#include "core/panels/HarmPanel.h"
#include "shell/languages/LanguageIO.h"
#include "shell/windows/HelpPopup.h"
#include "shell/windows/ScaleByDpi.h"

namespace tv {

namespace {

constexpr int kHelpWidth = 300;
constexpr int kHelpHeight = 100;

// Opens the help window for a text, or gives the one that is up the new text.
void showHelp(App& app, const QString& title, const QString& text, QPoint at) {
    // The position counts only when the window opens; an update leaves it where it stands, so a
    // window the user has moved stays put.
    if (app.flags.HelpShown)
        UpdateHelpWindow(app, title, text, kHelpWidth, kHelpHeight);
    else
        ShowHelpWindow(app, title, text, kHelpWidth, kHelpHeight, at.x(), at.y());
    ShowHtmlText(app.helpForm.HelpBrowser, text);
    app.flags.HelpShown = true;
}

// The cast is unchecked: pass only controls that really are page controls, such as those from
// HelpSpotPageControls.
ui::PageControl& asPages(ui::Control& control) {
    return static_cast<ui::PageControl&>(control);
}

QRect activeTabRect(const ui::PageControl& pages) {
    return pages.tabRect(pages.activePageIndex());
}

} // namespace

// WireHelpSpots gives each box in this list its marker and mouse handlers, so a new help spot on a
// group box starts here.
std::vector<ui::GroupBox*> HelpSpotGroupBoxes(App& app) {
    MainWindow& f = app.form1;
    return {&f.GroupBox2,       &f.EncodeGroup,
            &f.GroupBox7,       &f.GroupBox12,
            &f.goo().GooBox,    &f.goo().GooDistortBox,
            &f.goo().GooBox2,   &f.goo().GooDistortBox2,
            &f.goo().GooSetBox, &f.extract().ExtractGroup,
            &f.SpecificBox,     &f.ManualBox,
            &f.KaleidoGroup,    &f.FreeDrawGroup,
            &f.DeformBox,       &f.GlassBox,
            &f.MaskBox,         &f.SmartBox,
            &f.MathBox,         &f.CommonBox,
            &f.BrushGroup,      &f.BrushGroup2,
            &f.TruchetGroup,    &f.CubistGroup};
}

// These are wired for the mouse and also walked by PageControlTabChange, which overwrites the
// picture of every tab they hold.
std::vector<ui::Control*> HelpSpotPageControls(App& app) {
    MainWindow& f = app.form1;
    return {&f.harm().PageControl2, &f.harm().PageControl3, &f.harm().PageControl4, &f.PageControl6};
}

void GroupBoxMouseMove(App& app, ui::Control& box, const ui::MouseEvent& mouse) {
    // The spot is 10 to 30 across and 0 to 20 down in unscaled pixels, ends included; at scale 1.5
    // that is 15 to 45 and 0 to 30.
    const bool onSpot = mouse.x >= ScaleByDpi(app.engine, 10) && mouse.x <= ScaleByDpi(app.engine, 30) &&
                        mouse.y >= 0 && mouse.y <= ScaleByDpi(app.engine, 20);
    box.setCursor(onSpot ? ui::Cursor::HandPoint : ui::Cursor::Default);
}

void GroupBoxMouseDown(App& app, ui::Control& box, const ui::MouseEvent&) {
    // The hand cursor is the sign that the last move ended on the spot, so this handler depends on
    // GroupBoxMouseMove being wired to the same box.
    if (box.cursor() != ui::Cursor::HandPoint) return;
    const QString text = GetInformationText(app, box);
    // The text panel's group box has no caption of its own.
    const QString title = &box == &app.form1.GroupBox2 ? app.form1.TextPanel.caption() : box.caption();
    showHelp(app, title, text, app.service.screenOrigin(box) + QPoint(5, 5));
}

void PageCtrlMouseMove(App& app, ui::Control& pages, const ui::MouseEvent& mouse) {
    const QRect r = activeTabRect(asPages(pages));
    // Measured from the active tab's left edge: with the tab at 80 and scale 1, the marker reaches
    // from x 80 to 104.
    const int dx = mouse.x - r.left();
    const bool onMarker = dx >= ScaleByDpi(app.engine, 0) && dx <= ScaleByDpi(app.engine, 24) &&
                          mouse.y >= 0 && mouse.y <= ScaleByDpi(app.engine, 24);
    pages.setCursor(onMarker ? ui::Cursor::HandPoint : ui::Cursor::Default);
}

void PageCtrlMouseDown(App& app, ui::Control& control, const ui::MouseEvent&) {
    ToolWindow& tool = app.form3;
    // Tested before the cursor, so the flag is used up by this click even when the pointer is not
    // on a marker.
    if (tool.TabJustChanged) {
        tool.TabJustChanged = false;
        return;
    }
    if (control.cursor() != ui::Cursor::HandPoint) return;
    ui::PageControl& pages = asPages(control);
    ui::TabSheet* page = pages.activePage();
    if (!page) return;
    const QPoint origin = app.service.screenOrigin(pages);
    // Opens 10 pixels right of the active tab's left edge and 10 below the control's top.
    const QPoint at(activeTabRect(pages).left() + origin.x() + 10, origin.y() + 10);
    showHelp(app, page->caption(), GetInformationText(app, *page), at);
}

void PageControlTabChange(App& app) {
    app.form3.TabJustChanged = true;
    for (ui::Control* control : HelpSpotPageControls(app)) {
        auto& pages = asPages(*control);
        for (int i = 0; i < pages.pageCount(); ++i)
            pages.page(i)->setImageIndex(i == pages.activePageIndex() ? kHelpMarkerImage : -1);
    }
}

void WireHelpSpots(App& app) {
    for (ui::GroupBox* box : HelpSpotGroupBoxes(app)) {
        box->setHelpSpot(true);
        box->OnMouseMove = [&app](ui::Control& sender, const ui::MouseEvent& m) {
            GroupBoxMouseMove(app, sender, m);
        };
        box->OnMouseDown = [&app](ui::Control& sender, const ui::MouseEvent& m) {
            GroupBoxMouseDown(app, sender, m);
        };
    }
    for (ui::Control* pages : HelpSpotPageControls(app)) {
        pages->OnMouseMove = [&app](ui::Control& sender, const ui::MouseEvent& m) {
            PageCtrlMouseMove(app, sender, m);
        };
        pages->OnMouseDown = [&app](ui::Control& sender, const ui::MouseEvent& m) {
            PageCtrlMouseDown(app, sender, m);
        };
    }
    MainWindow& f = app.form1;
    // PageControl1 has no marker of its own, yet its change refreshes the markers of the others.
    for (ui::PageControl* pages : {&f.harm().PageControl1, &f.harm().PageControl2, &f.harm().PageControl3,
                                   &f.harm().PageControl4, &f.PageControl6})
        pages->OnChange = [&app](ui::Control&) { PageControlTabChange(app); };
    // The first tab of each shows the marker from the start.
    PageControlTabChange(app);
    // The call above raised the flag although nobody clicked; left set, it would swallow the
    // user's first click on a marker.
    app.form3.TabJustChanged = false;
}

} // namespace tv
