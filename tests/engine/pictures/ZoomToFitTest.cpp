/*
 * Checks that fitting a picture to the view takes the smaller of the width and height ratios as a
 * percentage, and hands it to the engine, the slider and the view. The slider holds whole numbers
 * within its range, while the other two keep the exact value.
 */
#include "engine/pictures/ZoomToFit.h"

#include "tests/support/TestApp.h"

#include <gtest/gtest.h>

namespace {

class ZoomToFit : public ::testing::Test {
protected:
    void SetUp() override {
        // Replaces the slider's handler with a counter.
        app.form1.ZoomBar.OnChange = [this](tv::ui::Control&) { zoomBarChanges++; };
    }
    void show(int viewW, int viewH, int picW, int picH) {
        app.form1.Viewer.setSize(viewW, viewH);
        app.form1.Viewer.setPicture(picW > 0 ? QImage(picW, picH, QImage::Format_RGB32) : QImage());
    }
    tv::test::TestApp t;
    tv::App& app = t.app;
    int zoomBarChanges = 0;
};

TEST_F(ZoomToFit, SmallerRatioWins) {
    show(400, 300, 800, 400);
    tv::ZoomToFit(app);
    // 400 / 800 gives 50 percent and 300 / 400 gives 75, so width decides.
    EXPECT_FLOAT_EQ(app.engine.FitZoom, 50.0f);
    EXPECT_EQ(app.form1.ZoomBar.position(), 50);
    EXPECT_DOUBLE_EQ(app.form1.Viewer.zoom(), 50.0);
    EXPECT_EQ(zoomBarChanges, 1);
}

TEST_F(ZoomToFit, SliderRoundsAndViewKeepsTheExactZoom) {
    show(300, 300, 700, 100);
    tv::ZoomToFit(app);
    const float z = float(300.0 / 700.0 * 100);
    EXPECT_FLOAT_EQ(app.engine.FitZoom, z);
    // 300 / 700 is 42.857 percent, which the slider rounds to 43.
    EXPECT_EQ(app.form1.ZoomBar.position(), 43);
    EXPECT_DOUBLE_EQ(app.form1.Viewer.zoom(), double(z));
}

TEST_F(ZoomToFit, ZoomBelowTheSliderRangeStillReachesTheView) {
    show(100, 100, 10000, 10000);
    tv::ZoomToFit(app);
    EXPECT_EQ(app.form1.ZoomBar.position(), app.form1.ZoomBar.min());
    EXPECT_DOUBLE_EQ(app.form1.Viewer.zoom(), 1.0);
}

TEST_F(ZoomToFit, NothingToFitKeepsTheZoom) {
    app.form1.Viewer.setZoom(150);
    app.form1.ZoomBar.setPosition(150);
    app.engine.FitZoom = 77;
    // Setting the slider above may already have counted as a change.
    zoomBarChanges = 0;
    show(400, 300, 0, 0); // no picture
    tv::ZoomToFit(app);
    show(0, 0, 800, 600); // view not laid out
    tv::ZoomToFit(app);
    EXPECT_DOUBLE_EQ(app.form1.Viewer.zoom(), 150.0);
    EXPECT_EQ(app.form1.ZoomBar.position(), 150);
    EXPECT_FLOAT_EQ(app.engine.FitZoom, 77.0f);
    EXPECT_EQ(zoomBarChanges, 0);
}

} // namespace
