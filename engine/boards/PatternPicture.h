#pragma once
#include <QString>

namespace tv {

class App;
class Bitmap32;

// Pads the shorter side with opaque white by half the difference of the sides, the picture
// centred: 400 x 300 becomes 400 x 350, 300 x 400 becomes 350 x 400.
void PadShorterSide(Bitmap32& picture);

// A picture file as the black-and-white drawing of the board: resampled (fast linear) to the size
// of TileBmp, thresholded (blue below 231 black, the rest white), copied into TileBmp and shown on
// the drawing view. Pattern pictures first have their shorter side padded (PadShorterSide).
// False (with the reason) when the file does not read or there is no board.
bool PictureOnTileBoard(App& app, const QString& fileName, bool padShorterSide, QString* error = nullptr);

// The picture PatternImageFileName on the board.
bool PlacePatternOnBoard(App& app, QString* error = nullptr);

} // namespace tv
