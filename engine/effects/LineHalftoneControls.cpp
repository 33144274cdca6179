/*
 * Reads the halftone controls and stores the finished picture in ResultBmp, leaving the viewer to
 * the caller.
 */
#include "engine/effects/LineHalftoneControls.h"

#include "core/App.h"

namespace tv {

void CreateLineHalftone(App& app) {
    if (!app.flags.PictureLoaded || app.bitmaps.SourceBmp.isEmpty()) return;
    const MainWindow& f = app.form1;
    LineHalftoneParams params;
    params.blockLength = f.TrackBarP1.position();
    params.offset = f.TrackBarP2.position();
    params.angle = f.TrackBarP3.position();
    params.wireFrameOnly = f.CBMeshOnly.checked();
    // The slot fitted also serves CreateBrokenGlass; each effect passes its own tag to get.
    app.bitmaps.ResultBmp =
        createLineHalftone(app.bitmaps.SourceBmp, app.mesh.GridCols * app.mesh.GridCellSize, params,
                           app.effects.fitted, app.effects.halftoneColours);
}

} // namespace tv
