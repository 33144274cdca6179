/*
 * Caches the source's edge picture in EdgeBmp; the cached one stays until EdgeBmp is emptied.
 */
#include "engine/pictures/SourceEdgePicture.h"

#include "core/state/WorkBitmaps.h"
#include "engine/pictures/PictureFilters.h"

namespace tv {

const Bitmap32& SourceEdgePicture(WorkBitmaps& bm) {
    if (bm.EdgeBmp.isEmpty() && !bm.SourceBmp.isEmpty()) bm.EdgeBmp = EdgePicture(bm.SourceBmp);
    return bm.EdgeBmp;
}

} // namespace tv
