/*
 * Tries candidate colours until one is neither black nor white. A try takes three random draws, or
 * none in the counter mode, so repeating the same calls from the same generator and counter leaves
 * both in the same state.
 */
#include "engine/render/CellMarkerColor.h"

#include "core/Numbers.h"
#include "core/Random.h"

#include <algorithm>

namespace tv {

namespace {

Color markerOnce(int counter, Random& random, int mode) {
    switch (mode) {
    case 1: {
        const int r = random(255), g = random(255), b = random(255);
        return Color::fromRgb(r, g, b);
    }
    case 3: {
        const int r = 128 + random(128), g = 128 + random(128), b = 128 + random(128);
        return Color::fromRgb(r, g, b);
    }
    case 4: {
        const int c = counter;
        const int r = c % 255;
        // The counter's base-255 digits: 1000 gives red 235, green 3 and blue 1.
        const int g = c <= 255 ? 1 : (c / 255) & 255;
        const int b = c <= 65025 ? 1 : (Trunc(double(c) / 255) / 255) & 255;
        return Color::fromRgb(r, g, b);
    }
    default: {
        const int r = random(128), g = random(128), b = random(128);
        return Color::fromRgb(r, g, b);
    }
    }
}

} // namespace

Color CellMarkerColor(int& counter, Random& random, float mode) {
    const int m = std::clamp(Round(mode), 1, 4);
    for (;;) {
        ++counter;
        const Color c = markerOnce(counter, random, m);
        if (c != kBlack && c != kWhite) return c;
    }
}

} // namespace tv
