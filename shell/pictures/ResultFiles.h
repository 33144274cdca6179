#pragma once
#include <QImage>

namespace tv {

class App;

// "Save picture" and "Save Goo picture": the goo board's picture for the goo kind, otherwise
// what the result view shows, with the texture merged in while it is applied and visible.
void SaveResult(App& app);
// The picture that SaveResult writes.
QImage PictureToSave(const App& app);

} // namespace tv
