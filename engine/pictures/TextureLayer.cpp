/*
 * Keeps a tiled texture as a named layer of the result view and can flatten the view into a single
 * image. ApplyTextureLayer finds or adds the layer, reads the chosen tile, repeats it over the
 * picture's size and sets the opacity from the slider. FlattenLayers then draws the visible layers
 * in list order with those same positions and opacities.
 */
#include "engine/pictures/TextureLayer.h"

#include "core/App.h"
#include "core/Numbers.h"
#include "engine/pictures/PictureReading.h"
#include "platform/io/PictureFiles.h"

#include <QFileInfo>
#include <QPainter>
#include <algorithm>

namespace tv {

int TextureTransparency(int strength) {
    // strength x 2.55 in exact arithmetic, so that 50 gives 127.5 and rounds to 128.
    return std::clamp(Round(strength * 255 / 100.0), 0, 255);
}

QImage TileTexture(const QImage& tile, int width, int height) {
    if (tile.isNull() || width <= 0 || height <= 0) return {};
    QImage out(width, height, QImage::Format_RGB32);
    out.fill(Qt::white);
    QPainter p(&out);
    const QImage t = tile.convertToFormat(QImage::Format_RGB32);
    // Tiles start at multiples of the tile size and the painter clips the last ones: a 100 pixel
    // tile over 250 is drawn at 0, 100 and 200.
    for (int y = 0; y < height; y += t.height())
        for (int x = 0; x < width; x += t.width())
            p.drawImage(x, y, t);
    return out;
}

ui::ImageLayer& TextureLayerOf(ui::ImageView& viewer) {
    auto& layers = viewer.layers();
    auto it = std::find_if(layers.begin(), layers.end(),
                           [](const ui::ImageLayer& l) { return l.name == kTextureLayerName; });
    if (it != layers.end()) return *it;
    ui::ImageLayer layer;
    layer.name = kTextureLayerName;
    layer.visible = false;
    layers.push_back(layer);
    return layers.back();
}

void ApplyTextureLayer(App& app) {
    auto& f = app.form1;
    ui::ImageLayer& layer = TextureLayerOf(f.Viewer);
    const bool apply = f.CBApplyTexture.checked();
    // When unchecked, the layer keeps its last image and is merely hidden.
    if (apply) {
        const int index = f.MultiText.itemIndex();
        QImage tile;
        if (index >= 0 && index < f.MultiText.count()) {
            // Gallery entries come from the folder's own listing; only the base name is used.
            const QString name = QFileInfo(f.MultiText.items()[index]).fileName();
            if (!name.isEmpty())
                tile = ReadPictureFile(app, app.folders.TextureDir + QLatin1Char('/') + name).image;
        }
        const QSize size = f.Viewer.pictureSize();
        // With no valid selection or a failed read the tile is null, so this image is null too and
        // the layer ends up hidden below.
        layer.image = TileTexture(tile, size.width(), size.height());
        layer.x = 0;
        layer.y = 0;
        layer.opacity = TextureTransparency(f.TextureBar.position()) / 255.0;
    }
    layer.visible = apply && !layer.image.isNull();
    f.Viewer.layersChanged();
}

QImage FlattenLayers(const ui::ImageView& viewer) {
    // This may still share pixels with the view's picture if the format already matches; painting
    // detaches it, so the view's own picture is not drawn on.
    QImage out = viewer.picture().convertToFormat(QImage::Format_RGB32);
    if (out.isNull()) return out;
    QPainter p(&out);
    for (const ui::ImageLayer& layer : viewer.layers()) {
        if (!layer.visible || layer.image.isNull()) continue;
        p.setOpacity(std::clamp(layer.opacity, 0.0, 1.0));
        p.drawImage(layer.x, layer.y, layer.image);
    }
    p.end();
    return out;
}

} // namespace tv
