#pragma once
#include <QString>
#include <QtGlobal>

struct AVFormatContext;
struct AVCodecContext;
struct AVStream;
struct AVFrame;
struct AVPacket;

namespace tv::media {

struct VideoFileSettings {
    QString path;
    QString codec = QStringLiteral("libx264rgb");
    int width = 0;
    int height = 0;
    int rateNum = 25; // frames per second as a fraction
    int rateDen = 1;
    int bitrateKbps = 0; // 0 keeps the encoder's quality mode
    QString title;
};

// One MP4 file written through libavformat and libavcodec: frames of BGR24 pixels go in with
// their frame number as time stamp; finish() drains the encoder, writes the trailer and only then
// puts the file under its name. A writer that fails removes its unfinished file.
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

    bool isOpen() const { return format_ != nullptr; }
    int framesWritten() const { return frames_; }
    qint64 bytesWritten() const;
    const QString& errorString() const { return error_; }

    static bool encoderAvailable(const QString& codec);

private:
    bool fail(const QString& what, int code);
    bool drain(bool flushing);
    void release();

    AVFormatContext* format_ = nullptr;
    AVCodecContext* codec_ = nullptr;
    AVStream* stream_ = nullptr;
    AVFrame* frame_ = nullptr;
    AVPacket* packet_ = nullptr;
    bool headerWritten_ = false;
    int frames_ = 0;
    qint64 finalBytes_ = 0;
    QString error_;
    QString temporary_; // the file written until it is renamed over target_
    QString target_;
};

} // namespace tv::media
