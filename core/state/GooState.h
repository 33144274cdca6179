#pragma once
#include "platform/graphics/Bitmap32.h"
#include "platform/graphics/vectormap/VectorMap.h"

#include <QPoint>
#include <QString>
#include <array>
#include <atomic>
#include <future>
#include <memory>

namespace tv {

enum class GooMode { Warp = 0, Zoom = 1, Twirl = 2, Flower = 3 };

// Pressure, pinch and feather of the round goo brush (each the bar value / 100).
struct GooBrushSettings {
    double pressure = 0.5;
    double pinch = 0.0;
    double feather = 0.12;
};

// An undo snapshot being written off the user-interface thread: a copy of the map goes to its
// file while the stroke goes on. Destroying it waits for the write.
struct GooSnapshotWrite {
    std::future<QString> error; // empty once the file is written; valid while not yet collected
    std::shared_ptr<std::atomic<bool>> stop = std::make_shared<std::atomic<bool>>(false);
    // The copy that the write reads, kept for the next snapshot (touched again only once the
    // write is collected), so that a stroke start copies into memory already in place.
    std::shared_ptr<VectorMap> copy = std::make_shared<VectorMap>();
    bool pending() const { return error.valid(); }
};

// One goo instance: the picture it warps, its vector map and brush. Instance 1 warps the
// picture (kind 19), instance 2 the distortion grid of the goo pattern (kind 20).
struct GooInstance {
    Bitmap32 source;     // the picture that is warped
    Bitmap32 viewBitmap; // what the view shows: source sent through the map
    VectorMap map;       // per pixel: from where the picture is sampled (16.16)
    // Index 0 for Left / Out, 1 for Right / In; Warp mode uses map 0 (its weights).
    std::array<VectorMap, 2> brushMaps;
    VectorMap scratch;
    GooBrushSettings brush;
    GooMode mode = GooMode::Warp;
    int direction = 0;
    double kernelParameter = 0.2;
    int undoLevel = 0;
    GooSnapshotWrite snapshotWrite; // the snapshot of the last stroke start, while it is written
    bool undoFailureTold = false; // the person was told that a snapshot could not be written
    QPoint lastPos;         // top-left of the brush square at the last step, picture pixels
    FixedVector warpFactor; // the smoothed drag of Warp mode
    bool created = false;
};

struct GooState {
    static constexpr int kUndoMax = 5;
    static constexpr int kGridSide = 156;
    GooInstance goo1;
    GooInstance goo2;
    int FitPercent = 100; // instance 1: the zoom in percent at which the picture fits
    // Instance 1's picture waits for the goo page to be shown (start-up, a new picture or paper
    // while the page was hidden).
    bool PicturePending = false;
};

} // namespace tv
