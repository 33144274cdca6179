/*
 * Takes the video frame size from a bitmap or from the size table.
 */
#include "core/VideoFrameSize.h"

#include "core/ListIndexMaps.h"
#include "core/state/WorkBitmaps.h"

namespace tv {

VideoSize VideoFrameSizeOfItem(int item, const WorkBitmaps& bitmaps, bool pictureLoaded) {
    if (item == 0) {
        const Bitmap32& picture = pictureLoaded ? bitmaps.WorkSourceBmp : bitmaps.ResultBmp;
        if (!picture.isEmpty()) return {picture.width(), picture.height()};
    }
    // Item 0 also lands here when its chosen bitmap is empty.
    return VideoSizes[std::size_t(VideoSizeOfIndex(item))];
}

} // namespace tv
