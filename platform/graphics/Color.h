#pragma once
#include <cstdint>

namespace tv {

// A colour value as stored in settings and controls: red in the low byte, then green, then blue.
struct Color {
    std::uint32_t value = 0;

    constexpr Color() = default;
    constexpr explicit Color(std::uint32_t v) : value(v) {}
    static constexpr Color fromRgb(int r, int g, int b) {
        return Color(std::uint32_t(r & 255) | (std::uint32_t(g & 255) << 8) | (std::uint32_t(b & 255) << 16));
    }
    constexpr int red() const { return int(value & 255); }
    constexpr int green() const { return int((value >> 8) & 255); }
    constexpr int blue() const { return int((value >> 16) & 255); }
    constexpr bool operator==(const Color&) const = default;
};

inline constexpr Color kBlack = Color::fromRgb(0, 0, 0);
inline constexpr Color kWhite = Color::fromRgb(255, 255, 255);

// A 32-bit pixel: alpha in the top byte, then red, green, blue (in memory blue, green, red,
// alpha); the layout of QImage::Format_ARGB32 and of QRgb.
struct Pixel32 {
    std::uint32_t value = 0xFF000000u;

    constexpr Pixel32() = default;
    constexpr explicit Pixel32(std::uint32_t v) : value(v) {}
    static constexpr Pixel32 fromArgb(int a, int r, int g, int b) {
        return Pixel32((std::uint32_t(a & 255) << 24) | (std::uint32_t(r & 255) << 16) |
                       (std::uint32_t(g & 255) << 8) | std::uint32_t(b & 255));
    }
    static constexpr Pixel32 fromRgb(int r, int g, int b) { return fromArgb(255, r, g, b); }
    constexpr int alpha() const { return int(value >> 24); }
    constexpr int red() const { return int((value >> 16) & 255); }
    constexpr int green() const { return int((value >> 8) & 255); }
    constexpr int blue() const { return int(value & 255); }
    constexpr bool operator==(const Pixel32&) const = default;
};

// Explicit conversions; a colour becomes an opaque pixel.
constexpr Pixel32 toPixel(Color c) {
    return Pixel32::fromRgb(c.red(), c.green(), c.blue());
}
constexpr Color toColor(Pixel32 p) {
    return Color::fromRgb(p.red(), p.green(), p.blue());
}
// Red, green and blue equal; alpha is not compared.
constexpr bool sameColor(Pixel32 p, Color c) {
    return ((p.value ^ toPixel(c).value) & 0x00FFFFFFu) == 0;
}
constexpr bool sameRgb(Pixel32 a, Pixel32 b) {
    return ((a.value ^ b.value) & 0x00FFFFFFu) == 0;
}
// The colour's red, green and blue in the pixel; its alpha stays.
constexpr Pixel32 withRgb(Pixel32 p, Color c) {
    return Pixel32((p.value & 0xFF000000u) | (toPixel(c).value & 0x00FFFFFFu));
}
constexpr Pixel32 opaque(Pixel32 p) {
    return Pixel32(p.value | 0xFF000000u);
}

} // namespace tv
