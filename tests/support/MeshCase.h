#pragma once
// The program state for one mesh kind on a picture, as the mesh-kind tests set it up: the source
// picture, the board's cell grid, the kind with its slider presets, and the settings that build
// and render it.
#include "core/App.h"
#include "core/PatternKinds.h"
#include "engine/mesh/MeshSettings.h"

#include <array>

namespace tv::test {

struct MeshSliders {
    int kind;
    std::array<int, 6> p; // the kind's slider presets
    int p1Min, p1Max;
};

// picture becomes the source (a null picture keeps the one loaded); the board is cols x rows cells
// of cellSize pixels.
inline void SetUpMeshCase(App& app, const MeshSliders& s, const Bitmap32* picture, int cellSize, int cols,
                          int rows) {
    if (picture) {
        app.bitmaps.SourceBmp = *picture;
        app.bitmaps.WorkSourceBmp = app.bitmaps.SourceBmp;
    }
    app.flags.PictureLoaded = true;
    app.flags.FormActivated = true;
    app.mesh.GridCellSize = cellSize;
    app.mesh.GridCols = cols;
    app.mesh.GridRows = rows;
    app.shell.PatternKind = s.kind;
    MainWindow& f = app.form1;
    f.TrackBarP1.setRange(s.p1Min, s.p1Max);
    f.TrackBarP1.setPosition(s.p[0]);
    f.TrackBarP2.setRange(-100, 200);
    f.TrackBarP2.setPosition(s.p[1]);
    f.TrackBarP3.setRange(-100, 100);
    f.TrackBarP3.setPosition(s.p[2]);
    f.CBMeshOnly.setChecked(false);
}

// The tube shade of the sliders, with a margin.
inline TubeShadeSettings TubeShadeSettingsOf(const MeshSliders& s) {
    return {s.kind, s.p[0], s.p[1], s.p[2], s.p1Max - s.p1Min, false};
}

// The mesh settings of the sliders; tube kinds shade.
inline MeshSettings MeshSettingsOf(const MeshSliders& s) {
    MeshSettings mesh;
    mesh.kind = s.kind;
    mesh.p = s.p;
    mesh.p1Span = s.p1Max - s.p1Min;
    mesh.applyShade = TraitsOf(s.kind).tube;
    mesh.tubeShade = TubeShadeSettingsOf(s);
    return mesh;
}

// The plain render settings of the kind.
inline RenderSettings RenderSettingsOf(const MeshSliders& s) {
    RenderSettings render;
    render.kind = s.kind;
    render.applyShade = TraitsOf(s.kind).tube;
    render.tubeShade = TubeShadeSettingsOf(s);
    return render;
}

} // namespace tv::test
