// The kaleidoscope board of the composed program at A3, fitted into its view: the picture-area
// guide and a fresh one-pixel stroke show in their own colours, not faded into the white.
#include "core/App.h"
#include "core/PatternKinds.h"
#include "platform/qt/ImageViewWidget.h"
#include "platform/qt/Skin.h"
#include "tests/support/ComposedProgram.h"

#include <QApplication>
#include <QMouseEvent>
#include <gtest/gtest.h>

namespace tv::test {
namespace {

class BoardLines : public ComposedProgram {
protected:
    void SetUp() override {
        compose(200);
        app_->shell.StatusPanelsSized = false;
    }
    void mouse(QWidget* w, QEvent::Type type, QPoint at, Qt::MouseButtons held) {
        QMouseEvent event(type, QPointF(at), QPointF(w->mapToGlobal(at)),
                          type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton, held, Qt::NoModifier);
        QApplication::sendEvent(w, &event);
    }
    // Shown pixels of about the colour (each channel within 40).
    static int count(const QImage& shown, QRgb colour) {
        int n = 0;
        for (int y = 0; y < shown.height(); ++y)
            for (int x = 0; x < shown.width(); ++x) {
                const QRgb p = shown.pixel(x, y);
                if (std::abs(qRed(p) - qRed(colour)) < 40 && std::abs(qGreen(p) - qGreen(colour)) < 40 &&
                    std::abs(qBlue(p) - qBlue(colour)) < 40)
                    ++n;
            }
        return n;
    }
};

TEST_F(BoardLines, TheGuideAndAOnePixelStrokeShowOnAnA3Board) {
    MainWindow& f = app_->form1;
    ASSERT_TRUE(app_->flags.PictureLoaded);
    f.PaperBox.setItemIndex(2); // A3
    f.SpinEdit3.setValue(1);    // the live stroke one pixel wide
    f.PatternBox.select(KindIndex(Kind::Kaleidoscope));
    pump(200);
    auto* board = skin_->widgetAs<qt::ImageViewWidget>(f.DrawImg);
    ASSERT_NE(board, nullptr);
    ASSERT_TRUE(board->isVisible());
    f.ZoomFit.click();
    pump(100);
    ASSERT_GT(app_->bitmaps.BoardBmp.width(), 3000);
    ASSERT_LT(f.DrawImg.zoom(), 25.0) << "the board is seen well below 100 %";

    const QImage before = board->viewport()->grab().toImage();
    EXPECT_GT(count(before, qRgb(0, 255, 0)), 100) << "the lime picture-area guide";
    const int blackBefore = count(before, qRgb(0, 0, 0));

    // A stroke across the middle of the view.
    QWidget* surface = board->viewport();
    const QPoint from(surface->width() / 3, surface->height() / 2);
    mouse(surface, QEvent::MouseButtonPress, from, Qt::LeftButton);
    for (int i = 1; i <= 40; ++i)
        mouse(surface, QEvent::MouseMove, from + QPoint(i * 2, i), Qt::LeftButton);
    const QImage drawing = surface->grab().toImage();
    mouse(surface, QEvent::MouseButtonRelease, from + QPoint(80, 40), Qt::NoButton);
    pump(100);
    // The live stroke and its mirror images, black as drawn.
    EXPECT_GT(count(drawing, qRgb(0, 0, 0)) - blackBefore, 60) << "a one-pixel stroke while it is drawn";
}

} // namespace
} // namespace tv::test
