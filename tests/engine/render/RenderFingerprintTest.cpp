// Fingerprints of whole results on small seeded fixtures: every mesh kind through the mesh stage
// and the renderer (with the render options that take other paths), and the picture effects.
// The values were taken from a render known to be right; any change to a pixel, a size or the
// order in which random numbers are drawn changes them.
#include "core/PatternKinds.h"
#include "tests/support/NoProgress.h"
#include "core/Random.h"
#include "engine/effects/BrokenGlassControls.h"
#include "engine/effects/GooPattern.h"
#include "engine/effects/LineHalftoneControls.h"
#include "engine/effects/PenStrokesControls.h"
#include "engine/effects/SmartGridControls.h"
#include "engine/mesh/MeshControls.h"
#include "engine/mesh/MeshSetup.h"
#include "engine/render/MosaicRenderer.h"
#include "tests/engine/effects/EffectFixtures.h"
#include "tests/support/MeshCase.h"
#include "tests/support/PixelFingerprint.h"
#include "tests/support/TestApp.h"

#include <QDir>
#include <gtest/gtest.h>

#include <cinttypes>
#include <cstdio>

namespace tv {
namespace {

using test::Fingerprint;
using test::MeshSliders;

// A dark ring on white: a glass sphere picture without an alpha channel.
QString WriteGlassPicture(const QString& dir) {
    QImage img(64, 64, QImage::Format_RGB32);
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x) {
            const int d = (x - 32) * (x - 32) + (y - 32) * (y - 32);
            const int v = d < 900 ? 255 - d / 4 : 255;
            img.setPixel(x, y, qRgb(v, v, (v + 40) & 255));
        }
    const QString file = QDir(dir).filePath(QStringLiteral("glass.png"));
    img.save(file);
    return file;
}

// A mask: white with a dark diagonal band and a black disc.
Bitmap32 MaskPicture(int w, int h) {
    Bitmap32 m(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            int v = std::abs(x - y) < w / 6 ? 80 : 255;
            const int dx = x - w / 3, dy = y - 2 * h / 3;
            if (dx * dx + dy * dy < (w / 8) * (w / 8)) v = 0;
            m.setPixel(x, y, Pixel32::fromRgb(v, v, v));
        }
    return m;
}

enum Option : unsigned {
    kPlain = 0,
    kShowGrid = 1,
    kSkipCentre = 2,
    kBlendAndAlias = 4,
    kMask = 8,
    kRim = 16,
    kStretch = 32, // CBForceAspectRatio off
    kGlass = 64,
    kColouredGlass = 128,
    kThickLines = 256,
    kOutline = 512,
};

struct MeshCase {
    Kind kind;
    std::array<int, 6> p; // slider presets
    int p1Min, p1Max;
    unsigned options;
    std::uint64_t expected;
};

std::string CaseName(const MeshCase& c) {
    return std::to_string(KindIndex(c.kind)) + "_" + std::to_string(c.options);
}

class MeshFingerprint : public ::testing::TestWithParam<MeshCase> {};

// Builds the mesh and renders it on a 240 x 330 photo-like picture (or the given picture, or the
// picture already loaded when keepPicture is set), cell 10.
Bitmap32 RenderMeshCase(test::TestApp& t, const MeshCase& c, const Bitmap32* picture = nullptr,
                        bool keepPicture = false, int cellSize = 10) {
    App& app = t.app;
    const MeshSliders sliders{KindIndex(c.kind), c.p, c.p1Min, c.p1Max};
    const Bitmap32 photo = picture || keepPicture ? Bitmap32() : test::PhotoLikePicture(240, 330);
    SetUpMeshCase(app, sliders, keepPicture ? nullptr : picture ? picture : &photo, cellSize, 230 / cellSize,
                  320 / cellSize);
    app.pictures.RimWidth = (c.options & kRim) ? 6 : 0;
    if (c.options & kMask) {
        app.bitmaps.MaskBmp = MaskPicture(180, 200);
        app.flags.MaskLoaded = true;
    }
    MeshSettings mesh = MeshSettingsOf(sliders);
    mesh.lineWidth = (c.options & kThickLines) ? 3 : 1;
    RenderSettings render = RenderSettingsOf(sliders);
    render.showGrid = (c.options & kShowGrid) != 0;
    render.meshColor = Color::fromRgb(30, 60, 90);
    render.skipCentre = (c.options & kSkipCentre) != 0;
    render.forceAspect = !(c.options & kStretch);
    render.finish.blending = (c.options & kBlendAndAlias) != 0;
    render.finish.autoAlias = (c.options & kBlendAndAlias) != 0;
    render.finish.applyMask = (c.options & kMask) != 0;
    render.glassFx = (c.options & (kGlass | kColouredGlass)) != 0;
    render.transparentSpheres = !(c.options & kColouredGlass);
    render.sphereOutline = (c.options & kOutline) != 0;
    if (render.glassFx) render.glassFile = WriteGlassPicture(t.dir.path());
    Progress display;
    EXPECT_TRUE(CreateMesh(MosaicPartsOf(app), mesh, display));
    EXPECT_GT(app.mesh.CellCount, 10);
    RenderMosaic(MosaicPartsOf(app), render, display);
    return app.bitmaps.ResultBmp;
}

TEST_P(MeshFingerprint, RenderIsUnchanged) {
    const MeshCase c = GetParam();
    test::TestApp t;
    const Bitmap32 result = RenderMeshCase(t, c);
    ASSERT_FALSE(result.isEmpty());
    const std::uint64_t got = Fingerprint(result);
    std::printf("fingerprint %s %dx%d 0x%016" PRIx64 "\n", CaseName(c).c_str(), result.width(),
                result.height(), got);
    EXPECT_EQ(got, c.expected);
}

// The renders that share nothing but the program state must not depend on each other: a second
// render of the same case in the same state gives the same picture.
TEST(MeshFingerprintRepeat, SecondRenderInTheSameStateIsTheSame) {
    for (const Kind kind : {Kind::PinchAndBlow, Kind::Circular, Kind::Spheres}) {
        const MeshCase c{kind, {20, 50, 0, 0, 20, 0}, 0, 100, kBlendAndAlias, 0};
        test::TestApp t;
        const Bitmap32 first = RenderMeshCase(t, c);
        t.app.random.seed(12345);
        const Bitmap32 second = RenderMeshCase(t, c);
        EXPECT_EQ(Fingerprint(first), Fingerprint(second)) << KindIndex(kind);
    }
}

// A re-render of the same picture and board uses the kept fitted source and gives the same bytes
// as the first render; a new picture, a new board size or another fit makes a new fit, and
// the render then equals one in a fresh program state.
TEST(KeptSource, ReRenderEqualsAFreshRender) {
    for (const Kind kind : {Kind::PinchAndBlow, Kind::Circular, Kind::Spheres}) {
        const MeshCase c{kind, {20, 50, 0, 0, 20, 0}, 0, 100, kBlendAndAlias | kMask, 0};
        test::TestApp t;
        const Bitmap32 fresh = RenderMeshCase(t, c);
        const qint64 kept = t.app.engine.render.fittedSource.image().cacheKey();
        ASSERT_FALSE(t.app.engine.render.fittedSource.isEmpty());
        t.app.random.seed(12345);
        const Bitmap32 again = RenderMeshCase(t, c, nullptr, true);
        EXPECT_EQ(t.app.engine.render.fittedSource.image().cacheKey(), kept) << "fitted again";
        EXPECT_TRUE(again.image() == fresh.image()) << KindIndex(kind);
    }
}

TEST(KeptSource, NewPictureSizeOrFitIsFittedAfresh) {
    const MeshCase c{Kind::PinchAndBlow, {0, 50, 0, 0, 0, 0}, 0, 100, kPlain, 0};
    // The same picture turned upside down: the same size, other pixels.
    Bitmap32 turned = test::PhotoLikePicture(240, 330);
    turned.image() = turned.image().mirrored(false, true);
    auto freshRender = [&](const MeshCase& mc, const Bitmap32* picture, int cell) {
        test::TestApp f;
        return RenderMeshCase(f, mc, picture, false, cell);
    };
    test::TestApp t;
    RenderMeshCase(t, c);
    t.app.random.seed(12345);
    EXPECT_TRUE(RenderMeshCase(t, c, &turned).image() == freshRender(c, &turned, 10).image())
        << "new picture";

    // The same picture changed in place (a write through the bitmap).
    t.app.random.seed(12345);
    t.app.bitmaps.WorkSourceBmp.setPixel(120, 160, Pixel32::fromRgb(255, 0, 0));
    t.app.bitmaps.WorkSourceBmp.image() = t.app.bitmaps.WorkSourceBmp.image().mirrored(false, true);
    const Bitmap32 inPlace = t.app.bitmaps.WorkSourceBmp;
    const Bitmap32 changed = RenderMeshCase(t, c, nullptr, true);
    EXPECT_TRUE(changed.image() == freshRender(c, &inPlace, 10).image()) << "picture changed in place";

    t.app.random.seed(12345);
    EXPECT_TRUE(RenderMeshCase(t, c, nullptr, true, 8).image() == freshRender(c, &inPlace, 8).image())
        << "other board size";

    MeshCase stretched = c;
    stretched.options = kStretch;
    t.app.random.seed(12345);
    EXPECT_TRUE(RenderMeshCase(t, stretched, &turned).image() == freshRender(stretched, &turned, 10).image())
        << "other fit";
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, MeshFingerprint,
    ::testing::Values(
        MeshCase{Kind::PinchAndBlow, {0, 50, 0, 0, 0, 0}, 0, 100, kPlain, 0xb75c7af7d0ac9e08ull},
        MeshCase{Kind::Circular, {20, 0, 0, 0, 0, 0}, 0, 100, kPlain, 0x65fd5c4a9f9af9dfull},
        MeshCase{Kind::TwirlingSpiral, {0, 25, 0, 0, 20, 0}, 0, 100, kPlain, 0x09b69cfe0d30e203ull},
        MeshCase{Kind::Hexagons, {40, 80, 10, 0, 0, 0}, 0, 100, kPlain, 0x7b9d40d7b278b957ull},
        MeshCase{Kind::HorizontalTube, {0, 100, 30, 0, 0, 0}, -100, 100, kPlain, 0xad9ccb749158bc7aull},
        MeshCase{Kind::VerticalTube, {0, 100, 30, 0, 0, 0}, -100, 100, kPlain, 0xd6d10f16a788a117ull},
        MeshCase{Kind::Spheres, {10, 0, 60, 40, 0, 0}, 0, 100, kPlain, 0x928c26505dbd05f9ull},
        MeshCase{Kind::SimpleSpheres, {20, 0, 60, 0, 0, 0}, 0, 100, kPlain, 0x4bea7b8e99573d5bull},
        MeshCase{Kind::Spirograph, {90, 65, 25, 13, 20, 0}, -100, 100, kPlain, 0x34e1314a469b83e6ull},
        // Other paths of the renderer.
        MeshCase{Kind::PinchAndBlow, {0, 50, 0, 0, 0, 0}, 0, 100, kShowGrid | kRim, 0x762e531e38cad002ull},
        MeshCase{
            Kind::PinchAndBlow, {0, 50, 0, 0, 0, 0}, 0, 100, kThickLines | kStretch, 0x18008038e28c4825ull},
        MeshCase{Kind::Circular, {20, 0, 0, 0, 0, 0}, 0, 100, kBlendAndAlias | kMask, 0x32c3f816f52fa96bull},
        MeshCase{Kind::Circular,
                 {20, 0, 0, 0, 0, 0},
                 0,
                 100,
                 kSkipCentre | kRim | kBlendAndAlias,
                 0x3a6649250c4c83e8ull},
        MeshCase{
            Kind::TwirlingSpiral, {0, 25, 0, 0, 20, 0}, 0, 100, kMask | kThickLines, 0x041eeea7ad871606ull},
        MeshCase{
            Kind::Spheres, {10, 0, 60, 40, 0, 0}, 0, 100, kGlass | kBlendAndAlias, 0x9bacf5b9b545a572ull},
        MeshCase{Kind::SimpleSpheres,
                 {20, 0, 60, 0, 0, 0},
                 0,
                 100,
                 kColouredGlass | kOutline,
                 0x0a0f73c24458c4c7ull},
        MeshCase{Kind::Spirograph, {90, 65, 25, 13, 20, 0}, -100, 100, kMask | kRim, 0x1c32a481547d2a7bull}),
    [](const auto& info) { return CaseName(info.param); });

struct EffectCase {
    Kind kind;
    std::uint64_t expected;
};

class EffectFingerprint : public ::testing::TestWithParam<EffectCase> {};

// The effect case's program state: a 300 x 220 photo-like picture on a 30 x 22 grid of cell 10,
// and the line halftone's sliders.
void SetUpEffectCase(App& app, const Bitmap32& picture, Kind kind) {
    app.bitmaps.SourceBmp = picture;
    app.bitmaps.WorkSourceBmp = app.bitmaps.SourceBmp;
    app.flags.PictureLoaded = true;
    app.mesh.GridCellSize = 10;
    app.mesh.GridCols = 30;
    app.mesh.GridRows = 22;
    app.mesh.BoardWidth = 310;
    app.form1.Viewer.setSize(640, 480);
    if (kind != Kind::LineHalftone) return;
    app.form1.TrackBarP1.setRange(5, 50);
    app.form1.TrackBarP1.setPosition(10);
    app.form1.TrackBarP2.setRange(5, 50);
    app.form1.TrackBarP2.setPosition(10);
    app.form1.TrackBarP3.setRange(-90, 90);
    app.form1.TrackBarP3.setPosition(0);
    app.form1.CBMeshOnly.setChecked(false);
}

// Runs the effect as "Update mosaic" does; false for a kind without a case.
bool RunEffect(App& app, Kind kind) {
    switch (kind) {
    case Kind::SmartMesh:
        CreateSmartGrid(app);
        RenderSmartGrid(app);
        return true;
    case Kind::BrokenGlass:
        CreateBrokenGlass(app);
        return true;
    case Kind::LineHalftone:
        CreateLineHalftone(app);
        return true;
    case Kind::PenStrokes:
        CreatePenStrokes(app);
        return true;
    default:
        return false;
    }
}

TEST_P(EffectFingerprint, ResultIsUnchanged) {
    const EffectCase c = GetParam();
    test::TestApp t;
    App& app = t.app;
    SetUpEffectCase(app, test::PhotoLikePicture(300, 220), c.kind);
    ASSERT_TRUE(RunEffect(app, c.kind)) << "no effect case for kind " << KindIndex(c.kind);
    const Bitmap32& result = app.bitmaps.ResultBmp;
    ASSERT_FALSE(result.isEmpty());
    const std::uint64_t got = Fingerprint(result);
    std::printf("fingerprint %d %dx%d 0x%016" PRIx64 "\n", KindIndex(c.kind), result.width(), result.height(),
                got);
    EXPECT_EQ(got, c.expected);
}

// The effects that fit the source keep the fit: a second run of the same picture and size fits
// nothing again and gives the same result; a new picture is fitted afresh and gives what a fresh
// program state gives.
TEST(KeptEffectSource, SecondRunKeepsTheFitAndANewPictureIsFittedAfresh) {
    Bitmap32 turned = test::PhotoLikePicture(300, 220);
    turned.image() = turned.image().mirrored(false, true);
    for (const Kind kind : {Kind::SmartMesh, Kind::BrokenGlass, Kind::LineHalftone}) {
        test::TestApp t;
        App& app = t.app;
        SetUpEffectCase(app, test::PhotoLikePicture(300, 220), kind);
        app.random.seed(7);
        RunEffect(app, kind);
        const Bitmap32 first = app.bitmaps.ResultBmp;
        const qint64 kept = app.effects.fitted.picture().image().cacheKey();
        ASSERT_FALSE(app.effects.fitted.picture().isEmpty()) << KindIndex(kind);
        app.random.seed(7);
        RunEffect(app, kind);
        EXPECT_EQ(app.effects.fitted.picture().image().cacheKey(), kept) << "fitted again: " << KindIndex(kind);
        EXPECT_TRUE(app.bitmaps.ResultBmp.image() == first.image()) << KindIndex(kind);

        app.bitmaps.SourceBmp = app.bitmaps.WorkSourceBmp = turned;
        app.random.seed(7);
        RunEffect(app, kind);
        test::TestApp fresh;
        SetUpEffectCase(fresh.app, turned, kind);
        fresh.app.random.seed(7);
        RunEffect(fresh.app, kind);
        EXPECT_TRUE(app.bitmaps.ResultBmp.image() == fresh.app.bitmaps.ResultBmp.image()) << KindIndex(kind);
    }
}

INSTANTIATE_TEST_SUITE_P(Kinds, EffectFingerprint,
                         ::testing::Values(EffectCase{Kind::SmartMesh, 0x15a4685647281c07ull},
                                           EffectCase{Kind::BrokenGlass, 0xc6458184d92b6de9ull},
                                           EffectCase{Kind::LineHalftone, 0xfce8bfc049ddea97ull},
                                           EffectCase{Kind::PenStrokes, 0xb1cb42d8fa4d8b6cull}),
                         [](const auto& info) { return std::to_string(KindIndex(info.param.kind)); });

// The goo pattern over a photo-like picture: jittered tiles, each resampled to the warp's size,
// warped by a swirl and resampled back.
TEST(GooPatternFingerprint, ResultIsUnchanged) {
    VectorMap swirl(kGooPatternTile + 12, kGooPatternTile + 12);
    for (int y = 0; y < swirl.height(); ++y)
        for (int x = 0; x < swirl.width(); ++x)
            swirl.set(x, y, {(y - 72) * kFixedOne / 9, (72 - x) * kFixedOne / 11});
    Random random(5);
    const Bitmap32 result = MakeGooPattern(test::PhotoLikePicture(300, 220), swirl,
                                           GooPatternLayoutOf(300, 220, 4, 60), random, test::NoProgress());
    const std::uint64_t got = Fingerprint(result);
    std::printf("fingerprint goo pattern %dx%d 0x%016" PRIx64 "\n", result.width(), result.height(), got);
    EXPECT_EQ(got, 0x128feadc669a6c1full);
}

} // namespace
} // namespace tv
