// The tool window on the real Qt window (offscreen), laid out as a person sees it: it is placed
// from the size it has once the new panel is in it, and it stays within the screen's free area,
// scrolling what does not fit.
#include "core/App.h"
#include "core/Numbers.h"
#include "core/panels/HarmPanel.h"
#include "platform/qt/FormWindow.h"
#include "platform/qt/Skin.h"
#include "tests/support/ComposedProgram.h"

#include <QScreen>
#include <gtest/gtest.h>

#include <functional>

namespace tv::test {
namespace {

class ToolWindowPlacement : public ComposedProgram {
protected:
    void SetUp() override {
        compose(100);
        free_ = skin_->window(app_->form1)->screen()->availableGeometry();
        // A main window that leaves room around it, so that the placement is not the screen's.
        skin_->window(app_->form1)->setGeometry(free_.x() + 20, free_.y() + 20, std::min(900, free_.width() - 40),
                                                std::min(560, free_.height() - 60));
        pump(50);
    }
    qt::FormWindow* tool() const { return skin_->widgetAs<qt::FormWindow>(app_->form3); }
    // Clicks the button and lets the window system and the layouts take it in.
    void open(ui::Button& button) {
        button.click();
        pump(100);
        ASSERT_TRUE(tool()->isVisible());
    }
    QRect free_;
};

// The top the tool window is placed at: centred on the main window's height, within the screen.
int centredTop(const QRect& main, const QRect& tool, const QRect& free) {
    int top = main.y() + (main.height() - tool.height()) / 2;
    top = std::min(top, free.y() + free.height() - tool.height());
    return std::max(top, free.y());
}

TEST_F(ToolWindowPlacement, PlacedFromTheSizeOfTheNewPanel) {
    MainWindow& f = app_->form1;
    struct Case {
        const char* name;
        ui::Button& first;  // a panel shown before
        ui::Button& second; // the panel whose size places the window
        bool centred;
    } cases[] = {
        {"text, then preferences", f.TextBtn, f.SettingsBtn, true},
        {"preferences, then text", f.SettingsBtn, f.TextBtn, true},
        {"text, then the harmonograph", f.TextBtn, f.HarmBtn, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        app_->form3.hide();
        pump(50);
        open(c.first);
        const int firstHeight = tool()->frameGeometry().height();
        open(c.second);
        const QRect main = skin_->window(f)->frameGeometry();
        const QRect shown = tool()->frameGeometry();
        ASSERT_NE(shown.height(), firstHeight) << "the panels must differ in height to show the fault";
        EXPECT_NEAR(shown.y(), centredTop(main, shown, free_), 1);
        if (c.centred) {
            EXPECT_NEAR(shown.x(), main.x() + (main.width() - shown.width()) / 2, 1);
        }
        EXPECT_LE(shown.bottom(), free_.bottom());
    }
}

// The very first opening, before the window system has framed the tool window, is placed from
// the framed size as the later ones are.
struct FirstOpening {
    const char* name;
    ui::Button MainWindow::*button;
    bool centred;
};

class ToolWindowFirstOpening : public ToolWindowPlacement,
                               public ::testing::WithParamInterface<FirstOpening> {};

TEST_P(ToolWindowFirstOpening, IsPlacedFromTheFramedSize) {
    MainWindow& f = app_->form1;
    ASSERT_FALSE(tool()->isVisible());
    open(f.*GetParam().button);
    const QRect main = skin_->window(f)->frameGeometry();
    const QRect shown = tool()->frameGeometry();
    ASSERT_GT(shown.height(), tool()->geometry().height()) << "the window system frames the tool window";
    EXPECT_NEAR(shown.y(), centredTop(main, shown, free_), 1);
    int left = GetParam().centred ? main.x() + (main.width() - shown.width()) / 2
                                  : main.x() + Round(main.width() * 2.0 / 3);
    const int screenRight = free_.x() + free_.width();
    if (left + shown.width() > screenRight) left = screenRight - shown.width() - 20;
    EXPECT_NEAR(shown.x(), left, 1);
    EXPECT_LE(shown.bottom(), free_.bottom());
}

INSTANTIATE_TEST_SUITE_P(, ToolWindowFirstOpening,
                         ::testing::Values(FirstOpening{"preferences", &MainWindow::SettingsBtn, true},
                                           FirstOpening{"text", &MainWindow::TextBtn, true},
                                           FirstOpening{"patterns", &MainWindow::PatternsBtn, false},
                                           FirstOpening{"harmonograph", &MainWindow::HarmBtn, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// The harmonograph's tallest page stays within the screen's free area; the rest scrolls.
TEST_F(ToolWindowPlacement, TheHarmonographsColoursPageStaysOnTheScreen) {
    MainWindow& f = app_->form1;
    open(f.HarmBtn);
    f.harm().PageControl4.setActivePage(f.harm().TabColor);
    pump(100);
    const QRect shown = tool()->frameGeometry();
    EXPECT_TRUE(free_.contains(shown)) << "tool window " << shown.y() << ".." << shown.bottom() << ", screen "
                                       << free_.y() << ".." << free_.bottom();
    QWidget* page = skin_->widget(f.harm().TabColor);
    ASSERT_NE(page, nullptr);
    // What does not fit can be reached: the client scrolls.
    auto* client = tool()->clientHost();
    EXPECT_GE(client->height(), client->minimumSizeHint().height());
}

} // namespace
} // namespace tv::test
