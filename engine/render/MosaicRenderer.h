#pragma once
#include "core/state/RenderWork.h"
#include "engine/mesh/MeshSettings.h"
#include "engine/mesh/MosaicParts.h"
#include "engine/render/SampleWindow.h"
#include "platform/graphics/Bitmap32.h"

namespace tv {

// The mosaic stage: every cell of the mesh picture in ResultBmp is marked, the work source's
// pixels under the marker near the seed are averaged and the cell is repainted with the mean;
// then the mesh lines are removed, uncovered pixels filled and the finishing steps run.
void RenderMosaic(const MosaicParts& parts, const RenderSettings& settings, Progress& display);

// What the renderer keeps for the next render, let go when it is large: called once the program
// has been idle a while after work. A re-render at A4 (some 90 MB kept) then still makes nothing
// afresh after a pause, while an A0 render's fit and byte map (over 300 MB) do not stay resident
// for good.
inline constexpr std::uint64_t kLargeKeptRenderBytes = 128u << 20;
void ReleaseLargeKeptWork(RenderWork& work);

// The work source fitted to the result (its aspect kept, or stretched), made afresh only when
// the source, the result's size or the fit differ from the kept one's.
const Bitmap32& FittedSource(RenderWork& work, const Bitmap32& source, const Bitmap32& result,
                             bool keepAspect);

// The mean of the source's pixels that lie under the marker colour in the result, sampled every
// second pixel in the 20 x 20 window around the seed and outside the rim band.
CellSample SampleCell(const Bitmap32& result, const Bitmap32& source, int x, int y, Color marker,
                      int rimWidth);

// The target becomes a grey copy of the source in which the white areas touching a corner are
// red.
void MarkOutsideArea(const Bitmap32& source, Bitmap32& target);

} // namespace tv
