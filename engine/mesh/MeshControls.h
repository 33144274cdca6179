#pragma once
#include "engine/mesh/MeshSettings.h"
#include "engine/mesh/MosaicParts.h"
#include "engine/progress/ProgramProgress.h"

namespace tv {

class App;

// The thin layer between the main window's controls and the mesh stage and renderer.
MeshSettings ReadMeshSettings(const App& app);
RenderSettings ReadRenderSettings(const App& app);
TubeShadeSettings ReadTubeShadeSettings(const App& app);
// The program's own state as the mesh stage and the renderer use it; pictures are read as every
// load of the program reads them.
MosaicParts MosaicPartsOf(App& app);

// The mesh stage and the renderer as pattern creation calls them: parameters from the controls.
bool CreateMesh(App& app);
void RenderMosaic(App& app);
// The spirograph alone, as its slider's release calls it.
void CreateSpirograph(App& app);

} // namespace tv
