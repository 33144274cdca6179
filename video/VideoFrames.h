#pragma once
#include "core/VideoFrameSize.h"
#include "platform/graphics/Bitmap32.h"

#include <QImage>
#include <QString>

namespace tv {

class App;

// The frame size of the video size list's current item (VideoFrameSizeOfItem).
VideoSize CurrentVideoFrameSize(const App& app);

// Resamples the bitmap (linear) to the frame size of the video being made, VideoWidth x
// VideoHeight.
void ResizeToVideoFrame(const App& app, Bitmap32& bitmap);
// What a run of pattern creation leaves for the video while a script is encoded or simulated:
// ResultBmp resized to the frame, as VideoFrame. A mesh board of a script video that the frame
// shrinks is left whole instead (FrameBoard, ResultBmp then empty) for the encoder's thread to
// resize (VideoFrameOfBoard), beside the next frame's render.
void LeaveVideoFrame(App& app, bool meshBoard);
// The frame of a board left so, 32 bits a pixel: the same pixels as ResizeToVideoFrame, made on
// the calling thread and one thread of the resampler's own, without OpenCV's parallel loops.
QImage VideoFrameOfBoard(const QImage& board, int videoWidth, int videoHeight);
// The largest centred part of source with the aspect videoHeight / videoWidth, copied exactly.
void CropToVideoAspect(const Bitmap32& source, Bitmap32& destination, int videoWidth, int videoHeight);
void CropToVideoAspect(const App& app, const Bitmap32& source, Bitmap32& destination);

// Writes a black frame-sized picture to the private temp folder and makes it the source file;
// the caller loads it.
bool CreateBlankVideoSource(App& app, QString* error = nullptr);
// With a picture loaded: takes the frame size, shapes the video preview panel to the frame's
// aspect and writes the source prepared for the frame to the private temp folder.
bool PrepareVideoSource(App& app, QString* error = nullptr);

inline const QString kBlankVideoSourceName = QStringLiteral("VideoSource32.bmp");
inline const QString kPreparedVideoSourceName = QStringLiteral("VideoSource.bmp32");

} // namespace tv
