/*
 * Scales a picture until it just covers a video frame, then centres a frame-sized crop in the
 * scaled result.
 */
#include "engine/pictures/CoverFit.h"

#include "core/Numbers.h"

#include <algorithm>

namespace tv {

CoverFit CoverFitOf(int w, int h, int videoWidth, int videoHeight) {
    CoverFit fit;
    if (w <= 0 || h <= 0 || videoWidth <= 0 || videoHeight <= 0) return fit;
    const double vw = videoWidth, vh = videoHeight;
    // A relatively wider frame fixes the width: 400 x 400 for 1920 x 1080 becomes 1920 x 1920,
    // cropped from y = 420.
    if (vw / vh > double(w) / h)
        fit.size = QSize(videoWidth, std::max(1, Round(double(h) / w * vw)));
    else
        fit.size = QSize(std::max(1, Round(double(w) / h * vh)), videoHeight);
    fit.crop = QRect(Round((fit.size.width() - videoWidth) / 2.0),
                     Round((fit.size.height() - videoHeight) / 2.0), videoWidth, videoHeight);
    return fit;
}

} // namespace tv
