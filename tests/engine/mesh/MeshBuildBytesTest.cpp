// The memory estimate of a mesh build against the heap that a build and its render really use.
#include "core/PatternKinds.h"
#include "core/windows/KindSliderPresets.h"
#include "engine/mesh/MeshControls.h"
#include "engine/mesh/MeshSetup.h"
#include "engine/render/MosaicRenderer.h"
#include "tests/engine/effects/EffectFixtures.h"
#include "tests/support/PeakHeap.h"
#include "tests/support/TestApp.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QProcess>

namespace tv {
namespace {

MeshSettings Presets(int kind) {
    MeshSettings s;
    s.kind = kind;
    const SliderPresets& design = SliderPresetsOf(kind);
    for (std::size_t i = 0; i < design.size(); ++i)
        s.p[i] = design[i] ? design[i]->position : 0;
    return s;
}

struct MemoryCase {
    Kind kind;
    bool picture;
    bool maskOrBlend;
    bool glass;
};

std::string CaseName(const ::testing::TestParamInfo<MemoryCase>& info) {
    const MemoryCase& c = info.param;
    return "Kind" + std::to_string(KindIndex(c.kind)) + (c.picture ? "" : "NoPicture") +
           (c.maskOrBlend ? "MaskBlend" : "") + (c.glass ? "Glass" : "");
}

using test::PeakHeap;

class MeshMemory : public ::testing::TestWithParam<MemoryCase> {
protected:
    test::TestApp t;
    App& app = t.app;
    MeshSettings mesh;
    RenderSettings render;

    void SetUp() override {
        const MemoryCase& c = GetParam();
        app.bitmaps.SourceBmp = test::PhotoLikePicture(600, 850);
        app.bitmaps.WorkSourceBmp = app.bitmaps.SourceBmp;
        app.flags.PictureLoaded = c.picture;
        app.flags.FormActivated = true;
        app.mesh.GridCellSize = 10;
        app.mesh.GridCols = 59;
        app.mesh.GridRows = 84;
        mesh = Presets(KindIndex(c.kind));
        mesh.renderMaskOrBlend = c.maskOrBlend;
        mesh.renderGlass = c.glass;
        render.kind = mesh.kind;
        if (c.maskOrBlend) {
            render.finish.blending = true;
            render.finish.applyMask = true;
            app.flags.MaskLoaded = true;
            app.bitmaps.MaskBmp = test::PhotoLikePicture(300, 400);
        }
        if (c.glass) {
            render.glassFx = true;
            QImage g(64, 64, QImage::Format_RGB32);
            g.fill(Qt::gray);
            render.glassFile = t.dir.filePath(QStringLiteral("glass.png"));
            ASSERT_TRUE(g.save(render.glassFile));
        }
    }
    // A build and its render, as pattern creation runs them; the heap's peak over the start.
    std::int64_t buildAndRender() {
        PeakHeap peak;
        Progress display;
        EXPECT_TRUE(CreateMesh(MosaicPartsOf(app), mesh, display));
        if (app.flags.PictureLoaded) RenderMosaic(MosaicPartsOf(app), render, display);
        return peak.bytes();
    }
};

// The peak depends on what the process allocated before (memory freed by earlier tests is reused
// without growing the heap's high-water mark, thread pools already exist), so each case is
// measured in a fresh run of this test program that runs only that case.
constexpr const char* kFreshRun = "TIRAVOX_MESH_MEMORY_FRESH_RUN";

bool RunInFreshProcess(QString* output) {
    const ::testing::TestInfo* info = ::testing::UnitTest::GetInstance()->current_test_info();
    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QString::fromLatin1(kFreshRun), QStringLiteral("1"));
    child.setProcessEnvironment(env);
    child.setProcessChannelMode(QProcess::MergedChannels);
    child.start(QCoreApplication::applicationFilePath(),
                {QStringLiteral("--gtest_filter=%1.%2").arg(QString::fromLatin1(info->test_suite_name()),
                                                           QString::fromLatin1(info->name()))});
    const bool finished = child.waitForFinished(300000);
    *output = QString::fromLocal8Bit(child.readAll());
    return finished && child.exitStatus() == QProcess::NormalExit && child.exitCode() == 0 &&
           output->contains(QStringLiteral("[  PASSED  ] 1 test"));
}

// The estimate covers what the first build after a picture load holds at its peak, by no more than
// a sane margin; a second build of the same board needs no more than the estimate less what the
// first one left to reuse.
TEST_P(MeshMemory, EstimateCoversTheMeasuredPeak) {
    if (qEnvironmentVariableIsEmpty(kFreshRun)) {
        QString output;
        EXPECT_TRUE(RunInFreshProcess(&output)) << output.toStdString();
        return;
    }
    const std::int64_t estimate = std::int64_t(MeshBuildBytes(MeshBuildSizeOf(MosaicPartsOf(app), mesh)));
    const std::int64_t first = buildAndRender();
    ASSERT_GT(first, 0);
    EXPECT_GE(estimate, first);
    EXPECT_LE(double(estimate), 2.0 * double(first));

    const std::int64_t reusable = std::int64_t(MeshReusableBytes(MosaicPartsOf(app)));
    EXPECT_GT(reusable, 0);
    const std::int64_t again = buildAndRender();
    EXPECT_GE(estimate - reusable, again);
}

INSTANTIATE_TEST_SUITE_P(Kinds, MeshMemory,
                         ::testing::Values(MemoryCase{Kind::PinchAndBlow, true, false, false},
                                           MemoryCase{Kind::PinchAndBlow, false, false, false},
                                           MemoryCase{Kind::Hexagons, true, true, false},
                                           MemoryCase{Kind::Spheres, true, false, false},
                                           MemoryCase{Kind::SimpleSpheres, true, false, true},
                                           MemoryCase{Kind::TwirlingSpiral, true, false, false},
                                           MemoryCase{Kind::Spirograph, true, false, false},
                                           MemoryCase{Kind::Spirograph, true, true, false}),
                         CaseName);

TEST(MeshBuildSize, BoardCropAndSquareKinds) {
    test::TestApp t;
    App& app = t.app;
    app.mesh.GridCols = 123;
    app.mesh.GridRows = 174;
    app.mesh.GridCellSize = 20;
    app.flags.PictureLoaded = true;
    MeshSettings s;
    for (int kind = 0; kind < kPatternKindCount; ++kind) {
        if (!TraitsOf(kind).mesh) continue;
        s.kind = kind;
        const MeshBuildSize b = MeshBuildSizeOf(MosaicPartsOf(app), s);
        EXPECT_EQ(b.boardSide, 3500);
        EXPECT_EQ(b.cropWidth, 2474);
        EXPECT_EQ(b.cropHeight, 3500);
        EXPECT_EQ(b.squareBoard, Kind(kind) == Kind::TwirlingSpiral || Kind(kind) == Kind::Spirograph)
            << kind;
    }
    s.kind = KindIndex(Kind::PinchAndBlow);
    app.flags.PictureLoaded = false; // marker fills see the whole board
    EXPECT_TRUE(MeshBuildSizeOf(MosaicPartsOf(app), s).squareBoard);

    // Each picture the render adds costs more; a square board more than its cut.
    MeshBuildSize b{0, 3500, 2474, 3500, false, true, false, false};
    const std::uint64_t plain = MeshBuildBytes(b);
    EXPECT_GT(plain, std::uint64_t(2474) * 3500 * 9);
    for (bool MeshBuildSize::*option :
         {&MeshBuildSize::squareBoard, &MeshBuildSize::maskOrBlend, &MeshBuildSize::glass}) {
        MeshBuildSize more = b;
        more.*option = true;
        EXPECT_GT(MeshBuildBytes(more), plain + std::uint64_t(2474) * 3500 * 4);
    }
}

} // namespace
} // namespace tv
