/*
 * Makes the pictures a recorded frame is built from. CoverFrame scales and crops a picture to
 * exactly the frame size; FitFramePicture applies it to the loaded source, and
 * ScreenBlendFramePicture blends that result into VideoFrame, which needs both to have the same
 * size.
 */
#include "video/export/FramePictures.h"

#include "core/App.h"
#include "core/Numbers.h"
#include "engine/pictures/BitmapTransforms.h"

namespace tv {

QImage CoverFrame(const QImage& picture, int videoWidth, int videoHeight) {
    const CoverFit fit = CoverFitOf(picture.width(), picture.height(), videoWidth, videoHeight);
    // An empty fit gives a null image, which the callers test for.
    if (fit.size.isEmpty()) return {};
    QImage frame = picture.convertToFormat(QImage::Format_RGB32);
    if (frame.size() != fit.size) ResampleBitmap(frame, fit.size.width(), fit.size.height(), 2);
    CropCentre(frame, videoWidth, videoHeight);
    return frame.convertToFormat(QImage::Format_RGB32);
}

bool FitFramePicture(App& app) {
    const Bitmap32& source = app.bitmaps.SourceBmp;
    if (source.isEmpty()) return false;
    app.bitmaps.FramePicture = CoverFrame(source.to24(), app.video.VideoWidth, app.video.VideoHeight);
    return !app.bitmaps.FramePicture.isNull();
}

bool ScreenBlendFramePicture(App& app) {
    return ScreenBlend(app.bitmaps.VideoFrame, app.bitmaps.FramePicture);
}

} // namespace tv
