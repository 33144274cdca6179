#pragma once
#include "engine/boards/ManualPattern.h"

#include <QPoint>
#include <array>
#include <vector>

namespace tv {

class Random;
class SegmentSink;

// One shape row of the geometry generator: type 0 None, 1 Angle, 2 Curve, 3 Sine, 4 Tooth.
struct ShapeRow {
    bool active = false;
    int type = 0;
    int length = 10;
    int intensity = 10;
    bool operator==(const ShapeRow&) const = default;
};
using ShapeRows = std::array<ShapeRow, 6>;

// 0 <= x <= width and 0 <= y <= height.
bool PointInBitmap(int x, int y, int width, int height);

// The pen of the shape path: position in preview pixels and heading in radians. Once a step
// leaves the preview the path has ended and later steps add nothing.
struct ShapeCursor {
    int x = 0;
    int y = 0;
    double heading = 0;
    bool ended = false;
};

// Appends one shape to the path (points relative to the centre of a width x height preview) and
// draws it on the sink.
void AddGeometryShape(int width, int height, int type, int length, int intensity, ShapeCursor& cursor,
                      std::vector<QPoint>& path, SegmentSink& sink);

// The path of the active rows in order, starting with (0, 0) at the preview's centre.
std::vector<QPoint> BuildShapePath(const ShapeRows& rows, int width, int height, SegmentSink& sink);

// The shape path tiled over an S x S board: n = density copies a side at positions -2..n+4,
// each centred on its grid node, the path scaled by e; the random layouts shift each copy by
// less than a quarter of the shape's extent times the randomness f.
struct GeometryTileParams {
    int boardSize = 0;   // S
    double scale = 1;    // e
    double jitter = 0.5; // f
    int density = 8;     // n
    TileLayout layout = TileLayout::Square;
};
void TileGeometry(const GeometryTileParams& p, const std::vector<QPoint>& path, Random& random,
                  SegmentSink& sink);

} // namespace tv
