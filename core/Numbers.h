#pragma once
#include <cmath>

namespace tv {

// Nearest integer, half to even (0.5 -> 0, 1.5 -> 2, 2.5 -> 2, -0.5 -> 0).
inline int Round(double x) {
    return int(std::nearbyint(x));
}
// Drops the fraction (toward zero).
inline int Trunc(double x) {
    return int(std::trunc(x));
}

} // namespace tv
