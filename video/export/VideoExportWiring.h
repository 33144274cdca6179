#pragma once
#include "video/export/ExportWork.h"

namespace tv {

class App;

// Binds the video panel's lists and buttons, the encoder's events and frame requests, and the
// hooks that start a video (initiateX264, startCurveRecording).
void WireVideoExport(App& app, const ExportWork& work);
inline void WireVideoExport(App& app) {
    WireVideoExport(app, ProgramExportWork(app));
}

} // namespace tv
