#pragma once
#include "platform/graphics/Bitmap32.h"
#include "platform/graphics/Color.h"

#include <QImage>
#include <cstdint>

namespace tv {

// Resizes in place, stretching the picture with filter mode 0..5 (nearest, draft, box, linear,
// Lanczos, cubic); a mode outside the range is linear.
void ResampleBitmap32(Bitmap32& bitmap, int width, int height, int mode);
// The same for a 24-bit bitmap; the result is Format_RGB32.
void ResampleBitmap(QImage& bitmap, int width, int height, int mode);

// Cuts the central a x b part: from (Round((w - a) / 2), Round((h - b) / 2)), exactly a x b
// pixels. Parts outside the picture come out white.
void CropCentre32(Bitmap32& bitmap, int a, int b);
void CropCentre(QImage& bitmap, int a, int b);

// Gives bitmap the size of reference: a plain resample when the aspects differ by at most 2 %,
// otherwise the picture is fitted inside and centred on opaque white.
void FitKeepAspect(Bitmap32& bitmap, const Bitmap32& reference);

// Rotates by angle degrees (counter-clockwise on screen) about the centre onto white. Without
// fit the size stays and the corners are cut; with fit the canvas grows so that the whole
// rotated picture keeps its scale.
void RotateBitmap32(Bitmap32& bitmap, float angle, bool fit);

// Crops to the bounding box of the non-white pixels; an all-white picture stays as it is.
void TrimWhite(Bitmap32& bitmap);

// Writes the colour's red, green and blue into the pixel; its alpha stays.
void SetPixelRGB(std::uint32_t* pixel, Color color);
// True when the pixel's red, green and blue equal the colour's.
bool SameColor(Pixel32 pixel, Color color);

// The w x h part of src at (x, y) as a new bitmap; pixels outside src are white.
Bitmap32 CopyPart(const Bitmap32& src, int x, int y, int w, int h);

} // namespace tv
