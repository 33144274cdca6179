#pragma once
#include <QImage>

namespace tv {

class App;
struct ExportWork;

// The encoder's frame request: the next frame of the script video (EncodingScript) or of the
// animation recording (RecordingAnimation) drawn onto the canvas, 0; or -1 at the end of the
// stream, after the encoder was told to stop. A frame that fails is logged and counted, and the
// canvas keeps the previous frame, so the video's timing holds.
int FIAReadframeCanvas(App& app, const ExportWork& work, QImage& canvas);

// Copies the frame onto the encoder's canvas at (0, 0); false with a reason when the frame is
// not of the canvas's size.
bool DrawFrameOnCanvas(const QImage& frame, QImage& canvas, QString* error);

} // namespace tv
