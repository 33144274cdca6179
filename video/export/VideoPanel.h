#pragma once
#include "platform/video/VideoEncoder.h"

#include <QString>

namespace tv {

class App;
struct ExportWork;

inline const QString kVideoCodec = QStringLiteral("libx264rgb");
inline const QString kVideoTitle = QStringLiteral("Tiravox 4 Animation by Orvelle");

// Frames per second and bit rate (kbit/s, 0 "Auto") of the video panel's lists.
int SelectedFrameRate(const App& app);
int SelectedBitRate(const App& app);

// OnChange of the size, bit-rate and frame-rate lists: refuses "Same as source" without a
// picture (back to the last accepted size), otherwise accepts the size.
void ChangeVideoSize(App& app);
// Asks for the file and starts the encoder on the prepared script replay or recording.
void InitiateX264(App& app, const ExportWork& work);
void FFEncoderProgress(App& app, const media::ProgressInfo& info);
void FFEncoderTerminate(App& app, const ExportWork& work, const media::TerminateInfo& info);
void PauseX264(App& app);
void ResumeX264(App& app);
void StopX264(App& app, const ExportWork& work);

// The export's flags, gauge and status back to idle after a run, or after a set-up that did
// not start (the same as a cancelled save dialog). Safe to call more than once.
void EndExportRun(App& app, const ExportWork& work);

} // namespace tv
