/*
 * Reads a whole video file back and gathers what can be measured: the container's data first, then
 * the best video stream, then that stream's packets sent through a decoder. Each decoded frame
 * adds one to the count and one centre colour, so the two stay in step. Failures are put into the
 * result rather than thrown, and the fields filled before a failure keep their values.
 */
#include "tests/support/VideoProbe.h"

#include <QFile>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libswscale/swscale.h>
}

namespace tv::test {

namespace {

// The centre pixel of a decoded frame as RGB, whatever the decoder's pixel format.
QColor centreOf(const AVFrame* frame) {
    // Source and target have the same size, so only the pixel format changes.
    SwsContext* sws = sws_getContext(frame->width, frame->height, AVPixelFormat(frame->format), frame->width,
                                     frame->height, AV_PIX_FMT_RGB24, SWS_POINT, nullptr, nullptr, nullptr);
    if (!sws) return {};
    std::vector<uint8_t> rgb(std::size_t(frame->width) * frame->height * 3);
    uint8_t* dst[1] = {rgb.data()};
    int dstStride[1] = {frame->width * 3};
    sws_scale(sws, frame->data, frame->linesize, 0, frame->height, dst, dstStride);
    sws_freeContext(sws);
    // Rows are packed without padding, three bytes a pixel: a 768 x 432 frame has its centre at
    // (216 * 768 + 384) * 3 = 498816.
    const std::size_t at = (std::size_t(frame->height / 2) * frame->width + frame->width / 2) * 3;
    return QColor(rgb[at], rgb[at + 1], rgb[at + 2]);
}

} // namespace

VideoProbe ProbeVideo(const QString& path) {
    VideoProbe p;
    AVFormatContext* format = nullptr;
    // The explicit protocol keeps a colon in the path from being read as the end of a protocol
    // name.
    const QByteArray name = QByteArray("file:") + QFile::encodeName(path);
    if (avformat_open_input(&format, name.constData(), nullptr, nullptr) < 0) {
        p.error = QStringLiteral("cannot open");
        return p;
    }
    p.opened = true;
    if (avformat_find_stream_info(format, nullptr) < 0) p.error = QStringLiteral("no stream info");
    if (const AVDictionaryEntry* t = av_dict_get(format->metadata, "title", nullptr, 0))
        p.title = QString::fromUtf8(t->value);
    // The duration is counted in AV_TIME_BASE units, a million to the second: 2500000 gives 2.5.
    if (format->duration != AV_NOPTS_VALUE) p.durationSeconds = double(format->duration) / AV_TIME_BASE;
    const int index = av_find_best_stream(format, AVMEDIA_TYPE_VIDEO, -1, -1, nullptr, 0);
    if (index < 0) {
        p.error = QStringLiteral("no video stream");
        avformat_close_input(&format);
        return p;
    }
    const AVCodecParameters* par = format->streams[index]->codecpar;
    p.width = par->width;
    p.height = par->height;
    const AVCodec* decoder = avcodec_find_decoder(par->codec_id);
    p.codec = QString::fromUtf8(avcodec_get_name(par->codec_id));
    AVCodecContext* ctx = avcodec_alloc_context3(decoder);
    avcodec_parameters_to_context(ctx, par);
    if (!decoder || avcodec_open2(ctx, decoder, nullptr) < 0) {
        p.error = QStringLiteral("no decoder");
        avcodec_free_context(&ctx);
        avformat_close_input(&format);
        return p;
    }
    AVPacket* packet = av_packet_alloc();
    AVFrame* frame = av_frame_alloc();
    // One packet may give no frame or several, so frames are taken until the decoder wants more
    // input (EAGAIN) or is drained (EOF).
    auto receive = [&] {
        for (;;) {
            int rc = avcodec_receive_frame(ctx, frame);
            if (rc == AVERROR(EAGAIN) || rc == AVERROR_EOF) return;
            if (rc < 0) {
                ++p.decodeErrors;
                return;
            }
            if (frame->decode_error_flags) ++p.decodeErrors;
            ++p.decodedFrames;
            p.centreColours.push_back(centreOf(frame));
        }
    };
    while (av_read_frame(format, packet) >= 0) {
        if (packet->stream_index == index) {
            ++p.packets;
            if (avcodec_send_packet(ctx, packet) < 0) ++p.decodeErrors;
            receive();
        }
        av_packet_unref(packet);
    }
    // A null packet starts the draining: frames the decoder held back for reordering come out only
    // now, and without it the last ones would be missing from the count.
    avcodec_send_packet(ctx, nullptr);
    receive();
    av_frame_free(&frame);
    av_packet_free(&packet);
    avcodec_free_context(&ctx);
    avformat_close_input(&format);
    return p;
}

} // namespace tv::test
