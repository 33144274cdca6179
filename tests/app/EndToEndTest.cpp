// The whole program as a person uses it, on real Qt windows (offscreen): open a picture from the
// File menu, choose a pattern kind in the list, press "Update mosaic" and wait for " Ready".
#include "app/Composition.h"
#include "core/App.h"
#include "core/Numbers.h"
#include "platform/qt/Skin.h"
#include "shell/languages/LanguageIO.h"
#include "tests/support/ComposedProgram.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QPushButton>
#include <QSet>
#include <QTemporaryDir>
#include <QWidget>
#include <gtest/gtest.h>

#include <memory>

namespace tv::test {
namespace {

// A small photo-like picture: a sky gradient, a sun and a hill.
QString writePhoto(const QString& folder) {
    QImage image(160, 120, QImage::Format_RGB32);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            image.setPixel(x, y, qRgb(60 + x / 2, 110 + y, 230 - y));
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(250, 200, 40));
    p.drawEllipse(QPoint(115, 30), 18, 18);
    p.setBrush(QColor(40, 140, 50));
    p.drawEllipse(QPoint(50, 130), 90, 45);
    p.end();
    const QString path = folder + QStringLiteral("/photo.png");
    image.save(path);
    return path;
}

class EndToEnd : public ComposedProgram {
protected:
    void SetUp() override {
        compose(200);
        // The skin lays the gauge out beside the status panels rather than over panel 3, so
        // sizing the panels to the bar on every resize widens the window without end while the
        // gauge shows; keep the start-up sizes for this test.
        app_->shell.StatusPanelsSized = false;
    }
    static void pump(int ms) { ComposedProgram::pump(ms, 20); }
    template <typename W> W* widget(const ui::Control& control) {
        W* w = skin_->widgetAs<W>(control);
        EXPECT_NE(w, nullptr) << control.name().toStdString();
        return w;
    }
};

TEST_F(EndToEnd, CircularMosaicFromFileMenu) {
    App& app = *app_;
    MainWindow& f = app.form1;
    ASSERT_TRUE(app.flags.FormCreated);

    // Small paper and big cells keep the runs short under the sanitizers.
    auto* paper = widget<QComboBox>(f.PaperBox);
    ASSERT_NE(paper, nullptr);
    paper->setCurrentIndex(0);
    Q_EMIT paper->activated(0);
    auto* meshSize = widget<QDoubleSpinBox>(f.MeshSpin);
    ASSERT_NE(meshSize, nullptr);
    meshSize->setValue(40);
    ASSERT_EQ(Round(f.MeshSpin.value()), 40);

    // Open the picture through the File menu; the open dialog answers with the fixture.
    openFromFileMenu(writePhoto(home_.path()));
    ASSERT_TRUE(app.flags.PictureLoaded)
        << (dialogs_.messages().empty() ? "" : dialogs_.messages()[0].toStdString());

    auto* autoSave = widget<QCheckBox>(f.AutoSave);
    ASSERT_NE(autoSave, nullptr);
    autoSave->click();
    ASSERT_TRUE(f.AutoSave.checked());

    auto* kinds = widget<QComboBox>(f.PatternBox);
    ASSERT_NE(kinds, nullptr);
    const int circular = kinds->findText(QStringLiteral("Circular"));
    ASSERT_GE(circular, 0);
    kinds->setCurrentIndex(circular);
    Q_EMIT kinds->activated(circular);
    EXPECT_EQ(app.shell.PatternKind, 1);

    const QString resultFile = app.folders.SaveDir + QStringLiteral("/Result.jpg");
    QFile::remove(resultFile);
    f.StatusBar.setPanelText(1, QString());
    auto* update = widget<QPushButton>(f.UpdateBtn);
    ASSERT_NE(update, nullptr);
    EXPECT_EQ(update->text(), QStringLiteral("Update mosaic"));
    update->click();

    QElapsedTimer waited;
    waited.start();
    while (f.StatusBar.panelText(1) != QStringLiteral(" Ready") && waited.elapsed() < 120000)
        pump(20);
    ASSERT_EQ(f.StatusBar.panelText(1), QStringLiteral(" Ready"));
    EXPECT_FALSE(app.flags.Busy);
    EXPECT_TRUE(f.CBMeshOnly.checked()); // back on after the full render

    // The view shows a mosaic: many colours of the picture, no black mesh lines left.
    const QImage shown = f.Viewer.picture();
    ASSERT_FALSE(shown.isNull());
    QSet<QRgb> colours;
    qint64 black = 0;
    for (int y = 0; y < shown.height(); y += 3)
        for (int x = 0; x < shown.width(); x += 3) {
            const QRgb c = shown.pixel(x, y) & 0xFFFFFF;
            colours.insert(c);
            if (qRed(c) < 16 && qGreen(c) < 16 && qBlue(c) < 16) ++black;
        }
    EXPECT_GT(colours.size(), 200);
    EXPECT_EQ(black, 0);
    const QImage onScreen = skin_->widget(f.Viewer)->grab().toImage();
    EXPECT_GT(onScreen.width(), 0);

    ASSERT_TRUE(QFile::exists(resultFile));
    const QImage saved(resultFile);
    EXPECT_EQ(saved.size(), shown.size());
}

} // namespace
} // namespace tv::test
