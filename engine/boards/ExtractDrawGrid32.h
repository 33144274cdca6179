#pragma once
#include "engine/mesh/MeshSettings.h"

namespace tv {

class App;
class Bitmap32;

// Turns a drawn board (black lines on white) into the cell table: one cell per white region, its
// seed the region's first pixel in scan order. Each region is filled with the next marker colour
// on a working copy; without a picture loaded the board itself shows its regions coloured too.
// A cancel between rows keeps the cells found so far.
void ExtractDrawGrid32(App& app, Bitmap32& bitmap, float colorMode, const Progress& display);
// The same with the main window's marker colour mode, gauge and log.
void ExtractDrawGrid32(App& app, Bitmap32& bitmap);

} // namespace tv
