// The FFmpeg module: MP4 files through libavformat and libavcodec, loaded on the first export.
#include "platform/video/VideoModule.h"

#include <QFile>
#include <algorithm>
#include <cstring>
#include <thread>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/opt.h>
}

namespace tv::media {

namespace {

QString avError(int code) {
    char text[AV_ERROR_MAX_STRING_SIZE] = {};
    av_strerror(code, text, sizeof text);
    return QString::fromUtf8(text);
}

bool fail(QString* error, const QString& what, int code) {
    *error = code ? what + QStringLiteral(": ") + avError(code) : what;
    return false;
}

class FfmpegVideo final : public EncodedVideo {
public:
    ~FfmpegVideo() override {
        if (format_ && format_->pb) avio_closep(&format_->pb);
        avformat_free_context(format_);
        avcodec_free_context(&codec_);
        av_frame_free(&frame_);
        av_packet_free(&packet_);
    }

    bool open(const VideoFileSettings& s, QString* error) override {
        // The encoder's statistics are not for the user; errors still reach standard error.
        if (av_log_get_level() == AV_LOG_INFO) av_log_set_level(AV_LOG_ERROR);
        const AVCodec* codec = avcodec_find_encoder_by_name(s.codec.toUtf8().constData());
        if (!codec) return fail(error, s.codec + QStringLiteral(" encoder not found"), 0);
        if (s.width < 1 || s.height < 1 || s.rateNum < 1 || s.rateDen < 1)
            return fail(error, QStringLiteral("invalid frame size or rate"), 0);

        const QByteArray path = QFile::encodeName(s.path);
        int rc = avformat_alloc_output_context2(&format_, nullptr, "mp4", path.constData());
        if (rc < 0 || !format_) {
            format_ = nullptr;
            return fail(error, QStringLiteral("cannot make an MP4 output"), rc);
        }
        stream_ = avformat_new_stream(format_, nullptr);
        codec_ = avcodec_alloc_context3(codec);
        frame_ = av_frame_alloc();
        packet_ = av_packet_alloc();
        if (!stream_ || !codec_ || !frame_ || !packet_) return fail(error, QStringLiteral("out of memory"), 0);
        codec_->width = s.width;
        codec_->height = s.height;
        codec_->pix_fmt = AV_PIX_FMT_BGR24;
        codec_->time_base = AVRational{s.rateDen, s.rateNum};
        codec_->framerate = AVRational{s.rateNum, s.rateDen};
        if (s.bitrateKbps > 0) codec_->bit_rate = qint64(s.bitrateKbps) * 1000;
        if (format_->oformat->flags & AVFMT_GLOBALHEADER) codec_->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
        // x264 keeps a frame of its own for every thread, every B-frame and every frame it looks
        // ahead, some 14 MB each at 1280 x 720 in 4:4:4: its defaults (one and a half threads a
        // core, 40 frames ahead, and a look-ahead thread with frames of its own) hold hundreds of
        // megabytes on a machine with many cores. Four threads, one B-frame and one frame ahead in
        // the threads' own turn (no look-ahead thread) hold about 35 MB less than three B-frames
        // and four frames ahead at 1280 x 720, at the same speed and file size and 0.26 dB lower
        // PSNR. Slices instead of frames per thread would hold 45 MB less, but made a script video
        // slower: the slices of a frame wait for each other while the render takes the cores.
        codec_->thread_count = std::min(4, std::max(1, int(std::thread::hardware_concurrency())));
        av_opt_set(codec_->priv_data, "x264-params", "sync-lookahead=0:rc-lookahead=1:bframes=1", 0);
        rc = avcodec_open2(codec_, codec, nullptr);
        if (rc < 0) return fail(error, QStringLiteral("cannot open the ") + s.codec + QStringLiteral(" encoder"), rc);
        rc = avcodec_parameters_from_context(stream_->codecpar, codec_);
        if (rc < 0) return fail(error, QStringLiteral("cannot set the stream parameters"), rc);
        stream_->time_base = codec_->time_base;
        stream_->avg_frame_rate = codec_->framerate;
        if (!s.title.isEmpty()) av_dict_set(&format_->metadata, "title", s.title.toUtf8().constData(), 0);

        frame_->format = codec_->pix_fmt;
        frame_->width = s.width;
        frame_->height = s.height;
        rc = av_frame_get_buffer(frame_, 0);
        if (rc < 0) return fail(error, QStringLiteral("cannot make a frame buffer"), rc);
        return true;
    }

    bool begin(const QByteArray& fileName, const QString& shownName, QString* error) override {
        // The "file:" prefix keeps a name with a colon from being read as another protocol.
        int rc = avio_open(&format_->pb, (QByteArray("file:") + fileName).constData(), AVIO_FLAG_WRITE);
        if (rc < 0) return fail(error, QStringLiteral("cannot write ") + shownName, rc);
        rc = avformat_write_header(format_, nullptr);
        if (rc < 0) return fail(error, QStringLiteral("cannot write the file header"), rc);
        headerWritten_ = true;
        return true;
    }

    bool writeFrame(const uchar* bgr, qsizetype stride, QString* error) override {
        int rc = av_frame_make_writable(frame_);
        if (rc < 0) return fail(error, QStringLiteral("cannot reuse the frame buffer"), rc);
        const qsizetype rowBytes = qsizetype(codec_->width) * 3;
        for (int y = 0; y < codec_->height; ++y)
            std::memcpy(frame_->data[0] + qsizetype(y) * frame_->linesize[0], bgr + qsizetype(y) * stride,
                        std::size_t(rowBytes));
        frame_->pts = frames_;
        rc = avcodec_send_frame(codec_, frame_);
        if (rc < 0) return fail(error, QStringLiteral("the encoder refused a frame"), rc);
        ++frames_;
        return drain(false, error);
    }

    int framesWritten() const override { return frames_; }

    bool finish(QString* error) override {
        bool ok = true;
        if (headerWritten_) {
            const int rc = avcodec_send_frame(codec_, nullptr);
            if (rc < 0 && rc != AVERROR_EOF) ok = fail(error, QStringLiteral("cannot flush the encoder"), rc);
            if (ok) ok = drain(true, error);
            // The trailer is written even after a failed flush, so the frames so far still play.
            const int trailer = av_write_trailer(format_);
            if (trailer < 0 && ok) ok = fail(error, QStringLiteral("cannot write the file trailer"), trailer);
            headerWritten_ = false;
        }
        if (format_ && format_->pb) {
            finalBytes_ = avio_tell(format_->pb);
            // Buffered bytes that did not reach the disk show here, or on the sync after this.
            avio_flush(format_->pb);
            if (format_->pb->error < 0 && ok)
                ok = fail(error, QStringLiteral("writing the file failed"), format_->pb->error);
            const int rc = avio_closep(&format_->pb);
            if (rc < 0 && ok) ok = fail(error, QStringLiteral("cannot close the file"), rc);
        }
        return ok;
    }

    qint64 bytesWritten() const override {
        if (format_ && format_->pb) return avio_tell(format_->pb);
        return finalBytes_;
    }

private:
    bool drain(bool flushing, QString* error) {
        for (;;) {
            int rc = avcodec_receive_packet(codec_, packet_);
            if (rc == AVERROR(EAGAIN) || (flushing && rc == AVERROR_EOF)) return true;
            if (rc < 0) return fail(error, QStringLiteral("encoding failed"), rc);
            av_packet_rescale_ts(packet_, codec_->time_base, stream_->time_base);
            packet_->stream_index = stream_->index;
            rc = av_interleaved_write_frame(format_, packet_);
            av_packet_unref(packet_);
            if (rc < 0) return fail(error, QStringLiteral("writing the file failed"), rc);
        }
    }

    AVFormatContext* format_ = nullptr;
    AVCodecContext* codec_ = nullptr;
    AVStream* stream_ = nullptr;
    AVFrame* frame_ = nullptr;
    AVPacket* packet_ = nullptr;
    bool headerWritten_ = false;
    int frames_ = 0;
    qint64 finalBytes_ = 0;
};

class FfmpegModule final : public VideoModule {
public:
    bool encoderAvailable(const QString& codec) const override {
        return avcodec_find_encoder_by_name(codec.toUtf8().constData()) != nullptr;
    }
    std::unique_ptr<EncodedVideo> newVideo() const override { return std::make_unique<FfmpegVideo>(); }
};

} // namespace

} // namespace tv::media

extern "C" __attribute__((visibility("default"))) void* TiravoxVideoModule(int interfaceVersion) {
    static tv::media::FfmpegModule module;
    if (interfaceVersion != tv::media::kVideoModuleVersion) return nullptr;
    return static_cast<tv::media::VideoModule*>(&module);
}
