#pragma once
#include "platform/graphics/Bitmap32.h"
#include "platform/graphics/Color.h"

#include <QString>
#include <map>
#include <set>

namespace tv {

// The glass picture of the sphere kinds, resampled once for every radius the cells use. A
// picture without alpha gets one from its own negative: dark parts opaque, light parts clear.
class GlassSpheres {
public:
    // Caches a 2r x 2r copy of the picture for each radius; false when the picture is null
    // (nothing is cached then).
    bool prepare(const QImage& picture, const std::set<int>& radii);
    bool has(int radius) const { return cache_.count(radius) != 0; }
    // The cached picture of a radius that has one.
    const Bitmap32& sphere(int radius) const { return cache_.at(radius); }

    // Draws the sphere through its alpha with its top-left corner at (x, y); with a tint every
    // colour of the sphere is cast to the tint first (its alpha stays).
    static void draw(Bitmap32& canvas, const Bitmap32& sphere, int x, int y, const Color* tint = nullptr);
    // The picture with the alpha it is drawn with.
    static Bitmap32 withAlpha(const QImage& picture);

private:
    std::map<int, Bitmap32> cache_;
};

} // namespace tv
