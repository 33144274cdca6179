#include "video/replay/ScriptStepper.h"
#include "core/state/ScriptState.h"
#include "video/scripts/ScriptFiles.h"

#include <gtest/gtest.h>
#include <vector>

using namespace tv;

namespace {

// Key frames held in memory: values[n] are the parameters of key frame n, durations[n] its
// Duration in tenths. Records which key frames were read.
struct FakeSource : KeyFrameSource {
    KeyFrameTable& table;
    std::vector<std::vector<int>> values;
    std::vector<int> durations;
    std::vector<int> reads;
    FakeSource(KeyFrameTable& t, std::vector<std::vector<int>> v, std::vector<int> d)
        : table(t), values(std::move(v)), durations(std::move(d)) {}
    int readKeyFrame(int n) override {
        reads.push_back(n);
        for (int r = 0; r < int(values[std::size_t(n)].size()); ++r)
            table.set(r, n, values[std::size_t(n)][std::size_t(r)]);
        table.set(int(values[std::size_t(n)].size()), n, durations[std::size_t(n)]);
        return durations[std::size_t(n)];
    }
};

// The values each frame put into the controls.
struct FakeSink : ParameterSink {
    std::vector<std::vector<int>> frames;
    std::vector<int> current;
    void setParameter(int row, int value) override {
        if (int(current.size()) <= row) current.resize(std::size_t(row) + 1);
        current[std::size_t(row)] = value;
    }
    void done() override {
        frames.push_back(current);
        current.clear();
    }
};

struct Replay {
    KeyFrameTable table;
    int index = -1;
    std::int32_t setFrame = 0;
    std::int32_t setFrames = 0;
    FakeSource source;
    FakeSink sink;
    ReplayCursor cursor;
    Replay(std::vector<std::vector<int>> values, std::vector<int> durations, int fps)
        : source(table, values, durations), cursor{table,    index,     int(values.size()),
                                                   setFrame, setFrames, int(values[0].size()),
                                                   fps} {
        table.resize(int(values[0].size()) + 1, int(values.size()));
    }
    // The values of every frame of a replay of `frames` frames (the start is not a frame).
    std::vector<std::vector<int>> run(int frames) {
        BeginReplay(cursor, source, sink);
        sink.frames.clear();
        for (int i = 0; i < frames; ++i)
            StepFrame(cursor, source, sink);
        return sink.frames;
    }
};

} // namespace

TEST(SetFramesOf, RoundsHalvesToEven) {
    struct Case {
        int duration, fps, frames;
    };
    for (const Case c : {Case{25, 24, 60},
                         {31, 25, 78},
                         {5, 25, 12},
                         {50, 30, 150},
                         {10, 25, 25},
                         {0, 30, 0},
                         {-20, 30, 0},
                         {2147483647, 30, 2147483647}})
        EXPECT_EQ(SetFramesOf(c.duration, c.fps), c.frames) << c.duration << " at " << c.fps;
}

TEST(TransitionT, IsOneForTransitionsWithoutFrames) {
    EXPECT_EQ(TransitionT(0, 0), 1.0f);
    EXPECT_EQ(TransitionT(3, 0), 1.0f);
    EXPECT_EQ(TransitionT(5, 4), 1.0f); // held at 1 past the end
    EXPECT_EQ(TransitionT(1, 4), 0.25f);
}

TEST(ScriptStepper, TwoKeyFramesOfFiveSecondsAtThirtyFps) {
    // A parameter going from 0 to 150 shows t x 150, so frame i shows i + 1; the second one
    // falls from 1000 to 0.
    Replay r({{0, 1000}, {150, 0}}, {30, 50}, 30);
    ASSERT_EQ(SetFramesOf(50, 30), 150);
    const auto frames = r.run(150);
    ASSERT_EQ(frames.size(), 150u);
    for (int i = 0; i < 150; ++i) {
        EXPECT_EQ(frames[std::size_t(i)][0], i + 1) << "frame " << i;
    }
    EXPECT_EQ(frames[74][1], 500);
    EXPECT_EQ(frames.back(), (std::vector<int>{150, 0})); // the last frame is key frame 1 exactly
}

TEST(ScriptStepper, StartPutsKeyFrameZeroIntoTheControls) {
    Replay r({{7, -3}, {70, 30}}, {30, 20}, 25);
    BeginReplay(r.cursor, r.source, r.sink);
    ASSERT_EQ(r.sink.frames.size(), 1u);
    EXPECT_EQ(r.sink.frames[0], (std::vector<int>{7, -3}));
    EXPECT_EQ(r.setFrame, 1);
    EXPECT_EQ(r.index, 1);
    EXPECT_EQ(r.source.reads, (std::vector<int>{0, 1}));
}

TEST(ScriptStepper, ThreeKeyFramesReachTheMiddleOneAtFrame24) {
    Replay r({{0}, {100}, {0}}, {30, 10, 10}, 25);
    const auto frames = r.run(50);
    ASSERT_EQ(frames.size(), 50u);
    for (int i = 0; i <= 23; ++i)
        EXPECT_EQ(frames[std::size_t(i)][0], 4 * (i + 1)) << i;
    EXPECT_EQ(frames[24][0], 100); // key frame 1 exactly
    for (int i = 25; i < 50; ++i)
        EXPECT_EQ(frames[std::size_t(i)][0], 100 - (i - 24) * 4) << i;
    EXPECT_EQ(r.source.reads, (std::vector<int>{0, 1, 2}));
}

TEST(ScriptStepper, TenToElevenOverFourFramesRoundsHalvesToEven) {
    Replay r({{10}, {11}}, {30, 4}, 10); // 0.4 s at 10 fps: 4 frames
    const auto frames = r.run(4);
    std::vector<int> got;
    for (const auto& f : frames)
        got.push_back(f[0]);
    EXPECT_EQ(got, (std::vector<int>{10, 10, 11, 11}));
}

TEST(ScriptStepper, ExtraFramesHoldTheLastKeyFrame) {
    Replay r({{0}, {8}}, {30, 2}, 20); // 4 frames in the transition, 7 asked for
    const auto frames = r.run(7);
    std::vector<int> got;
    for (const auto& f : frames)
        got.push_back(f[0]);
    EXPECT_EQ(got, (std::vector<int>{2, 4, 6, 8, 8, 8, 8}));
}

TEST(ScriptStepper, ZeroLengthTransitionJumpsToItsKeyFrame) {
    // Key frame 1 has Duration 0: no division by zero, t = 1 at once.
    Replay r({{0}, {50}, {100}}, {30, 0, 10}, 10);
    const auto frames = r.run(3);
    ASSERT_EQ(frames.size(), 3u);
    EXPECT_EQ(frames[0][0], 50); // the empty transition's one frame shows key frame 1
    EXPECT_EQ(frames[1][0], 50); // the next transition starts there
    EXPECT_EQ(frames[2][0], 55);
}

TEST(ScriptStepper, OneKeyFrameIsNoReplay) {
    Replay r({{5}}, {30}, 30);
    const auto frames = r.run(3);
    EXPECT_TRUE(frames.empty());
    EXPECT_EQ(r.source.reads, (std::vector<int>{0})); // key frame 1 is outside the script
}

TEST(KeyFrameTable, ResizeKeepsWhatFitsAndIgnoresOutsideIndexes) {
    KeyFrameTable t;
    t.resize(2, 3);
    t.set(1, 2, 42);
    t.set(0, 0, 7);
    t.set(5, 0, 9);  // outside: ignored
    t.set(0, -1, 9); // outside: ignored
    EXPECT_EQ(t.at(5, 0), 0);
    t.resize(3, 2);
    EXPECT_EQ(t.at(0, 0), 7);
    EXPECT_EQ(t.at(1, 2), 0); // column 2 no longer exists
    t.resize(3, 3);
    EXPECT_EQ(t.at(1, 2), 0);
    EXPECT_EQ(t.at(0, 0), 7);
}
