#pragma once
#include "engine/mesh/MeshSettings.h"
#include "platform/graphics/Bitmap32.h"

namespace tv {

// The whole-picture steps after the mosaic, each under its own control.

// Mixes the source, clipped by a white frame when asked, fitted to the result as the mosaic's
// colour source was (fitKeepAspect) and blurred, into the result with the blend weight, except
// on the outside map's red pixels and in the rim band.
void BlendSourceImage(Bitmap32& result, const Bitmap32& outsideMap, const Bitmap32& workSource, int rimWidth,
                      const FinishSettings& settings, bool fitKeepAspect);
// Every pixel of the rectangle (corners in any order, kept one pixel inside the picture) becomes
// the mean of its four neighbours, in place from the top left; the bitmap ends opaque.
void AntiAlias(Bitmap32& bitmap, int x1, int y1, int x2, int y2);
// Lightens the picture towards white where the mask is dark (a screen blend with the negated
// mask); a mask of another size is resampled to the picture's for the blend.
void ApplyMask(Bitmap32& bitmap, const Bitmap32& mask);
// The white frame: Round(rimBar / 150 x width) pixels on every side.
void AddWhiteRim(Bitmap32& bitmap, int rimBar);
// Pads the bitmap by rimWidth on every side with the fill; with resample the result is then
// resampled to the reference's size, read after the padding (the reference may be the bitmap).
void AddRim(Bitmap32& bitmap, const Bitmap32& reference, Pixel32 fill, bool resample, int rimWidth);

} // namespace tv
