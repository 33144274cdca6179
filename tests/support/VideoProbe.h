#pragma once
#include <QColor>
#include <QString>
#include <vector>

namespace tv::test {

// What a video file holds, read back with libavformat and decoded with libavcodec.
struct VideoProbe {
    bool opened = false;
    QString error;
    QString codec; // of the first video stream
    QString title; // the container's title tag
    int width = 0;
    int height = 0;
    double durationSeconds = 0; // of the container
    int packets = 0;            // video packets read
    int decodedFrames = 0;
    int decodeErrors = 0;
    std::vector<QColor> centreColours; // the centre pixel of every decoded frame
};

VideoProbe ProbeVideo(const QString& path);

} // namespace tv::test
