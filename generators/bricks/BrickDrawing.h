#pragma once
#include "core/state/BricksState.h"
#include "platform/graphics/Bitmap32.h"

#include <array>
#include <vector>

namespace tv {

// Hue, saturation and lightness, each 0 to 1.
struct Hsl {
    double h = 0, s = 0, l = 0;
};
Hsl RgbToHsl(Color c);
// Lightness is clamped to 0..1; each channel is rounded to 0..255.
Color HslToRgb(const Hsl& hsl);

using BrickShades = std::array<Color, 2>; // 0 the dark edge, 1 the light edge

// Per palette colour the edge shades: lightness times (1 - f) and min(lightness times (1 + f),
// 0.99), with f = depth x shade / 100.
std::vector<BrickShades> ComputeBrickShades(const std::vector<Color>& palette, int depth, int shade);

// One rectangular brick with its top-left corner at pixel (x, y), w x h pixels: the face in the
// fill colour, a light left and top edge and a dark bottom and right edge, one pixel wide for
// LEGO bricks and two for Ministeck pieces.
enum class BrickStyle { Lego, Ministeck };
void DrawBrick(Bitmap32& bitmap, int x, int y, int w, int h, Color fill, const BrickShades& shades,
               BrickStyle style);

// An L piece of three cells (w x h pixels each) whose base cell has its top-left corner at
// (x, y); orientation 1 to 4: 1 right and above, 2 right and below, 3 below and left, 4 above
// and left. Edges that face up or left are light, the others dark, two pixels inside the piece.
void DrawLShape(Bitmap32& bitmap, int x, int y, int w, int h, Color fill, const BrickShades& shades,
                int orientation);

// The partner cells of an L's base cell by orientation, as offsets (dx, dy).
struct CellOffset {
    int dx = 0, dy = 0;
};
std::array<CellOffset, 2> LShapePartners(int orientation);

// Multiplies the stud picture, resampled to one cell, into every cell of a grid of
// cols x rows cells of cellSize pixels (each channel a x b / 255). The result is opaque.
void DrawStuds(Bitmap32& bitmap, const Bitmap32& stud, int cols, int rows, int cellSize);

} // namespace tv
