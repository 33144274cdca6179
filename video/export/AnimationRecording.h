#pragma once

namespace tv {

class App;
struct ExportWork;

// "Animate" with "Record the animation": the curve at the video size, a fresh canvas in the
// drawing's colours, then the file dialog and the encoder. Refused with a message for a duration
// of 0 and for a curve without a segment.
void StartCurveRecording(App& app, const ExportWork& work);

// The window closes during a recording: the recording stops and its file is finished (at once,
// or as soon as a frame request that is running returns), without the player.
void EndRecordingForClose(App& app, const ExportWork& work);

} // namespace tv
