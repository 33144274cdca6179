/*
 * Encodes a list of tasks one after another, one frame per timer event, so the event loop keeps
 * running between frames. Tasks are set up with AddTask() and SetOutput() before Start(), and the
 * list is locked while running_ is true. Each requestFrame() opens the next task's file if none is
 * open, asks the frame source for a picture, writes it through writeAnswer() and schedules the
 * next request. endTask() closes the file, moves current_ on and reports through OnTerminate.
 */
#include "platform/video/VideoEncoder.h"

#include <exception>
#include <utility>

namespace tv::media {

VideoEncoder::VideoEncoder() {
    // Single shot, so the next request is armed only when the current one has been dealt with.
    timer_.setSingleShot(true);
    timer_.setInterval(0);
    QObject::connect(&timer_, &QTimer::timeout, [this] { requestFrame(); });
}

VideoEncoder::~VideoEncoder() {
    // The handlers go first so that nothing is reported during destruction; an open file is still
    // finished below.
    OnProgress = nullptr;
    OnTerminate = nullptr;
    timer_.stop();
    writer_.finish();
}

bool VideoEncoder::encoderAvailable(const QString& codec) const {
    // An installed lookup_ replaces the writer's own check.
    return lookup_ ? lookup_(codec) : VideoFileWriter::encoderAvailable(codec);
}

void VideoEncoder::ClearTasks() {
    if (running_) return;
    tasks_.clear();
}

// Returns the task's index for SetOutput(), or -1 with error_ set. Only a pointer to input is
// kept, so it must outlive the run.
int VideoEncoder::AddTask(FrameInput& input, const QString& inputOptions) {
    if (running_) {
        error_ = QStringLiteral("the encoder is running");
        return -1;
    }
    auto options = ParseInputOptions(inputOptions, &error_);
    if (!options) return -1;
    auto task = std::make_unique<Task>();
    task->input = &input;
    task->in = *options;
    tasks_.push_back(std::move(task));
    return int(tasks_.size()) - 1;
}

// Returns 0, or a negative code telling which check failed, from -1 for a bad index to -5 for a
// mismatch with the input. The task is changed only after all checks have passed.
int VideoEncoder::SetOutput(int task, const QString& fileName, const QString& outputOptions) {
    if (running_ || task < 0 || task >= int(tasks_.size()) || !tasks_[std::size_t(task)]) {
        error_ = QStringLiteral("no such task");
        return -1;
    }
    auto options = ParseOutputOptions(outputOptions, &error_);
    if (!options) return -2;
    if (!encoderAvailable(options->codec)) {
        const QString why = VideoFileWriter::moduleError();
        error_ = why.isEmpty() ? options->codec + QStringLiteral(" encoder not found") : why;
        return -3;
    }
    if (fileName.isEmpty()) {
        error_ = QStringLiteral("no output file");
        return -4;
    }
    // The rates below are compared by cross-multiplying in 64 bits, so 50/2 matches 25/1 because
    // 50 * 1 equals 25 * 2.
    Task& t = *tasks_[std::size_t(task)];
    // Frames are written as drawn: no scaling and no change of rate between input and output.
    if (options->width != t.in.width || options->height != t.in.height ||
        qint64(options->rate.num) * t.in.rate.den != qint64(t.in.rate.num) * options->rate.den) {
        error_ = QStringLiteral("the output size and rate must be those of the input");
        return -5;
    }
    t.fileName = fileName;
    t.out = *options;
    t.hasOutput = true;
    return 0;
}

void VideoEncoder::RemoveTask(int task) {
    if (running_ || task < 0 || task >= int(tasks_.size())) return;
    // Empties the slot instead of erasing it, so the indices of the other tasks stay valid;
    // beginTask() skips empty slots.
    tasks_[std::size_t(task)].reset();
}

bool VideoEncoder::Start() {
    if (running_) return false;
    bool any = false;
    for (const auto& t : tasks_)
        any = any || (t && t->hasOutput);
    if (!any) {
        error_ = QStringLiteral("no task to run");
        return false;
    }
    running_ = true;
    paused_ = false;
    stopAsked_ = false;
    runFailed_ = false;
    runMessage_.clear();
    current_ = 0;
    // Nothing is opened yet, so a file that cannot be opened is reported through OnTerminate, not
    // by the return value.
    schedule();
    return true;
}

void VideoEncoder::Pause() {
    if (!running_) return;
    paused_ = true;
    timer_.stop();
}

void VideoEncoder::Resume() {
    if (!running_ || !paused_) return;
    paused_ = false;
    schedule();
}

void VideoEncoder::Stop() {
    if (!running_) return;
    // Also makes endTask() treat the current task as the last one, whatever follows it in the
    // list.
    stopAsked_ = true;
    if (inRequest_) return; // finished when the request returns
    timer_.stop();
    if (writer_.isOpen()) endTask(false, QString());
    // Tasks not begun yet are dropped with the run.
    while (running_)
        endTask(false, QString());
}

void VideoEncoder::schedule() {
    if (running_ && !paused_) timer_.start();
}

void VideoEncoder::runToEnd() {
    while (running_ && !paused_) {
        // requestFrame() arms the timer again each time, which this loop does not need.
        timer_.stop();
        requestFrame();
    }
}

// False means no task is left. True means one was picked, though it may have failed at once, so
// the caller must still check whether the writer is open.
bool VideoEncoder::beginTask() {
    while (current_ < tasks_.size() && !(tasks_[current_] && tasks_[current_]->hasOutput))
        ++current_;
    if (current_ >= tasks_.size()) return false;
    const Task& t = *tasks_[current_];
    VideoFileSettings s;
    s.path = t.fileName;
    s.codec = t.out.codec;
    // The output size and rate are the ones written; the input's frames are drawn at that size.
    s.width = t.out.width;
    s.height = t.out.height;
    s.rateNum = t.out.rate.num;
    s.rateDen = t.out.rate.den;
    s.bitrateKbps = t.out.bitrateKbps;
    s.title = t.out.title;
    frameSize_ = QSize(s.width, s.height);
    canvas_ = QImage(frameSize_, QImage::Format_BGR888);
    if (canvas_.isNull()) {
        endTask(true, QStringLiteral("out of memory for a frame of %1 x %2").arg(s.width).arg(s.height));
        return true;
    }
    canvas_.fill(Qt::black);
    framesWritten_ = false;
    if (!writer_.open(s)) endTask(true, writer_.errorString());
    return true;
}

void VideoEncoder::requestFrame() {
    // inRequest_ keeps a frame source that runs its own event loop from being asked again before
    // it has answered.
    if (!running_ || paused_ || inRequest_) return;
    if (!writer_.isOpen()) {
        if (!beginTask()) {
            // Reached when only empty slots or tasks without output remained. current_ is then
            // past the list, so endTask() sends just the closing event with index -1.
            endTask(false, QString());
            return;
        }
        if (!writer_.isOpen()) { // the task could not begin; go on with the next one
            schedule();
            return;
        }
    }
    Task& t = *tasks_[current_];
    int answer = -1;
    QString failure;
    // Any write to the canvas changes its cache key.
    const qint64 drawn = canvas_.cacheKey();
    // Cleared so that a picture from an earlier request cannot be taken for this answer.
    handedPicture_ = QImage();
    handedToFrame_ = nullptr;
    inRequest_ = true;
    try {
        answer = t.input->OnReadFrameCanvas ? t.input->OnReadFrameCanvas(canvas_) : -1;
    } catch (const std::exception& e) {
        failure = QString::fromUtf8(e.what());
    } catch (...) {
        failure = QStringLiteral("unknown error in the frame source");
    }
    inRequest_ = false;
    if (!failure.isEmpty()) {
        endTask(true, failure);
    } else if (answer < 0) {
        // A negative answer is the normal end of the stream, and so is a source without a handler.
        endTask(false, QString());
    } else if (canvas_.size() != frameSize_ || canvas_.format() != QImage::Format_BGR888) {
        endTask(true, QStringLiteral("the frame source changed the canvas"));
    } else if (!writeAnswer(drawn)) {
        endTask(true, writer_.errorString());
    } else {
        if (OnProgress) OnProgress({writer_.framesWritten(), writer_.bytesWritten()});
        // Carries out a Stop() that came during the request, after its frame has been written.
        if (stopAsked_) Stop();
    }
    // Does nothing if the run has ended or been paused meanwhile.
    schedule();
}

void VideoEncoder::handOverFrame(QImage picture, PictureToFrame toFrame) {
    if (!inRequest_) return;
    handedPicture_ = std::move(picture);
    handedToFrame_ = std::move(toFrame);
}

bool VideoEncoder::writeAnswer(qint64 canvasKeyBefore) {
    // A handed picture takes precedence over the canvas. Otherwise an untouched canvas repeats the
    // last frame, except at the start of a file, where there is none to repeat.
    bool written = false;
    if (!handedPicture_.isNull())
        written = writer_.writePicture(std::exchange(handedPicture_, QImage()),
                                       std::exchange(handedToFrame_, nullptr));
    else if (framesWritten_ && canvas_.cacheKey() == canvasKeyBefore)
        written = writer_.repeatFrame();
    else
        written = writer_.writeFrame(canvas_.constBits(), canvas_.bytesPerLine());
    framesWritten_ = framesWritten_ || written;
    return written;
}

void VideoEncoder::endTask(bool failed, const QString& message) {
    if (!running_) return;
    handedPicture_ = QImage(); // a picture handed over with the end of the stream is not written
    handedToFrame_ = nullptr;
    QString text = message;
    bool error = failed;
    if (writer_.isOpen() && !writer_.finish()) {
        error = true;
        // The writer's last word says what became of the file; it repeats a write error it ends on.
        const QString writer = writer_.errorString();
        // If the writer's text starts with the known message, it replaces it, so "disk full" is
        // not reported twice; otherwise the two are joined.
        text = text.isEmpty() || writer.startsWith(text) ? writer : text + QStringLiteral(". ") + writer;
    }
    const bool lastTask = stopAsked_ || current_ + 1 >= tasks_.size();
    const int index = int(current_);
    // The first error of the run is the one kept for the closing event.
    if (error && !runFailed_) {
        runFailed_ = true;
        runMessage_ = text;
    }
    ++current_;
    if (lastTask) {
        running_ = false;
        paused_ = false;
        timer_.stop();
    }
    // The run's state is settled before the events, so a handler may start a new run.
    const bool runFailed = runFailed_;
    // Copied because a Start() from the first handler resets both members, while the closing event
    // must still describe this run.
    const QString runMessage = runMessage_;
    if (index < int(tasks_.size()) && OnTerminate)
        OnTerminate({index, error, text, writer_.framesWritten(), writer_.bytesWritten()});
    if (lastTask && OnTerminate) OnTerminate({-1, runFailed, runMessage});
}

} // namespace tv::media
