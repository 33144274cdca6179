#pragma once
#include "core/MeshTables.h"
#include "core/state/VideoFrameState.h"
#include "engine/mesh/MeshSettings.h"
#include "engine/mesh/MosaicParts.h"

#include <cstdint>

namespace tv {

class Bitmap32;

// The four working grid arrays of one mesh build. The grid kinds use [column][row] for
// 1..N; the twirl uses MeshX and MeshY as [step][arm] and sizes them itself.
struct MeshGrids {
    TxyArr MeshX;
    TxyArr MeshY;
    TxyArr MidX;
    TxyArr MidY;
};

// The mesh generator of a kind.
struct MeshKind {
    void (*generate)(const MosaicParts&, const MeshSettings&, Progress&, MeshGrids&) = nullptr;
};
// Kinds without a generator here give an empty entry.
MeshKind MeshKindOf(int kind);

// The start of a mesh kind's build: its status text (unless quiet) and a first message pump.
Progress& StartMeshWork(Progress& progress, int statusText, int pumpStride = 8);

// Grid points per side, N = max(GridCols + 1, GridRows + 1).
int MeshPointsPerSide(int gridCols, int gridRows);
// What decides the memory of a mesh build and of the render after it.
struct MeshBuildSize {
    int kind = 0;
    int boardSide = 0;                 // the square board
    int cropWidth = 0, cropHeight = 0; // the board as cropped
    bool squareBoard = false;          // drawn on the whole square board, then cropped by a copy
    bool render = true;                // a render follows (only with a picture loaded)
    bool maskOrBlend = false;          // the render reads the mask or blends the source in
    bool glass = false;                // glass spheres
};
// The build that the current board, picture and settings ask for.
MeshBuildSize MeshBuildSizeOf(const MosaicParts& parts, const MeshSettings& settings);
// Bytes that the build and its render hold at their peak, starting from nothing kept.
std::uint64_t MeshBuildBytes(const MeshBuildSize& size);
// Bytes held now by the result and the renderer's kept pictures, which a build reuses or frees
// before its peak.
std::uint64_t MeshReusableBytes(const MosaicParts& parts);

// The mesh stage: board size, centre shift, the kind's generator, the wire frame of the grid
// kinds, the crop to the picture's (or the video frame's) aspect and the tube shade. Before the
// main window's first activation only the board size is set. Returns false when the build was
// refused for want of memory (the user is told; AbortRequested is set so that the rest of the
// run does nothing).
bool CreateMesh(const MosaicParts& parts, const MeshSettings& settings, Progress& display);

// The aspect (width over height, as a fraction) that the crop keeps: the video frame's while key
// frames are encoded or simulated, else the grid's.
VideoSize MeshCropAspect(const MosaicParts& parts, const MeshSettings& settings);
// The centred part of a w x h board with aspect a (width over height).
IntRect CropRectForAspect(int w, int h, float a);
// Replaces the bitmap by its centred part of the grid's aspect (the video frame's while key frames
// are encoded or simulated), records the cut in CropRect and sets VideoWidth and VideoHeight.
// The board of w x h pixels (the square board) that CropMeshToAspect will cut, sized to the cut
// alone: the bitmap becomes a window of the crop rectangle, drawing takes board coordinates, and
// the crop only records the cut. For generators whose drawing never looks beyond the crop. With
// `whiteLater`, a board sized to the cut is left for the caller to fill white before anything
// reads it (the return value says so); a square board is white on return.
bool PrepareMeshBoard(const MosaicParts& parts, const MeshSettings& settings, Bitmap32& bitmap, int w, int h,
                      bool whiteLater = false);
// The whole square board, white, in the pages of the square board of the last build when it had
// the same size.
void PrepareSquareBoard(RenderWork& render, Bitmap32& bitmap, int w, int h);
void CropMeshToAspect(const MosaicParts& parts, const MeshSettings& settings, Progress& display,
                      Bitmap32& bitmap);

} // namespace tv
