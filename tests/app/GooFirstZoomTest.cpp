// The goo kinds on real Qt windows (offscreen): the goo board, chosen in the pattern list in a fresh
// run, opens fitted to the view as the view is shown, without scroll bars, as "Fit" shows it; the
// goo pattern panel shows its brush preview and drawing grid whole however it is opened.
#include "core/App.h"
#include "core/Numbers.h"
#include "core/PatternKinds.h"
#include "core/panels/GooPanels.h"
#include "platform/graphics/vectormap/VectorMapFile.h"
#include "platform/qt/FormWindow.h"
#include "platform/qt/ImageViewWidget.h"
#include "platform/qt/Skin.h"
#include "shell/startup/ProgramLife.h"
#include "tests/support/ComposedProgram.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QMouseEvent>
#include <QScrollBar>
#include <gtest/gtest.h>

#include <algorithm>

namespace tv::test {
namespace {

class GooFirstZoom : public ComposedProgram {
protected:
    void SetUp() override { compose(200); }
    // The zoom bar's position that fits the goo picture into the view as it is shown now.
    int fittedPercent() const {
        auto* view = skin_->widgetAs<qt::ImageViewWidget>(app_->form1.GooImg);
        const Bitmap32& source = app_->goo.goo1.source;
        const double scale = std::min(double(view->viewport()->width()) / source.width(),
                                      double(view->viewport()->height()) / source.height());
        const ui::TrackBar& bar = app_->form1.GooZoomBar;
        return std::clamp(Round(scale * 0.98 * 100.0), bar.min(), bar.max());
    }
};

TEST_F(GooFirstZoom, TheGooBoardOpensFitted) {
    ASSERT_TRUE(app_->flags.PictureLoaded);
    MainWindow& f = app_->form1;
    f.PatternBox.select(KindIndex(Kind::Goo));
    pump(300);
    auto* view = skin_->widgetAs<qt::ImageViewWidget>(f.GooImg);
    ASSERT_NE(view, nullptr);
    ASSERT_TRUE(view->isVisible());
    ASSERT_FALSE(app_->goo.goo1.source.isEmpty());
    const int fitted = fittedPercent();
    EXPECT_EQ(f.GooZoomBar.position(), fitted);
    EXPECT_DOUBLE_EQ(f.GooImg.zoom(), fitted);
    // "Fit" changes nothing: the first zoom was the fitted one.
    f.GooFitBtn.click();
    pump(50);
    EXPECT_EQ(f.GooZoomBar.position(), fitted);
    // A zoom the person chose stays when the window is resized.
    f.Goo1xBtn.click();
    skin_->window(f)->resize(skin_->window(f)->width() - 40, skin_->window(f)->height() - 40);
    pump(100);
    EXPECT_EQ(f.GooZoomBar.position(), 100);
}

// The panel opens with the kind chosen or from its tool bar button with another kind chosen.
class GooPatternPanel : public GooFirstZoom, public ::testing::WithParamInterface<bool> {};

TEST_P(GooPatternPanel, ShowsItsPreviewAndGridWhole) {
    MainWindow& f = app_->form1;
    if (GetParam())
        f.PatternBox.select(KindIndex(Kind::GooPattern));
    else
        f.GooBtn2.click();
    pump(300);
    ASSERT_TRUE(app_->goo.goo2.created);
    for (ui::ImageView* model : {&f.goo().GooBrushMeshPreview2, &f.goo().GooImg2}) {
        auto* view = skin_->widgetAs<qt::ImageViewWidget>(*model);
        ASSERT_NE(view, nullptr) << model->name().toStdString();
        ASSERT_TRUE(view->isVisible()) << model->name().toStdString();
        ASSERT_FALSE(model->isEmpty()) << model->name().toStdString();
        EXPECT_GE(view->viewport()->width(), int(model->drawnWidth())) << model->name().toStdString();
        EXPECT_GE(view->viewport()->height(), int(model->drawnHeight())) << model->name().toStdString();
        EXPECT_FALSE(view->verticalScrollBar()->isVisible()) << model->name().toStdString();
        EXPECT_FALSE(view->horizontalScrollBar()->isVisible()) << model->name().toStdString();
    }
    // The brush outline stands over the grid, where a stroke starts.
    const ui::BrushOutline& outline = f.goo().GooImg2.brushOutline();
    EXPECT_NEAR(f.goo().GooImg2.toPictureX(int(outline.centreX)), f.goo().GooImg2.picture().width() / 2.0,
                1.0);
    EXPECT_NEAR(f.goo().GooImg2.toPictureY(int(outline.centreY)), f.goo().GooImg2.picture().height() / 2.0,
                1.0);
}

void sendMouse(QWidget* w, QEvent::Type type, QPoint at, Qt::MouseButtons held) {
    QMouseEvent event(type, QPointF(at), QPointF(w->mapToGlobal(at)),
                      type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton, held, Qt::NoModifier);
    QApplication::sendEvent(w, &event);
}

// The goo board is the paper's grid size (the default paper is larger than 4 megapixels), so the
// picture warped and saved for this kind is not smaller than the paper; a stroke on the real view
// writes the whole map as its undo snapshot, and reverse brings the picture back.
TEST_F(GooFirstZoom, TheGooBoardIsThePaperSizeAndAStrokeCanBeReversed) {
    MainWindow& f = app_->form1;
    f.PatternBox.select(KindIndex(Kind::Goo));
    pump(300);
    const MeshTables& m = app_->mesh;
    const QSize paper(m.GridCols * m.GridCellSize, m.GridRows * m.GridCellSize);
    ASSERT_GT(qint64(paper.width()) * paper.height(), 4'000'000);
    const GooInstance& goo = app_->goo.goo1;
    EXPECT_EQ(QSize(goo.source.width(), goo.source.height()), paper);
    EXPECT_EQ(QSize(goo.map.width(), goo.map.height()), paper);
    EXPECT_EQ(f.GooImg.picture().size(), paper);

    auto* view = skin_->widgetAs<qt::ImageViewWidget>(f.GooImg);
    ASSERT_NE(view, nullptr);
    QWidget* area = view->viewport();
    const QPoint from = area->rect().center();
    sendMouse(area, QEvent::MouseButtonPress, from, Qt::LeftButton);
    for (int k = 1; k <= 10; ++k)
        sendMouse(area, QEvent::MouseMove, from + QPoint(3 * k, k), Qt::LeftButton);
    const QString snapshot = app_->folders.TempDir + "/goomesh_1~.msh";
    for (int k = 0; k < 500 && QFileInfo(snapshot).size() != VectorMapFileSize(paper.width(), paper.height()); ++k)
        pump(10);
    sendMouse(area, QEvent::MouseButtonRelease, from + QPoint(30, 10), Qt::NoButton);
    EXPECT_EQ(QFileInfo(snapshot).size(), VectorMapFileSize(paper.width(), paper.height()));
    EXPECT_FALSE(goo.map.isZero());
    EXPECT_EQ(f.goo().ReverseBtn.caption(), "1");
    f.goo().ReverseBtn.click();
    EXPECT_TRUE(goo.map.isZero());
    EXPECT_EQ(f.goo().ReverseBtn.caption(), "0");
    for (const QString& m : dialogs_.messages()) // nothing refused or lost on the way
        EXPECT_FALSE(m.contains("goo") || m.contains("undo") || m.contains("memory")) << m.toStdString();
}

// Closing the program while a stroke's undo snapshot is being written stops the write before the
// temp folder is emptied: nothing of it, whole or in part, is left there.
TEST_F(GooFirstZoom, ClosingWhileASnapshotIsWrittenLeavesNothingInTheTempFolder) {
    MainWindow& f = app_->form1;
    f.PatternBox.select(KindIndex(Kind::Goo));
    pump(300);
    ASSERT_FALSE(app_->goo.goo1.map.isEmpty());
    QWidget* area = skin_->widgetAs<qt::ImageViewWidget>(f.GooImg)->viewport();
    sendMouse(area, QEvent::MouseButtonPress, area->rect().center(), Qt::LeftButton);
    ASSERT_TRUE(FormCloseQuery(*app_));
    EXPECT_FALSE(app_->goo.goo1.snapshotWrite.pending());
    EXPECT_EQ(QDir(app_->folders.TempDir).entryList(QDir::Files | QDir::Hidden | QDir::System), QStringList());
}

INSTANTIATE_TEST_SUITE_P(OpenedBy, GooPatternPanel, ::testing::Values(true, false),
                         [](const auto& info) { return info.param ? "TheKind" : "TheToolBarButton"; });

} // namespace
} // namespace tv::test
