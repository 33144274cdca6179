#pragma once
#include <QString>

namespace tv {

class App;

// Connects the Truchet panel, the tile drawboard and "Load Truchet tile" to their handlers.
void WireTruchetPanel(App& app);

// The handlers, for the tests.
void CreateTsuro(App& app);
void SubmitTsuroPattern(App& app);
void ClearTruchet(App& app);
void RandomizeTruchet(App& app);
void PrepareManualTruchet(App& app);
void EraseTruchetTile(App& app);
void ShowTileGrid(App& app);
void OpenTruchetFile(App& app);
// A picture file to trace on the drawboard and to show as the tile preview; false (with a
// message) when it cannot be read.
bool LoadTruchetTileFile(App& app, const QString& fileName);

} // namespace tv
