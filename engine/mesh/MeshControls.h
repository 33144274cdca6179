#pragma once
#include "engine/mesh/MeshSettings.h"
#include "engine/progress/ProgramProgress.h"

namespace tv {

class App;

// The thin layer between the main window's controls and the mesh stage and renderer.
MeshSettings ReadMeshSettings(const App& app);
RenderSettings ReadRenderSettings(const App& app);

// The mesh stage and the renderer as pattern creation calls them: parameters from the controls.
bool CreateMesh(App& app);
void RenderMosaic(App& app);

} // namespace tv
