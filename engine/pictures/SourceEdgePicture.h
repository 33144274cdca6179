#pragma once
#include "platform/graphics/Bitmap32.h"

namespace tv {

struct WorkBitmaps;

// EdgeBmp, the edge picture of the source (EdgePicture), made when it is first asked for: a
// picture load leaves EdgeBmp empty, so that start-up and every load do not wait for it. Read the
// edge picture through this, never EdgeBmp directly.
const Bitmap32& SourceEdgePicture(WorkBitmaps& bitmaps);

} // namespace tv
