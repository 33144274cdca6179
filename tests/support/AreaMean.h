#pragma once
// What a view below 100 % must show: each shown pixel the exact mean of the picture area it
// stands for, each source pixel weighted by the part of it inside that area.
#include <QImage>

#include <algorithm>
#include <cmath>

namespace tv::test {

// The largest difference of a colour channel, rounded, between the shown pixels (the picture
// reduced to width x height, drawn with its top-left corner at ox, oy of shown; only the part
// inside shown is read) and the exact area means of the picture.
inline int WorstAreaMeanDifference(const QImage& picture, int width, int height, const QImage& shown, int ox,
                                   int oy) {
    const int W = picture.width(), H = picture.height();
    // The part of source pixel s inside target pixel t, n source pixels making up count.
    const auto part = [](int s, int t, int n, int count) {
        const double from = double(t) * n / count, to = double(t + 1) * n / count;
        return std::max(0.0, std::min(to, s + 1.0) - std::max(from, double(s)));
    };
    int worst = 0;
    for (int ty = std::max(0, -oy); ty < std::min(height, shown.height() - oy); ++ty)
        for (int tx = std::max(0, -ox); tx < std::min(width, shown.width() - ox); ++tx) {
            double sum[3] = {0, 0, 0}, weights = 0;
            const int x0 = int(double(tx) * W / width), y0 = int(double(ty) * H / height);
            for (int y = y0; y < std::min(H, y0 + H / height + 2); ++y)
                for (int x = x0; x < std::min(W, x0 + W / width + 2); ++x) {
                    const double weight = part(x, tx, W, width) * part(y, ty, H, height);
                    const QRgb p = picture.pixel(x, y);
                    sum[0] += weight * qRed(p), sum[1] += weight * qGreen(p), sum[2] += weight * qBlue(p);
                    weights += weight;
                }
            const QRgb got = shown.pixel(ox + tx, oy + ty);
            worst = std::max({worst, int(std::lround(std::abs(qRed(got) - sum[0] / weights))),
                              int(std::lround(std::abs(qGreen(got) - sum[1] / weights))),
                              int(std::lround(std::abs(qBlue(got) - sum[2] / weights)))});
        }
    return worst;
}

} // namespace tv::test
