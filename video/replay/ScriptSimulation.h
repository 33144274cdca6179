#pragma once

namespace tv {

class App;

// The simulation of a prepared replay in the main view: every frame of the script is drawn
// (wire frame with "Trial run"), with both progress bars, until the end or "Stop simulation".
// Whatever way it ends, the buttons, the kind controls and the replay's changes are given back.
void SimulateVideo(App& app);
// "Stop simulation": the loop ends before its next frame.
void StopSimulation(App& app);
// The simulate buttons: start a simulation of the panel's script, or stop the one running.
void StartPatSimulation(App& app);
void StartHarmSimulation(App& app);

} // namespace tv
