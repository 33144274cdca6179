#pragma once
#include <QString>

namespace tv {

class App;
class Bitmap32;

// Pads the shorter side with opaque white to a square, the picture centred.
void PadToSquare(Bitmap32& picture);

// A picture file as the black-and-white drawing of the board: resampled (fast linear) to the size
// of TileBmp, thresholded (blue below 231 black, the rest white), copied into TileBmp and shown on
// the drawing view. Pattern pictures are first padded to a square so they keep their shape.
// False (with the reason) when the file does not read or there is no board.
bool PictureOnTileBoard(App& app, const QString& fileName, bool padToSquare, QString* error = nullptr);

// The picture PatternImageFileName on the board.
bool PlacePatternOnBoard(App& app, QString* error = nullptr);

} // namespace tv
