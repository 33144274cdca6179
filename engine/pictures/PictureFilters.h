#pragma once
#include "platform/graphics/Bitmap32.h"

#include <QImage>

namespace tv {

// Whole-picture filters. They work on the colours only and leave every pixel opaque.

// Grey by luminance (0.299 red, 0.587 green, 0.114 blue).
void GrayBitmap32(Bitmap32& bitmap);
// Contrast about the middle grey; amount 0 leaves the picture as it is, 255 is nearly a
// threshold.
void ContrastBitmap32(Bitmap32& bitmap, int amount);
// Gaussian blur with the radius as its standard deviation; the size stays.
void BlurBitmap32(Bitmap32& bitmap, double radius);
// Pixels with blue below 231 become black, all others white.
void ThresholdMask(Bitmap32& bitmap);
// Black and white at a threshold of the grey value (at or above it: white).
void BlackWhite(Bitmap32& bitmap, int threshold);
// Negative of red, green and blue.
void NegateBitmap32(Bitmap32& bitmap);

// The edge picture under the drawing boards: a local-threshold black-and-white picture (mean of
// a 9 x 9 window, offset 4) with black lightened to grey 240; it holds only 240 and 255.
Bitmap32 EdgePicture(const Bitmap32& source);
// The alpha channel of a picture as a grey picture (opaque = white); empty without alpha.
Bitmap32 AlphaMask(const QImage& picture);

} // namespace tv
