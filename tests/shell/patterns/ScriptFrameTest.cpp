// A frame of a mesh script video as pattern creation makes it while a video is encoded: the mesh
// built on a board cropped to the frame's aspect, rendered, and left for the encoder's thread to
// shrink to the frame (or shrunk and handed over as VideoFrame where that thread cannot). The
// fingerprints were taken from frames known to be right; a change to any pixel of the frame
// changes them.
#include "core/App.h"
#include "core/PatternKinds.h"
#include "shell/languages/LanguageIO.h"
#include "shell/patterns/PatternCreation.h"
#include "shell/patterns/PatternWiring.h"
#include "tests/engine/effects/EffectFixtures.h"
#include "tests/support/MeshCase.h"
#include "tests/support/TestApp.h"
#include "video/VideoFrames.h"

#include <gtest/gtest.h>

#include <cinttypes>
#include <cstdio>
#include <utility>

namespace tv::test {
namespace {

// FNV-1a over the size and every pixel's red, green and blue.
std::uint64_t FrameFingerprint(const QImage& frame) {
    std::uint64_t h = 0xcbf29ce484222325ull;
    auto add = [&h](std::uint32_t v, int bytes) {
        for (int i = 0; i < bytes; ++i) {
            h ^= (v >> (8 * i)) & 255u;
            h *= 0x100000001b3ull;
        }
    };
    add(std::uint32_t(frame.width()), 4);
    add(std::uint32_t(frame.height()), 4);
    for (int y = 0; y < frame.height(); ++y)
        for (int x = 0; x < frame.width(); ++x)
            add(frame.pixel(x, y) & 0xFFFFFFu, 3);
    return h;
}

struct FrameCase {
    Kind kind;
    std::array<int, 6> p; // slider presets
    int p1Min, p1Max;
    int sizeItem; // of VideoSizeBox
    int width, height;
    std::uint64_t expected;
};

// A program state wired for pattern creation with the real generators, a photo-like picture and
// a board of 70 x 50 cells of 10 pixels.
void SetUpFrames(TestApp& t) {
    App& app = t.app;
    LoadBuiltinLanguage(app);
    app.folders.SaveDir = t.dir.path();
    WirePatternCreation(app);
    app.flags.FormCreated = true;
    app.form1.ShowPreview.setChecked(false);
    app.form1.VideoSizeBox.setItems(QStringList(21, QStringLiteral("size")));
}

// One frame of the case, made while a video is encoded; a board left for the encoder is made into
// the frame as the encoder's thread makes it, and given back to the boards kept for the next frame
// as the encoder gives it back.
QImage MakeFrame(App& app, const FrameCase& c) {
    static const Bitmap32 photo = PhotoLikePicture(300, 220);
    app.random.seed(4321);
    SetUpMeshCase(app, {KindIndex(c.kind), c.p, c.p1Min, c.p1Max}, &photo, 10, 70, 50);
    app.form1.VideoSizeBox.setItemIndex(c.sizeItem);
    app.flags.EncodingScript = true;
    CreateMosaic(app, nullptr);
    app.flags.EncodingScript = false;
    QImage board = std::exchange(app.videoExport.FrameBoard, QImage());
    if (board.isNull()) return app.bitmaps.VideoFrame;
    const QImage frame = VideoFrameOfBoard(board, app.video.VideoWidth, app.video.VideoHeight);
    app.engine.render.keptBoards.keep(board);
    return frame;
}

class ScriptFrame : public ::testing::TestWithParam<FrameCase> {};

TEST_P(ScriptFrame, FrameIsUnchanged) {
    const FrameCase c = GetParam();
    TestApp t;
    SetUpFrames(t);
    const QImage frame = MakeFrame(t.app, c);
    ASSERT_EQ(frame.width(), c.width);
    ASSERT_EQ(frame.height(), c.height);
    const std::uint64_t got = FrameFingerprint(frame);
    std::printf("frame fingerprint %d/%d 0x%016" PRIx64 "\n", KindIndex(c.kind), c.sizeItem, got);
    EXPECT_EQ(got, c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    MeshKinds, ScriptFrame,
    ::testing::Values(
        // 16:9 and 4:3 frames, smaller than the board and (4:3) of another aspect than the grid.
        FrameCase{Kind::PinchAndBlow, {20, 50, 0, 0, 20, 0}, 0, 100, 11, 240, 135, 0x023e45fa3afdf423ull},
        FrameCase{Kind::Circular, {20, 0, 0, 0, 0, 0}, 0, 100, 2, 320, 240, 0x84fe3498f818bd7eull},
        FrameCase{Kind::HorizontalTube, {30, 40, 0, 0, 0, 0}, 0, 100, 12, 320, 180, 0xda4edc15e5a6c9bfull}),
    [](const auto& info) { return std::to_string(KindIndex(info.param.kind)); });

// Frames made one after the other in one program state equal frames made in a fresh state; each
// frame's board is drawn into the pages of a board given back before it (the view shows the
// frames, not the boards, so nothing else holds them), and the view is left to the export.
TEST(ScriptFrames, FramesInARowEqualFreshFramesAndReuseTheBoards) {
    for (const Kind kind : {Kind::PinchAndBlow, Kind::Circular}) {
        const FrameCase cases[] = {{kind, {20, 50, 0, 0, 20, 0}, 0, 100, 11, 240, 135, 0},
                                   {kind, {60, 20, 0, 0, 40, 0}, 0, 100, 11, 240, 135, 0},
                                   {kind, {40, 80, 0, 0, 10, 0}, 0, 100, 11, 240, 135, 0}};
        TestApp t;
        SetUpFrames(t);
        std::vector<const uchar*> boards;
        const auto render = t.app.creation.generators.renderMosaic;
        t.app.creation.generators.renderMosaic = [&t, &boards, render] {
            boards.push_back(t.app.bitmaps.ResultBmp.image().constBits());
            render();
        };
        for (const FrameCase& c : cases) {
            const QImage frame = MakeFrame(t.app, c);
            EXPECT_TRUE(t.app.form1.Viewer.picture().isNull()) << KindIndex(kind);
            TestApp fresh;
            SetUpFrames(fresh);
            EXPECT_EQ(FrameFingerprint(frame), FrameFingerprint(MakeFrame(fresh.app, c))) << KindIndex(kind);
        }
        ASSERT_EQ(boards.size(), 3u);
        EXPECT_EQ(boards[1], boards[0]) << KindIndex(kind);
        EXPECT_EQ(boards[2], boards[0]) << KindIndex(kind);
    }
}

} // namespace
} // namespace tv::test
