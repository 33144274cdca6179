#pragma once
#include <QPoint>
#include <QString>
#include <vector>

namespace tv {

// The points drawn on the drawing boards.
//
// The stroke (`StrokeX`, `StrokeY`, `StrokeJoined`, points 1..StrokeCount) is what the engine
// replays or tiles; it holds at most kCapacity points and refuses more. The drawn points
// (`StrokePoints`, PointCount of them) keep every point since the last erase in board pixels;
// projects save and restore them.
class StrokeStores {
public:
    static constexpr int kCapacity = 25000;

    int StrokeCount() const { return int(stroke_.size()); }
    bool strokeFull() const { return StrokeCount() >= kCapacity; }
    // Point k of the stroke, 1-based; k outside 1..StrokeCount is a programming error.
    int StrokeX(int k) const { return stroke_[std::size_t(k - 1)].x; }
    int StrokeY(int k) const { return stroke_[std::size_t(k - 1)].y; }
    // Point k is reached by a line from point k - 1 (false: the pen moves there).
    bool StrokeJoined(int k) const { return stroke_[std::size_t(k - 1)].joined; }
    // Appends a point; false (and nothing stored) when the stroke is full.
    bool addStrokePoint(int x, int y, bool joined) {
        if (strokeFull()) return false;
        stroke_.push_back({x, y, joined});
        return true;
    }
    void clearStroke() { stroke_.clear(); }

    int PointCount() const { return int(points_.size()); }
    const std::vector<QPoint>& StrokePoints() const { return points_; }
    void addPoint(int x, int y) { points_.push_back(QPoint(x, y)); }
    void clearPoints() { points_.clear(); }
    void clearAll() {
        clearStroke();
        clearPoints();
    }

    // A saved drawing back in both stores: the drawn points as given and the stroke from them (at
    // most kCapacity points), one line through them all.
    // Taken by value: the stores' own points may be handed in (a replay of the drawing).
    void restore(std::vector<QPoint> points) {
        clearAll();
        points_ = points;
        for (std::size_t i = 0; i < points.size() && !strokeFull(); ++i)
            stroke_.push_back({points[i].x(), points[i].y(), i > 0});
    }

private:
    struct Point {
        int x;
        int y;
        bool joined;
    };
    std::vector<Point> stroke_;
    std::vector<QPoint> points_;
};

// State of the drawing boards (kaleidoscope, free drawing, manual pattern), the geometry
// generator and the pattern extractor.
struct BoardState {
    StrokeStores strokes;
    bool StrokeFullShown = false; // the "drawing is full" status was shown for this stroke

    // Live preview of the boards: the last position of the stroke and of its mirror images.
    QPoint LastPoint;
    std::vector<QPoint> LastImages;
    bool Submitting = false; // a drawn board is being turned into cells

    // Side B of the square manual board (0 before the board exists).
    int ManualBoardWidth = 0;
    int ManualBoardHeight = 0;

    // Zoom that the board view was last fitted to; a view still at it follows its size.
    double DrawFitZoom = 0;
    // Cache key of the board picture last put on a drawing view by a stroke; a view whose
    // picture is another gets the whole board again.
    qint64 BoardViewPicture = 0;

    // Geometry generator: the shape path, relative to the preview's centre; point 0 is the start
    // (0, 0), so PathCount = ShapePath.size() - 1.
    std::vector<QPoint> ShapePath{QPoint(0, 0)};
    int PathCount() const { return int(ShapePath.size()) - 1; }
    bool GeometryLoading = false; // a geometry file is setting the controls
    qint64 PreviewPicture = 0;    // cache key of the preview shown on the drawing view

    // Pattern extractor.
    bool ExtractorSearching = false;
    bool PatternExtracted = false;
};

} // namespace tv
