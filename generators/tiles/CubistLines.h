#pragma once
#include "platform/graphics/Bitmap32.h"

namespace tv {

class Random;

// The Cubist board and its sliders.
struct CubistParams {
    int width = 0;  // W = GridCols * GridCellSize
    int height = 0; // H: W with the picture's aspect
    int randomness = 5;
    int density = 3;
    int boost = 2;
    int gridDistance = 2;
};

struct CubistLengths {
    int S = 1; // line spacing, at least 1
    int a = 0; // variation of the horizontal steps
    int b = 0; // variation of the vertical steps
    int c = 0; // range of the start offsets
};
CubistLengths CubistLengthsOf(const CubistParams& p);

// The board: white, with lines running down and lines running sideways, black and one pixel
// wide; rectangular lines are square waves, triangular ones zig-zags.
void DrawCubistRect(Bitmap32& board, const CubistParams& p, Random& random);
void DrawCubistTriangle(Bitmap32& board, const CubistParams& p, Random& random);

} // namespace tv
