#pragma once
#include "core/MeshTables.h"
#include "engine/mesh/MeshSettings.h"
#include "platform/graphics/Bitmap32.h"

#include <functional>
#include <optional>

namespace tv {

class Random;
struct RenderWork;

// The cell loop of the mosaic renderer for the kinds whose cells are regions of the mesh picture
// in `result`, with the cell table of `mesh`, worked out into the renderer's kept `work`. For the
// entries 0..lastEntry in order, as one after the other: an entry inside the picture takes the
// next marker colour, its region (every pixel joined to the seed that is not black) is filled
// with it, the source under the marker is sampled around the seed (SampleCell) and the region is
// repainted with the mean, or white when nothing was sampled.
//
// The regions are labelled once (work.regions); the cells are sampled side by side in batches,
// each sample taking the colours the serial order would show it (a later cell's region still as
// the mesh drew it, an earlier one's in its repaint colour). `result` itself is not written: each
// region's last repaint is left in work.regionColour (0 for a region no fill reached), for
// PaintRegions or for a pass that paints the regions together with other work.
// Messages run and a cancel is seen before each entry (through `progress`), as in the serial loop; a cancel
// keeps the cells done so far. After each batch the gauge (whose maximum the caller set) moves to the batch's
// last entry, rounded down to a multiple of 3; a large board has at least 16 batches. Returns the colour of
// the last repaint, if any cell was coloured.
std::optional<Color> ColourRegions(MeshTables& mesh, RenderWork& work, Random& random, const Bitmap32& result,
                                   const Bitmap32& source, int rim, float colorMode, int lastEntry,
                                   Progress& progress);

// Every region that ColourRegions coloured, painted in its colour into the mesh picture it
// labelled. `covered`, when given, is told every run of pixels that a cell's fill reached (from
// several threads at once).
void PaintRegions(const RenderWork& work, Bitmap32& result,
                  const std::function<void(int y, int x1, int x2)>& covered = {});

} // namespace tv
