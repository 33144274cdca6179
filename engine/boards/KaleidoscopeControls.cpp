/*
 * Reads the mirror setting and replays the recorded stroke onto TileBmp, mirrored about the board
 * centre held in app.mesh, so that centre must match the tile's size.
 */
#include "engine/boards/KaleidoscopeControls.h"

#include "core/App.h"
#include "core/PatternKinds.h"
#include "engine/boards/SegmentSink.h"
#include "platform/graphics/canvas/Canvas.h"

namespace tv {

Mirrors MirrorsOf(const App& app) {
    const MainWindow& f = app.form1;
    if (f.Kal2x.checked()) return Mirrors::Two;
    if (f.Kal4x.checked()) return Mirrors::Four;
    return Mirrors::Eight;
}

void DrawKaleidoscopeStroke(App& app) {
    Bitmap32& tile = app.bitmaps.TileBmp;
    if (tile.isEmpty()) return;
    Canvas canvas(tile);
    canvas.setPenColor(kBlack);
    CanvasSink sink(canvas);
    // For any other pattern kind the stroke is replayed once, without images.
    const bool kaleidoscope = app.shell.PatternKind == KindIndex(Kind::Kaleidoscope);
    ReplayStroke(app.boards.strokes, app.mesh.BoardCentreX, app.mesh.BoardCentreY, kaleidoscope,
                 MirrorsOf(app), sink);
}

} // namespace tv
