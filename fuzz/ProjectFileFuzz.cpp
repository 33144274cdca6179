// A project file as the Project menu opens it, under any bytes, in a program wired for pattern
// creation (generators that only make a small result). Then the state it left is saved and
// opened again: a second load must give the same project.
#include "core/App.h"
#include "core/PatternKinds.h"
#include "core/state/BoardState.h"
#include "fuzz/FuzzHarness.h"
#include "shell/languages/LanguageIO.h"
#include "shell/patterns/PatternWiring.h"
#include "shell/projects/ProjectFiles.h"

namespace {

void wire(tv::App& app) {
    using namespace tv;
    LoadBuiltinLanguage(app);
    WirePatternCreation(app);
    WireProjectFiles(app);
    PatternGenerators& g = app.creation.generators;
    for (auto& step : g.createMesh)
        if (step)
            step = [&app] {
                app.bitmaps.ResultBmp = Bitmap32(8, 6);
                return true;
            };
    for (auto& step : g.generate)
        if (step) step = [&app] { app.bitmaps.ResultBmp = Bitmap32(8, 6); };
    g.renderMosaic = [] {};
    g.submitBoard = [&app] { app.bitmaps.ResultBmp = Bitmap32(8, 6); };
    g.renderEnlargedCurve = [] {};
    app.bitmaps.SourceBmp = Bitmap32(60, 40, Pixel32::fromRgb(200, 120, 40));
    app.bitmaps.WorkSourceBmp = app.bitmaps.SourceBmp;
    app.flags.PictureLoaded = true;
    app.form1.Viewer.setSize(64, 48);
    app.form1.DrawImg.setSize(64, 64);
    app.hooks.setBasicSize();
    if (app.hooks.createMesh) app.hooks.createMesh();
    // A small grid, so that every kaleidoscope load erases a board of 120 pixels, not of the paper.
    app.mesh.GridCols = 11;
    app.mesh.GridRows = 7;
    app.mesh.GridCellSize = 10;
    app.hooks.prepareDrawingBoards();
    app.flags.FormCreated = true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    tv::App& app = tv::fuzz::FuzzApp();
    static const bool wired = (wire(app), true);
    (void)wired;
    const QString path = tv::fuzz::WriteInput(QStringLiteral("Fuzz.prj"), data, size);
    tv::LoadProjectFile(app, path);
    if (!app.flags.FormCreated || app.flags.Busy) __builtin_trap(); // creation left held off
    if (app.shell.PatternKind < 0 || app.shell.PatternKind >= tv::kPatternKindCount) __builtin_trap();
    if (app.boards.strokes.StrokeCount() > tv::StrokeStores::kCapacity) __builtin_trap();

    const QByteArray first = tv::BuildProject(app).toBytes();
    const QString again = tv::fuzz::WriteInput(QStringLiteral("Again.prj"),
                                               reinterpret_cast<const std::uint8_t*>(first.constData()),
                                               std::size_t(first.size()));
    tv::LoadProjectFile(app, again);
    if (tv::BuildProject(app).toBytes() != first) __builtin_trap(); // a project that does not come back
    return 0;
}
