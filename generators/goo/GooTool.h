#pragma once
#include "core/state/GooState.h"
#include "generators/goo/GooUndo.h"
#include "platform/graphics/vectormap/VectorMap.h"

#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>
#include <cstdint>

namespace tv {

// The goo tool's work on one instance, from plain values: what the panel read from its
// controls, in picture pixels. Showing the result is the panel's (GooPanel).

// The instance takes a new source: the map sized like it and all zero, the view bitmap the source
// unwarped, level 0; a snapshot still being written is dropped.
void SetUpGooInstance(GooInstance& goo, Bitmap32 source);
// Lets the picture, the view bitmap, the map and the snapshots' copy of it go.
void ReleaseGooPicture(GooInstance& goo);
// Instance 1 made anew from picture at size, its old picture let go first. A size that
// availableBytes (0: not known) cannot hold is refused: the instance then has no picture and
// refusal says why (false).
bool MakeGooBoard(GooInstance& goo, const Bitmap32& picture, QSize size, std::uint64_t availableBytes,
                  QString* refusal);

// The brush maps and the scratch map sized side x side and built for the instance's mode,
// direction and brush settings, with the kernel parameter of the parameter bar's value.
void RebuildGooBrush(GooInstance& goo, int side, int parameterBar);

// A stroke that warps starts with the brush centred at centre, in direction: the square's
// top-left is remembered and Warp mode's drag starts at rest. (The undo snapshot is pushed
// before.)
void BeginGooStroke(GooInstance& goo, QPoint centre, int direction);
// One step of a stroke with the brush centred at centre, in direction (0 Left / Out, 1 Right /
// In): the map and the view bitmap change inside the square. Returns the view's changed part.
QRect StepGooStroke(GooInstance& goo, QPoint centre, int direction, RemapSampler sampler);

// Reverse: the map of the current level read back (see ReverseGooMesh) and the view bitmap
// rendered anew from it. Nothing happens at level 0.
GooReverse ReverseGooStroke(GooInstance& goo, const GooUndoFiles& files, RemapSampler sampler, QString* error);
// Reset: level 0, the map all zero, the view bitmap the source.
void ResetGooBoard(GooInstance& goo);

} // namespace tv
