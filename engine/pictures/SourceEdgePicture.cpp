#include "engine/pictures/SourceEdgePicture.h"

#include "core/App.h"
#include "engine/pictures/PictureFilters.h"

namespace tv {

const Bitmap32& SourceEdgePicture(App& app) {
    WorkBitmaps& bm = app.bitmaps;
    if (bm.EdgeBmp.isEmpty() && !bm.SourceBmp.isEmpty()) bm.EdgeBmp = EdgePicture(bm.SourceBmp);
    return bm.EdgeBmp;
}

} // namespace tv
