#pragma once
#include "platform/video/EncoderOptions.h"
#include "platform/video/VideoFileWriter.h"

#include <QImage>
#include <QTimer>
#include <functional>
#include <memory>
#include <vector>

namespace tv::media {

// The frame source of a task: asked for every frame on the user-interface thread. It draws the
// frame onto the canvas (BGR24, the frame size; it keeps the last frame's pixels) or hands a
// picture over (VideoEncoder::handOverFrame) and answers 0, or answers -1 at the end of the
// stream. A request answered 0 that does neither repeats the frame written last.
struct FrameInput {
    std::function<int(QImage& canvas)> OnReadFrameCanvas;
};

struct ProgressInfo {
    int frameNumber = 0;    // frames written so far
    qint64 currentSize = 0; // bytes of the output so far
};

struct TerminateInfo {
    int taskIndex = 0; // -1: the event that ends the whole run
    bool exception = false;
    QString message;
    // The file a task finished without failing: its frames and its size on disk, the encoder's
    // last flush and the trailer included. 0 in the run's event.
    int framesWritten = 0;
    qint64 fileSize = 0;
};

// The video encoder: tasks of one frame input and one output file each, run one after the other.
// A run pulls frames from a timer on the user-interface thread, one request per turn of the event
// loop, so the window stays responsive; Pause and Resume stop and restart the timer. Progress comes
// after every frame; termination once per task and then once for the run.
class VideoEncoder {
public:
    VideoEncoder();
    ~VideoEncoder(); // finishes an open file without raising events
    VideoEncoder(const VideoEncoder&) = delete;
    VideoEncoder& operator=(const VideoEncoder&) = delete;

    void ClearTasks();
    // The task index, or -1 when the input options are refused (see lastError()).
    int AddTask(FrameInput& input, const QString& inputOptions);
    // 0 on success, negative when the task is unknown or the output options are refused.
    int SetOutput(int task, const QString& fileName, const QString& outputOptions);
    void RemoveTask(int task);
    // Starts the run; false when it is running already or no task has an output.
    bool Start();
    void Pause();
    void Resume();
    // Ends the run: asked inside a frame request, the file is finished as soon as the request
    // returns; otherwise at once.
    void Stop();

    bool running() const { return running_; }
    bool paused() const { return paused_; }
    bool inRequest() const { return inRequest_; }
    const QString& lastError() const { return error_; }

    // Inside a frame request: the frame is made from the picture on the encoder's thread (see
    // VideoFileWriter::writePicture), beside the next request.
    void handOverFrame(QImage picture, PictureToFrame toFrame);
    // The pictures handed over that the encoder is done with; the last frame made from one (kept
    // after the run until the next one starts).
    std::vector<QImage> takeReturnedPictures() { return writer_.takeReturnedPictures(); }
    QImage lastPicturedFrame() const { return writer_.lastPicturedFrame(); }

    // Runs frame requests at once, without the timer, until the run ends.
    void runToEnd();

    // Whether an encoder of this name exists; tests may install their own answer.
    bool encoderAvailable(const QString& codec) const;
    void setEncoderLookup(std::function<bool(const QString&)> lookup) { lookup_ = std::move(lookup); }

    std::function<void(const ProgressInfo&)> OnProgress;
    std::function<void(const TerminateInfo&)> OnTerminate;

private:
    struct Task {
        FrameInput* input = nullptr;
        InputOptions in;
        bool hasOutput = false;
        QString fileName;
        OutputOptions out;
    };

    void requestFrame();
    // Passes the request's frame to the writer: the picture handed over, a repeat of the frame
    // before when the canvas was left as it was, or the canvas.
    bool writeAnswer(qint64 canvasKeyBefore);
    void schedule();
    bool beginTask();
    void endTask(bool failed, const QString& message);

    std::vector<std::unique_ptr<Task>> tasks_;
    std::size_t current_ = 0;
    VideoFileWriter writer_;
    QImage canvas_;
    QSize frameSize_;
    QImage handedPicture_; // handed over in the running request
    PictureToFrame handedToFrame_;
    bool framesWritten_ = false; // this task wrote a frame, so an untouched canvas repeats it
    QTimer timer_;
    bool running_ = false;
    bool paused_ = false;
    bool inRequest_ = false;
    bool stopAsked_ = false;
    bool runFailed_ = false;
    QString runMessage_;
    QString error_;
    std::function<bool(const QString&)> lookup_;
};

} // namespace tv::media
