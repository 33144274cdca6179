#pragma once
#include <QString>

namespace tv {

class App;

// The pattern extractor tool's buttons.
void OpenRawPatternImage(App& app);
// The repeat period of the opened picture; on success its first tile is shown and saved.
void ExtractRawPattern(App& app);
// A full pattern of the extracted tile onto the drawing board.
void CreateNewFullPattern(App& app);

// The names of the tile and of the full pattern next to the opened picture.
QString TileFileName(const QString& rawPattern);
QString FullPatternFileName(const QString& rawPattern);

void WireExtractor(App& app);

} // namespace tv
