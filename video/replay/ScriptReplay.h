#pragma once

#include "video/scripts/ScriptKinds.h"

namespace tv {

class App;

enum class ReplayTarget { Video, Simulation };

// Prepares a replay of the current kind's script: checks it (kind, type, at least two key
// frames), selects the script's kind, puts its options and key frame 0 into the controls, takes
// the frame size and the frame count, then starts the encoder through the initiateX264 hook or
// the simulation. Refused scripts change no state.
void CreateMP4(App& app, ReplayTarget target);

// One frame of a script video (the frame callback's script mode): FrameIndex moves on; false at
// the end of the stream (FrameIndex >= TotalFrames), else the frame is drawn into VideoFrame
// (mesh kinds through pattern creation, pendulum kinds through their output drawing).
bool StepScriptFrame(App& app);

// Gives back what the replay changed ("Auto-update pattern", "Wire frame only", the commands
// locked while it runs) and clears EncodingScript, Simulating and RenderingOutput. Safe to call
// more than once; the video export calls it when the encoding ends or does not start.
void EndScriptReplay(App& app);

// The family of the script being replayed.
ScriptFamily ReplayFamily(const App& app);

// Disables the kind controls and the script commands while a replay runs (and "Create Video"
// during a simulation); unlocking gives back their earlier state.
void LockScriptCommands(App& app, bool locked, bool includingCreateVideo);

} // namespace tv
