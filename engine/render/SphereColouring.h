#pragma once
#include "engine/mesh/MeshSettings.h"
#include "engine/render/SampleWindow.h"
#include "platform/graphics/Bitmap32.h"

namespace tv {

struct MeshTables;
class Random;

// The brush and pen a sphere is drawn with once its marker was sampled: the mean inside (white
// when nothing was sampled) and the mean, or the mesh colour when outlined, as the pen; with
// nothing sampled the pen stays.
struct SphereInk {
    Color pen;
    Color brush;
};
SphereInk SphereInkOf(const CellSample& sample, Color pen, bool outline, Color meshColor);

struct SphereColourSettings {
    float colorMode = 2.0f;
    bool sphereOutline = false; // the mean disc outlined in the mesh colour
    Color meshColor = kBlack;
    int rim = 0;
};

// The cell loop of the sphere kinds without glass pictures, on `result` cleared white, its pen as
// the loop starts with. For the entries 0..lastEntry in order, as one after the other: an entry
// inside the picture takes the next marker colour; its disc (CellR around the seed) is drawn on
// `outsideMap` in that bitmap's pen and brush, and on `result` in the marker, outlined in the pen
// the previous cell left; the source under the marker is sampled around the seed (SampleCell);
// then the disc is drawn again with the mean inside (white when nothing was sampled) and the mean
// (or the mesh colour) as the pen, which the next cell's marker disc keeps.
//
// The second disc covers the marker's pixels exactly, so a sample sees the marker inside the
// disc and only otherwise a colour painted before. The samples inside the discs are taken side
// by side first; a cell whose marker equals a colour already painted is sampled on the board as
// the serial order leaves it. The discs are painted in batches, in bands of rows side by side.
// Messages run and a cancel is seen before each entry; a cancel keeps the cells done so far.
// The pen and brush of `result` end as the serial loop leaves them.
void ColourSpheres(MeshTables& mesh, Random& random, Bitmap32& result, Bitmap32& outsideMap,
                   const Bitmap32& source, const SphereColourSettings& settings, int lastEntry,
                   Progress& progress);

} // namespace tv
