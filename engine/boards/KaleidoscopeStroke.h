#pragma once
#include "platform/graphics/Color.h"

#include <QPoint>
#include <vector>

namespace tv {

class SegmentSink;
class StrokeStores;

// The mirror setting of the kaleidoscope: "2x", "4x" or "8x".
enum class Mirrors { Two, Four, Eight };

// The images of a board point, in drawing order: the point itself; for the kaleidoscope its half
// turn, with Eight the two axis mirrors, unless Two the two quarter turns, with Eight the two
// diagonal mirrors. Other kinds get the point alone.
std::vector<QPoint> KaleidoscopeImages(QPoint p, int cx, int cy, bool kaleidoscope, Mirrors mirrors);

// The live preview of one kaleidoscope point on a w x h board: each image with the colour it is
// drawn in ("Draw in colour": red axis mirrors, blue quarter turns, green diagonals; else black).
struct LiveImage {
    QPoint point;
    Color colour;
};
std::vector<LiveImage> LiveKaleidoscopeImages(QPoint c, int w, int h, int cx, int cy, Mirrors mirrors,
                                              bool colours);

// Draws the stroke and its images as polylines on the sink: one polyline per image through every
// point of the stroke. The free-drawing board keeps its points over all strokes since the last
// erase, so consecutive strokes are joined end to start.
void ReplayStroke(const StrokeStores& strokes, int cx, int cy, bool kaleidoscope, Mirrors mirrors,
                  SegmentSink& sink);

} // namespace tv
