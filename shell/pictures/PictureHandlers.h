#pragma once

namespace tv {

class App;

// Wires the handlers of the source picture, text source, mask, glass, texture and result-file
// controls and menu entries.
void ConnectPictureHandlers(App& app);

} // namespace tv
