#include "core/windows/KindSliderPresets.h"
#include "engine/effects/BrokenGlass.h"
#include "engine/effects/LineHalftone.h"
#include "engine/effects/PenStrokes.h"
#include "engine/effects/SmartGrid.h"
#include "tests/engine/effects/EffectFixtures.h"
#include "tests/support/TestApp.h"

#include <QDir>
#include <QImage>
#include <gtest/gtest.h>

namespace tv {
namespace {

// Each effect on a photo-like picture, written as a PNG for a look by eye; the test checks that
// every kind leaves a plausible, readable result.
struct GalleryCase {
    int kind;
    void (*run)(App&);
};

class EffectGallery : public ::testing::TestWithParam<GalleryCase> {};

TEST_P(EffectGallery, WritesTheResult) {
    test::TestApp t;
    App& app = t.app;
    app.bitmaps.SourceBmp = test::PhotoLikePicture(600, 450);
    app.bitmaps.WorkSourceBmp = app.bitmaps.SourceBmp;
    app.flags.PictureLoaded = true;
    app.mesh.GridCellSize = 10;
    app.mesh.GridCols = 60;
    app.mesh.GridRows = 45;
    app.mesh.BoardWidth = 610;
    app.form1.Viewer.setSize(640, 480);
    if (GetParam().kind == KindIndex(Kind::LineHalftone)) {
        ApplySliderPresets(app.form1, KindIndex(Kind::LineHalftone));
        app.form1.CBMeshOnly.setChecked(false);
    }
    GetParam().run(app);
    const Bitmap32& result = app.bitmaps.ResultBmp;
    ASSERT_FALSE(result.isEmpty());
    EXPECT_GE(result.width(), 590);
    EXPECT_GE(result.height(), 440);

    const QString dir = QDir(QString::fromStdString(::testing::TempDir())).filePath("tiravox-effects");
    ASSERT_TRUE(QDir().mkpath(dir));
    const QString file = QDir(dir).filePath(QStringLiteral("kind-%1.png").arg(GetParam().kind));
    ASSERT_TRUE(result.to24().save(file));
    std::printf("written %s\n", qPrintable(file));
    const QImage back(file);
    EXPECT_EQ(back.size(), result.image().size());
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, EffectGallery,
    ::testing::Values(GalleryCase{12, [](App& a) { CreateSmartGrid(a), RenderSmartGrid(a); }},
                      GalleryCase{13, CreateBrokenGlass}, GalleryCase{21, CreateLineHalftone},
                      GalleryCase{22, CreatePenStrokes}),
    [](const auto& info) { return std::to_string(info.param.kind); });

} // namespace
} // namespace tv
