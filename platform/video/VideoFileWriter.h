#pragma once
#include "platform/video/VideoModule.h"

#include <QString>
#include <QtGlobal>

#include <atomic>
#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace tv::media {

// One MP4 file written through the FFmpeg module: frames of BGR24 pixels go in with their frame
// number as time stamp; finish() drains the encoder, writes the trailer and only then puts the
// file under its name. A writer that fails removes its unfinished file.
//
// The frames are encoded and written on a thread of the writer's own, up to three frames behind
// the caller, so that the caller makes the next frame meanwhile. A failure there is reported by
// the next writeFrame() or by finish(), and fails the file.
class VideoFileWriter {
public:
    VideoFileWriter() = default;
    ~VideoFileWriter(); // a file still open is finished, so it always plays
    VideoFileWriter(const VideoFileWriter&) = delete;
    VideoFileWriter& operator=(const VideoFileWriter&) = delete;

    bool open(const VideoFileSettings& settings);
    // One frame of width x height BGR24 pixels, rows `stride` bytes apart; copied before it returns.
    bool writeFrame(const uchar* bgr, qsizetype stride);
    // Flush, trailer, close; the writer is closed afterwards also on failure.
    bool finish();

    bool isOpen() const { return video_ != nullptr; }
    // Frames taken so far; once finished, the frames the file holds.
    int framesWritten() const { return frames_; }
    qint64 bytesWritten() const;
    const QString& errorString() const { return error_; }

    static bool encoderAvailable(const QString& codec);
    // Why no video can be encoded ("video encoding is not available: ..."); empty once the FFmpeg
    // module is loaded.
    static QString moduleError();

private:
    bool fail(const QString& what);
    void encodeQueued();
    void stopWorker();
    void release();

    std::unique_ptr<EncodedVideo> video_;
    int rowBytes_ = 0;
    int rows_ = 0;
    int frames_ = 0;
    qint64 finalBytes_ = 0;
    QString error_;
    QString temporary_; // the file written until it is renamed over target_
    QString target_;

    // Frames handed over and not encoded yet, and the buffers of encoded ones for reuse. The
    // thread's failure (`failed_`, `threadError_`) is read under the lock.
    static constexpr std::size_t kQueuedFrames = 3;
    std::thread worker_;
    std::mutex lock_;
    std::condition_variable changed_;
    std::deque<std::vector<uchar>> queued_;
    std::vector<std::vector<uchar>> spare_;
    bool closing_ = false;
    bool failed_ = false;
    QString threadError_;
    std::atomic<qint64> bytes_{0}; // written so far, as the thread last saw it
};

} // namespace tv::media
