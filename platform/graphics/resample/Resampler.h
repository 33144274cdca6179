#pragma once
#include "platform/graphics/Bitmap32.h"

namespace tv {

// Resampling filters by number, as the settings store them.
// Modes 0 to 5 are the numbers files and settings use; Bell (a smooth quadratic kernel of half
// width 1.5) is only chosen by the program itself.
enum class ResampleMode { Nearest = 0, Draft = 1, Box = 2, Linear = 3, Lanczos = 4, Cubic = 5, Bell = 6 };

// Resamples src to width x height. Modes 2 to 5 widen their kernel when shrinking (every source
// pixel under a target pixel takes part), unlike OpenCV's plain linear, cubic and Lanczos.
Bitmap32 resampled(const Bitmap32& src, int width, int height, ResampleMode mode);
// In place.
void resample(Bitmap32& bitmap, int width, int height, ResampleMode mode);

} // namespace tv
