/*
 * Brings mask and glass pictures from a file dialog into the settings panel. Both share one path:
 * choose a file, read it, and stop without changing the current picture if either step gives
 * nothing. A mask is then held twice, without its rim in MaskImg and with it in MaskBmp, and
 * inverting relies on that difference.
 */
#include "shell/pictures/MaskAndGlass.h"
#include "core/TextKeys.h"

#include "core/App.h"
#include "engine/pictures/BitmapCopies.h"
#include "engine/pictures/BitmapTransforms.h"
#include "engine/pictures/PictureFilters.h"
#include "engine/pictures/PictureReading.h"
#include "engine/render/FinishingSteps.h"
#include "platform/io/PictureFiles.h"
#include "shell/pictures/SourcePicture.h"

namespace tv {

namespace {

std::optional<QString> choosePicture(App& app, const QString& folder, const QString& title) {
    app.shell.OpenPictureFolder = folder;
    ui::FileDialogRequest request;
    request.title = title;
    request.filter = io::openPictureFilter();
    request.folder = folder;
    std::optional<QString> chosen = app.dialogs.openFile(request);
    // An empty name counts as a cancelled dialog, so callers have one case to test.
    if (chosen && chosen->isEmpty()) return std::nullopt;
    return chosen;
}

struct ChosenPicture {
    QString file;
    QImage picture;
};

// The picture the person picks in the folder, read; a failed read is reported and gives none.
std::optional<ChosenPicture> chooseAndReadPicture(App& app, const QString& folder, const QString& title) {
    std::optional<QString> file = choosePicture(app, folder, title);
    if (!file) return std::nullopt;
    // Read as the source picture is: off the user-interface thread, with progress and Cancel.
    PictureFileRead read = ReadPictureFile(app, *file);
    if (read.cancelled) return std::nullopt;
    if (read.image.isNull()) {
        app.dialogs.error(PictureReadMessage(app, *file, read.error));
        return std::nullopt;
    }
    return ChosenPicture{*file, std::move(read.image)};
}

// The work source's width and height serve as the target size for masks, so the flag alone is not
// enough: an empty bitmap must count as no picture.
bool havePicture(const App& app) {
    return app.flags.PictureLoaded && !app.bitmaps.WorkSourceBmp.isEmpty();
}

// The mask gets its black rim, and is fitted back to the work source when there is one.
void padMask(App& app) {
    AddRim(app.bitmaps.MaskBmp, app.bitmaps.WorkSourceBmp, Pixel32::fromRgb(0, 0, 0), havePicture(app),
           app.pictures.RimWidth);
}

} // namespace

void LoadMask(App& app) {
    auto& f = app.form1;
    const std::optional<ChosenPicture> chosen =
        chooseAndReadPicture(app, app.folders.DesktopDir, app.texts.interface(keys::LoadMask));
    if (!chosen) return;
    Bitmap32 mask = Bitmap32From24(chosen->picture);
    BlackWhite(mask, 128);
    GrayBitmap32(mask);
    if (havePicture(app))
        ResampleBitmap32(mask, app.bitmaps.WorkSourceBmp.width(), app.bitmaps.WorkSourceBmp.height(), 3);
    // The view takes the mask before padMask runs, so it stays free of the rim.
    Bitmap32ToView(mask, f.MaskImg);
    app.bitmaps.MaskBmp = mask;
    // LoadPicture unchecks this box and disables it unless the new picture has an alpha channel,
    // so a mask loaded earlier does not stay applied to the next picture.
    f.CBApplymask.setEnabled(true);
    f.CBApplymask.setChecked(true);
    padMask(app);
    app.flags.MaskLoaded = true;
}

void InvertMask(App& app) {
    auto& f = app.form1;
    if (f.MaskImg.isEmpty()) return;
    Bitmap32 mask;
    // Starts from the rimless view, not from MaskBmp: negating the padded mask would turn its
    // black rim white. padMask then adds a fresh black rim.
    ViewToBitmap32(f.MaskImg, mask);
    NegateBitmap32(mask);
    Bitmap32ToView(mask, f.MaskImg);
    app.bitmaps.MaskBmp = mask;
    padMask(app);
}

void LoadglassFX(App& app) {
    const std::optional<ChosenPicture> chosen =
        chooseAndReadPicture(app, app.folders.MaskDir, app.texts.interface(keys::LoadGlassFx));
    if (!chosen) return;
    // Set only after the read succeeded, so a cancelled or unreadable choice keeps the previous
    // name and picture.
    app.shell.GlassFxFileName = chosen->file;
    app.form1.GlassImg.setPicture(chosen->picture);
}

} // namespace tv
