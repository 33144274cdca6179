#pragma once
#include "engine/mesh/MeshSettings.h"

namespace tv {

class Bitmap32;
struct MeshTables;
struct ProgramFlags;
class Random;

// Turns a drawn board (black lines on white) into the cell table: one cell per white region, its
// seed the region's first pixel in scan order. Each region is filled with the next marker colour
// on a working copy; without a picture loaded the board itself shows its regions coloured too.
// No gauge while key frames are encoded. A cancel between rows keeps the cells found so far.
void ExtractDrawGrid32(MeshTables& mesh, Random& random, const ProgramFlags& flags, Bitmap32& bitmap,
                       float colorMode, Progress& display);

} // namespace tv
