#include "core/PatternKinds.h"
#include "engine/mesh/MeshControls.h"
#include "engine/mesh/MeshSetup.h"
#include "engine/render/MosaicRenderer.h"
#include "tests/engine/effects/EffectFixtures.h"
#include "tests/support/MeshCase.h"
#include "tests/support/TestApp.h"

#include <QImage>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace tv {
namespace {

// Each of the mesh kinds 3 to 8 as a mosaic of a photo-like picture on A5 paper, written as a PNG
// for a look by eye.
struct KindCase {
    int kind;
    std::array<int, 6> p; // the kind's slider presets
    int p1Min, p1Max;
    int maxPlainPercent; // white or black pixels left: the discs leave white between them
};

class MeshKindMosaic : public ::testing::TestWithParam<KindCase> {};

TEST_P(MeshKindMosaic, WritesTheMosaic) {
    const KindCase c = GetParam();
    test::TestApp t;
    App& app = t.app;
    const test::MeshSliders sliders{c.kind, c.p, c.p1Min, c.p1Max};
    const Bitmap32 photo = test::PhotoLikePicture(437, 620);
    test::SetUpMeshCase(app, sliders, &photo, 20, 874 / 20 - 1, 1240 / 20 - 1);
    const MeshSettings mesh = test::MeshSettingsOf(sliders);
    const RenderSettings render = test::RenderSettingsOf(sliders);
    Progress display;
    ASSERT_TRUE(CreateMesh(MosaicPartsOf(app), mesh, display));
    ASSERT_GT(app.mesh.CellCount, 10);
    RenderMosaic(MosaicPartsOf(app), render, display);

    const Bitmap32& result = app.bitmaps.ResultBmp;
    ASSERT_EQ(result.height(), 1240);
    ASSERT_EQ(result.width(), app.mesh.CropRect.width());
    // A mosaic of the picture: few white or black pixels remain.
    int plain = 0;
    for (int y = 0; y < result.height(); y += 3)
        for (int x = 0; x < result.width(); x += 3) {
            const std::uint32_t v = result.pixel(x, y).value & 0xFFFFFFu;
            plain += v == 0 || v == 0xFFFFFFu;
        }
    const int sampled = ((result.width() + 2) / 3) * ((result.height() + 2) / 3);
    EXPECT_LT(plain * 100, sampled * c.maxPlainPercent);

    // A folder of its own: another checkout's run may save the same kind at the same time.
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString file = dir.filePath(QStringLiteral("kind-%1.png").arg(c.kind));
    ASSERT_TRUE(result.to24().save(file));
    EXPECT_EQ(QImage(file).size(), result.image().size());
}

INSTANTIATE_TEST_SUITE_P(Kinds, MeshKindMosaic,
                         ::testing::Values(KindCase{3, {40, 80, 10, 0, 0, 0}, 0, 100, 10},
                                           KindCase{4, {0, 100, 30, 0, 0, 0}, -100, 100, 10},
                                           KindCase{5, {0, 100, 30, 0, 0, 0}, -100, 100, 10},
                                           KindCase{6, {10, 0, 60, 40, 0, 0}, 0, 100, 70},
                                           KindCase{7, {20, 0, 60, 0, 0, 0}, 0, 100, 60},
                                           KindCase{8, {90, 65, 25, 13, 20, 0}, -100, 100, 10}),
                         [](const auto& info) { return std::to_string(info.param.kind); });

} // namespace
} // namespace tv
