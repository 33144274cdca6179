/*
 * Switches the main window from one pattern kind to another. SelectType stores the new kind,
 * returns the controls to a neutral state, sets captions and pages, and lets setUpKind add what
 * the kind needs on top. The kind's own selectKind hook, when one is installed, runs from there.
 * PatternKind changes at the start of this path and AppliedKind at its end, so
 * RetitlePatternPanel, which reads AppliedKind, refers to the last kind whose set-up was
 * completed.
 */
#include "shell/patterns/KindSelection.h"
#include "core/PatternKinds.h"
#include "core/TextKeys.h"

#include "core/App.h"
#include "core/FlagGuard.h"
#include "core/ListIndexMaps.h"
#include "core/windows/KindSliderPresets.h"
#include "engine/effects/SmartGridControls.h"
#include "engine/pictures/ZoomToFit.h"
#include "shell/patterns/PatternCreation.h"
#include "shell/patterns/SliderCaptions.h"
#include "shell/windows/ToolWindowPanels.h"
#include "shell/windows/ViewZoom.h"

namespace tv {

namespace {

// The Interface key of the pattern panel's title; 0 keeps the title (the goo kinds).
int titleKeyOf(int kind) {
    // The kind number is the index, so the order must follow the kind numbering: kind 0 gives 62,
    // kind 16 gives 217, and kinds 17 to 20 give 0.
    static constexpr int kKeys[25] = {62,  51,  70,  55,  68, 69, 66, 108, 67,  56,  77,  146, 95,
                                      109, 151, 177, 217, 0,  0,  0,  0,   294, 318, 353, 354};
    // The check goes by kPatternKindCount and not by the table's length, so a newly added kind
    // needs its entry above as well, or the read would run past the 25 entries.
    return kind >= 0 && kind < kPatternKindCount ? kKeys[kind] : 0;
}

// Sets the neutral state on which setUpKind builds. Whatever setUpKind shows or enables for one
// kind has to be undone here or in SelectType, otherwise it stays on screen for the next kind.
void resetKindControls(MainWindow& f) {
    f.UpdateBtn.setEnabled(true);
    f.KeepShape.setEnabled(false);
    f.KeepShape.setChecked(false);
    f.GlassFX.setEnabled(false);
    f.GlassFX.setChecked(false);
    f.GridShow.setEnabled(true);
    f.DrawImg.setVisible(false);
    f.ManuImg.setVisible(false);
    f.CBAutomatic.setEnabled(true);
    f.CBMeshOnly.setEnabled(true);
    f.ApplyShade.setEnabled(false);
    // The list mixes controls of different classes, and a braced list in a range loop needs one
    // element type, hence the casts to the common base.
    for (ui::Control* c :
         {static_cast<ui::Control*>(&f.TrackBarP1), static_cast<ui::Control*>(&f.TrackBarP2),
          static_cast<ui::Control*>(&f.TrackBarP3), static_cast<ui::Control*>(&f.TrackBarP4),
          static_cast<ui::Control*>(&f.TrackBarP5), static_cast<ui::Control*>(&f.TrackBarP6),
          static_cast<ui::Control*>(&f.DeformBox), static_cast<ui::Control*>(&f.ManualBox),
          static_cast<ui::Control*>(&f.PatPanel1), static_cast<ui::Control*>(&f.PatPanel2),
          static_cast<ui::Control*>(&f.PatPanel3), static_cast<ui::Control*>(&f.PatPanel4),
          static_cast<ui::Control*>(&f.PatPanel5), static_cast<ui::Control*>(&f.PatPanel6),
          static_cast<ui::Control*>(&f.PatPanel7), static_cast<ui::Control*>(&f.PatPanel8),
          static_cast<ui::Control*>(&f.FreeDrawGroup), static_cast<ui::Control*>(&f.KaleidoGroup)})
        c->setVisible(false);
    f.CBSkipCenter.setEnabled(false);
    f.CBSkipCenter.setChecked(false);
    f.CBSourceCols.setChecked(false);
    f.RBSphereOption1.setVisible(false);
    f.RBSphereOption2.setVisible(false);
    // Shown again by the goo kind; otherwise it would stay under every later kind.
    f.GooZoomPanel.setVisible(false);
}

// SelectType has hidden the drawing tab by now, so the tab must be shown again before it can
// become the active page. The reset hid both boards, which leaves just the one passed in visible.
void showDrawingPage(MainWindow& f, ui::ImageView& board) {
    f.TabDraw.setTabVisible(true);
    f.TilePanel.setVisible(false);
    board.setVisible(true);
    f.PageControl0.setActivePage(f.TabDraw);
}

// Calling an empty std::function throws, so a kind without an installed hook is passed over here.
void runHook(const std::function<void()>& hook) {
    if (hook) hook();
}

// Expects a fresh resetKindControls and PatternKind already set to the same kind, since
// ActivateShade reads the kind from there and not from a parameter.
void setUpKind(App& app, int kind) {
    MainWindow& f = app.form1;
    PatternGenerators& gen = app.creation.generators;
    const bool picture = app.flags.PictureLoaded;
    ApplySliderPresets(f, kind);
    // Key 0 counts as false, so such a kind keeps the title that is already there.
    if (const int key = titleKeyOf(kind)) app.creation.PatternPanelTitle = app.texts.interface(key);
    if (TraitsOf(kind).mesh || Kind(kind) == Kind::LineHalftone) {
        f.PatPanel1.setVisible(true);
        f.DeformBox.setVisible(true);
    }

    switch (Kind(kind)) {
    case Kind::Circular:
        f.KeepShape.setEnabled(true);
        break;
    case Kind::HorizontalTube:
    case Kind::VerticalTube:
        f.ApplyShade.setEnabled(true);
        // Brings the shade slider in line with the box at once. The box may still be ticked here,
        // because SelectType leaves it alone when the user goes from one tube kind to the other.
        ActivateShade(app);
        break;
    case Kind::Spheres:
    case Kind::SimpleSpheres:
        // The outline box depends on the glass box; SetglassFX keeps the same link on later
        // clicks.
        f.CBSphereOutline.setEnabled(f.GlassFX.checked());
        // With this box clear, both slider handlers end before CreateMosaic, so moving a slider
        // changes just its label until the user ticks the box again.
        f.CBAutomatic.setChecked(false);
        f.GridShow.setEnabled(false);
        f.GlassFX.setEnabled(true);
        break;
    case Kind::Spirograph:
        f.CBSkipCenter.setEnabled(true);
        if (picture) runHook(gen.selectKind[KindIndex(Kind::Spirograph)]);
        break;
    case Kind::Kaleidoscope:
    case Kind::FreeDrawing:
        f.PatPanel1.setVisible(true);
        (Kind(kind) == Kind::Kaleidoscope ? static_cast<ui::Control&>(f.KaleidoGroup) : f.FreeDrawGroup)
            .setVisible(true);
        if (Kind(kind) == Kind::Kaleidoscope)
            runHook(gen.selectKind[KindIndex(Kind::Kaleidoscope)]); // the drawn points start again
        showDrawingPage(f, f.DrawImg);
        f.CBAutomatic.setChecked(false);
        if (picture) runHook(app.hooks.eraseKaleidoscope);
        break;
    case Kind::ManualPattern:
        f.ManualBox.setVisible(true);
        f.PatPanel1.setVisible(true);
        if (picture) runHook(app.hooks.eraseManual);
        showDrawingPage(f, f.ManuImg);
        break;
    case Kind::SmartMesh:
        f.PatPanel3.setVisible(true);
        f.Blending.setChecked(false);
        if (picture) {
            CreateSmartGrid(app);
            // The wire frame is fitted: the view's zoom was that of the picture shown before,
            // which may show a corner of the grid or a speck of it.
            ZoomToFit(app);
        }
        break;
    case Kind::BrokenGlass:
        f.PatPanel2.setVisible(true);
        f.Blending.setChecked(false);
        break;
    case Kind::GeometryGenerator:
        f.PatPanel4.setVisible(true);
        f.Blending.setChecked(false);
        showDrawingPage(f, f.DrawImg);
        runHook(gen.selectKind[KindIndex(Kind::GeometryGenerator)]); // the shape on the board
        break;
    case Kind::LegoBricks:
    case Kind::Ministeck:
        // The brick kinds take their title from the panel's own caption, replacing whatever the
        // key table gave above. RetitlePatternPanel makes the same exception.
        app.creation.PatternPanelTitle = f.PatPanel5.caption();
        f.PatPanel5.setVisible(true);
        runHook(gen.selectKind[std::size_t(kind)]);
        break;
    case Kind::Goo:
        f.GooZoomPanel.setVisible(true);
        f.PageControl0.setActivePage(f.TabGoo);
        // Set in code, the page runs no change handler of its own: the goo page is laid out and
        // its picture fitted as a change of page does it.
        PageControl0Change(app);
        runHook(gen.selectKind[KindIndex(Kind::Goo)]);
        break;
    case Kind::GooPattern:
        f.PageControl0.setActivePage(f.TabViewer);
        runHook(gen.selectKind[KindIndex(Kind::GooPattern)]);
        break;
    case Kind::PenStrokes:
        f.PatPanel6.setVisible(true);
        break;
    case Kind::TruchetTiles:
        f.PatPanel7.setVisible(true);
        break;
    case Kind::CubistLines:
        f.PatPanel8.setVisible(true);
        break;
    default:
        break;
    }
}

} // namespace

// Follows the rules of setUpKind: the caption of PatPanel5 for the two brick kinds, the key table
// for the others, and no change when the key is 0.
void RetitlePatternPanel(App& app) {
    const int kind = app.creation.AppliedKind;
    if (Kind(kind) == Kind::LegoBricks || Kind(kind) == Kind::Ministeck)
        app.creation.PatternPanelTitle = app.form1.PatPanel5.caption();
    else if (const int key = titleKeyOf(kind))
        app.creation.PatternPanelTitle = app.texts.interface(key);
}

void SelectType(App& app, const ui::Control* sender) {
    ProgramFlags& fl = app.flags;
    MainWindow& f = app.form1;
    // Comes before the test below, so even a choice that is then refused ends the animation.
    fl.Animating = false; // another kind ends the pendulum animation
    if (fl.EncodingScript || fl.Busy) {
        // The choice is ignored while a run goes; the list must not show a kind that is not the
        // one in use (the next press would run the old kind).
        if (PatternKindOfIndex(f.PatternBox.itemIndex()) != app.shell.PatternKind)
            f.PatternBox.setItemIndex(app.shell.PatternKind);
        return;
    }
    int kind = 0;
    {
        // Busy is held for this block, so a change handler that reaches CreateMosaic while the
        // controls are being set returns there without starting a run. The messages processed
        // below could otherwise start one on half-prepared controls.
        FlagGuard busy(fl.Busy);
        app.boards.strokes.clearStroke();
        kind = app.shell.PatternKind = PatternKindOfIndex(f.PatternBox.itemIndex());

        resetKindControls(f);

        ui::Label* labels[] = {&f.LabelP1, &f.LabelP2, &f.LabelP3, &f.LabelP4, &f.LabelP5, &f.LabelP6};
        ui::Label* values[] = {&f.ValueP1, &f.ValueP2, &f.ValueP3, &f.ValueP4, &f.ValueP5, &f.ValueP6};
        // An empty caption means that the kind has no use for that slot, and label and value are
        // hidden together. With captions for slots 0 to 2, the pairs 3 to 5 disappear.
        for (int s = 0; s < 6; ++s) {
            const QString caption = app.texts.kindLabel(kind, s);
            labels[s]->setCaption(caption);
            labels[s]->setVisible(!caption.isEmpty());
            values[s]->setVisible(!caption.isEmpty());
        }

        f.UpdateBtn.setCaption(app.texts.interface(keys::UpdateMosaic));
        f.TabDraw.setTabVisible(false);
        app.service.processMessages();
        // The shade setting survives a change between the two tube kinds; choosing another kind
        // clears it.
        if (Kind(kind) != Kind::HorizontalTube && Kind(kind) != Kind::VerticalTube)
            f.ApplyShade.setChecked(false);
        f.TabGoo.setTabVisible(Kind(kind) == Kind::Goo);
        // The three kinds named here get the drawing page from setUpKind. ManualPattern is not
        // among them: it passes through page 0 and setUpKind then turns to its board.
        if (Kind(kind) != Kind::Kaleidoscope && Kind(kind) != Kind::FreeDrawing &&
            Kind(kind) != Kind::GeometryGenerator)
            f.PageControl0.setActivePageIndex(0);

        // Must follow the reset and the page choice above, which would otherwise undo the panels
        // and pages that the kind sets here.
        setUpKind(app, kind);
        ShowKindPanel(app);
    }
    if (TraitsOf(kind).sliderLabels) UpdateTrackBarLabels(app, sender);
    // The twirl writes its cell count into the size label; every kind shows the sizes again.
    if (app.hooks.showSizeInfo) app.hooks.showSizeInfo();
    // The note about a missing generator is taken away only when the panel still holds exactly
    // that text, so another message in the same place is not overwritten.
    if (!app.creation.generators.installedFor(kind))
        ShowKindNotAvailable(app);
    else if (app.form1.StatusBar.panelText(1) == KindNotAvailableText())
        app.form1.StatusBar.setPanelText(1, QStringLiteral(" ") + app.texts.variable(keys::Ready));
    app.creation.AppliedKind = kind;
    app.service.processMessages();
}

} // namespace tv
