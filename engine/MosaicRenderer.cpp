/*
 * Turns a mesh drawing into a mosaic by giving each cell the mean colour of the source pixels it
 * covers. RenderMosaic paints a cell in a marker colour, SampleCell averages the source where that
 * marker shows, and the cell is painted again in the mean. For kinds other than spheres,
 * removeLines then replaces the mesh lines and fillGaps colours what no cell reached. Two maps of
 * the board's size go along: fillMap is black where a cell was filled, and outsideMap tells the
 * area around the pattern from the pattern itself. The finishing steps run last, on the whole
 * result.
 */
#include "engine/MosaicRenderer.h"

#include "core/App.h"
#include "core/Numbers.h"
#include "engine/BitmapTransforms.h"
#include "engine/CellMarkerColor.h"
#include "engine/FinishingSteps.h"
#include "engine/GlassSpheres.h"
#include "engine/MeshSetup.h"
#include "engine/MessagePump.h"
#include "engine/PictureFilters.h"
#include "platform/graphics/Canvas.h"

#include <algorithm>
#include <optional>
#include <set>

namespace tv {

namespace {

// Masks off alpha, so that comparisons look at the colour alone.
constexpr std::uint32_t kRgb = 0x00FFFFFFu;
constexpr std::uint32_t kOpaqueBlack = 0xFF000000u;
constexpr std::uint32_t kOpaqueRed = 0xFFFF0000u;
// With step 2, a seed at x = 50 is sampled at columns 40, 42 to 58: at most 10 columns by 10 rows,
// or 100 pixels a cell.
constexpr int kWindow = 10;      // sampling window half-size
constexpr int kStep = 2;         // sampling step
constexpr int kShrinkWidth = 200; // width of the gap background before it is stretched back

bool sphereKind(int kind) { return kind == 6 || kind == 7; }
// Kinds whose board was cropped after drawing: their seeds move by the crop.
bool croppedAfterDrawing(int kind) { return (kind >= 0 && kind <= 3) || (kind >= 6 && kind <= 8); }

inline std::uint32_t rgbOf(Color c) { return toPixel(c).value & kRgb; }

// The mesh lines give way to the cells beside them (or show in the mesh colour).
void removeLines(Bitmap32& result, Bitmap32& fillMap, const Bitmap32& meshCopy, const Bitmap32& blurred,
                 const Bitmap32* mask, const RenderSettings& settings, int y) {
    const int w = result.width(), h = result.height();
    // Looks two rows down to step over a thin line; near the bottom it is held at the last row.
    const int y2 = std::min(y + 2, h - 1);
    const std::uint32_t* mesh = meshCopy.scanLine(y);
    const std::uint32_t* meshBelow = meshCopy.scanLine(y2);
    const std::uint32_t* blur = blurred.scanLine(y);
    const std::uint32_t* maskRow = mask ? mask->scanLine(y) : nullptr;
    std::uint32_t* res = result.scanLine(y);
    std::uint32_t* resBelow = result.scanLine(y2);
    std::uint32_t* fill = fillMap.scanLine(y);
    std::uint32_t* fillBelow = fillMap.scanLine(y2);
    const std::uint32_t meshColour = toPixel(settings.meshColor).value;
    for (int x = 0; x < w; ++x) {
        // White in the mesh copy is cell interior, which already has its colour.
        if ((mesh[x] & kRgb) == kRgb) continue;
        if (maskRow && maskRow[x] == kOpaqueBlack) continue;
        if (settings.showGrid) {
            res[x] = meshColour;
            continue;
        }
        // The blurred source is the fallback. It stays where the pixels two to the right and two
        // below are both on lines, and in the last two columns, where neither is looked at.
        res[x] = blur[x];
        if (x < w - 2) {
            // Red above 0 means the pixel is not on a black line. Rows run downwards and columns
            // to the right, so the pixel copied from has not been changed by this pass yet. The
            // fill value is copied with the colour, so that fillGaps knows whether a cell covers
            // this pixel.
            if (Pixel32(mesh[x + 2]).red() > 0) {
                res[x] = res[x + 2];
                fill[x] = fill[x + 2];
            } else if (Pixel32(meshBelow[x]).red() > 0) {
                res[x] = resBelow[x];
                fill[x] = fillBelow[x];
            }
        }
    }
}

// Pixels that no cell reached take a covered neighbour's colour, else the background's.
void fillGaps(Bitmap32& result, const Bitmap32& fillMap, const Bitmap32& outsideMap, const Bitmap32& background,
              bool maskTakesPart, int rim) {
    const int w = result.width(), h = result.height();
    // The limits keep the neighbour reads inside the bitmap and leave the rim alone: width 100
    // gives columns 2 to 97 without a rim and 10 to 89 with a rim of 10.
    const int y1 = std::max(2, rim), y2 = std::min(h - 3, h - rim - 1);
    const int x1 = std::max(2, rim), x2 = std::min(w - 3, w - rim - 1);
    for (int y = y1; y <= y2; ++y) {
        const std::uint32_t* f = fillMap.scanLine(y);
        const std::uint32_t* fu = fillMap.scanLine(y - 1);
        const std::uint32_t* fd = fillMap.scanLine(y + 1);
        const std::uint32_t* o = outsideMap.scanLine(y);
        const std::uint32_t* bg = background.scanLine(y);
        std::uint32_t* r = result.scanLine(y);
        std::uint32_t* ru = result.scanLine(y - 1);
        std::uint32_t* rd = result.scanLine(y + 1);
        for (int x = x1; x <= x2; ++x) {
            // White in fillMap means no cell came here. The map is not changed in this pass, so a
            // gap filled earlier never counts as a covered neighbour and its colour does not
            // spread.
            if ((f[x] & kRgb) != kRgb) continue;
            // With a mask in use, the red area around the pattern keeps its colour.
            if (maskTakesPart && (o[x] & kRgb) == (kOpaqueRed & kRgb)) continue;
            // Neighbours in a fixed order: up, down, right, left, then the diagonals.
            if (fu[x] == kOpaqueBlack) r[x] = ru[x];
            else if (fd[x] == kOpaqueBlack) r[x] = rd[x];
            else if (f[x + 1] == kOpaqueBlack) r[x] = r[x + 1];
            else if (f[x - 1] == kOpaqueBlack) r[x] = r[x - 1];
            else if (fd[x + 1] == kOpaqueBlack) r[x] = rd[x + 1];
            else if (fu[x + 1] == kOpaqueBlack) r[x] = ru[x + 1];
            else if (fd[x - 1] == kOpaqueBlack) r[x] = rd[x - 1];
            else if (fu[x - 1] == kOpaqueBlack) r[x] = ru[x - 1];
            else r[x] = bg[x];
        }
    }
}

} // namespace

// The cell must be painted in the marker colour just before the call. The marker limits the sample
// to the cell's own shape; if the same colour showed elsewhere in the window, those pixels would
// be averaged in too.
CellSample SampleCell(const Bitmap32& result, const Bitmap32& source, int x, int y, Color marker, int rim) {
    const int w = result.width(), h = result.height();
    // The two bitmaps may differ in size, so the window ends at the smaller one.
    const int lastRow = std::min(h, source.height()) - 1;
    const int lastCol = std::min(w, source.width()) - 1;
    const std::uint32_t m = rgbOf(marker);
    float sr = 0, sg = 0, sb = 0;
    int n = 0;
    for (int row = std::max(y - kWindow, 0); row < y + kWindow && row <= lastRow; row += kStep) {
        if (row < rim || row > h - rim - 1) continue;
        const std::uint32_t* res = result.scanLine(row);
        const std::uint32_t* src = source.scanLine(row);
        for (int col = std::max(x - kWindow, 0); col < x + kWindow && col <= lastCol; col += kStep) {
            if (col < rim || col > w - rim - 1) continue;
            if ((res[col] & kRgb) != m) continue;
            const Pixel32 p(src[col]);
            sr += float(p.red());
            sg += float(p.green());
            sb += float(p.blue());
            ++n;
        }
    }
    CellSample s;
    s.count = n;
    // Without a matching pixel the count stays 0 and the mean is not set, so callers test the
    // count first. Reds of 10, 20 and 30 give 60 / 3 = 20.
    if (n > 0)
        s.mean = Color::fromRgb(Round(sr / float(n)) & 255, Round(sg / float(n)) & 255, Round(sb / float(n)) & 255);
    return s;
}

// Resizes the target and overwrites it with a grey copy of the source, then floods the white
// reached from the corners with red. As the copy holds only greys, red cannot be mistaken for
// picture content, and white enclosed by the pattern stays white.
void MarkOutsideArea(const Bitmap32& source, Bitmap32& target) {
    const int w = source.width(), h = source.height();
    target.setSize(w, h);
    for (int y = 0; y < h; ++y) {
        const std::uint32_t* s = source.scanLine(y);
        std::uint32_t* t = target.scanLine(y);
        for (int x = 0; x < w; ++x) {
            const Pixel32 p(s[x]);
            // Only pure white stays white.
            const int grey = (p.red() * 299 + p.green() * 587 + p.blue() * 114) / 1000;
            // The integer division rounds down: (255, 255, 254) gives 254886 / 1000 = 254, which
            // the flood fill does not take for white.
            t[x] = Pixel32::fromRgb(grey, grey, grey).value;
        }
    }
    Canvas canvas(target);
    canvas.setBrush(Color::fromRgb(255, 0, 0));
    canvas.floodFill(1, 1, kWhite, FillStyle::Surface);
    canvas.floodFill(w - 1, 0, kWhite, FillStyle::Surface);
    canvas.floodFill(0, h - 1, kWhite, FillStyle::Surface);
    canvas.floodFill(w - 1, h - 1, kWhite, FillStyle::Surface);
}

// Negative sizes count as 0, and an empty source gives a bitmap of the new size with nothing
// copied into it. The pen and brush state moves to the new bitmap.
void StretchResize(Bitmap32& bitmap, int width, int height) {
    Bitmap32 t(std::max(width, 0), std::max(height, 0));
    if (!t.isEmpty() && !bitmap.isEmpty()) {
        const Bitmap32 opaque = Bitmap32::fromImage(bitmap.to24());
        Canvas(t).copyRect(QRect(0, 0, width, height), opaque, QRect(0, 0, opaque.width(), opaque.height()));
    }
    t.canvasState() = bitmap.canvasState();
    bitmap = std::move(t);
}

// ResultBmp must hold a freshly drawn mesh and the cell table must belong to it: the call paints
// over the drawing and, for some kinds, shifts the seeds in place. It does nothing without a
// loaded picture.
void RenderMosaic(App& app, const RenderSettings& settings, const MeshDisplay& display) {
    if (!app.flags.PictureLoaded) return;
    const bool quiet = app.flags.EncodingScript || app.flags.Simulating;
    if (!quiet) display.showStatus(2);
    app.service.processMessages();

    MeshTables& mesh = app.mesh;
    Bitmap32& result = app.bitmaps.ResultBmp;
    const int w = result.width(), h = result.height();
    if (result.isEmpty() || app.bitmaps.WorkSourceBmp.isEmpty()) return;
    const int rim = app.pictures.RimWidth;
    const bool spheres = sphereKind(settings.kind);
    const bool maskTakesPart = app.flags.MaskLoaded && settings.finish.applyMask && !app.bitmaps.MaskBmp.isEmpty();
    // The last index is included in the loops below; -1 makes them run zero times when the table
    // is not valid.
    const int lastEntry = mesh.cellsValid() ? mesh.CellCount : -1;

    Bitmap32 outsideMap(w, h, Pixel32(kOpaqueRed));

    // Glass spheres: one picture per radius that the cells use.
    std::optional<GlassSpheres> glass;
    Bitmap32 glassCanvas;
    if (settings.glassFx && spheres) {
        int rmax = 0, rmin = 10000;
        for (int e = 0; e <= lastEntry; ++e) {
            rmax = std::max(rmax, mesh.CellR[std::size_t(e)]);
            rmin = std::min(std::max(rmin, 4), mesh.CellR[std::size_t(e)]);
        }
        std::set<int> radii;
        for (int e = 0; e <= lastEntry; ++e) {
            const int r = mesh.CellR[std::size_t(e)];
            if (r >= rmin && r <= rmax) radii.insert(r);
        }
        glass.emplace();
        QString error;
        // On failure the error is shown and rendering goes on with plain discs.
        if (!glass->prepare(settings.glassFile, radii, &error)) {
            display.append(error);
            glass.reset();
        } else {
            glassCanvas.setSize(w, h);
        }
    }

    // Taken before any cell is painted, as removeLines needs the untouched lines to find them.
    const Bitmap32 meshCopy = result;
    if (croppedAfterDrawing(settings.kind)) {
        for (int e = 0; e <= lastEntry; ++e) {
            // A seed at x = 120 with a crop of 20 on the left moves to 100, its place on the
            // cropped board.
            mesh.CellX[std::size_t(e)] -= mesh.CropRect.left;
            mesh.CellY[std::size_t(e)] -= mesh.CropRect.top;
        }
    }
    Canvas canvas(result);
    // Spheres are drawn anew from the table, so the board starts out white.
    if (spheres) {
        canvas.setPenColor(kWhite);
        canvas.setBrush(kWhite);
        canvas.fillRect(QRect(0, 0, w, h));
    }
    canvas.setPenColor(kBlack);
    mesh.CellColorCounter = 0;

    // A copy is fitted to the board, so that a cell and the source pixels under it share the same
    // coordinates.
    Bitmap32 sampleSource = app.bitmaps.WorkSourceBmp;
    if (settings.forceAspect)
        FitKeepAspect(sampleSource, result);
    else
        ResampleBitmap32(sampleSource, w, h, 3);
    // The loaded mask keeps its detail: each render resamples a copy.
    Bitmap32 mask;
    if (maskTakesPart) {
        mask = app.bitmaps.MaskBmp;
        ResampleBitmap32(mask, w, h, 3);
    }
    if (!quiet) display.showGauge(lastEntry);

    // Copies the mesh lines as well, so a fill here stops at the same borders as the one in the
    // result.
    Bitmap32 fillMap = result;
    Canvas fillCanvas(fillMap);
    fillCanvas.setBrush(kBlack);
    Canvas outsideCanvas(outsideMap);
    outsideCanvas.setBrush(kWhite);
    outsideCanvas.setPenColor(kBlack);

    MessagePump pump(app.service, 4);
    for (int e = 0; e <= lastEntry; ++e) {
        // After a stop, sphere kinds still finish with the cells done so far; the other kinds
        // return at the first row of the line pass.
        if (app.flags.AbortRequested) break;
        pump();
        const int x = mesh.CellX[std::size_t(e)], y = mesh.CellY[std::size_t(e)], r = mesh.CellR[std::size_t(e)];
        if (x < 0 || x >= w || y < 0 || y >= h) continue;
        const Color marker = CellMarkerColor(app, settings.colorMode);
        canvas.setBrush(marker);
        if (spheres) {
            // Cells are painted one at a time and sampled at once, so a later sphere that overlaps
            // this one cannot take pixels from its sample.
            outsideCanvas.ellipse(x - r, y - r, x + r, y + r);
            canvas.ellipse(x - r, y - r, x + r, y + r);
        } else {
            canvas.floodFill(x, y, kBlack, FillStyle::Border);
            fillCanvas.floodFill(x, y, kBlack, FillStyle::Border);
        }
        const CellSample sample = SampleCell(result, sampleSource, x, y, marker, rim);
        if (sample.count == 0) {
            canvas.setBrush(kWhite);
        } else {
            canvas.setBrush(sample.mean);
            // Without an outline the pen takes the mean too, so the disc's edge blends into its
            // fill.
            canvas.setPenColor(settings.sphereOutline ? settings.meshColor : sample.mean);
        }
        if (spheres && glass && glass->has(r)) {
            const Color fill = canvas.state().brushColor;
            if (settings.transparentSpheres) {
                GlassSpheres::draw(glassCanvas, glass->sphere(r), x - r, y - r, &fill);
            } else {
                Canvas gc(glassCanvas);
                gc.setBrush(fill);
                gc.setPen(canvas.state().penColor, canvas.state().penWidth);
                gc.ellipse(x - r, y - r, x + r, y + r);
                GlassSpheres::draw(glassCanvas, glass->sphere(r), x - r, y - r);
            }
        } else if (spheres && glass) {
            // A radius without a glass picture is drawn as a plain disc.
            Canvas gc(glassCanvas);
            gc.setBrush(canvas.state().brushColor);
            gc.setPen(canvas.state().penColor, canvas.state().penWidth);
            gc.ellipse(x - r, y - r, x + r, y + r);
        } else if (spheres) {
            canvas.ellipse(x - r, y - r, x + r, y + r);
        } else {
            // The black lines still bound the cell, so the same fill replaces the marker with the
            // mean.
            canvas.floodFill(x, y, kBlack, FillStyle::Border);
        }
        if (e % 3 == 0 && !quiet) display.setGauge(e);
    }

    if (glass) {
        // The assignment replaces the whole bitmap, so the pen and brush state is put back
        // afterwards.
        const CanvasState state = result.canvasState();
        result = Bitmap32::fromImage(glassCanvas.to24());
        result.canvasState() = state;
    }
    // Runs before removeLines, because the fill needs the black lines around the centre to stop
    // it.
    if (settings.skipCentre) {
        canvas.setBrush(kWhite);
        canvas.floodFill(w / 2, h / 2, kBlack, FillStyle::Border);
    }
    canvas.setPenColor(kBlack);

    if (!spheres) {
        Bitmap32 blurred = sampleSource;
        BlurBitmap32(blurred, 2);
        if (!quiet) display.showGauge(h);
        for (int y = 0; y < h; ++y) {
            if (app.flags.AbortRequested) {
                if (!quiet) display.hideGauge();
                return;
            }
            if (!quiet) display.setGauge(y);
            removeLines(result, fillMap, meshCopy, blurred, maskTakesPart ? &mask : nullptr, settings, y);
        }
        Bitmap32 background = sampleSource;
        // Shrinking and stretching back leaves a coarse background: 800 by 600 becomes 200 by 150,
        // then 800 by 600 again.
        StretchResize(background, kShrinkWidth, Round(double(background.height()) / background.width() * kShrinkWidth));
        StretchResize(background, sampleSource.width(), sampleSource.height());
        // Comes after the lines are gone and before fillGaps, which would colour the white this
        // looks for.
        MarkOutsideArea(result, outsideMap);
        fillGaps(result, fillMap, outsideMap, background, maskTakesPart, rim);
    }
    if (!quiet) display.setGauge(0);

    const FinishSettings& finish = settings.finish;
    if (finish.blending) {
        if (!app.flags.EncodingScript) display.showStatus(19);
        app.service.processMessages();
        BlendSourceImage(result, outsideMap, app.bitmaps.WorkSourceBmp, rim, finish, settings.forceAspect);
    }
    if (finish.autoAlias) AntiAlias(result, 0, 0, w, h);
    if (settings.applyShade && (settings.kind == 4 || settings.kind == 5)) {
        if (const auto shade = MeshKindOf(settings.kind).tubeShade) shade(app, result);
    }
    if (maskTakesPart) ApplyMask(result, mask);
    // The rim goes on last, so that blending, smoothing, shading and the mask do not alter it.
    if (rim > 0) AddWhiteRim(result, finish.rimBar);
    if (!quiet) display.hideGauge();
}

} // namespace tv
