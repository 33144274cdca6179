#pragma once
#include <QImage>
#include <QRect>
#include <QSize>

namespace tv {

class App;

// How a w x h picture covers a videoWidth x videoHeight frame: resampled to `size` keeping its
// aspect so that it covers the frame, then the frame-sized `crop` from its centre.
struct CoverFit {
    QSize size;
    QRect crop;
};
CoverFit CoverFitOf(int w, int h, int videoWidth, int videoHeight);
// The picture resampled (box filter) and cropped to exactly the frame size, 24 bits.
QImage CoverFrame(const QImage& picture, int videoWidth, int videoHeight);

// 255 - (255 - frame) x (255 - picture) / 255, truncated.
int ScreenBlendByte(int frame, int picture);
// Blends the picture into the frame, byte by byte; false (and nothing changed) when the sizes
// differ.
bool ScreenBlend(QImage& frame, const QImage& picture);

// FramePicture := the source picture covering the video frame (VideoWidth x VideoHeight). The
// picture in memory is used, so a typed text source works too. False without a picture.
bool FitFramePicture(App& app);
// VideoFrame := VideoFrame screen-blended with FramePicture; false when their sizes differ.
bool ScreenBlendFramePicture(App& app);

} // namespace tv
