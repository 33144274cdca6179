// The small picture views of the main window on the real Qt widgets (offscreen): the source preview
// shows a large picture whole, and the mask and glass swatches are 66 x 66.
#include "core/App.h"
#include "platform/qt/Skin.h"
#include "shell/pictures/SourcePicture.h"
#include "tests/support/ComposedProgram.h"

#include <QImage>
#include <QWidget>
#include <cmath>
#include <gtest/gtest.h>

namespace tv::test {
namespace {

class PictureViews : public ComposedProgram {
protected:
    void SetUp() override { compose(100); }
};

// However the view is sized, the whole picture is seen, never only its top-left corner; a
// picture that fits is shown as it is.
TEST_F(PictureViews, TheSourcePreviewShowsThePictureWhole) {
    MainWindow& f = app_->form1;
    for (int i = 0; i < f.PageControl0.pageCount(); ++i) // "Source picture"
        if (f.PageControl0.page(i) == &f.TabSheet1) f.PageControl0.selectByUser(i);
    pump(100);
    QWidget* preview = skin_->widget(f.Image2);
    ASSERT_NE(preview, nullptr);
    ASSERT_TRUE(preview->isVisible());
    struct Case {
        QSize picture;
        bool fits;
    } cases[] = {{{2400, 1600}, false}, {{1200, 3000}, false}, {{60, 40}, true}};
    for (const Case& c : cases) {
        QImage image(c.picture, QImage::Format_RGB32);
        image.fill(Qt::darkCyan);
        const QString path = home_.filePath(QStringLiteral("source.png"));
        ASSERT_TRUE(image.save(path));
        app_->shell.SourceFileName = path;
        ASSERT_TRUE(LoadPicture(*app_));
        pump(100);
        const ui::ImageView& view = f.Image2;
        SCOPED_TRACE(testing::Message() << c.picture.width() << " x " << c.picture.height());
        ASSERT_GT(view.width(), 0);
        EXPECT_LE(view.drawnWidth(), view.width() + 0.5);
        EXPECT_LE(view.drawnHeight(), view.height() + 0.5);
        if (c.fits) {
            EXPECT_DOUBLE_EQ(view.zoom(), 100);
        } else { // shrunk until one side fills the view
            EXPECT_TRUE(std::abs(view.drawnWidth() - view.width()) < 1 ||
                        std::abs(view.drawnHeight() - view.height()) < 1);
        }
    }
}

TEST_F(PictureViews, TheMaskAndGlassSwatchesAre66PixelsSquare) {
    MainWindow& f = app_->form1;
    f.SettingsBtn.click();
    pump(100);
    for (const ui::ImageView* swatch : {&f.MaskImg, &f.GlassImg}) {
        QWidget* shown = skin_->widget(*swatch);
        ASSERT_NE(shown, nullptr);
        EXPECT_EQ(shown->size(), QSize(66, 66)) << swatch->name().toStdString();
        EXPECT_TRUE(swatch->stretch()) << swatch->name().toStdString();
    }
}

} // namespace
} // namespace tv::test
