#pragma once
#include "core/Random.h"
#include "engine/progress/Progress.h"
#include "platform/graphics/Bitmap32.h"

#include <QImage>
#include <vector>

namespace tv {

// The broken-glass controls, read by the adapters below.
struct BrokenGlassParams {
    int size = 16;      // "Mirror size" 0..25
    float ratio = 1.0f; // GlassRatio: piece height over width
    int angle = 40;     // "Mirror distortion": shift of each piece's source
    int random = 2;     // "Random placement" 0..10
    int rotation = 12;  // largest turn in degrees
    int shadeDepth = 3; // "Depth of shade"
    bool shade = true;
    bool outline = false;
    bool frame = false;  // apply the mask
    bool invert = false; // do not negate a mask taken from an alpha channel
    bool trim = false;
    int rimWidth = 0;
};

// The sizes both the render and the preview derive; margins and jitter are reals, the render
// rounds them.
struct BrokenGlassSizes {
    int cols = 1;        // N, pieces in a row
    int rows = 1;        // R
    int pieceWidth = 1;  // pw
    int pieceHeight = 1; // ph
    double jitterX = 0;  // jx, jy
    double jitterY = 0;
    double marginX = 0; // mx, my
    double marginY = 0;
    double shadowRadius = 0;
    int count() const { return cols * rows; }
};

BrokenGlassSizes brokenGlassSizes(int width, int height, const BrokenGlassParams& params);
// The glass ratio of the "Mirror hgt/wid ratio" slider: 2.0 at 0, 1.0 at 50, 0.5 at 100.
float glassRatioOf(int orient);

// Piece numbers 1 .. count in a random order (random keys, sorted).
std::vector<int> glassPieceOrder(int count, Random& random);

// The mask for pieces of pw x ph from a mask picture: a picture with an alpha channel gives its
// alpha as grey, negated unless invert; any other picture is used as it is. Empty when the
// picture is.
Bitmap32 glassMask(const QImage& maskPicture, bool invert, int pieceWidth, int pieceHeight);

// The board of pieces from the picture (already at the grid size). mask may be null.
Bitmap32 renderBrokenGlass(const Bitmap32& picture, const BrokenGlassParams& params, const Bitmap32* mask,
                           Random& random, Progress& progress);
// Only the (turned) outlines of the pieces, black on white, for a picture of width x height.
Bitmap32 previewBrokenGlass(int width, int height, const BrokenGlassParams& params, Random& random,
                            Progress& progress);

} // namespace tv
