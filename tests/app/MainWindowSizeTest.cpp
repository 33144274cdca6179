// The main window's size limits on the real Qt window (offscreen): resizes below the minimum client
// size stop at it, the next resize is taken as asked, and nothing makes the window larger than the
// free area of its screen.
#include "app/Composition.h"
#include "core/App.h"
#include "platform/qt/FormWindow.h"
#include "platform/qt/Skin.h"
#include "shell/languages/LanguageIO.h"
#include "shell/startup/ProgramLife.h"
#include "tests/support/ComposedProgram.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QMenuBar>
#include <QScreen>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <iterator>
#include <memory>

namespace tv::test {
namespace {

class MainWindowSize : public ComposedProgram {
protected:
    void SetUp() override {
        compose(100);
        window_ = skin_->window(app_->form1);
    }
    int menuHeight() const {
        QWidget* bar = window_->menuWidget();
        return bar && bar->isVisible() ? bar->height() : 0;
    }

    qt::FormWindow* window_ = nullptr;
};

TEST_F(MainWindowSize, AlternatingResizesEndAtTheRequestOrTheMinimumWithinTheScreen) {
    ASSERT_NE(window_, nullptr);
    ASSERT_TRUE(window_->isVisible());
    ASSERT_NE(window_->screen(), nullptr);
    const QRect free = window_->screen()->availableGeometry();
    const int frameWidth = window_->frameGeometry().width() - window_->width();
    const int frameHeight = window_->frameGeometry().height() - window_->height();
    const QSize most(free.width() - frameWidth, free.height() - frameHeight);
    // A size that fits the screen whatever its size, between the minimum and the free area.
    const QSize fits(std::min(most.width(), kMinClientWidth + 60), most.height() - 10);
    const QSize requests[] = {{300, 200}, {1000, 600}, {300, 200}, fits, {2400, 1800}, {300, 200}};

    ui::Form& form = app_->form1;
    for (int round = 0; round < 20; ++round) {
        const QSize asked = requests[round % std::size(requests)];
        window_->resize(asked);
        pump(20);
        const int menu = menuHeight();
        const QSize least = QSize(kMinClientWidth, kMinClientHeight + menu).boundedTo(most);
        const QSize expected = asked.expandedTo(least).boundedTo(most);
        SCOPED_TRACE(testing::Message()
                     << "round " << round << ", asked " << asked.width() << " x " << asked.height()
                     << ", screen " << free.width() << " x " << free.height());
        EXPECT_EQ(window_->size(), expected);
        EXPECT_LE(window_->frameGeometry().width(), free.width());
        EXPECT_LE(window_->frameGeometry().height(), free.height());
        // The form knows the window's real size, its client area included.
        EXPECT_EQ(form.width(), window_->frameGeometry().width());
        EXPECT_EQ(form.height(), window_->frameGeometry().height());
        EXPECT_EQ(form.clientWidth(), window_->width());
        EXPECT_EQ(form.clientHeight(), window_->height() - menu);
    }
}

TEST_F(MainWindowSize, TheProgramNeverGrowsTheWindowPastItsScreen) {
    ASSERT_NE(window_, nullptr);
    const QRect free = window_->screen()->availableGeometry();
    ui::Form& form = app_->form1;
    form.setBounds(free.left(), free.top(), free.width() + 700, free.height() + 500);
    pump(20);
    EXPECT_LE(window_->frameGeometry().width(), free.width());
    EXPECT_LE(window_->frameGeometry().height(), free.height());
    EXPECT_EQ(form.width(), window_->frameGeometry().width());
    EXPECT_EQ(form.height(), window_->frameGeometry().height());
}

} // namespace
} // namespace tv::test
