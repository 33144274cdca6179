/*
 * Connects the main window to the mesh stage and the renderer, which take plain settings instead
 * of controls. The Read functions gather control positions and shell state into settings structs,
 * MosaicPartsOf bundles the program state to work on, and the App overloads at the end combine
 * both with a progress object and forward to the versions with explicit arguments. Settings are
 * gathered before the forwarded call starts, so a run works from one reading of the controls.
 */
#include "engine/mesh/MeshControls.h"

#include "core/App.h"
#include "engine/mesh/MeshSetup.h"
#include "engine/mesh/SpirographMesh.h"
#include "engine/render/MosaicRenderer.h"

namespace tv {

MeshSettings ReadMeshSettings(const App& app) {
    const MainWindow& f = app.form1;
    MeshSettings s;
    s.kind = app.shell.PatternKind;
    // Order matters: the generators address these by index, so p[0] is TrackBarP1 and p[5] is
    // TrackBarP6.
    s.p = {f.TrackBarP1.position(), f.TrackBarP2.position(), f.TrackBarP3.position(),
           f.TrackBarP4.position(), f.TrackBarP5.position(), f.TrackBarP6.position()};
    s.lineWidth = f.LineSpin.value();
    s.colorMode = float(f.ColorSpin.value());
    s.keepShape = f.KeepShape.checked();
    s.applyShade = f.ApplyShade.checked();
    s.videoSizeItem = f.VideoSizeBox.itemIndex();
    s.p1Span = f.TrackBarP1.max() - f.TrackBarP1.min();
    s.p5Max = f.TrackBarP5.max();
    // A ticked mask box counts only once a mask is loaded, while blending counts by its box alone.
    s.renderMaskOrBlend = f.Blending.checked() || (f.CBApplymask.checked() && app.flags.MaskLoaded);
    s.renderGlass = f.GlassFX.checked();
    s.tubeShade = ReadTubeShadeSettings(app);
    return s;
}

RenderSettings ReadRenderSettings(const App& app) {
    const MainWindow& f = app.form1;
    RenderSettings s;
    s.kind = app.shell.PatternKind;
    s.colorMode = float(f.ColorSpin.value());
    s.forceAspect = f.CBForceAspectRatio.checked();
    s.glassFx = f.GlassFX.checked();
    s.transparentSpheres = f.RBSphereOption1.checked();
    s.sphereOutline = f.CBSphereOutline.checked();
    s.meshColor = f.GridShape.selected();
    s.showGrid = f.GridShow.checked();
    s.skipCentre = f.CBSkipCenter.checked();
    s.applyShade = f.ApplyShade.checked();
    s.glassFile = app.shell.GlassFxFileName;
    s.finish.blending = f.Blending.checked();
    s.finish.blendWeight = f.BlendBar.position();
    s.finish.clipEdges = f.Edges.checked();
    s.finish.clipBar = f.ClipBar.position();
    s.finish.autoAlias = f.AutoAlias.checked();
    s.finish.applyMask = f.CBApplymask.checked();
    s.finish.rimBar = f.RimBar.position();
    // Both settings structs fill their tube shade through the same reader, so equal controls give
    // the mesh stage and the renderer equal shading values.
    s.tubeShade = ReadTubeShadeSettings(app);
    return s;
}

TubeShadeSettings ReadTubeShadeSettings(const App& app) {
    const MainWindow& f = app.form1;
    TubeShadeSettings s;
    s.kind = app.shell.PatternKind;
    s.p1 = f.TrackBarP1.position();
    s.p2 = f.TrackBarP2.position();
    s.p3 = f.TrackBarP3.position();
    s.p1Span = f.TrackBarP1.max() - f.TrackBarP1.min();
    s.meshOnly = f.CBMeshOnly.checked();
    return s;
}

MosaicParts MosaicPartsOf(App& app) {
    // Positional initialisation: the entries must follow the member order of MosaicParts. The
    // reader at the end captures app by reference, so the parts must not outlive it.
    return {app.mesh,
            app.bitmaps,
            app.engine.render,
            app.random,
            app.flags,
            app.shell,
            app.video,
            app.pictures,
            app.texts,
            app.dialogs,
            [&app](const QString& path) { return ReadPictureFile(app, path); }};
}

bool CreateMesh(App& app) {
    Progress progress = ProgramProgress(app);
    return CreateMesh(MosaicPartsOf(app), ReadMeshSettings(app), progress);
}

void RenderMosaic(App& app) {
    Progress progress = ProgramProgress(app);
    RenderMosaic(MosaicPartsOf(app), ReadRenderSettings(app), progress);
}

void CreateSpirograph(App& app) {
    // The full signature asks for grid arrays; this local set only satisfies it and is dropped on
    // return.
    MeshGrids unused;
    Progress progress = ProgramProgress(app);
    CreateSpirograph(MosaicPartsOf(app), ReadMeshSettings(app), progress, unused);
}

} // namespace tv
