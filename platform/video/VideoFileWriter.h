#pragma once
#include "platform/video/VideoModule.h"

#include <QImage>
#include <QString>
#include <QtGlobal>

#include <atomic>
#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace tv::media {

// Makes a frame of the video's size (32 bits a pixel) from a picture handed over; run on the
// writer's thread.
using PictureToFrame = std::function<QImage(const QImage& picture)>;

// One MP4 file written through the FFmpeg module: frames of BGR24 pixels go in with their frame
// number as time stamp; finish() drains the encoder, writes the trailer and only then puts the
// file under its name. A writer that fails removes its unfinished file.
//
// The frames are encoded and written on a thread of the writer's own, up to two frames behind the
// caller (one waiting, one in work), so that the caller makes the next frame meanwhile. A frame may
// also be handed over as a picture that the thread makes into the frame and converts to BGR24.
// A failure there is reported by the next write or by finish(), and fails the file.
class VideoFileWriter {
public:
    VideoFileWriter() = default;
    ~VideoFileWriter(); // a file still open is finished, so it always plays
    VideoFileWriter(const VideoFileWriter&) = delete;
    VideoFileWriter& operator=(const VideoFileWriter&) = delete;

    bool open(const VideoFileSettings& settings);
    // One frame of width x height BGR24 pixels, rows `stride` bytes apart; copied before it returns.
    bool writeFrame(const uchar* bgr, qsizetype stride);
    // A frame made on the writer's thread: toFrame(picture), or the picture itself when toFrame is
    // empty; either must be of the video's size. The writer only reads the picture, and gives it
    // back through takeReturnedPictures() once done with it, so the caller may draw into it again.
    // It holds one picture at a time: the call waits until the one before is given back.
    bool writePicture(QImage picture, PictureToFrame toFrame);
    // The frame written last, once more (black when none was written yet).
    bool repeatFrame();
    // The pictures the writer is done with, in the order they came.
    std::vector<QImage> takeReturnedPictures();
    // The last frame made from a picture (32 bits a pixel), kept after finish() until the next
    // open(); null when none was.
    QImage lastPicturedFrame() const;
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
    // One frame for the thread: BGR24 rows, a picture to make into the frame, or a repeat.
    struct Queued {
        std::vector<uchar> bgr;
        QImage picture;
        PictureToFrame toFrame;
        bool repeat = false;
    };

    bool fail(const QString& what);
    bool enqueue(Queued frame);
    bool framePicture(Queued& frame, QString* error);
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

    // Frames handed over and not encoded yet, the buffers of encoded ones for reuse, the pictures
    // given back and the last pictured frame. The thread's failure (`failed_`, `threadError_`) is
    // read under the lock. `last_` (the rows encoded last) is the thread's alone.
    static constexpr std::size_t kQueuedFrames = 1;
    std::thread worker_;
    mutable std::mutex lock_;
    std::condition_variable changed_;
    std::deque<Queued> queued_;
    std::vector<std::vector<uchar>> spare_;
    std::vector<QImage> returned_;
    int picturesHeld_ = 0; // pictures queued or in work
    QImage lastPicturedFrame_;
    std::vector<uchar> last_;
    bool closing_ = false;
    bool failed_ = false;
    QString threadError_;
    std::atomic<qint64> bytes_{0}; // written so far, as the thread last saw it
};

} // namespace tv::media
