#pragma once
#include <array>

namespace tv {

struct VideoSize {
    int width;
    int height;
};

// The frame sizes of the video size list: items 1 to 10 are the 4:3 rows 0 to 9, items 11 to 20
// the 16:9 rows 10 to 19; item 0 ("Same as source") takes the picture's own size.
inline constexpr std::array<VideoSize, 20> VideoSizes{{
    {240, 180},  {320, 240},   {400, 300},   {480, 360},  {600, 450},  {768, 576},   {1024, 768},
    {1280, 960}, {1440, 1080}, {1920, 1440}, {240, 135},  {320, 180},  {400, 225},   {480, 270},
    {600, 338},  {768, 432},   {1024, 576},  {1280, 720}, {1440, 810}, {1920, 1080},
}};

// Frame size and counters of the video export and the key-frame simulation.
struct VideoFrameState {
    int VideoWidth = 240;
    int VideoHeight = 180;
    int VideoSizeIndex = 16; // the last accepted item of the video size list (the one shown at start)
    int FrameIndex = 0;
    int TotalFrames = 0; // frames of a script video; the last curve point index of a recording
};

} // namespace tv
