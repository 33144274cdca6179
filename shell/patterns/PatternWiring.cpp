/*
 * Connects the main window's controls and the program's hooks to the functions that make patterns.
 * InstallPatternGenerators fills the tables that CreateMosaic and SelectType look up by kind.
 * WirePatternCreation calls it first, then the wiring functions of the separate panels, and
 * assigns its own handlers last. The lambdas hold app by reference, so app must outlive them.
 */
#include "shell/patterns/PatternWiring.h"

#include "core/App.h"
#include "core/PatternKinds.h"
#include "core/panels/ExtractPanel.h"
#include "engine/effects/BrokenGlassControls.h"
#include "engine/effects/GooPatternControls.h"
#include "engine/effects/LineHalftoneControls.h"
#include "engine/effects/PenStrokesControls.h"
#include "engine/mesh/MeshControls.h"
#include "engine/mesh/MeshSetup.h"
#include "generators/bricks/BricksPanel.h"
#include "generators/bricks/CreateBrickPatterns.h"
#include "generators/goo/GooPanel.h"
#include "generators/pendulum/CurveOutput.h"
#include "generators/pendulum/PendulumDrawing.h"
#include "generators/pendulum/PendulumPanel.h"
#include "generators/tiles/TileControls.h"
#include "generators/tiles/TruchetPanel.h"
#include "shell/boards/DrawingBoardHandlers.h"
#include "shell/boards/ExtractorHandlers.h"
#include "shell/boards/GeometryHandlers.h"
#include "shell/patterns/EffectPanels.h"
#include "shell/patterns/KindSelection.h"
#include "shell/patterns/PaperSize.h"
#include "shell/patterns/PatternCreation.h"
#include "shell/patterns/SliderCaptions.h"
#include "shell/pictures/ForceAspectRatio.h"
#include "shell/windows/ShowSizeInfo.h"

namespace tv {

namespace {

} // namespace

// A kind can have up to three entries: selectKind runs when it is chosen, generate early in a run,
// and createMesh in the finishing steps. An entry left empty is skipped by the callers, so a kind
// needs just the ones it uses.
void InstallPatternGenerators(App& app) {
    PatternGenerators& gen = app.creation.generators;
    // The mesh kinds share one function, which gets no kind as argument. Its result tells
    // runGenerators whether there is a mesh to render.
    for (int kind = 0; kind < kPatternKindCount; ++kind)
        if (MeshKindOf(kind).generate) gen.createMesh[std::size_t(kind)] = [&app] { return CreateMesh(app); };
    gen.renderMosaic = [&app] { RenderMosaic(app); };
    gen.generate[KindIndex(Kind::SmartMesh)] = [&app] { SubmitSmartGrid(app); };
    gen.generate[KindIndex(Kind::BrokenGlass)] = [&app] { CreateBrokenGlass(app); };
    gen.generate[KindIndex(Kind::LineHalftone)] = [&app] { CreateLineHalftone(app); };
    gen.generate[KindIndex(Kind::PenStrokes)] = [&app] { CreatePenStrokes(app); };
    for (const Kind kind : {Kind::LegoBricks, Kind::Ministeck}) {
        gen.generate[std::size_t(KindIndex(kind))] = [&app] { CreateBrickPatterns(app); };
        gen.selectKind[std::size_t(KindIndex(kind))] = [&app] { SelectBrickKind(app); };
    }
    // Choosing the spirograph with a picture draws it on the current board at once.
    gen.selectKind[KindIndex(Kind::Spirograph)] = [&app] {
        // Without a board size there is nothing to draw on, and the choice of the kind then leaves
        // the picture as it is.
        if (app.mesh.BoardWidth > 0 && app.mesh.BoardHeight > 0) CreateSpirograph(app);
    };
    gen.renderEnlargedCurve = [&app] { RenderEnlargedCurve(app); };
    gen.updatePendulumGraph = [&app] {
        // CreateMosaic calls this step before its own try block, so an exception has to be caught
        // here or it would leave the change handler.
        try {
            UpdatePendulumGraph(app);
        } catch (const std::exception& e) {
            app.dialogs.error(QString::fromLocal8Bit(e.what()));
        }
    };
    gen.generate[KindIndex(Kind::GooPattern)] = [&app] {
        PrepareGooMesh(app);
        CreateGooPattern(app);
    };
    // A board refused for memory stops the run as a refused mesh does.
    gen.generate[KindIndex(Kind::TruchetTiles)] = [&app] {
        if (!CreateTruchetPattern(app)) app.flags.AbortRequested = true;
    };
    gen.generate[KindIndex(Kind::CubistLines)] = [&app] { CreateCubistPattern(app); };
}

// A handler is a single slot and a later assignment replaces an earlier one. The panels are wired
// first, so where both set the same slot, the assignment below wins.
void WirePatternCreation(App& app) {
    MainWindow& f = app.form1;
    InstallPatternGenerators(app);
    WireEffectPanels(app);
    WireBricksPanel(app);
    WireGooPanel(app);
    WirePendulumPanel(app);
    WireDrawingBoards(app);
    WireGeometry(app);
    WireExtractor(app);
    WireTruchetPanel(app);

    f.PatternBox.OnChange = [&app](ui::Control& sender) { SelectType(app, &sender); };
    // Paper, mesh size and switch control share one handler. The sender still matters:
    // SetBasicSize shows its message about the next board for the paper box alone, and
    // CreateMosaic applies its skip rules to it.
    f.PaperBox.OnChange = [&app](ui::Control& sender) { SetBasicSize(app, &sender); };
    f.MeshSpin.OnChange = [&app](ui::Control& sender) { SetBasicSize(app, &sender); };
    f.SwitchSpin.OnChange = [&app](ui::Control& sender) { SetBasicSize(app, &sender); };

    // Moving these sliders updates their labels without starting a run. BlendBar and ClipBar get a
    // release handler further down, which does the rendering.
    for (ui::TrackBar* bar :
         {&f.BlendBar, &f.ClipBar, &f.extract().AccBar, &f.extract().ScopeBar, &f.extract().ExtractAmountBar})
        bar->OnChange = [&app](ui::Control& sender) { UpdateTrackBarLabels(app, &sender); };
    for (ui::TrackBar* bar :
         {&f.TrackBarP1, &f.TrackBarP2, &f.TrackBarP3, &f.TrackBarP4, &f.TrackBarP5, &f.TrackBarP6, &f.RimBar,
          &f.CubeRandBar, &f.CubeDensBar, &f.CubeBoostBar, &f.CubeSizeBar})
        bar->OnChange = [&app](ui::Control& sender) { ChangeControlValue(app, sender); };
    // The box goes through the slider path, but snapshotCovers does not list it, so a run it
    // starts is not skipped as unchanged.
    f.KeepShape.OnClick = [&app](ui::Control& sender) { ChangeControlValue(app, sender); };
    // OnChange serves the live wire frame and OnLastChange the full render on release; the two
    // boxes for auto-update and wire frame decide which of them acts.
    for (ui::TrackBar* bar : {&f.TrackBarP1, &f.TrackBarP2, &f.TrackBarP3, &f.TrackBarP4, &f.TrackBarP5,
                              &f.TrackBarP6, &f.RimBar, &f.BlendBar, &f.ClipBar})
        bar->OnLastChange = [&app](ui::Control& sender) { ChangeControlLastValue(app, sender); };

    // The three handlers work together: the press marks a run in progress, a release outside the
    // button removes the mark, and the click uses it up. Without the first two, a press meant for
    // "Cancel" could start a new pattern when the run ends before the release.
    f.UpdateBtn.OnClick = [&app](ui::Control&) { UpdateButtonClick(app); };
    f.UpdateBtn.OnMouseDown = [&app](ui::Control&, const ui::MouseEvent&) { UpdateButtonMouseDown(app); };
    f.UpdateBtn.OnMouseUp = [&app](ui::Control&, const ui::MouseEvent& m) { UpdateButtonMouseUp(app, m); };
    f.LineSpin.OnChange = [&app](ui::Control& sender) { CreateMosaic(app, &sender); };
    // The sender tells the cubist controls apart: RandomCubeBtn asks for new tiles, while this
    // button and the two shape choices use the present board if there is one.
    f.SubmitCubeBtn.OnClick = [&app](ui::Control& sender) { CreateMosaic(app, &sender); };
    f.RandomCubeBtn.OnClick = [&app](ui::Control& sender) { CreateMosaic(app, &sender); };
    f.RBCubistRect.OnClick = [&app](ui::Control& sender) { CreateMosaic(app, &sender); };
    f.RBCubistTri.OnClick = [&app](ui::Control& sender) { CreateMosaic(app, &sender); };

    f.CBAutomatic.OnClick = [&app](ui::Control& sender) { SetAutoPatternMode(app, &sender); };
    f.CBMeshOnly.OnClick = [&app](ui::Control& sender) { SetAutoPatternMode(app, &sender); };
    f.Label93.OnMouseDown = [&app](ui::Control& sender, const ui::MouseEvent&) {
        SetAutoPatternMode(app, &sender);
    };
    f.GlassFX.OnClick = [&app](ui::Control&) { SetglassFX(app); };
    f.ApplyShade.OnClick = [&app](ui::Control&) { ActivateShade(app); };
    f.CBForceAspectRatio.OnClick = [&app](ui::Control&) { ForceAspectRatio(app); };

    // Broken glass renders on release only while it is the kind; the pattern extractor's slider
    // is not a broken-glass control and gets the extractor's own handler.
    for (ui::TrackBar* bar : {&f.SizeBar, &f.OrientBar, &f.AngleBar, &f.RandBar, &f.RotBar})
        bar->OnLastChange = [&app](ui::Control&) { GlassControlReleased(app); };
    // A box has no release of its own, so its click takes the same path as letting go of a slider.
    for (ui::CheckBox* box : {&f.OutlineBox, &f.FrameBox, &f.ShadeBox, &f.CBTrim})
        box->OnClick = [&app](ui::Control&) { GlassControlReleased(app); };
    f.extract().ExtractAmountBar.OnLastChange = nullptr;

    app.hooks.createMosaic = [&app](const ui::Control* sender) { CreateMosaic(app, sender); };
    // The null sender makes the following run count as not covered by the snapshot, so an
    // unchanged mesh is built again, and it keeps the paper message away.
    app.hooks.setBasicSize = [&app] { SetBasicSize(app, nullptr); };
    app.hooks.updateTrackBarLabels = [&app] { UpdateTrackBarLabels(app, nullptr); };
    app.hooks.loadHarmonographPicture = [&app] {
        LoadHarmonographPicture(app.pendulum, app.bitmaps.SourceBmp);
    };
    app.hooks.selectType = [&app](const ui::Control* sender) { SelectType(app, sender); };
    // These two hooks are filled only when empty, so one installed earlier stays in force; the
    // hooks above are replaced in any case.
    if (!app.hooks.createMesh) app.hooks.createMesh = [&app] { CreateMesh(app); };
    if (!app.hooks.showSizeInfo) app.hooks.showSizeInfo = [&app] { ShowSizeInfo(app); };

    // The boxes may have been set from the settings file before their handler was connected.
    SetAutoPatternMode(app, nullptr);
}

} // namespace tv
