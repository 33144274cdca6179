/*
 * Screen-blends one picture over another of the same size, reading each result byte from a table
 * instead of computing it per pixel. Both images are first brought to a 32-bit layout, so one byte
 * loop serves them.
 */
#include "engine/pictures/ScreenBlend.h"

#include <array>
#include <cmath>

namespace tv {

int ScreenBlendByte(int frame, int picture) {
    // Frame 100 and picture 50 give 255 - 155 * 205 / 255 = 130.39, so 130.
    return int(std::trunc(255.0 - (255.0 - frame) * (255.0 - picture) / 255.0));
}

bool ScreenBlend(QImage& frame, const QImage& picture) {
    if (frame.isNull() || frame.size() != picture.size()) return false;
    // Both as 32-bit rows of blue, green, red and a fourth byte.
    const bool argb = frame.format() == QImage::Format_ARGB32;
    if (!argb && frame.format() != QImage::Format_RGB32) frame = frame.convertToFormat(QImage::Format_RGB32);
    const QImage p = picture.format() == QImage::Format_RGB32 || picture.format() == QImage::Format_ARGB32
                         ? picture
                         : picture.convertToFormat(QImage::Format_RGB32);
    // Built once, on the first blend that gets here, and indexed by frame byte first, then picture
    // byte.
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
        for (int x = 0; x < frame.width() * 4; x += 4) {
            for (int c = 0; c < 3; ++c)
                f[x + c] = table[f[x + c]][q[x + c]];
            if (argb) f[x + 3] = 255;
        }
    }
    return true;
}

} // namespace tv
