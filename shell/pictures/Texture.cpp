/*
 * Puts a texture layer over the viewer's picture, with the gallery and the button rebuilding it
 * through ApplyTextureLayer while the slider changes only its opacity.
 */
#include "shell/pictures/Texture.h"

#include "core/App.h"
#include "engine/pictures/TextureLayer.h"

#include <QFileInfo>

namespace tv {

QString TextureDisplayName(const QString& fileName) {
    const QString name = QFileInfo(fileName).fileName();
    if (name.size() <= 6) return name;
    // "01Linen.jpg" has 11 characters, so 5 are kept from position 2: "Linen".
    return name.mid(2, name.size() - 6);
}

void MultiTextImageSelect(App& app, int index) {
    auto& gallery = app.form1.MultiText;
    if (index < 0 || index >= gallery.count()) return;
    app.form1.Label89.setCaption(TextureDisplayName(gallery.items()[index]));
    ApplyTextureLayer(app);
}

void TextureBarChange(App& app) {
    ui::ImageView& viewer = app.form1.Viewer;
    TextureLayerOf(viewer).opacity = TextureTransparency(app.form1.TextureBar.position()) / 255.0;
    viewer.layersChanged();
}

void ApplyTexture(App& app) {
    // Before activation nothing happens here; FormActivate applies the layer itself.
    if (app.flags.FormActivated) ApplyTextureLayer(app);
}

} // namespace tv
