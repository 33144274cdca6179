#pragma once
#include "platform/video/VideoModule.h"

#include <QString>
#include <QtGlobal>
#include <memory>

namespace tv::media {

// One MP4 file written through the FFmpeg module: frames of BGR24 pixels go in with their frame
// number as time stamp; finish() drains the encoder, writes the trailer and only then puts the
// file under its name. A writer that fails removes its unfinished file.
class VideoFileWriter {
public:
    VideoFileWriter() = default;
    ~VideoFileWriter(); // a file still open is finished, so it always plays
    VideoFileWriter(const VideoFileWriter&) = delete;
    VideoFileWriter& operator=(const VideoFileWriter&) = delete;

    bool open(const VideoFileSettings& settings);
    // One frame of width x height BGR24 pixels, rows `stride` bytes apart.
    bool writeFrame(const uchar* bgr, qsizetype stride);
    // Flush, trailer, close; the writer is closed afterwards also on failure.
    bool finish();

    bool isOpen() const { return video_ != nullptr; }
    int framesWritten() const { return frames_; }
    qint64 bytesWritten() const;
    const QString& errorString() const { return error_; }

    static bool encoderAvailable(const QString& codec);
    // Why no video can be encoded ("video encoding is not available: ..."); empty once the FFmpeg
    // module is loaded.
    static QString moduleError();

private:
    bool fail(const QString& what);
    void release();

    std::unique_ptr<EncodedVideo> video_;
    int frames_ = 0;
    qint64 finalBytes_ = 0;
    QString error_;
    QString temporary_; // the file written until it is renamed over target_
    QString target_;
};

} // namespace tv::media
