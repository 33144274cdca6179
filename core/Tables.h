#pragma once
#include "core/state/VideoFrameState.h" // VideoSizes: the video frame sizes, 4:3 rows then 16:9 rows

#include <array>

namespace tv {

struct PaperSize {
    int shortSide;
    int longSide;
    constexpr bool operator==(const PaperSize&) const = default;
};

// Short and long side in pixels of A5, A4, A3, A2, A1 and A0.
inline constexpr std::array<PaperSize, 6> PaperSizes{{
    {1240, 1754},
    {1754, 2480},
    {2480, 3508},
    {3508, 4967},
    {4967, 7022},
    {7022, 9930},
}};

// Frames per second offered for videos.
inline constexpr std::array<int, 4> FrameRates{15, 24, 25, 30};

// Video bit rates in kbit/s; 0 is "Auto" (the encoder chooses).
inline constexpr std::array<int, 8> BitRates{0, 100, 250, 500, 750, 1000, 1500, 2000};

} // namespace tv
