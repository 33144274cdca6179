/*
 * Connects the main window to the broken glass effect, both as a full render and as an outline
 * preview. Each path checks the program state, reads the controls through ReadBrokenGlassParams,
 * takes its size in pixels from the mesh grid and stores its picture in ResultBmp, from which the
 * viewer is then filled and zoomed. The full render also fits the source picture to that size and,
 * when a frame is wanted, builds a mask from the gallery. Once work has begun, guard objects put
 * the status text back however the function ends.
 */
#include "engine/effects/BrokenGlassControls.h"

#include "core/App.h"
#include "core/TextKeys.h"
#include "engine/pictures/BitmapCopies.h"
#include "engine/pictures/BitmapTransforms.h"
#include "engine/pictures/PictureReading.h"
#include "engine/pictures/ZoomToFit.h"
#include "engine/progress/ProgramProgress.h"

#include <QDir>
#include <QFileInfo>
#include <algorithm>

namespace tv {

// The ratio and the rim width come from the program state, the rest from the controls as they
// stand at the moment of the call.
BrokenGlassParams ReadBrokenGlassParams(const App& app) {
    const MainWindow& f = app.form1;
    BrokenGlassParams p;
    p.size = f.SizeBar.position();
    p.ratio = app.effects.GlassRatio;
    p.angle = f.AngleBar.position();
    p.random = f.RandBar.position();
    p.rotation = f.RotBar.position();
    p.shadeDepth = f.SpinShade.value();
    p.shade = f.ShadeBox.checked();
    p.outline = f.OutlineBox.checked();
    p.frame = f.FrameBox.checked();
    p.invert = f.CBInvert.checked();
    p.trim = f.CBTrim.checked();
    p.rimWidth = app.pictures.RimWidth;
    return p;
}

namespace {

// The mask picture of the gallery's selected entry, with its alpha channel. The entry is taken
// as a file name inside the masks folder, whatever folder it names. Null when the gallery is
// empty or the file cannot be read.
QImage SelectedMaskPicture(App& app) {
    const ui::ListBox& gallery = app.form1.MultiMask;
    if (gallery.count() == 0) return {};
    // A negative index, as with no selection, becomes the first entry, and one past the end
    // becomes the last.
    const int index = std::clamp(gallery.itemIndex(), 0, gallery.count() - 1);
    const QString name = QFileInfo(gallery.items().at(index)).fileName();
    if (name.isEmpty() || app.folders.MaskDir.isEmpty()) return {};
    return ReadPictureFile(app, QDir(app.folders.MaskDir).filePath(name)).image;
}

struct StatusOnExit {
    App& app;
    ~StatusOnExit() {
        app.form1.StatusBar.setPanelText(1, QStringLiteral(" ") + app.texts.variable(keys::Ready));
        app.form1.GaugeBar.setVisible(false);
        app.service.setOverrideCursor(false, ui::Cursor::HandPoint);
    }
};

} // namespace

void CreateBrokenGlass(App& app) {
    if (!app.flags.PictureLoaded || app.bitmaps.SourceBmp.isEmpty()) return;
    MainWindow& f = app.form1;
    // Created after the entry checks, so a refused call leaves the status text, gauge and cursor
    // alone. From here on the destructor resets all three, also when an exception passes through.
    StatusOnExit restore{app};
    app.service.setOverrideCursor(true, ui::Cursor::HandPoint);
    f.StatusBar.setPanelText(1, QStringLiteral(" ") + app.texts.variable(keys::BreakingTheGlass));
    // Gives the window a chance to show the new text before the long work. The controls are read
    // after this, so a change handled here still counts.
    app.service.processMessages();

    const BrokenGlassParams params = ReadBrokenGlassParams(app);
    const int W = std::max(1, app.mesh.GridCols * app.mesh.GridCellSize);
    const int H = std::max(1, app.mesh.GridRows * app.mesh.GridCellSize);
    const Bitmap32& source = app.bitmaps.SourceBmp;
    // A shared copy: the kept picture may be replaced while the pieces are drawn.
    const Bitmap32 picture = app.effects.fitted.get(source, W, H, EffectsState::BrokenGlassSource, [&] {
        // Resampling changes its argument, so it works on a copy and SourceBmp keeps its own size.
        Bitmap32 fitted = source;
        ResampleBitmap32(fitted, W, H, 3);
        return fitted;
    });
    const BrokenGlassSizes sizes = brokenGlassSizes(W, H, params);
    Bitmap32 mask;
    // Without a frame the mask stays empty, and the renderer is then given a null pointer instead
    // of a mask.
    if (params.frame)
        mask = glassMask(SelectedMaskPicture(app), params.invert, sizes.pieceWidth, sizes.pieceHeight);
    f.GaugeBar.setMaxValue(sizes.count());
    f.GaugeBar.setVisible(true);
    Progress progress = ProgramProgress(app);
    Bitmap32 board = renderBrokenGlass(picture, params, mask.isEmpty() ? nullptr : &mask, app.random, progress);
    // Opaque in place: the same pixels as a copy through 24 bits, without the two copies.
    for (int y = 0; y < board.height(); ++y) {
        std::uint32_t* row = board.scanLine(y);
        for (int x = 0; x < board.width(); ++x)
            row[x] |= 0xFF000000u;
    }
    // The board is moved out here, so the view has to be filled from ResultBmp and not from board.
    app.bitmaps.ResultBmp = std::move(board);
    Bitmap32ToView(app.bitmaps.ResultBmp, f.Viewer);
    ZoomToFit(app);
}

// Busy turns away a call made while another preview is still running, and BusyOnExit clears it
// again even after an exception. The renderer gets the size, the settings and the random source
// but not the picture, so the source's pixels play no part.
void PreviewBrokenGlass(App& app) {
    if (!app.flags.PictureLoaded || app.flags.Busy) return;
    struct BusyOnExit {
        App& app;
        ~BusyOnExit() {
            app.flags.Busy = false;
            app.form1.StatusBar.setPanelText(1, QStringLiteral(" ") + app.texts.variable(keys::Ready));
        }
    } busy{app};
    app.flags.Busy = true;
    const BrokenGlassParams params = ReadBrokenGlassParams(app);
    const int W = std::max(1, app.mesh.GridCols * app.mesh.GridCellSize);
    const int H = std::max(1, app.mesh.GridRows * app.mesh.GridCellSize);
    Progress progress = ProgramProgress(app);
    app.bitmaps.ResultBmp = previewBrokenGlass(W, H, params, app.random, progress);
    Bitmap32ToView(app.bitmaps.ResultBmp, app.form1.Viewer);
    ZoomToFit(app);
}

} // namespace tv
