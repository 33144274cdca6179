// The about box as the window system shows it: the program's picture whole at the box's left,
// without scroll bars, and the two labels beside it.
#include "core/App.h"
#include "platform/qt/ImageViewWidget.h"
#include "platform/qt/Skin.h"
#include "shell/startup/SplashAndAbout.h"
#include "tests/support/ComposedProgram.h"

#include <QLabel>
#include <QScrollBar>
#include <gtest/gtest.h>

namespace tv::test {
namespace {

class AboutBoxShown : public ComposedProgram {
protected:
    void SetUp() override { compose(200); }
};

TEST_F(AboutBoxShown, ThePictureIsSeenWholeBesideTheLabels) {
    ShowAbout(*app_);
    pump(200);
    AboutBox& box = app_->form5;
    auto* picture = skin_->widgetAs<qt::ImageViewWidget>(box.GPImage1);
    ASSERT_NE(picture, nullptr);
    ASSERT_TRUE(picture->isVisible());
    EXPECT_FALSE(picture->verticalScrollBar()->isVisible());
    EXPECT_FALSE(picture->horizontalScrollBar()->isVisible());

    // The icon's coloured tiles reach the bottom right of what is shown: nothing is cut off.
    const QImage shown = picture->viewport()->grab().toImage();
    ASSERT_GE(shown.height(), AboutBox::kPictureSide * 9 / 10);
    EXPECT_EQ(shown.width(), shown.height()) << "the square icon drawn square";
    int colourfulBelowRight = 0;
    for (int y = shown.height() / 2; y < shown.height(); y += 2)
        for (int x = shown.width() / 2; x < shown.width(); x += 2)
            colourfulBelowRight += QColor(shown.pixel(x, y)).saturation() > 100;
    EXPECT_GT(colourfulBelowRight, 100);

    for (const ui::Label* label : {&box.Label2, &box.Label3}) {
        auto* text = skin_->widgetAs<QWidget>(*label);
        ASSERT_NE(text, nullptr);
        EXPECT_TRUE(text->isVisible()) << label->name().toStdString();
        const QRect at(text->mapTo(text->window(), QPoint()), text->size());
        const QRect pictureAt(picture->mapTo(picture->window(), QPoint()), picture->size());
        EXPECT_FALSE(at.intersects(pictureAt)) << label->name().toStdString();
        EXPECT_LE(at.right(), text->window()->width()) << label->name().toStdString();
    }
}

} // namespace
} // namespace tv::test
