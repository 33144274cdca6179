#include "platform/graphics/canvas/Canvas.h"

#include <cstdint>
#include <unordered_set>
#include <vector>

namespace tv {

// A scanline fill over maximal runs with an explicit stack. Colours compare red, green and blue
// only. When a painted pixel would still count as fillable (border mode with a brush other than
// the border colour, surface mode with the brush equal to the surface), runs already painted are
// remembered by their start, so the fill covers exactly the region joined to the seed and ends.
void Canvas::floodFill(int x, int y, Color c, FillStyle style) {
    // On a windowed bitmap only the window's part of the region is filled.
    x -= s_.originX;
    y -= s_.originY;
    if (s_.brushStyle == BrushStyle::Clear || !bmp_.contains(x, y)) return;
    constexpr std::uint32_t kRgb = 0x00FFFFFFu;
    const std::uint32_t target = toPixel(c).value & kRgb;
    const bool border = style == FillStyle::Border;
    auto fillable = [target, border](std::uint32_t px) { return ((px & kRgb) == target) != border; };
    const std::uint32_t brush = toPixel(s_.brushColor).value;
    if (!fillable(bmp_.pixel(x, y).value)) return;

    const bool remember = fillable(brush);
    std::unordered_set<std::uint64_t> done;
    const int w = bmp_.width(), h = bmp_.height();
    struct Seed {
        int x, y;
    };
    std::vector<Seed> stack{{x, y}};
    while (!stack.empty()) {
        const Seed s = stack.back();
        stack.pop_back();
        std::uint32_t* row = bmp_.scanLine(s.y);
        if (!fillable(row[s.x])) continue;
        int l = s.x, r = s.x;
        while (l > 0 && fillable(row[l - 1]))
            --l;
        while (r < w - 1 && fillable(row[r + 1]))
            ++r;
        if (remember && !done.insert((std::uint64_t(std::uint32_t(s.y)) << 32) | std::uint32_t(l)).second)
            continue;
        for (int i = l; i <= r; ++i)
            row[i] = brush;
        for (int ny : {s.y - 1, s.y + 1}) {
            if (ny < 0 || ny >= h) continue;
            const std::uint32_t* next = bmp_.scanLine(ny);
            for (int i = l; i <= r; ++i) {
                if (!fillable(next[i])) continue;
                stack.push_back({i, ny});
                while (i <= r && fillable(next[i]))
                    ++i; // one seed per run
            }
        }
    }
}

} // namespace tv
