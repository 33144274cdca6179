// After an enlarged pendulum drawing is saved, the composed program keeps no picture of the
// enlarged size beyond the one the view shows.
#include "core/App.h"
#include "core/PatternKinds.h"
#include "core/panels/HarmPanel.h"
#include "tests/support/ComposedProgram.h"

#include <QFileInfo>
#include <QImageReader>
#include <gtest/gtest.h>

namespace tv::test {
namespace {

struct OutputCase {
    const char* name;
    Kind kind;
    const char* file;
};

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

INSTANTIATE_TEST_SUITE_P(Kinds, PendulumOutputMemory,
                         ::testing::Values(OutputCase{"Harmonograph", Kind::Harmonograph, "HarmonoGraph.jpg"},
                                           OutputCase{"Pantograph", Kind::Pantograph, "PintoGraph.jpg"}),
                         [](const ::testing::TestParamInfo<OutputCase>& info) { return info.param.name; });

} // namespace
} // namespace tv::test
