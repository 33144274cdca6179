#pragma once
// A real camera photo for the benchmarks: scikit-image's astronaut (a NASA photograph, shipped by
// the Debian package python3-skimage, which scripts/install-deps installs), cut to the aspect of
// the size asked for around its centre and resampled to that size, as a person scales a photo to
// the paper. Detail, noise and edges are a camera's, which a smooth made-up field lacks.
#include "platform/graphics/Bitmap32.h"

#include <QImage>

#include <opencv2/imgproc.hpp>

#include <cstdio>
#include <cstdlib>

namespace bench {

inline constexpr const char* kRealPhotoFile = "/usr/lib/python3/dist-packages/skimage/data/astronaut.png";

// The photo as its file holds it (512 x 512); the benchmarks stop when it is missing.
inline const QImage& realPhotoFile() {
    static const QImage image = [] {
        QImage loaded(QString::fromLatin1(kRealPhotoFile));
        if (loaded.isNull()) {
            std::fprintf(stderr, "the benchmark photo %s is missing: run scripts/install-deps\n", kRealPhotoFile);
            std::exit(1);
        }
        return loaded.convertToFormat(QImage::Format_RGB32);
    }();
    return image;
}

// The photo at width x height (32 bits a pixel, opaque).
inline QImage realPhoto(int width, int height) {
    const QImage& file = realPhotoFile();
    // The largest centred part of the photo with the aspect asked for.
    int cutW = file.width(), cutH = file.height();
    if (double(width) / height < double(cutW) / cutH)
        cutW = int(double(cutH) * width / height + 0.5);
    else
        cutH = int(double(cutW) * height / width + 0.5);
    const QImage cut = file.copy((file.width() - cutW) / 2, (file.height() - cutH) / 2, cutW, cutH);
    QImage out(width, height, QImage::Format_RGB32);
    const cv::Mat from(cut.height(), cut.width(), CV_8UC4, const_cast<uchar*>(cut.constBits()),
                       std::size_t(cut.bytesPerLine()));
    cv::Mat to(out.height(), out.width(), CV_8UC4, out.bits(), std::size_t(out.bytesPerLine()));
    cv::resize(from, to, to.size(), 0, 0, cv::INTER_CUBIC);
    return out;
}

inline tv::Bitmap32 realPhotoBitmap(int width, int height) {
    return tv::Bitmap32::fromImage(realPhoto(width, height));
}

} // namespace bench
