#include "platform/video/VideoFileWriter.h"
#include "tests/support/VideoProbe.h"

#include <QColor>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <vector>

using namespace tv::media;
using tv::test::ProbeVideo;

namespace {

// Colours far apart, one a frame, so a frame lost, repeated or swapped shows when read back.
QColor FrameColour(int frame) {
    static const QColor colours[] = {QColor(220, 30, 90),  QColor(30, 200, 60),  QColor(40, 60, 210),
                                     QColor(230, 210, 40), QColor(120, 20, 180), QColor(20, 20, 20)};
    return colours[frame % 6];
}

bool Near(const QColor& a, const QColor& b) {
    return std::abs(a.red() - b.red()) <= 16 && std::abs(a.green() - b.green()) <= 16 &&
           std::abs(a.blue() - b.blue()) <= 16;
}

// BGR24 frames of one colour each, their rows padded with bytes that must not show.
struct Frames {
    int width = 96, height = 64;
    qsizetype stride = 96 * 3 + 5;
    std::vector<std::vector<uchar>> pixels;

    explicit Frames(int count) {
        for (int k = 0; k < count; ++k) {
            std::vector<uchar> f(std::size_t(stride) * std::size_t(height), 0xFF);
            const QColor c = FrameColour(k);
            for (int y = 0; y < height; ++y)
                for (int x = 0; x < width; ++x) {
                    uchar* p = f.data() + y * stride + x * 3;
                    p[0] = uchar(c.blue());
                    p[1] = uchar(c.green());
                    p[2] = uchar(c.red());
                }
            pixels.push_back(std::move(f));
        }
    }
    VideoFileSettings settings(const QString& path) const {
        VideoFileSettings s;
        s.path = path;
        s.width = width;
        s.height = height;
        s.title = QStringLiteral("writer test");
        return s;
    }
};

// Every frame in the file once and in its order, for runs shorter and longer than the frames the
// writer holds queued; the writer counts the frames it took and, once finished, the file's.
void ExpectFramesInOrder(const QString& file, int count) {
    const auto probe = ProbeVideo(file);
    ASSERT_TRUE(probe.opened) << probe.error.toStdString();
    EXPECT_EQ(probe.decodedFrames, count);
    EXPECT_EQ(probe.decodeErrors, 0);
    ASSERT_EQ(probe.centreColours.size(), std::size_t(count));
    for (int i = 0; i < count; ++i)
        EXPECT_TRUE(Near(probe.centreColours[std::size_t(i)], FrameColour(i)))
            << count << " frames, frame " << i << ": "
            << probe.centreColours[std::size_t(i)].name().toStdString();
}

TEST(VideoFileWriter, EveryFrameReachesTheFileInOrder) {
    QTemporaryDir dir;
    for (const int count : {1, 3, 4, 17}) {
        const Frames frames(count);
        const QString file = dir.filePath(QStringLiteral("clip%1.mp4").arg(count));
        VideoFileWriter writer;
        ASSERT_TRUE(writer.open(frames.settings(file))) << writer.errorString().toStdString();
        for (const auto& f : frames.pixels)
            ASSERT_TRUE(writer.writeFrame(f.data(), frames.stride));
        EXPECT_EQ(writer.framesWritten(), count);
        ASSERT_TRUE(writer.finish()) << writer.errorString().toStdString();
        EXPECT_EQ(writer.framesWritten(), count);
        EXPECT_EQ(writer.bytesWritten(), QFileInfo(file).size());
        ExpectFramesInOrder(file, count);
    }
}

// A writer opened again after a finished file writes the next one whole, and a writer that goes
// away with a file open (the program state going away) finishes it.
TEST(VideoFileWriter, ReopenedAndDestroyedWritersFinishTheirFiles) {
    QTemporaryDir dir;
    const Frames frames(5);
    const QString first = dir.filePath(QStringLiteral("first.mp4"));
    const QString second = dir.filePath(QStringLiteral("second.mp4"));
    {
        VideoFileWriter writer;
        for (const QString& path : {first, second}) {
            ASSERT_TRUE(writer.open(frames.settings(path)));
            for (const auto& f : frames.pixels)
                ASSERT_TRUE(writer.writeFrame(f.data(), frames.stride));
            if (path == first) {
                ASSERT_TRUE(writer.finish());
            }
        }
    }
    ExpectFramesInOrder(first, 5);
    ExpectFramesInOrder(second, 5);
}

} // namespace
