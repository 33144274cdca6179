// Boards a person draws with the mouse, rendered by the composed program: the drawn lines must close
// regions, which the mosaic then colours from the picture.
#include "app/Composition.h"
#include "core/App.h"
#include "core/PatternKinds.h"
#include "tests/support/ComposedProgram.h"

#include <QComboBox>
#include <QElapsedTimer>
#include <QImage>
#include <QPushButton>
#include <QRadioButton>
#include <cmath>
#include <gtest/gtest.h>
#include <numbers>

namespace tv::test {
namespace {

class DrawnBoardsRender : public ComposedProgram {
protected:
    void SetUp() override {
        compose(200);
        app_->shell.StatusPanelsSized = false;
        app_->form1.CBAutomatic.setChecked(false); // one run, started by the buttons below
        // An orange picture opened from the File menu: every cell that samples it is orange, a cell
        // that finds no sample is white.
        QImage picture(240, 180, QImage::Format_RGB32);
        picture.fill(QColor(230, 120, 30));
        const QString file = home_.path() + QStringLiteral("/orange.png");
        ASSERT_TRUE(picture.save(file));
        openFromFileMenu(file);
        ASSERT_TRUE(app_->flags.PictureLoaded);
        ASSERT_EQ(app_->bitmaps.SourceBmp.width(), 240);
    }
    void chooseKind(Kind kind) {
        auto* kinds = skin_->widgetAs<QComboBox>(app_->form1.PatternBox);
        ASSERT_NE(kinds, nullptr);
        kinds->setCurrentIndex(KindIndex(kind));
        Q_EMIT kinds->activated(KindIndex(kind));
        ASSERT_EQ(app_->shell.PatternKind, KindIndex(kind));
    }
    // A press at the first point, a move to every point, a release at the last; in picture pixels
    // of the view, given to the view's mouse events in its own coordinates.
    static void stroke(ui::ImageView& view, const std::vector<QPointF>& points) {
        auto at = [&view](QPointF p, bool held) {
            ui::MouseEvent m;
            m.x = int(std::lround(view.toControlX(p.x())));
            m.y = int(std::lround(view.toControlY(p.y())));
            m.leftHeld = held;
            return m;
        };
        view.OnMouseDown(view, at(points.front(), true));
        for (std::size_t k = 1; k < points.size(); ++k)
            view.OnMouseMove(view, at(points[k], true));
        view.OnMouseUp(view, at(points.back(), false));
    }
    void clickAndWaitForReady(const ui::Control& button) {
        MainWindow& f = app_->form1;
        auto* push = skin_->widgetAs<QPushButton>(button);
        ASSERT_NE(push, nullptr) << button.name().toStdString();
        f.StatusBar.setPanelText(1, QString());
        push->click();
        QElapsedTimer waited;
        waited.start();
        while (f.StatusBar.panelText(1) != QStringLiteral(" Ready") && waited.elapsed() < 120000)
            pump(20);
        ASSERT_EQ(f.StatusBar.panelText(1), QStringLiteral(" Ready"));
    }
    // The share of the shown result in the picture's orange.
    double colouredShare() const {
        const QImage shown = app_->form1.Viewer.picture();
        EXPECT_FALSE(shown.isNull());
        qint64 coloured = 0, all = 0;
        for (int y = 0; y < shown.height(); y += 2)
            for (int x = 0; x < shown.width(); x += 2) {
                const QRgb c = shown.pixel(x, y);
                coloured += qRed(c) > 200 && qGreen(c) > 90 && qGreen(c) < 150 && qBlue(c) < 60;
                ++all;
            }
        return all ? double(coloured) / double(all) : 0.0;
    }
};

// A square outline in two strokes: the first ends a little short of where the second starts, and
// the free-drawing replay joins the two, so the inside is a region of its own.
TEST_F(DrawnBoardsRender, FreeDrawingOutlineInTwoStrokesIsColoured) {
    App& app = *app_;
    MainWindow& f = app.form1;
    chooseKind(Kind::FreeDrawing);
    const double b = app.bitmaps.BoardBmp.width();
    ASSERT_GT(b, 100);
    auto p = [b](double x, double y) { return QPointF(x * b, y * b); };
    stroke(f.DrawImg, {p(0.2, 0.2), p(0.2, 0.2), p(0.8, 0.2), p(0.8, 0.8)});
    stroke(f.DrawImg, {p(0.9, 0.9), p(0.75, 0.8), p(0.2, 0.8), p(0.2, 0.2)});
    ASSERT_EQ(app.boards.strokes.StrokeCount(), 6);
    clickAndWaitForReady(f.UpdateBtn);
    EXPECT_GT(colouredShare(), 0.2);
}

// A quarter arc drawn from tick to tick on the drawboard, echoed "4x" into a ring of four arcs
// through the sides' middles; submitted and rendered, the rings of neighbouring tiles meet at the
// tile edges and the arcs meeting at a tile corner make a circle, so every region closes, whatever
// the random turns.
TEST_F(DrawnBoardsRender, ManualTruchetArcsAreColoured) {
    App& app = *app_;
    MainWindow& f = app.form1;
    chooseKind(Kind::TruchetTiles);
    auto* manual = skin_->widgetAs<QRadioButton>(f.RBTruchet1);
    ASSERT_NE(manual, nullptr);
    manual->click();
    ASSERT_TRUE(f.RBTruchet1.checked());
    auto* fourFold = skin_->widgetAs<QRadioButton>(f.RBTr4x);
    ASSERT_NE(fourFold, nullptr);
    fourFold->click();
    ASSERT_TRUE(f.RBTr4x.checked());
    const int board = app.tiles.Board.width();
    ASSERT_GT(board, 100);
    // The arc round the top-left corner of the inner square, from the left side's middle tick to
    // the top side's, starting and ending on the ticks in the margin.
    const double corner = 8, radius = (board - 16) / 2.0;
    std::vector<QPointF> arc{{3, corner + radius}};
    for (int k = 0; k <= 30; ++k) {
        const double a = k / 30.0 * std::numbers::pi / 2;
        arc.push_back({corner + radius * std::sin(a), corner + radius * std::cos(a)});
    }
    arc.push_back({corner + radius, 3});
    stroke(f.TileViewer32, arc);
    ASSERT_EQ(app.tiles.TileStrokes.size(), arc.size() - 1);
    clickAndWaitForReady(f.SubmitTsBtn2); // the board as lines
    clickAndWaitForReady(f.UpdateBtn);
    EXPECT_GT(colouredShare(), 0.8);
}

} // namespace
} // namespace tv::test
