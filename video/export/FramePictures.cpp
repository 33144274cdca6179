#include "video/export/FramePictures.h"

#include "core/App.h"
#include "core/Numbers.h"
#include "engine/pictures/BitmapTransforms.h"

#include <cmath>

namespace tv {

CoverFit CoverFitOf(int w, int h, int videoWidth, int videoHeight) {
    CoverFit fit;
    if (w <= 0 || h <= 0 || videoWidth <= 0 || videoHeight <= 0) return fit;
    const double vw = videoWidth, vh = videoHeight;
    if (vw / vh > double(w) / h)
        fit.size = QSize(videoWidth, std::max(1, Round(double(h) / w * vw)));
    else
        fit.size = QSize(std::max(1, Round(double(w) / h * vh)), videoHeight);
    // The crop as CropCentre takes it.
    fit.crop = QRect(Round((fit.size.width() - videoWidth) / 2.0),
                     Round((fit.size.height() - videoHeight) / 2.0), videoWidth, videoHeight);
    return fit;
}

QImage CoverFrame(const QImage& picture, int videoWidth, int videoHeight) {
    const CoverFit fit = CoverFitOf(picture.width(), picture.height(), videoWidth, videoHeight);
    if (fit.size.isEmpty()) return {};
    QImage frame = picture.convertToFormat(QImage::Format_RGB32);
    if (frame.size() != fit.size) ResampleBitmap(frame, fit.size.width(), fit.size.height(), 2);
    CropCentre(frame, videoWidth, videoHeight);
    return frame.convertToFormat(QImage::Format_RGB32);
}

int ScreenBlendByte(int frame, int picture) {
    return int(std::trunc(255.0 - (255.0 - frame) * (255.0 - picture) / 255.0));
}

bool ScreenBlend(QImage& frame, const QImage& picture) {
    if (frame.isNull() || frame.size() != picture.size()) return false;
    // Both as 32-bit rows of blue, green, red and an unused byte.
    if (frame.format() != QImage::Format_RGB32) frame = frame.convertToFormat(QImage::Format_RGB32);
    const QImage p =
        picture.format() == QImage::Format_RGB32 ? picture : picture.convertToFormat(QImage::Format_RGB32);
    static const auto table = [] {
        std::array<std::array<uchar, 256>, 256> t{};
        for (int f = 0; f < 256; ++f)
            for (int q = 0; q < 256; ++q)
                t[std::size_t(f)][std::size_t(q)] = uchar(ScreenBlendByte(f, q));
        return t;
    }();
    for (int y = 0; y < frame.height(); ++y) {
        uchar* f = frame.scanLine(y);
        const uchar* q = p.constScanLine(y);
        for (int x = 0; x < frame.width() * 4; x += 4)
            for (int c = 0; c < 3; ++c)
                f[x + c] = table[f[x + c]][q[x + c]];
    }
    return true;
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
