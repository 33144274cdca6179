/*
 * Runs the life of a goo instance: taking a picture, building its brush, stroking, reversing and
 * resetting. The displacement map holds the warp, and the view bitmap is derived from it and the
 * untouched source, so both must change together. RebuildGooBrush has to run before a stroke,
 * because the brush square's position comes from the size of the brush maps.
 */
#include "generators/goo/GooTool.h"

#include "generators/goo/GooKernels.h"
#include "generators/goo/GooPictures.h"
#include "generators/goo/GooWarp.h"

namespace tv {

void SetUpGooInstance(GooInstance& goo, Bitmap32 source) {
    DropGooUndoMesh(goo);
    goo.source = std::move(source);
    // The parameter has been moved from, so the size must be read from goo.source.
    goo.map.setSize(goo.source.width(), goo.source.height());
    goo.map.clear();
    goo.viewBitmap = goo.source;
    goo.undoLevel = 0;
    goo.direction = 0;
    goo.warpFactor = {};
    goo.created = true;
}

void ReleaseGooPicture(GooInstance& goo) {
    ReleaseGooUndoCopy(goo);
    goo.source = Bitmap32();
    goo.viewBitmap = Bitmap32();
    goo.map = VectorMap();
    goo.undoLevel = 0;
}

bool MakeGooBoard(GooInstance& goo, const Bitmap32& picture, QSize size, std::uint64_t availableBytes,
                  QString* refusal) {
    ReleaseGooPicture(goo); // its memory serves the new picture
    // An empty picture counts as fitting: the result is true, refusal stays untouched and the
    // instance ends up empty.
    const bool fits = picture.isEmpty() || GooPictureFits(size, availableBytes, refusal);
    SetUpGooInstance(goo, fits ? MakeGooPicture(picture, size) : Bitmap32());
    return fits;
}

void RebuildGooBrush(GooInstance& goo, int side, int parameterBar) {
    for (VectorMap& m : goo.brushMaps)
        m.setSize(side, side);
    goo.scratch.setSize(side, side);
    // Set before the maps are built, because they are built from it.
    goo.kernelParameter = GooKernelParameter(goo.mode, parameterBar);
    BuildGooBrushMaps(goo.brushMaps, goo.mode, goo.kernelParameter, goo.brush);
}

namespace {
QPoint squareAt(const GooInstance& goo, QPoint centre) {
    // With side 101, half is 50, so a centre at (200, 150) gives the top-left (150, 100).
    const int half = goo.brushMaps[0].width() / 2;
    return centre - QPoint(half, half);
}
} // namespace

void BeginGooStroke(GooInstance& goo, QPoint centre, int direction) {
    goo.direction = direction;
    goo.lastPos = squareAt(goo, centre);
    goo.warpFactor = {};
}

QRect StepGooStroke(GooInstance& goo, QPoint centre, int direction, RemapSampler sampler) {
    goo.direction = direction;
    return ApplyGooBrush(goo, squareAt(goo, centre), sampler);
}

GooReverse ReverseGooStroke(GooInstance& goo, const GooUndoFiles& files, RemapSampler sampler, QString* error) {
    const GooReverse outcome = ReverseGooMesh(goo, files, error);
    if (outcome != GooReverse::Nothing) RenderGooView(goo, sampler);
    return outcome;
}

void ResetGooBoard(GooInstance& goo) {
    ResetGooMap(goo);
    // A zero map sends each pixel to itself, so copying the source replaces a rendering.
    goo.viewBitmap = goo.source;
}

} // namespace tv
