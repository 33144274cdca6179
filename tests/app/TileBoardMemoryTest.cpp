// Truchet boards against the memory they need, in the composed program: a board that the available
// memory cannot hold is refused before it is drawn, and the estimate the refusal uses covers what a
// board's run really takes.
#include "core/App.h"
#include "core/PatternKinds.h"
#include "generators/tiles/TilePatterns.h"
#include "tests/support/ComposedProgram.h"
#include "tests/support/PeakHeap.h"

#include <QComboBox>
#include <QElapsedTimer>
#include <QImage>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <gtest/gtest.h>

namespace tv::test {
namespace {

enum class Route { TsuroSlider, RandomizeButton, SubmitButton, UpdateButton };

struct BoardCase {
    const char* name;
    ui::RadioButton MainWindow::*choice;
    Route route;
};

class TileBoardMemory : public ComposedProgram, public ::testing::WithParamInterface<BoardCase> {
protected:
    void SetUp() override {
        compose(200);
        app_->shell.StatusPanelsSized = false;
        MainWindow& f = app_->form1;
        QImage picture(300, 200, QImage::Format_RGB32); // 3:2
        picture.fill(QColor(40, 160, 90));
        const QString file = home_.path() + QStringLiteral("/green.png");
        ASSERT_TRUE(picture.save(file));
        openFromFileMenu(file);
        ASSERT_TRUE(app_->flags.PictureLoaded);
        auto* kinds = skin_->widgetAs<QComboBox>(f.PatternBox);
        ASSERT_NE(kinds, nullptr);
        kinds->setCurrentIndex(KindIndex(Kind::TruchetTiles));
        Q_EMIT kinds->activated(KindIndex(Kind::TruchetTiles));
        pump(50);
        ASSERT_EQ(app_->shell.PatternKind, KindIndex(Kind::TruchetTiles));
        auto* choice = skin_->widgetAs<QRadioButton>(f.*GetParam().choice);
        ASSERT_NE(choice, nullptr);
        choice->click();
        ASSERT_TRUE((f.*GetParam().choice).checked());
        dialogs_.shown.clear();
    }
    void click(const ui::Control& button) {
        auto* push = skin_->widgetAs<QPushButton>(button);
        ASSERT_NE(push, nullptr) << button.name().toStdString();
        push->click();
        pump(20);
    }
    // Asks for a board of that many tiles a row and that tile size by the case's route; only the
    // Tsuro slider's route draws a board on a slider's change ("Auto-update pattern").
    void askForBoard(int columns, int tileSize) {
        MainWindow& f = app_->form1;
        f.CBAutomatic.setChecked(false);
        f.TsuroSizeBar.setPosition(tileSize);
        if (GetParam().route != Route::TsuroSlider) f.TsuroAmountBar.setPosition(columns);
        switch (GetParam().route) {
        case Route::TsuroSlider:
            f.CBAutomatic.setChecked(true);
            f.TsuroAmountBar.setPosition(columns); // draws the board, then renders it
            f.CBAutomatic.setChecked(false);
            break;
        case Route::RandomizeButton:
            click(f.RandomTsBtn);
            break;
        case Route::SubmitButton:
            click(f.SubmitTsBtn);
            break;
        case Route::UpdateButton:
            app_->bitmaps.TileBmp = Bitmap32(); // no board yet: pattern creation makes one
            click(f.UpdateBtn);
            break;
        }
        QElapsedTimer waited;
        waited.start();
        while (app_->flags.Busy && waited.elapsed() < 120000)
            pump(20);
        ASSERT_FALSE(app_->flags.Busy);
    }
    QSize tileBoard() const { return {app_->bitmaps.TileBmp.width(), app_->bitmaps.TileBmp.height()}; }
};

// With 48 MB available, a board of 100 tiles a row (several hundred megabytes at least, whatever
// the tile) is refused with the message before anything of its size is allocated; the board and
// the result shown before stay, and a board that fits is drawn and rendered as before.
TEST_P(TileBoardMemory, ABoardTheMemoryCannotHoldIsRefused) {
    App& app = *app_;
    MainWindow& f = app.form1;
    askForBoard(12, 30);
    ASSERT_TRUE(dialogs_.messages().empty()) << dialogs_.messages()[0].toStdString();
    const QSize small = tileBoard();
    ASSERT_FALSE(small.isEmpty());
    const QImage board = app.bitmaps.TileBmp.image().copy();
    const QImage shown = f.Viewer.picture().copy();
    ASSERT_FALSE(shown.isNull());

    constexpr std::uint64_t kAvailable = std::uint64_t(48) << 20;
    app.service.setAvailableMemory([] { return kAvailable; });
    std::int64_t peak = 0;
    {
        PeakHeap heap;
        askForBoard(100, 100);
        peak = heap.bytes();
    }
    const std::vector<QString> said = dialogs_.messages();
    ASSERT_EQ(said.size(), 1u);
    // The room counts the 48 MB and what the small board and its result hold.
    const QRegularExpressionMatch figures =
        QRegularExpression(
            QStringLiteral("^Not enough memory for this tile board: it needs about (\\d+) MB and "
                           "(\\d+) MB are available\\. Choose fewer tiles across or a "))
            .match(said[0]);
    ASSERT_TRUE(figures.hasMatch()) << said[0].toStdString();
    EXPECT_GE(figures.captured(1).toLongLong(), 9000LL * 6000 * 16 >> 20);
    EXPECT_GE(figures.captured(2).toLongLong(), 48);
    EXPECT_LE(figures.captured(2).toLongLong(), 48 + 8);
    EXPECT_EQ(dialogs_.shown[0].kind, ui::MessageKind::Warning);
    EXPECT_LT(peak, std::int64_t(16) << 20); // each board refused is over 9,000 x 6,000 pixels
    if (GetParam().route == Route::UpdateButton) {
        EXPECT_TRUE(app.bitmaps.TileBmp.isEmpty());
    } else {
        EXPECT_EQ(tileBoard(), small);
        EXPECT_TRUE(app.bitmaps.TileBmp.image() == board);
    }
    EXPECT_TRUE(f.Viewer.picture() == shown);
    EXPECT_FALSE(app.flags.Creating);

    dialogs_.shown.clear();
    askForBoard(10, 25);
    EXPECT_TRUE(dialogs_.messages().empty());
    EXPECT_FALSE(tileBoard().isEmpty());
    EXPECT_LT(tileBoard().width(), small.width());
    EXPECT_EQ(f.Viewer.picture().size(), tileBoard());
}

// The peak of a board's run, from the board to the rendered result shown, lies within the estimate
// and not far below it. A small board comes first, so that no picture of a size near the measured
// board's is left to reuse. A board made again where one of its size is shown needs less.
TEST_P(TileBoardMemory, TheEstimateCoversTheRunsPeak) {
    App& app = *app_;
    app.form1.CBMeshOnly.setChecked(false); // the board is rendered in colour
    askForBoard(10, 25);
    ASSERT_TRUE(dialogs_.messages().empty());
    std::int64_t peak = 0;
    {
        PeakHeap heap;
        askForBoard(41, 60);
        peak = heap.bytes();
    }
    ASSERT_TRUE(dialogs_.messages().empty());
    const QSize size = tileBoard();
    ASSERT_GT(size.width(), 1000);
    const std::uint64_t pixels = std::uint64_t(size.width()) * std::uint64_t(size.height());
    const std::int64_t estimate = std::int64_t(TileBoardBytes(pixels));
    EXPECT_GE(estimate, peak) << double(peak) / double(pixels) << " bytes a pixel";
#if TIRAVOX_SANITIZER_ALLOCATOR
    // Only the allocator's own count is exact: a resident peak falls far below the run's heap
    // where the run reuses pages that earlier work freed.
    EXPECT_LE(estimate, peak * 3 / 2) << double(peak) / double(pixels) << " bytes a pixel";
#endif
    EXPECT_EQ(app.form1.Viewer.picture().size(), size);
    if (GetParam().route == Route::UpdateButton) return; // there, no board is shown before

    // The same board again, with room for a new board beside the one shown but not for a second
    // board's whole run: the previous board and result make room as they are let go.
    const std::uint64_t available = TileBoardBytes(pixels) * 9 / 16;
    app.service.setAvailableMemory([available] { return available; });
    app.form1.TsuroAmountBar.setPosition(40); // the slider's route needs a change
    {
        PeakHeap heap;
        askForBoard(41, 60);
        EXPECT_LE(heap.bytes(), std::int64_t(available));
    }
    EXPECT_TRUE(dialogs_.messages().empty());
    EXPECT_EQ(tileBoard(), size);
}

INSTANTIATE_TEST_SUITE_P(
    Boards, TileBoardMemory,
    ::testing::Values(BoardCase{"TsuroBySlider", &MainWindow::RBTruchet2, Route::TsuroSlider},
                      BoardCase{"MixedByRandomize", &MainWindow::RBTruchet3, Route::RandomizeButton},
                      BoardCase{"SemiLineFirstBoard", &MainWindow::RBTruchet4, Route::UpdateButton},
                      BoardCase{"ManualBySubmit", &MainWindow::RBTruchet1, Route::SubmitButton}),
    [](const ::testing::TestParamInfo<BoardCase>& info) { return std::string(info.param.name); });

} // namespace
} // namespace tv::test
