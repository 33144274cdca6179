/*
 * Runs several effects through the application state and checks that each result still resembles
 * its source picture. Both are reduced to a coarse grid of mean brightness and the grids are
 * correlated, which ignores fine texture and small differences in size. The result is then saved
 * as a PNG and read back to check its dimensions.
 */
#include "core/windows/KindSliderPresets.h"
#include "engine/effects/BrokenGlassControls.h"
#include "engine/effects/LineHalftoneControls.h"
#include "engine/effects/PenStrokesControls.h"
#include "engine/effects/SmartGridControls.h"
#include "tests/engine/effects/EffectFixtures.h"
#include "tests/support/TestApp.h"

#include <QTemporaryDir>
#include <algorithm>
#include <cmath>
#include <vector>
#include <QImage>
#include <gtest/gtest.h>

namespace tv {
namespace {

// The mean luminance of each block of a 20 x 15 grid laid over the whole picture.
std::vector<double> blockLuminance(const Bitmap32& b) {
    constexpr int kCols = 20, kRows = 15;
    std::vector<double> sum(kCols * kRows, 0.0), count(kCols * kRows, 0.0);
    for (int y = 0; y < b.height(); ++y)
        for (int x = 0; x < b.width(); ++x) {
            const Pixel32 p = b.pixel(x, y);
            // Integer division works from left to right, so y is first cut down to a whole block
            // row and only then multiplied by 20. In a 600 x 450 picture the last pixel gives 449
            // * 15 / 450 = 14 and 599 * 20 / 600 = 19, so block 14 * 20 + 19 = 299, the last one.
            const std::size_t i = std::size_t(y * kRows / b.height() * kCols + x * kCols / b.width());
            sum[i] += 0.299 * p.red() + 0.587 * p.green() + 0.114 * p.blue();
            count[i] += 1;
        }
    for (std::size_t i = 0; i < sum.size(); ++i)
        sum[i] /= std::max(1.0, count[i]);
    return sum;
}

// The Pearson correlation, from -1 to 1, which does not react to an overall change of brightness
// or contrast. Both lists must have the same length. A flat list has no variance and gives 0, so a
// blank board fails the test instead of dividing by zero.
double correlation(const std::vector<double>& a, const std::vector<double>& b) {
    const double n = double(a.size());
    double ma = 0, mb = 0;
    for (std::size_t i = 0; i < a.size(); ++i)
        ma += a[i] / n, mb += b[i] / n;
    double sab = 0, saa = 0, sbb = 0;
    for (std::size_t i = 0; i < a.size(); ++i) {
        sab += (a[i] - ma) * (b[i] - mb);
        saa += (a[i] - ma) * (a[i] - ma);
        sbb += (b[i] - mb) * (b[i] - mb);
    }
    return saa > 0 && sbb > 0 ? sab / std::sqrt(saa * sbb) : 0.0;
}

// Each effect on a photo-like picture, written as a PNG for a look by eye; the result must show
// the picture: its light and dark parts where the picture has them, not a blank or foreign board.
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
        // The presets must be in the form before the effect runs, and the check box is cleared
        // after them so that this setting stands.
        ApplySliderPresets(app.form1, KindIndex(Kind::LineHalftone));
        app.form1.CBMeshOnly.setChecked(false);
    }
    GetParam().run(app);
    const Bitmap32& result = app.bitmaps.ResultBmp;
    ASSERT_FALSE(result.isEmpty());
    // The grid covers 600 x 450 pixels; a result may fall short by one 10-pixel cell.
    EXPECT_GE(result.width(), 590);
    EXPECT_GE(result.height(), 440);
    const double follows = correlation(blockLuminance(result), blockLuminance(app.bitmaps.SourceBmp));
    EXPECT_GT(follows, 0.6) << "kind " << GetParam().kind;

    // The directory is deleted together with this object, so the file has to be read back within
    // the test.
    const QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString file = dir.filePath(QStringLiteral("kind-%1.png").arg(GetParam().kind));
    ASSERT_TRUE(result.to24().save(file));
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
