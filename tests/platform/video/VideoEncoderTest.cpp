#include "platform/video/VideoEncoder.h"
#include "tests/support/SmallFileSystem.h"
#include "tests/support/VideoProbe.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QPainter>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <utility>

using namespace tv::media;
using tv::test::ProbeVideo;

namespace {

const QString kTitle = QStringLiteral("Tiravox 4 Animation by Orvelle");

// Colours far apart in every channel, so a swap of red and blue shows.
QColor FrameColour(int frame) {
    static const QColor colours[] = {QColor(220, 30, 90), QColor(30, 200, 60), QColor(40, 60, 210),
                                     QColor(230, 210, 40), QColor(120, 20, 180)};
    return colours[frame % 5];
}

bool Near(const QColor& a, const QColor& b, int tolerance = 16) {
    return std::abs(a.red() - b.red()) <= tolerance && std::abs(a.green() - b.green()) <= tolerance &&
           std::abs(a.blue() - b.blue()) <= tolerance;
}

// Runs the event loop while the encoder runs (the frames come from its timer).
void RunEventLoop(const VideoEncoder& encoder, int timeoutMs = 30000) {
    QElapsedTimer clock;
    clock.start();
    while (encoder.running() && clock.elapsed() < timeoutMs)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
}

struct EncodeRun {
    VideoEncoder encoder;
    FrameInput input;
    std::vector<TerminateInfo> terminations;
    std::vector<ProgressInfo> progress;
    int requests = 0;
    int frameCount = 10;

    EncodeRun() {
        input.OnReadFrameCanvas = [this](QImage& canvas) {
            const int frame = requests++;
            if (frame >= frameCount) return -1;
            canvas.fill(FrameColour(frame));
            return 0;
        };
        encoder.OnTerminate = [this](const TerminateInfo& t) { terminations.push_back(t); };
        encoder.OnProgress = [this](const ProgressInfo& p) { progress.push_back(p); };
    }
    bool setUp(const QString& file, int fps, int width, int height, int kbps = 0) {
        encoder.ClearTasks();
        const int task = encoder.AddTask(input, InputOptionsText(fps, width, height));
        if (task < 0) return false;
        return encoder.SetOutput(
                   task, file,
                   OutputOptionsText(QStringLiteral("libx264rgb"), fps, width, height, kTitle, kbps)) >= 0;
    }
};

struct SizeCase {
    int width, height;
};

class EncodeFrames : public ::testing::TestWithParam<SizeCase> {};

// Ten frames through the encoder layer, read back: count, size, codec, tag, duration, colours.
TEST_P(EncodeFrames, FileReadsBackAsWritten) {
    const SizeCase size = GetParam();
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("clip.mp4"));
    EncodeRun run;
    ASSERT_TRUE(run.setUp(file, 15, size.width, size.height)) << run.encoder.lastError().toStdString();
    ASSERT_TRUE(run.encoder.Start());
    EXPECT_TRUE(run.encoder.running());
    EXPECT_EQ(run.requests, 0); // frames are asked for from the event loop, not inside Start
    RunEventLoop(run.encoder);
    ASSERT_FALSE(run.encoder.running());
    EXPECT_EQ(run.requests, 11); // ten frames and the request that answers -1

    ASSERT_EQ(run.terminations.size(), 2u);
    EXPECT_EQ(run.terminations[0].taskIndex, 0);
    EXPECT_FALSE(run.terminations[0].exception);
    EXPECT_EQ(run.terminations[1].taskIndex, -1);
    EXPECT_FALSE(run.terminations[1].exception);
    // The task's end tells the finished file, the flush and the trailer included.
    EXPECT_EQ(run.terminations[0].framesWritten, 10);
    EXPECT_EQ(run.terminations[0].fileSize, QFileInfo(file).size());

    ASSERT_EQ(run.progress.size(), 10u);
    for (std::size_t i = 0; i < run.progress.size(); ++i)
        EXPECT_EQ(run.progress[i].frameNumber, int(i) + 1);
    EXPECT_GT(run.progress.back().currentSize, 0);
    EXPECT_GT(run.terminations[0].fileSize, run.progress.back().currentSize);

    auto probe = ProbeVideo(file);
    ASSERT_TRUE(probe.opened) << probe.error.toStdString();
    EXPECT_EQ(probe.codec, QStringLiteral("h264"));
    EXPECT_EQ(probe.width, size.width);
    EXPECT_EQ(probe.height, size.height);
    EXPECT_EQ(probe.title, kTitle);
    EXPECT_EQ(probe.packets, 10);
    EXPECT_EQ(probe.decodedFrames, 10);
    EXPECT_EQ(probe.decodeErrors, 0);
    EXPECT_GT(probe.durationSeconds, 0.5);
    EXPECT_LT(probe.durationSeconds, 2.0);
    ASSERT_EQ(probe.centreColours.size(), 10u);
    for (int i = 0; i < 10; ++i)
        EXPECT_TRUE(Near(probe.centreColours[std::size_t(i)], FrameColour(i)))
            << "frame " << i << ": " << probe.centreColours[std::size_t(i)].name().toStdString();
}

INSTANTIATE_TEST_SUITE_P(Sizes, EncodeFrames, ::testing::Values(SizeCase{240, 180}, SizeCase{241, 181}));

// Frames drawn onto the canvas and pictures handed over, in any order: each request that does
// neither repeats the frame written last, also when that one was a picture made on the encoder's
// thread (the canvas still holds an older frame then).
TEST(VideoEncoder, ARequestThatNeitherDrawsNorHandsOverRepeatsTheFrameWrittenLast) {
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("mixed.mp4"));
    enum Way { Draw, HandOver, Nothing };
    const Way ways[] = {Nothing, Draw, HandOver, Nothing, Draw, Nothing, HandOver, HandOver, Nothing};
    // The colour each frame shows: the one drawn or handed over, else the one before (black first).
    std::vector<QColor> expected;
    EncodeRun run;
    run.frameCount = int(std::size(ways));
    run.input.OnReadFrameCanvas = [&](QImage& canvas) {
        const int frame = run.requests++;
        if (frame >= run.frameCount) return -1;
        const QColor colour = FrameColour(frame);
        switch (ways[frame]) {
        case Draw:
            canvas.fill(colour);
            break;
        case HandOver: {
            QImage big(canvas.width() * 2, canvas.height() * 2, QImage::Format_ARGB32);
            big.fill(colour);
            const QSize size = canvas.size();
            run.encoder.handOverFrame(big, [size](const QImage& p) { return p.scaled(size); });
            break;
        }
        case Nothing:
            break;
        }
        expected.push_back(ways[frame] != Nothing ? colour : expected.empty() ? QColor(Qt::black) : expected.back());
        return 0;
    };
    ASSERT_TRUE(run.setUp(file, 15, 240, 180)) << run.encoder.lastError().toStdString();
    ASSERT_TRUE(run.encoder.Start());
    RunEventLoop(run.encoder);
    ASSERT_FALSE(run.encoder.running());
    EXPECT_EQ(run.encoder.takeReturnedPictures().size(), 3u);

    const auto probe = ProbeVideo(file);
    ASSERT_TRUE(probe.opened) << probe.error.toStdString();
    ASSERT_EQ(probe.centreColours.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i)
        EXPECT_TRUE(Near(probe.centreColours[i], expected[i]))
            << "frame " << i << ": " << probe.centreColours[i].name().toStdString() << " for "
            << expected[i].name().toStdString();
}

// A stop asked for while frame 4 is made ends the file at the next request; it still plays.
TEST(VideoEncoder, StopEndsTheFileAtTheNextRequest) {
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("stopped.mp4"));
    EncodeRun run;
    run.frameCount = 1000;
    bool stopAsked = false;
    run.input.OnReadFrameCanvas = [&](QImage& canvas) {
        const int frame = run.requests++;
        if (stopAsked) {
            run.encoder.Stop();
            return -1;
        }
        canvas.fill(FrameColour(frame));
        if (frame == 4) stopAsked = true; // as the Stop button does: only the next request sees it
        return 0;
    };
    ASSERT_TRUE(run.setUp(file, 15, 240, 180));
    ASSERT_TRUE(run.encoder.Start());
    RunEventLoop(run.encoder);
    EXPECT_EQ(run.requests, 6);
    ASSERT_EQ(run.terminations.size(), 2u);
    EXPECT_FALSE(run.terminations[1].exception);
    auto probe = ProbeVideo(file);
    ASSERT_TRUE(probe.opened);
    EXPECT_EQ(probe.decodedFrames, 5);
    EXPECT_EQ(probe.decodeErrors, 0);
    EXPECT_EQ(probe.title, kTitle);
}

TEST(VideoEncoder, PauseStopsTheRequestsAndResumeGoesOn) {
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("paused.mp4"));
    EncodeRun run;
    run.frameCount = 6;
    auto draw = run.input.OnReadFrameCanvas;
    run.input.OnReadFrameCanvas = [&](QImage& canvas) {
        const int answer = draw(canvas);
        if (run.requests == 3) run.encoder.Pause(); // from inside a request, as a click does
        return answer;
    };
    ASSERT_TRUE(run.setUp(file, 15, 240, 180));
    ASSERT_TRUE(run.encoder.Start());
    // Until the pause (however busy the machine), then a while longer: no request comes while paused.
    QElapsedTimer clock;
    clock.start();
    while (run.encoder.running() && !run.encoder.paused() && clock.elapsed() < 30000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    RunEventLoop(run.encoder, 300);
    EXPECT_TRUE(run.encoder.running());
    EXPECT_TRUE(run.encoder.paused());
    EXPECT_EQ(run.requests, 3);
    run.encoder.Resume();
    EXPECT_FALSE(run.encoder.paused());
    RunEventLoop(run.encoder);
    EXPECT_EQ(run.requests, 7);
    EXPECT_EQ(ProbeVideo(file).decodedFrames, 6);
}

// Stopped from outside a request (closing the window while paused): the file is finished at once.
TEST(VideoEncoder, StopOutsideARequestFinishesAtOnce) {
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("closed.mp4"));
    EncodeRun run;
    run.frameCount = 100;
    ASSERT_TRUE(run.setUp(file, 25, 320, 180));
    ASSERT_TRUE(run.encoder.Start());
    for (int i = 0; i < 3; ++i)
        QCoreApplication::processEvents();
    run.encoder.Pause();
    const int asked = run.requests;
    ASSERT_GT(asked, 0);
    run.encoder.Stop();
    EXPECT_FALSE(run.encoder.running());
    ASSERT_EQ(run.terminations.size(), 2u);
    EXPECT_EQ(run.terminations[1].taskIndex, -1);
    auto probe = ProbeVideo(file);
    EXPECT_EQ(probe.decodedFrames, asked);
    EXPECT_EQ(probe.decodeErrors, 0);
}

TEST(VideoEncoder, AnUnwritableFileEndsTheTaskWithAnError) {
    EncodeRun run;
    ASSERT_TRUE(run.setUp(QStringLiteral("/nonexistent-folder/x/clip.mp4"), 15, 240, 180));
    ASSERT_TRUE(run.encoder.Start());
    RunEventLoop(run.encoder);
    EXPECT_EQ(run.requests, 0);
    ASSERT_EQ(run.terminations.size(), 2u);
    EXPECT_EQ(run.terminations[0].taskIndex, 0);
    EXPECT_TRUE(run.terminations[0].exception);
    EXPECT_FALSE(run.terminations[0].message.isEmpty());
    EXPECT_EQ(run.terminations[1].taskIndex, -1);
    EXPECT_TRUE(run.terminations[1].exception);
    EXPECT_EQ(run.terminations[1].message, run.terminations[0].message);
}

TEST(VideoEncoder, AFailingFrameSourceEndsTheTaskButTheFilePlays) {
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("thrown.mp4"));
    EncodeRun run;
    run.input.OnReadFrameCanvas = [&](QImage& canvas) -> int {
        if (run.requests++ == 3) throw std::runtime_error("no pen");
        canvas.fill(Qt::red);
        return 0;
    };
    ASSERT_TRUE(run.setUp(file, 15, 240, 180));
    ASSERT_TRUE(run.encoder.Start());
    RunEventLoop(run.encoder);
    ASSERT_EQ(run.terminations.size(), 2u);
    EXPECT_TRUE(run.terminations[0].exception);
    EXPECT_EQ(run.terminations[0].message, QStringLiteral("no pen"));
    auto probe = ProbeVideo(file);
    EXPECT_EQ(probe.decodedFrames, 3);
    EXPECT_EQ(probe.decodeErrors, 0);
}

// A video that runs out of room (a full disk or a read-only folder) ends with an error that
// names the cause and says the unfinished file was removed; a video of that name stays as it was
// and nothing unplayable is left.
TEST(VideoEncoder, NoRoomForTheVideoEndsWithTheCauseAndLeavesNoUnfinishedFile) {
    enum class Room { FullAtStart, FillsDuringTheExport, ReadOnly };
    const struct {
        const char* name;
        Room room;
        const char* reason;
    } cases[] = {{"full at the start", Room::FullAtStart, "No space left on device"},
                 {"fills during the export", Room::FillsDuringTheExport, "No space left on device"},
                 {"read-only folder", Room::ReadOnly, "Read-only file system"}};
    for (const auto& c : cases) {
        tv::test::SmallFileSystem fs(96 * 1024);
        if (!fs.mounted()) GTEST_SKIP() << "no right to mount a tmpfs here";
        const QString file = fs.file(QStringLiteral("clip.mp4"));
        {
            QFile old(file);
            ASSERT_TRUE(old.open(QIODevice::WriteOnly));
            old.write("the old video");
        }
        // Noise does not compress, so the frames need more room than the disk has left.
        EncodeRun run;
        run.frameCount = 200;
        run.input.OnReadFrameCanvas = [&](QImage& canvas) -> int {
            const int frame = run.requests++;
            if (frame >= run.frameCount) return -1;
            quint32 seed = quint32(frame) * 2654435761u + 1;
            for (int y = 0; y < canvas.height(); ++y) {
                uchar* row = canvas.scanLine(y);
                for (int x = 0; x < canvas.bytesPerLine(); ++x) {
                    seed = seed * 1664525u + 1013904223u;
                    row[x] = uchar(seed >> 24);
                }
            }
            return 0;
        };
        ASSERT_TRUE(run.setUp(file, 15, 240, 180, 4000)) << c.name;
        if (c.room == Room::ReadOnly) {
            ASSERT_TRUE(fs.remountReadOnly());
        }
        if (c.room == Room::FullAtStart) {
            ASSERT_TRUE(fs.fillUp());
        }
        ASSERT_TRUE(run.encoder.Start());
        RunEventLoop(run.encoder);
        ASSERT_EQ(run.terminations.size(), 2u) << c.name;
        EXPECT_TRUE(run.terminations[1].exception) << c.name;
        const QString message = run.terminations[1].message;
        EXPECT_TRUE(message.contains(c.reason)) << c.name << ": " << message.toStdString();
        if (c.room == Room::FillsDuringTheExport) { // began writing, then ran out of room
            EXPECT_TRUE(message.contains("unfinished video was removed")) << message.toStdString();
            EXPECT_LT(run.requests, run.frameCount); // ended at the failure
        }
        QFile old(file);
        ASSERT_TRUE(old.open(QIODevice::ReadOnly));
        EXPECT_EQ(old.readAll(), QByteArray("the old video")) << c.name;
        EXPECT_EQ(fs.files(), QStringList{QStringLiteral("clip.mp4")}) << c.name;
    }
}

// A finished video replaces an old one of its name only once it is whole.
TEST(VideoEncoder, AFinishedVideoReplacesTheOldFile) {
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("clip.mp4"));
    {
        QFile old(file);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("the old video");
    }
    EncodeRun run;
    ASSERT_TRUE(run.setUp(file, 15, 240, 180));
    ASSERT_TRUE(run.encoder.Start());
    RunEventLoop(run.encoder);
    ASSERT_EQ(run.terminations.size(), 2u);
    EXPECT_FALSE(run.terminations[1].exception) << run.terminations[1].message.toStdString();
    EXPECT_EQ(ProbeVideo(file).decodedFrames, 10);
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("clip.mp4")});
}

TEST(VideoEncoder, RefusedSetUps) {
    EncodeRun run;
    FrameInput input;
    EXPECT_LT(run.encoder.AddTask(input, QStringLiteral("-f frameinput")), 0);
    EXPECT_FALSE(run.encoder.lastError().isEmpty());
    const int task = run.encoder.AddTask(input, InputOptionsText(30, 240, 180));
    ASSERT_GE(task, 0);
    EXPECT_LT(run.encoder.SetOutput(task + 1, QStringLiteral("/tmp/a.mp4"),
                                    OutputOptionsText("libx264rgb", 30, 240, 180, kTitle, 0)),
              0);
    EXPECT_LT(run.encoder.SetOutput(task, QStringLiteral("/tmp/a.mp4"),
                                    OutputOptionsText("nosuchcodec", 30, 240, 180, kTitle, 0)),
              0);
    EXPECT_EQ(run.encoder.lastError(), QStringLiteral("nosuchcodec encoder not found"));
    EXPECT_LT(run.encoder.SetOutput(task, QStringLiteral("/tmp/a.mp4"),
                                    OutputOptionsText("libx264rgb", 30, 320, 180, kTitle, 0)),
              0);
    EXPECT_FALSE(run.encoder.Start()); // no task has an output
    run.encoder.setEncoderLookup([](const QString&) { return false; });
    EXPECT_FALSE(run.encoder.encoderAvailable(QStringLiteral("libx264rgb")));
    EXPECT_LT(run.encoder.SetOutput(task, QStringLiteral("/tmp/a.mp4"),
                                    OutputOptionsText("libx264rgb", 30, 240, 180, kTitle, 0)),
              0);
}

TEST(VideoEncoder, TheRealEncoderIsThere) {
    VideoEncoder encoder;
    EXPECT_TRUE(encoder.encoderAvailable(QStringLiteral("libx264rgb")));
    EXPECT_FALSE(encoder.encoderAvailable(QStringLiteral("no-such-encoder")));
}

// A bit rate is passed on: the same frames at 100 kbit/s make a smaller file than at 2000.
TEST(VideoEncoder, BitRateReachesTheEncoder) {
    QTemporaryDir dir;
    qint64 sizes[2] = {};
    const int rates[2] = {100, 2000};
    for (int i = 0; i < 2; ++i) {
        EncodeRun run;
        run.frameCount = 30;
        run.input.OnReadFrameCanvas = [&run](QImage& canvas) {
            const int frame = run.requests++;
            if (frame >= run.frameCount) return -1;
            QPainter p(&canvas);
            for (int y = 0; y < canvas.height(); y += 4)
                for (int x = 0; x < canvas.width(); x += 4)
                    p.fillRect(x, y, 4, 4,
                               QColor((x * 7 + frame * 13) % 256, (y * 5 + x) % 256, (frame * 31) % 256));
            return 0;
        };
        const QString file = dir.filePath(QStringLiteral("rate%1.mp4").arg(i));
        ASSERT_TRUE(run.setUp(file, 15, 320, 240, rates[i]));
        ASSERT_TRUE(run.encoder.Start());
        run.encoder.runToEnd();
        sizes[i] = QFileInfo(file).size();
    }
    EXPECT_GT(sizes[0], 0);
    EXPECT_LT(sizes[0] * 2, sizes[1]);
}

// The encoder holds a frame of its own for every thread, every B-frame and every frame it looks
// ahead: all are bounded whatever the machine's cores, so a video's memory stays a dozen frames.
// x264 writes the settings it ran with into the stream.
TEST(VideoEncoder, EncoderThreadsAndLookAheadAreBounded) {
    QTemporaryDir dir;
    EncodeRun run;
    const QString file = dir.filePath(QStringLiteral("bounded.mp4"));
    ASSERT_TRUE(run.setUp(file, 15, 320, 240));
    ASSERT_TRUE(run.encoder.Start());
    run.encoder.runToEnd();
    QFile in(file);
    ASSERT_TRUE(in.open(QIODevice::ReadOnly));
    const QByteArray bytes = in.readAll();
    auto setting = [&bytes](const char* name) {
        const QByteArray key = QByteArray(" ") + name + '=';
        const qsizetype at = bytes.indexOf(key);
        if (at < 0) return -1;
        qsizetype end = at + key.size();
        while (end < bytes.size() && bytes[end] >= '0' && bytes[end] <= '9')
            ++end;
        return bytes.mid(at + key.size(), end - at - key.size()).toInt();
    };
    const int threads = setting("threads");
    ASSERT_GE(threads, 1) << "no encoder settings in the stream";
    EXPECT_LE(threads, 4);
    const std::pair<const char*, int> expected[] = {
        {"rc_lookahead", 1}, {"bframes", 1}, {"sliced_threads", 0}};
    for (const auto& [name, value] : expected)
        EXPECT_EQ(setting(name), value) << name;
}

} // namespace
