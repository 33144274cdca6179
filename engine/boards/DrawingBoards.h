#pragma once
#include "core/MeshTables.h"

#include "platform/graphics/canvas/Canvas.h"
#include <QRect>

namespace tv {

class App;
class Bitmap32;
class Random;
namespace ui {
class ImageView;
}

// Sizes the square drawing board from the grid (N = max(GridCols, GridRows) + 1 points a side)
// and, unless a stroke is being drawn, gives ResultBmp, BoardBmp and TileBmp that size in white
// with the picture-area guide on BoardBmp.
void PrepareDrawingBoards(App& app);

// The picture's footprint centred on a board, inset by 5 pixels (right and bottom exclusive), and
// the size the edge picture is drawn at inside it.
struct PictureArea {
    IntRect frame;
    int pictureWidth = 0;
    int pictureHeight = 0;
};
PictureArea PictureAreaOnBoard(int boardWidth, int boardHeight, int sourceWidth, int sourceHeight);

// Draws the guide on BoardBmp with its current pen width: the source's edge picture and a lime
// frame (white when show is false, which paints over an earlier guide). EdgeBmp itself is left
// as it is. The pen colour ends white.
void DrawPictureArea(App& app, bool show);

// The "Show picture area" box of the current kind (free drawing has a box of its own).
bool ShowPictureAreaChecked(const App& app);

// +1 or -1, +1 with the chance 51/100.
int RandomSign(Random& random);

// Shows a board bitmap in a drawing view. A picture of a new size is shrunk to fit the view
// (never enlarged); one of the same size keeps the view's zoom and scroll.
void ShowBoardInView(App& app, const Bitmap32& board, ui::ImageView& view);
// Makes the tile bitmap of a geometry or manual pattern tile a white square of the given side in a
// one-pixel black frame; the canvas draws on it with a black pen and a white brush.
Canvas PrepareTileBoard(Bitmap32& tile, int side);
// Brings the part `changed` of a board already shown in the view up to date (a stroke's new
// lines), without copying the rest; a view showing another picture gets the whole board.
void ShowBoardPart(App& app, const Bitmap32& board, ui::ImageView& view, const QRect& changed);
// Fits the view's picture again when the view is still at the zoom it was last fitted to.
void RefitBoardView(App& app, ui::ImageView& view);

} // namespace tv
