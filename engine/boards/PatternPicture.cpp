/*
 * Loads a picture file, fits it to the drawing board and stores it there in black and white.
 * TileBmp is the shared target: it is created on demand, sets the size of the resampling, and is
 * overwritten only after the file has loaded. PlacePatternOnBoard is the same path with padding
 * switched on.
 */
#include "engine/boards/PatternPicture.h"

#include "core/App.h"
#include "engine/boards/DrawingBoards.h"
#include "engine/pictures/BitmapCopies.h"
#include "engine/pictures/PictureFilters.h"
#include "engine/pictures/ZoomToFit.h"
#include "platform/graphics/canvas/Canvas.h"
#include "platform/graphics/resample/Resampler.h"

namespace tv {

void PadShorterSide(Bitmap32& picture) {
    const int w = picture.width(), h = picture.height();
    if (w == h || picture.isEmpty()) return;
    const int newW = w > h ? w : w + (h - w) / 2;
    const int newH = w > h ? h + (w - h) / 2 : h;
    Bitmap32 padded(newW, newH);
    Canvas(padded).draw((newW - w) / 2, (newH - h) / 2, picture);
    picture = padded;
}

bool PictureOnTileBoard(App& app, const QString& fileName, bool padShorterSide, QString* error) {
    Bitmap32& tile = app.bitmaps.TileBmp;
    if (tile.isEmpty() && app.mesh.GridCols > 0) PrepareDrawingBoards(app);
    if (tile.isEmpty()) {
        if (error) *error = QStringLiteral("there is no drawing board yet");
        return false;
    }
    Bitmap32 picture;
    if (!LoadImageToBitmap32(app, fileName, picture, error)) return false;
    // Must come before the resampling, which stretches both axes to the board's size; the padding
    // halves the difference between the sides and so softens that distortion.
    if (padShorterSide) PadShorterSide(picture);
    picture = resampled(picture, tile.width(), tile.height(), ResampleMode::Linear);
    // Linear resampling mixes neighbouring pixels into in-between shades, so the threshold has to
    // follow it.
    ThresholdMask(picture);
    tile.assign(picture);
    ShowBoardInView(app, tile, app.form1.DrawImg);
    ZoomToFit(app);
    return true;
}

bool PlacePatternOnBoard(App& app, QString* error) {
    return PictureOnTileBoard(app, app.shell.PatternImageFileName, true, error);
}

} // namespace tv
