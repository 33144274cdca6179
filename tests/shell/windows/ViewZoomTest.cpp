/*
 * Tests which view the zoom slider and the Fit and 100 % buttons act on: the result view on its
 * page, the drawing board on its page while it is visible, and neither on the other pages. The
 * slider passes its position to the view, while the buttons set the view's zoom and bring the
 * slider along, without its whole number coming back to the view. The remaining tests cover the
 * goo page's zoom panel and panning by dragging.
 */
#include "shell/windows/ViewZoom.h"
#include "engine/pictures/ZoomToFit.h"
#include "shell/windows/ToolWindowPanels.h"
#include "tests/support/TestApp.h"

#include <gtest/gtest.h>

namespace tv {
namespace {

class ViewZoomTest : public ::testing::Test {
protected:
    void SetUp() override {
        WireToolWindow(app);
        // The fit results below follow from these two sizes.
        f.Viewer.setSize(400, 300);
        f.DrawImg.setSize(300, 300);
    }
    static QImage picture(int w, int h) {
        QImage image(w, h, QImage::Format_RGB32);
        image.fill(Qt::gray);
        return image;
    }
    static ui::MouseEvent at(int x, int y) {
        ui::MouseEvent m;
        m.x = x;
        m.y = y;
        return m;
    }

    test::TestApp t;
    App& app = t.app;
    MainWindow& f = app.form1;
};

TEST_F(ViewZoomTest, ResultViewFollowsTheZoomControls) {
    f.Viewer.setPicture(picture(1000, 800));
    f.PageControl0.setActivePage(f.TabViewer);

    f.ZoomBar.setPosition(250);
    EXPECT_DOUBLE_EQ(f.Viewer.zoom(), 250);

    // A 1000 x 800 picture would fit this 400 x 300 view at 37.5 %, so getting 23.6 shows that the
    // button uses the stored value.
    app.engine.FitZoom = 23.6f;
    f.ZoomFit.click();
    EXPECT_EQ(f.ZoomBar.position(), 24);
    EXPECT_NEAR(f.Viewer.zoom(), 23.6, 1e-5); // the slider's own change does not round it

    f.Zoom100.click();
    EXPECT_DOUBLE_EQ(f.Viewer.zoom(), 100);
    EXPECT_EQ(f.ZoomBar.position(), 100);
    // The busy mark must not stay set after the handlers return.
    EXPECT_FALSE(app.form3.ZoomBusy);
}

TEST_F(ViewZoomTest, FitOnAnEmptyResultViewKeepsTheZoom) {
    f.PageControl0.setActivePage(f.TabViewer);
    f.ZoomBar.setPosition(150);
    // With no picture there is nothing to fit, so both the view and the slider stay at 150.
    f.ZoomFit.click();
    EXPECT_DOUBLE_EQ(f.Viewer.zoom(), 150);
    EXPECT_EQ(f.ZoomBar.position(), 150);
}

TEST_F(ViewZoomTest, DrawingBoardZoom) {
    f.PageControl0.setActivePage(f.TabDraw);
    f.DrawImg.setVisible(true);
    f.DrawImg.setPicture(picture(600, 400));

    f.ZoomBar.setPosition(80);
    EXPECT_DOUBLE_EQ(f.DrawImg.zoom(), 80);
    f.ZoomFit.click();
    // The width decides, as the height alone would allow 300 / 400 = 75 %.
    EXPECT_DOUBLE_EQ(f.DrawImg.zoom(), 50); // 300 / 600
    EXPECT_EQ(f.ZoomBar.position(), 50);
    f.Zoom100.click(); // a board larger than the control is shown shrunk to fit
    EXPECT_DOUBLE_EQ(f.DrawImg.zoom(), 50);
    EXPECT_EQ(f.ZoomBar.position(), 100);

    f.DrawImg.setPicture(picture(200, 100));
    f.Zoom100.click(); // one that fits at its own size
    EXPECT_DOUBLE_EQ(f.DrawImg.zoom(), 100);
    EXPECT_DOUBLE_EQ(f.Viewer.zoom(), 100); // the result view is not touched
}

TEST_F(ViewZoomTest, FittingTheResultLeavesTheDrawingBoardsZoom) {
    f.PageControl0.setActivePage(f.TabDraw);
    f.DrawImg.setVisible(true);
    f.DrawImg.setPicture(picture(600, 400));
    f.DrawImg.setZoom(50);
    f.Viewer.setPicture(picture(200, 150));
    // 400 / 200 and 300 / 150 both give 200 %. The slider moves to 200 while the board's page is
    // active, and that move must not reach the board.
    ZoomToFit(app); // the result, fitted while the board is shown
    EXPECT_DOUBLE_EQ(f.Viewer.zoom(), 200);
    EXPECT_EQ(f.ZoomBar.position(), 200);
    EXPECT_DOUBLE_EQ(f.DrawImg.zoom(), 50);
}

TEST_F(ViewZoomTest, FitOnAnEmptyBoardKeepsTheZoom) {
    f.PageControl0.setActivePage(f.TabDraw);
    // The board is visible but has no picture.
    f.DrawImg.setVisible(true);
    f.ZoomBar.setPosition(70);
    f.ZoomFit.click();
    EXPECT_DOUBLE_EQ(f.DrawImg.zoom(), 70);
    EXPECT_EQ(f.ZoomBar.position(), 70);
}

TEST_F(ViewZoomTest, OtherPagesKeepTheirZoom) {
    f.Viewer.setPicture(picture(1000, 800));
    f.DrawImg.setPicture(picture(600, 400));
    app.engine.FitZoom = 30;
    for (ui::TabSheet* page : {&f.TabSheet1, &f.TabGoo, &f.TabDraw}) { // the board page with no board shown
        f.PageControl0.setActivePage(*page);
        f.ZoomFit.click();
        // Picks a position other than the present one, so that the slider really moves on each
        // pass.
        f.ZoomBar.setPosition(f.ZoomBar.position() == 60 ? 61 : 60);
        EXPECT_DOUBLE_EQ(f.Viewer.zoom(), 100) << page->name().toStdString();
        EXPECT_DOUBLE_EQ(f.DrawImg.zoom(), 100) << page->name().toStdString();
    }
}

TEST_F(ViewZoomTest, GooZoomBarBelongsToTheGooPage) {
    int layouts = 0;
    // Stands in for the layout step and sets the flag it is expected to leave behind, so that a
    // second visit to the page does no new layout.
    app.hooks.layoutGooPanel = [&] {
        ++layouts;
        app.flags.GooPanelLaidOut = true;
    };
    f.PageControl0.selectByUser(3);
    ASSERT_EQ(f.PageControl0.activePage(), &f.TabGoo);
    EXPECT_TRUE(f.GooZoomPanel.visible());
    f.PageControl0.selectByUser(0);
    EXPECT_FALSE(f.GooZoomPanel.visible());
    f.PageControl0.selectByUser(3);
    EXPECT_TRUE(f.GooZoomPanel.visible());
    EXPECT_EQ(layouts, 1);
}

TEST_F(ViewZoomTest, DraggingPansTheResultView) {
    f.Viewer.setPicture(picture(1000, 800)); // 400 x 300 view at 100 %
    // The view can go to x = 600 and y = 500, so none of the moves below reaches a limit.
    f.Viewer.setViewXY(100, 50);
    f.Viewer.OnMouseMove(f.Viewer, at(10, 10)); // not dragging yet
    EXPECT_EQ(f.Viewer.viewX(), 100);

    f.Viewer.OnMouseDown(f.Viewer, at(200, 150));
    EXPECT_TRUE(app.flags.ViewerDragging);
    // The picture follows the pointer, so the view moves the other way: 50 to the left gives 100 +
    // 50 = 150, and 20 down gives 50 - 20 = 30.
    f.Viewer.OnMouseMove(f.Viewer, at(150, 170));
    EXPECT_EQ(f.Viewer.viewX(), 150);
    EXPECT_EQ(f.Viewer.viewY(), 30);
    // Counted from the press at (200, 150): 100 - 50 = 50 and 50 + 50 = 100.
    f.Viewer.OnMouseMove(f.Viewer, at(250, 100));
    EXPECT_EQ(f.Viewer.viewX(), 50);
    EXPECT_EQ(f.Viewer.viewY(), 100);

    f.Viewer.OnMouseUp(f.Viewer, at(250, 100));
    EXPECT_FALSE(app.flags.ViewerDragging);
    // After the release a move must leave the view where it is.
    f.Viewer.OnMouseMove(f.Viewer, at(0, 0));
    EXPECT_EQ(f.Viewer.viewX(), 50);
}

} // namespace
} // namespace tv
