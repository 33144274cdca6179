#pragma once

namespace tv {

class App;

// Zooms the result view so that the whole picture fits: FitZoom := the smaller of view width
// over picture width and view height over picture height, in percent; the zoom slider follows
// (its change handler runs) and the view takes the exact zoom. With no picture, or a view not
// laid out yet, there is nothing to fit and the zoom stays as it is.
void ZoomToFit(App& app);

} // namespace tv
