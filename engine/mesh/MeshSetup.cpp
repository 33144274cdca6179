#include "engine/mesh/MeshSetup.h"
#include "core/PatternKinds.h"

#include "core/Numbers.h"
#include "core/VideoFrameSize.h"
#include "core/state/PictureState.h"
#include "core/state/ProgramFlags.h"
#include "core/state/RenderWork.h"
#include "core/state/ShellState.h"
#include "core/state/WorkBitmaps.h"
#include "engine/mesh/CircularMesh.h"
#include "engine/mesh/HexagonMesh.h"
#include "engine/mesh/PinchMesh.h"
#include "engine/mesh/SimpleSphereMesh.h"
#include "engine/mesh/SphereMesh.h"
#include "engine/mesh/SpirographMesh.h"
#include "engine/mesh/TubeMesh.h"
#include "engine/mesh/TwirlMesh.h"
#include "engine/render/CellMarkerColor.h"
#include "platform/graphics/canvas/BandedLines.h"
#include "platform/graphics/canvas/Canvas.h"
#include "platform/io/MemoryInfo.h"
#include "platform/ui/DialogHost.h"

#include <algorithm>
#include <array>
#include <cstring>

namespace tv {

namespace {

bool quiet(const ProgramFlags& flags) {
    return flags.EncodingScript || flags.Simulating;
}

// The frame size of the selected video size item ("Same as source" is the picture with its rim,
// as the video export sizes the frame).
VideoSize frameSizeOfItem(const MosaicParts& parts, const MeshSettings& settings) {
    return VideoFrameSizeOfItem(settings.videoSizeItem, parts.bitmaps, parts.flags.PictureLoaded);
}

// The two lines of grid point (i, j), each from (x0, y0) to (x1, y1) in board coordinates.
struct GridLine {
    int x0, y0, x1, y1;
};
std::array<GridLine, 2> gridPointLines(const MeshGrids& g, int i, int j) {
    const int x = Round(g.MeshX(i, j)), y = Round(g.MeshY(i, j));
    return {{{Round(g.MeshX(i, j - 1)), Round(g.MeshY(i, j - 1)), x, y},
             {Round(g.MeshX(i - 1, j)), Round(g.MeshY(i - 1, j)), x, y}}};
}

void drawGridPoint(Canvas& canvas, const MeshGrids& g, int i, int j) {
    for (const GridLine& l : gridPointLines(g, i, j)) {
        canvas.moveTo(l.x0, l.y0);
        canvas.lineTo(l.x1, l.y1);
    }
}

// The lines of the grid points up to (iLast, jLast), row after row, drawn on the square board.
void redrawOnSquareBoard(const MosaicParts& parts, const MeshGrids& g, int n, int iLast, int jLast) {
    Bitmap32& bmp = parts.bitmaps.ResultBmp;
    const CanvasState state = bmp.canvasState();
    bmp.setSize(parts.mesh.BoardWidth, parts.mesh.BoardHeight);
    bmp.canvasState() = state;
    bmp.canvasState().windowed = false;
    bmp.canvasState().originX = bmp.canvasState().originY = 0;
    Canvas square = bmp.canvas();
    for (int i = 2; i <= iLast; ++i)
        for (int j = 2; j <= (i < iLast ? n : jLast); ++j)
            drawGridPoint(square, g, i, j);
}

// The wire frame of the grid kinds; false when cancelled. A cancel on a board drawn at its
// cropped size leaves the whole square board, as drawn up to that point. Without a picture every
// cell is filled with its marker as soon as its lines stand, so the lines go one by one; otherwise
// they are drawn together in bands of rows side by side, with the same pixels, on a board that
// each band makes white first when `whiteLeft` (its pixels not set yet).
bool drawWireFrame(const MosaicParts& parts, const MeshSettings& settings, Progress& work,
                   const MeshGrids& g, int n, bool whiteLeft) {
    Bitmap32& bmp = parts.bitmaps.ResultBmp;
    Canvas canvas = bmp.canvas();
    work.beginWork(64);
    MeshTables& mesh = parts.mesh;
    mesh.CellColorCounter = 0;
    if (!parts.flags.PictureLoaded) {
        for (int i = 2; i <= n; ++i) {
            for (int j = 2; j <= n; ++j) {
                drawGridPoint(canvas, g, i, j);
                canvas.setBrush(CellMarkerColor(mesh.CellColorCounter, parts.random, settings.colorMode));
                canvas.floodFill(Round(g.MidX(i, j)), Round(g.MidY(i, j)), kBlack, FillStyle::Border);
                work.pump();
                if (work.cancelled()) return false; // marker fills keep the square board
            }
        }
        return true;
    }
    const CanvasState& state = bmp.canvasState();
    const bool inked = state.penStyle != PenStyle::Clear;
    const Pixel32 pen = toPixel(state.penColor);
    const int width = state.penWidth, ox = state.originX, oy = state.originY;
    raster::BandedLines lines(bmp);
    if (whiteLeft) lines.fillFirst(Pixel32(0xFFFFFFFFu));
    for (int i = 2; i <= n; ++i) {
        for (int j = 2; j <= n; ++j) {
            const std::array<GridLine, 2> point = gridPointLines(g, i, j);
            if (inked)
                for (const GridLine& l : point)
                    lines.add(l.x0 - ox, l.y0 - oy, l.x1 - ox, l.y1 - oy, pen, width);
            work.pump();
            const bool cancelled = work.cancelled();
            if (!cancelled && (i < n || j < n)) continue;
            if (cancelled && state.windowed) {
                redrawOnSquareBoard(parts, g, n, i, j);
                return false;
            }
            lines.flush();
            canvas.moveTo(point[1].x1, point[1].y1); // the pen where the last line left it
            return !cancelled;
        }
    }
    return true;
}

// Width over height of the crop (1 when the aspect has no size).
float cropRatio(const MosaicParts& parts, const MeshSettings& settings) {
    const VideoSize aspect = MeshCropAspect(parts, settings);
    return aspect.width > 0 && aspect.height > 0 ? float(aspect.width) / float(aspect.height) : 1.0f;
}

// A cut that reaches past the board (from rounding): the board is drawn whole and the plain copy
// of the crop keeps those pixels white.
bool cutPastBoard(const IntRect& r, int w, int h) {
    return r.left < 0 || r.top < 0 || r.right > w || r.bottom > h;
}

// The bitmap's pixels made w x h, content left as it was: its own when they fit and nothing else
// holds them, else a kept board's, else fresh ones. The bitmap keeps its canvas state.
void sizeBoard(RenderWork& render, Bitmap32& bitmap, int w, int h) {
    QImage& own = bitmap.image();
    if (own.width() == w && own.height() == h && own.format() == QImage::Format_ARGB32 && own.isDetached())
        return;
    own = render.keptBoards.take(w, h, QImage::Format_ARGB32);
}

// The part of the bitmap (inside it) as the target's picture; every pixel of the target is written.
void CopyPart(RenderWork& render, const Bitmap32& source, const QRect& part, Bitmap32& target) {
    sizeBoard(render, target, part.width(), part.height());
    const std::size_t bytes = std::size_t(part.width()) * 4u;
    for (int y = 0; y < part.height(); ++y)
        std::memcpy(target.scanLine(y), source.scanLine(part.top() + y) + part.left(), bytes);
}

} // namespace

MeshKind MeshKindOf(int kind) {
    switch (Kind(kind)) {
    case Kind::PinchAndBlow:
        return {[](const MosaicParts& parts, const MeshSettings& settings, Progress& display,
                   MeshGrids& grids) { CreatePinchMesh(parts.mesh, settings, display, grids); }};
    case Kind::Circular:
        return {&CreateCircularMesh};
    case Kind::TwirlingSpiral:
        return {&CreateTwirlMesh};
    case Kind::Hexagons:
        return {&CreateHexagonMesh};
    case Kind::HorizontalTube:
        return {&CreateHorTubeMesh};
    case Kind::VerticalTube:
        return {&CreateVerTubeMesh};
    case Kind::Spheres:
        return {&CreateSpheres};
    case Kind::SimpleSpheres:
        return {&CreateSimpleSpheres};
    case Kind::Spirograph:
        return {&CreateSpirograph};
    default:
        return {};
    }
}

int MeshPointsPerSide(int gridCols, int gridRows) {
    return std::max(gridCols + 1, gridRows + 1);
}

Progress& StartMeshWork(Progress& progress, int statusText, int pumpStride) {
    progress.beginWork(pumpStride);
    if (!progress.quiet()) progress.showStatus(statusText);
    progress.pumpNow();
    return progress;
}

MeshBuildSize MeshBuildSizeOf(const MosaicParts& parts, const MeshSettings& settings) {
    MeshBuildSize b;
    b.kind = settings.kind;
    b.boardSide = MeshPointsPerSide(parts.mesh.GridCols, parts.mesh.GridRows) * parts.mesh.GridCellSize;
    const float a = cropRatio(parts, settings);
    const IntRect r = CropRectForAspect(b.boardSide, b.boardSide, a);
    b.cropWidth = std::max(r.width(), 0);
    b.cropHeight = std::max(r.height(), 0);
    const Kind k = Kind(settings.kind);
    // The kinds whose drawing must see the whole board (see CreateMesh and the generators), and
    // any cut that reaches past the board.
    b.squareBoard = k == Kind::TwirlingSpiral || k == Kind::Spirograph ||
                    (k == Kind::PinchAndBlow && !parts.flags.PictureLoaded) ||
                    cutPastBoard(r, b.boardSide, b.boardSide);
    b.render = parts.flags.PictureLoaded;
    b.maskOrBlend = settings.renderMaskOrBlend;
    b.glass = settings.renderGlass && TraitsOf(settings.kind).sphere;
    return b;
}

std::uint64_t MeshBuildBytes(const MeshBuildSize& size) {
    // Peaks measured as the heap in use over the start, for a build and the first render after a
    // picture load, per pixel of the cropped board: about 11.7 bytes for the kinds drawn at their
    // cropped size (the result, the fitted source and the fit's temporaries, the byte map, the
    // runs), 13.5 for the sphere kinds (their outside map); 18.5 more when the mask or the blend
    // takes part, 10.7 more for glass spheres; a board drawn square adds about 3.1 per pixel of
    // the square board. Without a picture there is no render: the mesh alone takes about 10 per
    // cropped pixel on a square board. Whatever the size, about 2 MB go to the tables and the
    // threads' work. The figures here keep a margin over those.
    const std::uint64_t crop =
        std::uint64_t(std::max(size.cropWidth, 0)) * std::uint64_t(std::max(size.cropHeight, 0));
    const std::uint64_t side = std::uint64_t(std::max(size.boardSide, 0));
    std::uint64_t perCrop = 6u;
    if (size.render) {
        perCrop = TraitsOf(size.kind).sphere ? 16u : 14u;
        if (size.maskOrBlend) perCrop += 20u;
        if (size.glass) perCrop += 12u;
    }
    return (std::uint64_t(3) << 20) + crop * perCrop + (size.squareBoard ? side * side * 4u : 0u);
}

std::uint64_t MeshReusableBytes(const MosaicParts& parts) {
    const RenderWork& work = parts.render;
    return std::uint64_t(parts.bitmaps.ResultBmp.image().sizeInBytes()) +
           std::uint64_t(work.fittedSource.image().sizeInBytes()) +
           std::uint64_t(work.outsideMap.image().sizeInBytes()) +
           std::uint64_t(work.spareBoard.image().sizeInBytes()) + work.keptBoards.freeBytes() +
           std::uint64_t(work.meshInfo.capacity());
}

bool CreateMesh(const MosaicParts& parts, const MeshSettings& settings, Progress& display) {
    MeshTables& mesh = parts.mesh;
    ProgramFlags& flags = parts.flags;
    if (!quiet(flags)) display.showStatus(1);
    if (display.processMessages) display.processMessages();

    const int n = MeshPointsPerSide(mesh.GridCols, mesh.GridRows);
    mesh.MeshCols = mesh.MeshRows = n;
    mesh.BoardWidth = mesh.BoardHeight = n * mesh.GridCellSize;
    if (!flags.FormActivated) return true;

    const MeshKind kind = MeshKindOf(settings.kind);
    if (!kind.generate) return true;
    if (n < 2 || mesh.GridCellSize < 1) return true;

    const std::uint64_t need = MeshBuildBytes(MeshBuildSizeOf(parts, settings));
    const std::uint64_t free = io::MemoryInfo::availableMemory();
    const std::uint64_t available = free + MeshReusableBytes(parts);
    if (free > 0 && need > available) {
        const QString text =
            QStringLiteral("Not enough memory for this mesh: it needs about %1 MB and %2 MB are "
                           "available. Choose a larger mesh size or a smaller paper size.")
                .arg(need >> 20)
                .arg(available >> 20);
        display.append(text);
        if (!quiet(flags)) parts.dialogs.warning(text);
        flags.AbortRequested = true;
        return false;
    }

    const int w = mesh.BoardWidth, h = mesh.BoardHeight;
    parts.shell.CentreShiftX = Round(double(settings.p[2]) * w / 100);
    parts.shell.CentreShiftY = -Round(double(settings.p[3]) * h / 100);

    MeshGrids grids;
    const bool gridKind = Kind(settings.kind) == Kind::PinchAndBlow ||
                          Kind(settings.kind) == Kind::HorizontalTube ||
                          Kind(settings.kind) == Kind::VerticalTube;
    if (gridKind) {
        grids.MeshX.resize(n, n);
        grids.MeshY.resize(n, n);
        grids.MidX.resize(n, n);
        grids.MidY.resize(n, n);
    }
    kind.generate(parts, settings, display, grids);

    Bitmap32& result = parts.bitmaps.ResultBmp;
    if (gridKind) {
        // Marker fills of a board without a picture must see the whole board. With a picture the
        // lines are drawn in bands, each band made white just before.
        bool whiteLeft = false;
        if (flags.PictureLoaded || Kind(settings.kind) != Kind::PinchAndBlow)
            whiteLeft = PrepareMeshBoard(parts, settings, result, w, h, flags.PictureLoaded);
        else
            PrepareSquareBoard(parts.render, result, w, h);
        Canvas(result).setPen(kBlack, settings.lineWidth);
        if (Kind(settings.kind) != Kind::PinchAndBlow) CropMeshToAspect(parts, settings, display, result);
        if (!drawWireFrame(parts, settings, display, grids, n, whiteLeft)) return true;
    }
    const bool tube = TraitsOf(settings.kind).tube;
    if (!tube) CropMeshToAspect(parts, settings, display, result);
    if (settings.applyShade && tube)
        ApplyTubeShade(parts.pictures.RimWidth, settings.tubeShade, display, result);
    if (!quiet(flags)) display.hideGauge();
    return true;
}

VideoSize MeshCropAspect(const MosaicParts& parts, const MeshSettings& settings) {
    if (quiet(parts.flags)) return frameSizeOfItem(parts, settings);
    return {parts.mesh.GridCols, parts.mesh.GridRows};
}

IntRect CropRectForAspect(int w, int h, float a) {
    if (!(a > 0.0f)) return {0, 0, w, h};
    if (a < 1.0f) {
        const int cw = Round(a * float(h));
        const int left = Round((1.0f - a) / 2.0f * float(w));
        return {left, 0, left + cw, h};
    }
    const int ch = Round(float(w) / a);
    const int top = Round((1.0f - 1.0f / a) / 2.0f * float(h));
    return {0, top, w, top + ch};
}

void PrepareSquareBoard(RenderWork& render, Bitmap32& bitmap, int w, int h) {
    // The square board of the last build of this size is kept; drawing into its pages again
    // costs no fresh page of memory. The bitmap keeps its canvas state (its pen carries over).
    Bitmap32& spare = render.spareBoard;
    if (spare.width() == w && spare.height() == h && (bitmap.width() != w || bitmap.height() != h))
        bitmap.image().swap(spare.image());
    CanvasState& s = bitmap.canvasState();
    s.windowed = false;
    s.originX = s.originY = 0;
    sizeBoard(render, bitmap, w, h);
    bitmap.fill(Pixel32(0xFFFFFFFFu));
}

bool PrepareMeshBoard(const MosaicParts& parts, const MeshSettings& settings, Bitmap32& bitmap, int w, int h,
                      bool whiteLater) {
    const float a = cropRatio(parts, settings);
    const IntRect r = CropRectForAspect(w, h, a);
    // A cut that reaches past the board (from rounding) is left to the plain copy, which keeps
    // those pixels white.
    if (cutPastBoard(r, w, h) || r.width() <= 0 || r.height() <= 0) {
        PrepareSquareBoard(parts.render, bitmap, w, h);
        return false;
    }
    // A square board kept from an earlier build is of no use to this one: it goes before the
    // board is made.
    parts.render.spareBoard = Bitmap32();
    sizeBoard(parts.render, bitmap, r.width(), r.height());
    if (!whiteLater) bitmap.fill(Pixel32(0xFFFFFFFFu));
    CanvasState& s = bitmap.canvasState();
    s.windowed = true;
    s.originX = r.left;
    s.originY = r.top;
    return whiteLater;
}

void CropMeshToAspect(const MosaicParts& parts, const MeshSettings& settings, Progress& display,
                      Bitmap32& bitmap) {
    if (!quiet(parts.flags)) display.showStatus(20);
    if (display.processMessages) display.processMessages();

    const VideoSize frame = frameSizeOfItem(parts, settings);
    parts.video.VideoWidth = frame.width;
    parts.video.VideoHeight = frame.height;

    CanvasState& state = bitmap.canvasState();
    if (state.windowed) {
        // Drawn at its cropped size already: only the cut is recorded.
        parts.mesh.CropRect = {state.originX, state.originY, state.originX + bitmap.width(),
                               state.originY + bitmap.height()};
        state.windowed = false;
        state.originX = state.originY = 0;
        parts.render.spareBoard = Bitmap32();
        if (!quiet(parts.flags)) display.hideGauge();
        return;
    }

    const float a = cropRatio(parts, settings);
    const IntRect r = CropRectForAspect(bitmap.width(), bitmap.height(), a);
    parts.mesh.CropRect = r;

    // A plain copy of the same size; a pixel past the board (from rounding) stays white. The copy
    // goes into the kept spare board (the previous result's pages when the size is the same),
    // which then keeps the square board for the next build.
    const QRect part(r.left, r.top, r.width(), r.height());
    if (r.width() != bitmap.width() || r.height() != bitmap.height()) {
        Bitmap32& cropped = parts.render.spareBoard;
        if (QRect(0, 0, bitmap.width(), bitmap.height()).contains(part) && !part.isEmpty()) {
            CopyPart(parts.render, bitmap, part, cropped);
        } else {
            cropped.setSize(std::max(r.width(), 0), std::max(r.height(), 0));
            Canvas(cropped).copyRect(QRect(0, 0, r.width(), r.height()), bitmap, part);
        }
        bitmap.image().swap(cropped.image());
    }

    if (!quiet(parts.flags)) display.hideGauge();
}

} // namespace tv
