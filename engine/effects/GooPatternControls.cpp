/*
 * Makes the goo pattern from the loaded picture and brings it to the front in the viewer tab. The
 * source is resampled to the grid's pixel size and handed over as a temporary, so the tiles are
 * warped in that copy and SourceBmp stays unchanged.
 */
#include "engine/effects/GooPatternControls.h"

#include "core/App.h"
#include "core/panels/GooPanels.h"
#include "engine/pictures/BitmapCopies.h"
#include "engine/pictures/ZoomToFit.h"
#include "engine/progress/ProgramProgress.h"
#include "platform/graphics/resample/Resampler.h"

namespace tv {

void CreateGooPattern(App& app) {
    if (!app.flags.PictureLoaded || app.bitmaps.SourceBmp.isEmpty()) return;
    const MeshTables& m = app.mesh;
    const int W = m.GridCols * m.GridCellSize, H = m.GridRows * m.GridCellSize;
    // GooPatternLayoutOf would raise a zero size to 1, so an empty grid has to be stopped here.
    if (W <= 0 || H <= 0) return;
    const panels::GooPanelControls& f = app.form1.goo();
    const GooPatternLayout layout =
        GooPatternLayoutOf(W, H, f.GooPatSizeBar.position(), f.GooPatRandBar.position());
    Progress progress = ProgramProgress(app);
    app.bitmaps.ResultBmp = MakeGooPattern(resampled(app.bitmaps.SourceBmp, W, H, ResampleMode::Linear),
                                           app.goo.goo2.map, layout, app.random, progress);
    Bitmap32ToView(app.bitmaps.ResultBmp, app.form1.Viewer);
    ZoomToFit(app);
    app.form1.PageControl0.setActivePage(app.form1.TabViewer);
}

} // namespace tv
