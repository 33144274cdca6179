/*
 * Makes translucent spheres from one picture and mixes them into a canvas. The picture gets an
 * alpha channel once, then a square copy two radii wide is cached for each positive radius.
 * Drawing takes a sphere and a position, clips it to the canvas and blends by the sphere's alpha,
 * optionally with a tint in place of its colours.
 */
#include "engine/render/GlassSpheres.h"

#include <opencv2/imgproc.hpp>

#include <algorithm>

namespace tv {

Bitmap32 GlassSpheres::withAlpha(const QImage& picture) {
    if (picture.hasAlphaChannel()) return Bitmap32::fromImage(picture.convertToFormat(QImage::Format_ARGB32));
    Bitmap32 b = Bitmap32::fromImage(picture);
    for (int y = 0; y < b.height(); ++y) {
        std::uint32_t* row = b.scanLine(y);
        for (int x = 0; x < b.width(); ++x) {
            const Pixel32 p(row[x]);
            // The negative's intensity becomes the alpha.
            const int grey = (p.red() * 299 + p.green() * 587 + p.blue() * 114) / 1000;
            row[x] = (row[x] & 0x00FFFFFFu) | (std::uint32_t(255 - grey) << 24);
        }
    }
    return b;
}

bool GlassSpheres::prepare(const QImage& picture, const std::set<int>& radii) {
    // Emptied before the null check, so a failed call leaves no spheres of an earlier picture.
    cache_.clear();
    if (picture.isNull()) return false;
    const Bitmap32 glass = withAlpha(picture);
    const cv::Mat src = glass.mat();
    for (int r : radii) {
        if (r <= 0) continue;
        Bitmap32 sized(2 * r, 2 * r);
        cv::Mat dst = sized.mat();
        // The target already has the requested size and the source's format, so the scaled pixels
        // land in the sphere's own memory.
        cv::resize(src, dst, dst.size(), 0, 0, cv::INTER_LINEAR);
        cache_.emplace(r, std::move(sized));
    }
    return true;
}

void GlassSpheres::draw(Bitmap32& canvas, const Bitmap32& sphere, int x, int y, const Color* tint) {
    const int x1 = std::max(x, 0), x2 = std::min(x + sphere.width(), canvas.width());
    const int y1 = std::max(y, 0), y2 = std::min(y + sphere.height(), canvas.height());
    for (int cy = y1; cy < y2; ++cy) {
        const std::uint32_t* s = sphere.scanLine(cy - y);
        std::uint32_t* d = canvas.scanLine(cy);
        for (int cx = x1; cx < x2; ++cx) {
            Pixel32 sp(s[cx - x]);
            // The tint replaces the colours only; the sphere's shape stays in its alpha.
            if (tint) sp = Pixel32::fromArgb(sp.alpha(), tint->red(), tint->green(), tint->blue());
            const int a = sp.alpha();
            if (a == 0) continue;
            const Pixel32 dp(d[cx]);
            // Rounded to nearest: alpha 128 with sphere 200 over canvas 100 gives 38427 / 255 =
            // 150.
            auto mix = [a](int f, int b) { return (f * a + b * (255 - a) + 127) / 255; };
            d[cx] = Pixel32::fromRgb(mix(sp.red(), dp.red()), mix(sp.green(), dp.green()),
                                     mix(sp.blue(), dp.blue()))
                        .value;
        }
    }
}

} // namespace tv
