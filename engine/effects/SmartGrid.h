#pragma once
#include "core/state/EffectsState.h"
#include "engine/progress/Progress.h"
#include "platform/graphics/Bitmap32.h"

namespace tv {

// The smart grid's controls, read by the adapters below.
struct SmartGridParams {
    int cellSize = 8; // "Smallest size": how far a square may reach past the test picture
    int levels = 3;   // "Number of levels"
    int amount = 32;  // "Amount"
    int accuracy = 5; // "Accuracy", 1 to 5
    int lineWidth = 1;
    bool showGrid = false;
    Color gridColor = kBlack;
};

// Sizes that both steps derive from the grid-sized source (Wg x Hg) and the sliders.
struct SmartGridSizes {
    int gridWidth = 0;  // Wg
    int gridHeight = 0; // Hg
    int levels = 0;     // L
    int scale = 0;      // S = 2^L
    int cols0 = 0;      // c0, coarsest squares in a row
    int rows0 = 0;      // r0, coarsest squares down
    int testWidth = 0;  // the test picture T
    int testHeight = 0;
    int side(int level) const { return (1 << level) * 4; }
    int cols(int level) const { return cols0 << (levels - level); }
    int rows(int level) const { return rows0 << (levels - level); }
};

SmartGridSizes smartGridSizes(int gridWidth, int gridHeight, int levels, int amount);
int smartThreshold(int accuracy);

// Homogeneity test of one square of P: the four quadrant means of red, green and blue differ by
// at most the threshold. A square may reach at most cellSize - 1 pixels past the right and
// bottom edges; one that has no row of P to read is not similar.
bool QuadrantsSimilar(const Bitmap32& p, int x, int y, int w, int h, int cellSize, int threshold);
// Mean colour of the c x c square at (x, y) of the test picture, read from P scaled by sx, sy.
Color SquareMeanColor(int x, int y, int c, float sx, float sy, const Bitmap32& p);
// Mean of values[0 .. n-1], accumulated in single precision.
float MeanOfValues(const float* values, int n);

// The steps, on explicit inputs.
Bitmap32 smartGridSource(const Bitmap32& source, const SmartGridSizes& sizes);      // G
Bitmap32 smartTestPicture(const Bitmap32& gridSource, const SmartGridSizes& sizes); // T
void markSmartCells(const Bitmap32& test, const SmartGridParams& params, const SmartGridSizes& sizes,
                    SmartCells& cells, Progress& progress);
// The wire frame and the painted squares: every pixel drawn in an opaque colour.
Bitmap32 drawSmartWireFrame(const SmartGridSizes& sizes, const SmartCells& cells, int lineWidth,
                            Progress& progress);
Bitmap32 paintSmartGrid(const Bitmap32& gridSource, const SmartGridSizes& sizes, const SmartCells& cells,
                        const SmartGridParams& params);

} // namespace tv
