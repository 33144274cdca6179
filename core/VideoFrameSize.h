#pragma once
#include "core/state/VideoFrameState.h"

namespace tv {

struct WorkBitmaps;

// The frame size of an item of the video size list: item m >= 1 is table row m - 1. "Same as
// source" (item 0) is the picture the mosaic covers, the source with its rim, and without a
// picture the result; with neither, row 0. The encoder, the mesh crop and the frame helpers all
// take it from here, so a script video's frames fit the video they are added to.
VideoSize VideoFrameSizeOfItem(int item, const WorkBitmaps& bitmaps, bool pictureLoaded);

} // namespace tv
