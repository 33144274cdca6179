#pragma once
#include <QByteArray>
#include <QString>
#include <memory>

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

// The interface between the program and its FFmpeg module (libtiravox_ffmpeg.so, loaded on the
// first video export). Raise kVideoModuleVersion on any change here: a module built for another
// version is refused rather than called through a different layout.
inline constexpr int kVideoModuleVersion = 1;
inline constexpr char kVideoModuleFile[] = "libtiravox_ffmpeg.so";
inline constexpr char kVideoModuleFactory[] = "TiravoxVideoModule";

// One MP4 stream of BGR24 frames, each failure answered with the reason in `error`.
class EncodedVideo {
public:
    virtual ~EncodedVideo() = default; // closes the file and frees the encoder
    // The encoder and its frame set up; nothing is written yet.
    virtual bool open(const VideoFileSettings& settings, QString* error) = 0;
    // The file (its name as the file system spells it) opened and the header written; errors
    // call it by `shownName`.
    virtual bool begin(const QByteArray& fileName, const QString& shownName, QString* error) = 0;
    // Frames are stamped with their number, counted once the encoder took them.
    virtual bool writeFrame(const uchar* bgr, qsizetype stride, QString* error) = 0;
    virtual int framesWritten() const = 0;
    // Flush, trailer, close; the error is the first failure.
    virtual bool finish(QString* error) = 0;
    virtual qint64 bytesWritten() const = 0;
};

class VideoModule {
public:
    virtual bool encoderAvailable(const QString& codec) const = 0;
    virtual std::unique_ptr<EncodedVideo> newVideo() const = 0;

protected:
    ~VideoModule() = default; // the module's own object, alive while the process is
};

} // namespace tv::media
