#pragma once

namespace tv {

class App;

// Installs the pattern generators and connects the kind list, the paper and mesh row, the
// general sliders, the update button and the auto-update boxes to pattern creation; installs
// the createMosaic and setBasicSize hooks. Call after the windows exist.
void WirePatternCreation(App& app);
// The real generators of every kind that has one.
void InstallPatternGenerators(App& app);

} // namespace tv
