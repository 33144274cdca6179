#pragma once
#include "engine/pictures/CoverFit.h"
#include "engine/pictures/ScreenBlend.h"

#include <QImage>

namespace tv {

class App;

// The picture resampled (box filter) and cropped to exactly the frame size, 24 bits.
QImage CoverFrame(const QImage& picture, int videoWidth, int videoHeight);

// FramePicture := the source picture covering the video frame (VideoWidth x VideoHeight). The
// picture in memory is used, so a typed text source works too. False without a picture.
bool FitFramePicture(App& app);
// VideoFrame := VideoFrame screen-blended with FramePicture; false when their sizes differ.
bool ScreenBlendFramePicture(App& app);

} // namespace tv
