// How the program's windows stand to each other on real Qt windows (offscreen): the tool window
// and the help pop-up are tool windows of the main window, nothing asks to stay above every other
// program, and closing the main window or "Exit" ends the event loop with every window gone.
#include "core/App.h"
#include "platform/qt/FormWindow.h"
#include "platform/qt/Skin.h"
#include "shell/startup/ProgramLife.h"
#include "shell/windows/HelpPopup.h"
#include "shell/windows/ToolWindowPanels.h"
#include "tests/support/ComposedProgram.h"

#include <QApplication>
#include <QIcon>
#include <QImage>
#include <QTimer>
#include <QWindow>
#include <gtest/gtest.h>

#include <functional>

namespace tv::test {
namespace {

class WindowStacking : public ComposedProgram {
protected:
    void SetUp() override { compose(100); }
    // Built now if it has not been shown yet.
    qt::FormWindow* window(const ui::Form& form) const { return skin_->widgetAs<qt::FormWindow>(form); }
    // Opens the pattern panel in the tool window and a help pop-up over it.
    void openToolAndHelp() {
        ChangeTab(*app_, app_->form1.PatternsBtn);
        ShowHelpWindow(*app_, QStringLiteral("Mesh"), QStringLiteral("Help text"), 300, 100, 40, 40);
        pump(50);
        ASSERT_TRUE(window(app_->form3)->isVisible());
        ASSERT_TRUE(window(app_->helpForm)->isVisible());
    }
};

TEST_F(WindowStacking, ToolWindowsBelongToTheMainWindowAndStayOnTopOfNothingElse) {
    openToolAndHelp();
    QWidget* main = window(app_->form1);
    struct Case {
        const char* name;
        const ui::Form& form;
        bool tool;
    };
    const Case cases[] = {
        {"tool window", app_->form3, true},
        {"help pop-up", app_->helpForm, true},
        {"about box", app_->form5, false},
        {"information window", app_->form2, true},
    };
    for (const Case& c : cases) {
        qt::FormWindow* w = window(c.form);
        const Qt::WindowFlags flags = w->windowFlags();
        EXPECT_FALSE(flags.testFlag(Qt::WindowStaysOnTopHint)) << c.name;
        EXPECT_EQ(w->transientFor(), main) << c.name;
        if (c.tool) {
            EXPECT_EQ(flags & Qt::WindowType_Mask, Qt::Tool) << c.name;
            EXPECT_EQ(w->parentWidget(), main) << c.name;
        }
    }
    // The window system learns the owner: the shown tool windows are transient for the main window.
    for (const ui::Form* form :
         {static_cast<const ui::Form*>(&app_->form3), static_cast<const ui::Form*>(&app_->helpForm)}) {
        ASSERT_NE(window(*form)->windowHandle(), nullptr);
        EXPECT_EQ(window(*form)->windowHandle()->transientParent(), main->windowHandle());
    }
}

// Tools > About: a dialog of the main window (the window system keeps it above the main window,
// whichever is clicked), with a title and a close button and nothing to minimise or maximise;
// asked for again while it is behind the main window, it comes back to the front.
TEST_F(WindowStacking, TheAboutBoxIsADialogOfTheMainWindowAndComesBackToTheFront) {
    QWidget* main = window(app_->form1);
    app_->form1.About2.click();
    pump(50);
    qt::FormWindow* about = window(app_->form5);
    ASSERT_TRUE(about->isVisible());
    const Qt::WindowFlags flags = about->windowFlags();
    EXPECT_EQ(flags & Qt::WindowType_Mask, Qt::Dialog);
    EXPECT_EQ(about->parentWidget(), main);
    EXPECT_FALSE(flags.testFlag(Qt::WindowMinimizeButtonHint));
    EXPECT_FALSE(flags.testFlag(Qt::WindowMaximizeButtonHint));
    EXPECT_TRUE(flags.testFlag(Qt::WindowCloseButtonHint));
    EXPECT_FALSE(flags.testFlag(Qt::WindowStaysOnTopHint));
    EXPECT_EQ(about->minimumSize(), about->maximumSize()); // nothing to resize or maximise
    ASSERT_NE(about->windowHandle(), nullptr);
    EXPECT_EQ(about->windowHandle()->transientParent(), main->windowHandle());

    main->activateWindow();
    pump(50);
    ASSERT_EQ(QApplication::activeWindow(), main);
    app_->form1.About2.click();
    pump(50);
    EXPECT_EQ(QApplication::activeWindow(), about);
    EXPECT_TRUE(about->isVisible());
}

// The about box and the splash are white with black text, whatever the style's colours.
TEST_F(WindowStacking, TheAboutBoxIsWhiteWithBlackText) {
    app_->form1.About2.click();
    pump(50);
    qt::FormWindow* about = window(app_->form5);
    EXPECT_EQ(about->palette().color(about->backgroundRole()), QColor(Qt::white));
    for (const ui::Label* label : {&app_->form5.Label2, &app_->form5.Label3}) {
        QWidget* shown = skin_->widget(*label);
        ASSERT_NE(shown, nullptr);
        EXPECT_EQ(shown->palette().color(QPalette::WindowText), QColor(Qt::black)) << label->name().toStdString();
    }
}

// Every window shows the program's icon (the desktop entry's), none the window system's default.
TEST_F(WindowStacking, EveryWindowShowsTheProgramsIcon) {
    const QImage icon = QIcon(QStringLiteral(":/desktop/tiravox.png")).pixmap(32).toImage();
    ASSERT_FALSE(icon.isNull());
    openToolAndHelp();
    for (const ui::Form* form :
         {static_cast<const ui::Form*>(&app_->form1), static_cast<const ui::Form*>(&app_->form2),
          static_cast<const ui::Form*>(&app_->form3), static_cast<const ui::Form*>(&app_->form5),
          static_cast<const ui::Form*>(&app_->helpForm)}) {
        const QIcon shown = window(*form)->windowIcon();
        ASSERT_FALSE(shown.isNull()) << form->name().toStdString();
        EXPECT_EQ(shown.pixmap(32).toImage(), icon) << form->name().toStdString();
    }
}

// The splash asks the window system for a splash window without a frame, belongs to no window (it
// is up before the main window) and is white with black text.
TEST(SplashWindowLook, AFramelessWhiteSplashOfNoWindow) {
    SplashWindow splash;
    ui::Form main(QStringLiteral("Main"));
    qt::Skin skin;
    qt::FormWindow* shown = skin.addForm(splash);
    skin.addForm(main);
    skin.setMainForm(main);
    splash.show();
    const Qt::WindowFlags flags = shown->windowFlags();
    EXPECT_EQ(flags & Qt::WindowType_Mask, Qt::SplashScreen);
    EXPECT_TRUE(flags.testFlag(Qt::FramelessWindowHint));
    EXPECT_EQ(shown->parentWidget(), nullptr);
    EXPECT_EQ(shown->transientFor(), nullptr);
    EXPECT_EQ(shown->palette().color(shown->backgroundRole()), QColor(Qt::white));
    for (const ui::Label* label : {&splash.Label1, &splash.Label3, &splash.Label4})
        EXPECT_EQ(skin.widget(*label)->palette().color(QPalette::WindowText), QColor(Qt::black))
            << label->name().toStdString();
}

// Once the main window is up, the splash's window is freed, not only hidden.
TEST_F(WindowStacking, TheSplashWindowIsGoneOnceTheProgramHasStarted) {
    ASSERT_TRUE(app_->flags.FormActivated);
    EXPECT_EQ(window(app_->splash), nullptr);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    for (QWidget* top : QApplication::topLevelWidgets())
        EXPECT_NE(top->objectName(), app_->splash.name());
}

// With the tool window and a help pop-up open, each way out ends the event loop at once.
struct WayOut {
    const char* name;
    std::function<void(App&, qt::Skin&)> leave;
};

class WaysOut : public WindowStacking, public ::testing::WithParamInterface<WayOut> {};

TEST_P(WaysOut, EndTheProgramWithEveryWindow) {
    openToolAndHelp();
    QTimer::singleShot(0, [this] { GetParam().leave(*app_, *skin_); });
    QTimer safetyNet; // ends a loop that would not end, and goes with the test
    safetyNet.setSingleShot(true);
    QObject::connect(&safetyNet, &QTimer::timeout, [] { QCoreApplication::exit(7); });
    safetyNet.start(5000);
    EXPECT_EQ(QApplication::exec(), 0) << GetParam().name;
    for (const ui::Form* form :
         {static_cast<const ui::Form*>(&app_->form1), static_cast<const ui::Form*>(&app_->form3),
          static_cast<const ui::Form*>(&app_->helpForm)}) {
        EXPECT_FALSE(form->visible()) << GetParam().name << " " << form->name().toStdString();
        EXPECT_FALSE(window(*form)->isVisible()) << GetParam().name;
    }
}

INSTANTIATE_TEST_SUITE_P(
    , WaysOut,
    ::testing::Values(WayOut{"File > Exit", [](App& app, qt::Skin&) { app.form1.ExitMenu.click(); }},
                      WayOut{"the main window's close button",
                             [](App& app, qt::Skin& skin) { skin.window(app.form1)->close(); }}));

} // namespace
} // namespace tv::test
