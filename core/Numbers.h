#pragma once
#include <cmath>

namespace tv {

// Nearest integer, half to even (0.5 -> 0, 1.5 -> 2, 2.5 -> 2, -0.5 -> 0).
inline int Round(double x) {
    // For every result an int holds, adding and taking away 1.5 * 2^52 rounds as nearbyint does
    // (the sum lies where doubles are whole numbers), without its library call.
    constexpr double shift = 0x1.8p52;
    return int((x + shift) - shift);
}
// Drops the fraction (toward zero).
inline int Trunc(double x) {
    return int(std::trunc(x));
}

} // namespace tv
