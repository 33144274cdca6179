#pragma once
#include <QString>

namespace tv {

class App;

// The texture overlay controls of the settings panel.

// The gallery's choice: shows the texture's name and lays it over the result.
void MultiTextImageSelect(App& app, int index);
// The strength slider: only the layer's transparency changes.
void TextureBarChange(App& app);
// "Apply": once the window has been activated, lays the texture over the result or hides it.
void ApplyTexture(App& app);

// The shown name of a texture file: without its first two and its last four characters; a name
// too short for that is shown whole.
QString TextureDisplayName(const QString& fileName);

} // namespace tv
