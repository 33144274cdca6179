#pragma once
#include "engine/boards/SegmentSink.h"

#include <QPoint>
#include <vector>

namespace tv::test {

// Records what a generator draws: a MoveTo starts a polyline, a LineTo extends the current one.
struct SegmentRecorder : SegmentSink {
    std::vector<std::vector<QPoint>> polylines;
    int moves = 0;
    int lines = 0;
    void moveTo(int x, int y) override {
        ++moves;
        polylines.push_back({QPoint(x, y)});
    }
    void lineTo(int x, int y) override {
        ++lines;
        if (polylines.empty()) polylines.push_back({});
        polylines.back().push_back(QPoint(x, y));
    }
};

} // namespace tv::test
