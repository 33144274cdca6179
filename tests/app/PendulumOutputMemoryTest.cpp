// After an enlarged pendulum drawing is saved, the composed program keeps no picture of the
// enlarged size beyond the one the view shows.
#include "core/App.h"
#include "core/PatternKinds.h"
#include "core/panels/HarmPanel.h"
#include "platform/qt/Skin.h"
#include "tests/support/ComposedProgram.h"
#include "tests/support/PeakHeap.h"

#include <QAbstractScrollArea>
#include <QFileInfo>
#include <QImageReader>
#include <chrono>
#include <gtest/gtest.h>

namespace tv::test {
namespace {

struct OutputCase {
    const char* name;
    Kind kind;
    const char* file;
};

std::size_t hashOf(const QImage& image) {
    return qHash(QByteArrayView(image.constBits(), image.sizeInBytes()));
}

class PendulumOutputMemory : public ComposedProgram, public ::testing::WithParamInterface<OutputCase> {};

TEST_P(PendulumOutputMemory, EnlargedPicturesGoOnceTheOutputIsSaved) {
    const OutputCase& c = GetParam();
    compose(200);
    App& app = *app_;
    MainWindow& f = app.form1;
    f.PatternBox.select(KindIndex(c.kind));
    pump(200);
    const QSize view(f.Viewer.width(), f.Viewer.height());
    ASSERT_FALSE(view.isEmpty());
    f.harm().Enlargement.setValue(3);
    f.UpdateBtn.click();
    pump(300);

    const QString saved = app.folders.SaveDir + QLatin1Char('/') + QLatin1String(c.file);
    ASSERT_TRUE(QFileInfo::exists(saved));
    const QSize enlarged = QImageReader(saved).size();
    EXPECT_GT(enlarged.width(), view.width());
    // The view shows the enlarged drawing (it can be zoomed and dragged); the canvas is not kept
    // at its size.
    EXPECT_EQ(f.Viewer.picture().size(), enlarged);
    EXPECT_EQ(QSize(app.bitmaps.CurveBmp.width(), app.bitmaps.CurveBmp.height()), view);

    // The next preview draws at the view's size again.
    f.harm().Enlargement.setValue(1);
    f.UpdateBtn.click();
    pump(100);
    EXPECT_EQ(f.Viewer.picture().size(), view);
    EXPECT_EQ(QSize(app.bitmaps.CurveBmp.width(), app.bitmaps.CurveBmp.height()), view);
}

// A quiet while after the output, the idle program holds the enlarged drawing it shows in a small
// part of its pixels' bytes; zoomed to its own pixels and scrolled, or seen at another zoom, it
// shows the same pixels and keeps none of them unpacked on the heap; "Save picture" writes them
// all.
TEST_P(PendulumOutputMemory, TheShownDrawingIsHeldPackedOnceIdle) {
    const OutputCase& c = GetParam();
    compose(200);
    skin_->memoryAfterWork().watch({[] { return std::uint64_t(0); }, [] {}}, std::chrono::milliseconds(100));
    App& app = *app_;
    MainWindow& f = app.form1;
    f.PatternBox.select(KindIndex(c.kind));
    pump(200);
    const std::int64_t before = HeapInUse();
    f.harm().Enlargement.setValue(4);
    f.UpdateBtn.click();
    pump(100);
    const QSize enlarged = f.Viewer.pictureSize();
    ASSERT_EQ(enlarged, QImageReader(app.folders.SaveDir + QLatin1Char('/') + QLatin1String(c.file)).size());
    ASSERT_GT(enlarged.width(), f.Viewer.width());
    const std::int64_t enlargedBytes = std::int64_t(enlarged.width()) * enlarged.height() * 4;
    const std::size_t pixelsHash = hashOf(f.Viewer.picture());
    pump(500); // the quiet period's release
    EXPECT_LT(HeapInUse() - before, enlargedBytes / 4);

    auto* view = skin_->widgetAs<QAbstractScrollArea>(f.Viewer);
    ASSERT_NE(view, nullptr);
    const struct {
        double zoom;
        int x, y;
    } looks[] = {{100, f.Viewer.width(), f.Viewer.height()}, {37, 0, 0}, {100, 0, 0}};
    for (const auto& look : looks) {
        f.Viewer.setZoom(look.zoom);
        f.Viewer.setViewXY(look.x, look.y);
        view->repaint();
    }
    EXPECT_LT(HeapInUse() - before, enlargedBytes / 4);

    // "Save picture" writes every pixel and keeps none of them unpacked.
    f.CBFolder.setChecked(false);
    const QString copy = app.folders.DesktopDir + QStringLiteral("/copy.png");
    dialogs_.fileReplies.push_back(copy);
    const std::int64_t beforeSave = ProcessStatusBytes("VmRSS");
    f.SavePictureMenu.click();
    EXPECT_LT(ProcessStatusBytes("VmRSS") - beforeSave, enlargedBytes / 2);

    // Every pixel is still there, as shown.
    const QImage& again = f.Viewer.picture();
    EXPECT_EQ(hashOf(again), pixelsHash);
    EXPECT_EQ(QImage(copy).convertToFormat(QImage::Format_RGB32), again);
    const QImage seen = view->viewport()->grab().toImage();
    EXPECT_EQ(seen.convertToFormat(QImage::Format_RGB32),
              again.copy(0, 0, seen.width(), seen.height()).convertToFormat(QImage::Format_RGB32));
}

INSTANTIATE_TEST_SUITE_P(Kinds, PendulumOutputMemory,
                         ::testing::Values(OutputCase{"Harmonograph", Kind::Harmonograph, "HarmonoGraph.jpg"},
                                           OutputCase{"Pantograph", Kind::Pantograph, "PintoGraph.jpg"}),
                         [](const ::testing::TestParamInfo<OutputCase>& info) { return info.param.name; });

} // namespace
} // namespace tv::test
