#pragma once

namespace tv {

class App;

// The mask and glass-effect pictures of the settings panel.

// Loads a mask: black and white at 128, fitted to the work source while a picture exists
// (before that it keeps its own size), with a black rim; checks and enables "Apply".
void LoadMask(App& app);
// A click on the mask preview: the negative becomes the mask.
void InvertMask(App& app);
// Chooses the glass-effect picture.
void LoadglassFX(App& app);

} // namespace tv
