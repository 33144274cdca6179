/*
 * Converts colours to hexadecimal text and back, reading each channel from two digits.
 */
#include "core/ColorText.h"

namespace tv {

namespace {

// Gives -1 for a character that is no hexadecimal digit, which hexPair turns into no value.
int hexValue(QChar c) {
    char16_t u = c.unicode();
    if (u >= '0' && u <= '9') return u - '0';
    if (u >= 'a' && u <= 'f') return u - 'a' + 10;
    if (u >= 'A' && u <= 'F') return u - 'A' + 10;
    return -1;
}

// Needs at + 1 inside the text, which the length check in HexToColor ensures. "7F" gives 7 * 16 +
// 15 = 127.
std::optional<int> hexPair(const QString& text, int at) {
    int hi = hexValue(text[at]), lo = hexValue(text[at + 1]);
    if (hi < 0 || lo < 0) return std::nullopt;
    return hi * 16 + lo;
}

} // namespace

QString ColorToHex(Color color) {
    return QStringLiteral("%1%2%3")
        .arg(color.red(), 2, 16, QLatin1Char('0'))
        .arg(color.green(), 2, 16, QLatin1Char('0'))
        .arg(color.blue(), 2, 16, QLatin1Char('0'))
        .toUpper();
}

std::optional<Color> HexToColor(const QString& text) {
    if (text.size() != 6) return kWhite;
    auto r = hexPair(text, 0), g = hexPair(text, 2), b = hexPair(text, 4);
    if (!r || !g || !b) return std::nullopt;
    return Color::fromRgb(ClampHexByte(*r), ClampHexByte(*g), ClampHexByte(*b));
}

int ClampHexByte(int value) {
    return value < 0 ? 0 : value > 255 ? 255 : value;
}

} // namespace tv
