// What a person sees of a smart grid in the composed program: after "Update mosaic" the result
// view shows the painted squares fitted, each shown pixel the mean of the result's area under it,
// at the fitted zoom and at another one, and "Save picture" writes the result itself.
#include "core/App.h"
#include "core/PatternKinds.h"
#include "platform/qt/ImageViewWidget.h"
#include "platform/qt/Skin.h"
#include "shell/pictures/ResultFiles.h"
#include "tests/support/AreaMean.h"
#include "tests/support/ComposedProgram.h"

#include <QImage>
#include <QPushButton>
#include <gtest/gtest.h>

#include <cmath>

namespace tv::test {
namespace {

class SmartGridView : public ComposedProgram {
protected:
    void SetUp() override {
        compose(200);
        MainWindow& f = app_->form1;
        f.PaperBox.setItemIndex(0); // A5: a 1.9 megapixel result, reduced in stripes
        pump(50);
    }
};

TEST_F(SmartGridView, TheViewShowsTheResultsAreaMeansAtEachZoomAndSaveWritesTheResult) {
    MainWindow& f = app_->form1;
    // Detail of every size, so that the grid has squares of every level.
    QImage photo(360, 500, QImage::Format_RGB32);
    for (int y = 0; y < photo.height(); ++y)
        for (int x = 0; x < photo.width(); ++x)
            photo.setPixel(x, y, qRgb((x * x / 50 + y) % 256, (y * 3 + (x / 40) * 60) % 256, ((x ^ y) * 5) % 256));
    const QString path = home_.filePath(QStringLiteral("photo.png"));
    ASSERT_TRUE(photo.save(path));
    openFromFileMenu(path, 100);
    f.PatternBox.select(KindIndex(Kind::SmartMesh));
    pump(50);
    auto* button = skin_->widgetAs<QPushButton>(f.UpdateBtn);
    ASSERT_NE(button, nullptr);
    button->click();
    pump(50);
    ASSERT_FALSE(app_->flags.Busy);
    const QImage result = app_->bitmaps.ResultBmp.to24();
    ASSERT_GT(result.width() * result.height(), 1 << 20);
    ASSERT_EQ(f.Viewer.picture(), result);

    auto* view = skin_->widgetAs<qt::ImageViewWidget>(f.Viewer);
    ASSERT_NE(view, nullptr);
    const double fitted = f.Viewer.zoom();
    ASSERT_LT(fitted, 100);
    for (const double zoom : {fitted, 31.0}) {
        if (zoom != fitted) {
            f.ZoomBar.setPosition(int(zoom));
            pump(30);
        }
        ASSERT_DOUBLE_EQ(f.Viewer.zoom(), zoom);
        const QImage shown = view->viewport()->grab().toImage();
        const int w = int(std::lround(f.Viewer.drawnWidth())), h = int(std::lround(f.Viewer.drawnHeight()));
        EXPECT_LE(WorstAreaMeanDifference(result, w, h, shown, int(std::lround(f.Viewer.originX())),
                                          int(std::lround(f.Viewer.originY()))),
                  1)
            << "at " << zoom << " %";
    }
    EXPECT_EQ(PictureToSave(*app_).convertToFormat(QImage::Format_RGB32), result);
}

} // namespace
} // namespace tv::test
