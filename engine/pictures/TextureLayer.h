#pragma once
#include "platform/ui/ImageView.h"

#include <QImage>
#include <QString>

namespace tv {

class App;

// The texture overlay of the result view: the chosen texture tiled over the whole result, in
// the view layer named "Texture", at a strength of 0 to 50 %.
inline const QString kTextureLayerName = QStringLiteral("Texture");

// Transparency of the layer (0 clear .. 255 opaque) for the strength slider 0..50.
int TextureTransparency(int strength);
// The tile repeated from (0, 0) over width x height; null for an empty tile or size.
QImage TileTexture(const QImage& tile, int width, int height);
// The texture layer of the view, added hidden when it is missing.
ui::ImageLayer& TextureLayerOf(ui::ImageView& viewer);

// Tiles the texture chosen in the gallery into the layer while "Apply" is checked and shows the
// layer exactly while it is checked.
void ApplyTextureLayer(App& app);
// The view's picture with its visible layers drawn over it, composed in memory.
QImage FlattenLayers(const ui::ImageView& viewer);

} // namespace tv
