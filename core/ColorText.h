#pragma once
#include "platform/graphics/Color.h"

#include <QString>
#include <optional>

namespace tv {

// "RRGGBB" in upper-case hexadecimal, red first.
QString ColorToHex(Color color);

// The colour of a six-character "RRGGBB" text; any other length gives white. A six-character
// text whose pairs are not hexadecimal numbers gives no colour: the caller decides what that
// means (the old conversion raised an error here).
std::optional<Color> HexToColor(const QString& text);

// 255 for 256 and above, 0 for negative values, else the value.
int ClampHexByte(int value);

} // namespace tv
