#pragma once
#include "platform/video/VideoEncoder.h"

#include <QDateTime>
#include <QImage>
#include <QString>

namespace tv {

// The video encoder and the state of the run it makes (a script video or a recording of the
// pendulum animation).
struct VideoExportState {
    media::VideoEncoder FFEncoder;
    media::FrameInput FFFIA; // its frame requests go to the frame callback
    QDateTime EncodeStartTime;
    bool AnimationFrameShown = false; // the first recorded frame has set up the main view
    QString VideoFileName;            // the file being written
    int FailedFrames = 0;             // frames of this run that could not be made or added
    QString LastFrameError;           // the log line of the last of them
    bool StreamEnded = false;         // the end-of-stream steps of this run have run
    bool StopPressed = false;         // "Stop" ended this run early
    int FramesInFile = 0;             // frames of the finished file
    bool Closing = false;             // the window closes: the run ends without player or box
    qint64 FrameShownMs = 0;          // when the gauge and the view last took a script frame
    bool FrameInView = false;         // the view shows a frame of this run
    // The board of the mesh script frame just made, not yet resized to the frame: the encoder's
    // thread makes the frame from it (LeaveVideoFrame, the frame callback).
    QImage FrameBoard;
    bool FramesFromBoards = false; // this run's frames were made so
};

// How often the gauge and the view take a script video's frame.
inline constexpr qint64 kFrameShownEveryMs = 250;

} // namespace tv
