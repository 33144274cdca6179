#pragma once
#include "engine/boards/GeometryFile.h"

namespace tv {

class App;

// The controls of the six shape rows.
ShapeRows ShapeRowsOf(const App& app);
// Kind 14: the shape path of the active rows on the drawing view.
void PreviewGeometry(App& app);
// The drawing view shows the last preview (or nothing), not another picture put there since.
bool DrawingViewShowsPreview(const App& app);
// Geometry settings of the main window's controls.
GeometrySettings GeometrySettingsOf(const App& app);
// Kind 14: the last shape path tiled over TileBmp and shown in the result view.
void CreateGeometryPattern(App& app);

} // namespace tv
