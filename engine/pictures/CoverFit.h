#pragma once
#include <QRect>
#include <QSize>

namespace tv {

// How a w x h picture covers a videoWidth x videoHeight frame: resampled to `size` keeping its
// aspect so that it covers the frame, then the frame-sized `crop` from its centre (as CropCentre
// takes it). Empty for an empty picture or frame.
struct CoverFit {
    QSize size;
    QRect crop;
};
CoverFit CoverFitOf(int w, int h, int videoWidth, int videoHeight);

} // namespace tv
