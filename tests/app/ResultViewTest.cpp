// What the result view of the composed program shows after a kind switch and after a new
// picture: the last result stays until a kind shows its own, and a tile board made for another
// picture's shape gives way to one for the new picture.
#include "core/App.h"
#include "core/PatternKinds.h"
#include "platform/qt/Skin.h"
#include "tests/support/ComposedProgram.h"

#include <QImage>
#include <QPushButton>
#include <gtest/gtest.h>

namespace tv::test {
namespace {

class ResultView : public ComposedProgram {
protected:
    void SetUp() override {
        compose(200);
        app_->shell.StatusPanelsSized = false;
        MainWindow& f = app_->form1;
        f.PaperBox.setItemIndex(0); // A5 keeps the runs short
        f.MeshSpin.setValue(40);
        pump(50);
    }
    void update() {
        auto* button = skin_->widgetAs<QPushButton>(app_->form1.UpdateBtn);
        ASSERT_NE(button, nullptr);
        button->click();
        pump(50);
        ASSERT_FALSE(app_->flags.Busy);
    }
    void openPicture(int w, int h) {
        QImage image(w, h, QImage::Format_RGB32);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                image.setPixel(x, y, qRgb(40 + x % 200, 90 + y % 150, 200 - x % 120));
        const QString path = home_.filePath(QStringLiteral("picture%1x%2.png").arg(w).arg(h));
        ASSERT_TRUE(image.save(path));
        openFromFileMenu(path, 100);
        ASSERT_EQ(app_->bitmaps.SourceBmp.width(), w);
    }
};

TEST_F(ResultView, ACubistBoardFollowsTheShapeOfANewPicture) {
    MainWindow& f = app_->form1;
    openPicture(300, 200);
    f.PatternBox.select(KindIndex(Kind::CubistLines));
    pump(50);
    update();
    const QImage landscape = f.Viewer.picture();
    ASSERT_GT(landscape.width(), landscape.height());

    openPicture(200, 300);
    update();
    const QImage portrait = f.Viewer.picture();
    EXPECT_LT(portrait.width(), portrait.height()) << "a board of the new picture's shape";
    EXPECT_NEAR(double(portrait.width()) / portrait.height(), 200.0 / 300.0, 0.03);
}

TEST_F(ResultView, AKindSwitchKeepsTheLastResultUntilTheKindShowsItsOwn) {
    MainWindow& f = app_->form1;
    openPicture(300, 200);
    f.PatternBox.select(KindIndex(Kind::Hexagons));
    pump(50);
    update();
    const QImage result = f.Viewer.picture();
    ASSERT_FALSE(result.isNull());

    f.PatternBox.select(KindIndex(Kind::LineHalftone));
    pump(50);
    EXPECT_EQ(f.Viewer.picture(), result) << "not the plain picture as if it were a result";

    f.PatternBox.select(KindIndex(Kind::SmartMesh));
    pump(50);
    const QImage grid = f.Viewer.picture();
    EXPECT_NE(grid, result) << "the smart grid's wire frame";
    EXPECT_EQ(QColor(grid.pixel(0, 0)), QColor(0, 0, 0)) << "its outer line";
    EXPECT_NEAR(f.Viewer.zoom(),
                std::min(double(f.Viewer.width()) / grid.width(), double(f.Viewer.height()) / grid.height()) * 100,
                0.01)
        << "fitted";
}

} // namespace
} // namespace tv::test
