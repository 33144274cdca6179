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

// resampled() on the calling thread and one thread of the resampler's own beside it, half the rows
// each, for a thread that works beside the program's parallel loops: OpenCV runs one parallel loop
// at a time in a process, so a parallel one there would leave the program's own loops on one core
// meanwhile. Only for what the kernel resampler makes (a mode from Box to Bell, to a size that is
// not larger on both sides): resamplesOnCallingThread() tells.
bool resamplesOnCallingThread(int srcWidth, int srcHeight, int width, int height, ResampleMode mode);
Bitmap32 resampledOnCallingThreadAndOne(const Bitmap32& src, int width, int height, ResampleMode mode);

} // namespace tv
