/*
 * Tests the tool window, which shows one docked panel at a time, picked by the main window's
 * buttons. A click opens the window with the button's panel, switches to that panel, or hides the
 * window when the panel is already up and the applied kind has not changed; ChangeTab makes the
 * same switch from code but does not hide. The tests read the result from the visible docked
 * panel, HostedPanel, the caption and the position. For the pendulum kinds they also check the
 * controls that follow PatternKind.
 */
#include "core/panels/ExtractPanel.h"
#include "core/panels/HarmPanel.h"
#include "shell/windows/ToolWindowPanels.h"
#include "tests/support/TestApp.h"

#include <gtest/gtest.h>

namespace tv {
namespace {

// The program after first activation with the tool window wired: a 1920 x 1080 screen and the
// main window at (100, 100), 1200 x 800.
class ToolWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        QStringList kinds;
        // Enough entries for the pendulum buttons to select rows 15 and 16.
        for (int i = 0; i < 25; ++i)
            kinds << QStringLiteral("Kind %1").arg(i);
        f.PatternBox.setItems(kinds);
        f.PatternBox.setItemIndex(0);
        // Until FormActivated is set the panel buttons do nothing, as a test below checks.
        app.flags.FormCreated = app.flags.FormActivated = true;
        // Reads the member at each call, so a test can swap the screen after wiring.
        app.service.setScreenArea([this](QPoint) { return screen; });
        // Without this the computed positions are not applied.
        app.service.setWindowPositionsHonoured(true);
        f.setBounds(100, 100, 1200, 800);
        app.texts.InterfaceTexts[4] = QStringLiteral("Update mosaic");
        app.texts.InterfaceTexts[178] = QStringLiteral("HiRes pattern");
        app.texts.InterfaceTexts[256] = QStringLiteral("Goo settings");
        WireToolWindow(app);
    }
    // Sets the list row, the chosen kind and the applied kind together, so that the next click
    // does not see a kind waiting to be applied.
    void useKind(int kind) {
        f.PatternBox.setItemIndex(kind);
        app.shell.PatternKind = app.creation.AppliedKind = kind;
    }
    // Finds the visible docked panel, or null if there is none. It walks the whole list instead of
    // stopping at the first hit, so that two visible panels are reported as a failure.
    ui::Panel* hosted() const {
        ui::Panel* shown = nullptr;
        for (ui::Panel* p : app.form1.dockedPanels())
            if (p->visible()) {
                EXPECT_EQ(shown, nullptr) << "two panels shown";
                shown = p;
            }
        return shown;
    }

    test::TestApp t;
    App& app = t.app;
    MainWindow& f = app.form1;
    ToolWindow& tool = app.form3;
    QRect screen{0, 0, 1920, 1080};
};

TEST_F(ToolWindowTest, SecondClickOnTheShownPanelsButtonHidesAndTheThirdShowsAgain) {
    f.PatternsBtn.click();
    EXPECT_TRUE(tool.visible());
    f.PatternsBtn.click();
    EXPECT_FALSE(tool.visible());
    f.PatternsBtn.click();
    EXPECT_TRUE(tool.visible());
    EXPECT_EQ(hosted(), &f.PatternPanel);
}

TEST_F(ToolWindowTest, AnotherButtonOrAChangedKindSwitchesInsteadOfHiding) {
    f.PatternsBtn.click();
    f.SettingsBtn.click();
    EXPECT_TRUE(tool.visible());
    EXPECT_EQ(hosted(), &f.SettingsPanel);
    EXPECT_EQ(app.toolPanels.HostedPanel, 1);

    f.PatternsBtn.click();
    // The chosen kind now differs from the applied one, so the click on the shown panel's button
    // applies it and must not hide the window.
    app.shell.PatternKind = 3; // chosen in the list, not applied yet
    f.PatternsBtn.click();
    EXPECT_TRUE(tool.visible());
}

TEST_F(ToolWindowTest, TheKindAppliedAgainByCodeNeverHidesTheToolWindow) {
    f.PatternsBtn.click();
    // The same call as a click in effect, with the same panel already up, but here the window has
    // to stay.
    ChangeTab(app, f.PatternsBtn);
    EXPECT_TRUE(tool.visible());
    f.ExtrMenu.click();
    ChangeTab(app, f.ExtrMenu);
    EXPECT_TRUE(tool.visible());
    EXPECT_EQ(hosted(), &f.extract().ExtrPanel);
}

TEST_F(ToolWindowTest, NothingHappensBeforeTheMainWindowWasActivated) {
    app.flags.FormActivated = false;
    f.SettingsBtn.click();
    EXPECT_FALSE(tool.visible());
    EXPECT_EQ(app.toolPanels.HostedPanel, 0);
}

TEST_F(ToolWindowTest, PlacementBesideOrOverTheMainWindow) {
    f.SettingsBtn.click();
    EXPECT_EQ(tool.clientWidth(), 527);
    EXPECT_EQ(tool.clientHeight(), 410);
    // Centred over the main window: 100 + (1200 - 527) / 2 = 436 with the half dropped, and 100 +
    // (800 - 410) / 2 = 295.
    EXPECT_EQ(tool.left(), 436);
    EXPECT_EQ(tool.top(), 295);
    f.PatternsBtn.click();
    // The pattern panel goes 800 to the right of the main window's left edge, at the same height.
    // Switching to it moves the window although it is already visible.
    EXPECT_EQ(tool.left(), 900);
    EXPECT_EQ(tool.top(), 295);

    // A visible tool window keeps its place when switching between other panels.
    tool.setPosition(50, 60);
    f.VideoBtn.click();
    EXPECT_EQ(tool.left(), 50);
    EXPECT_EQ(tool.top(), 60);
}

TEST_F(ToolWindowTest, StaysWithinTheScreenOnEverySide) {
    // Before limiting, the place is main x + 800 and main y + 195. In the first case 1400 + 800 =
    // 2200 is pulled back to 1920 - 527 - 20 = 1373; in the fourth 900 + 195 = 1095 becomes 1080 -
    // 410 = 670.
    struct Case {
        QRect main;
        QRect screen;
        int left, top;
    } cases[] = {
        {{1400, 100, 1200, 800}, {0, 0, 1920, 1080}, 1373, 295},    // right edge: 20 pixels inside
        {{-900, 100, 1200, 800}, {0, 0, 1920, 1080}, 0, 295},       // pushed past the left edge
        {{100, -500, 1200, 800}, {0, 0, 1920, 1080}, 900, 0},       // above the top
        {{100, 900, 1200, 800}, {0, 0, 1920, 1080}, 900, 670},      // below the bottom
        {{2100, 100, 1200, 800}, {1920, 0, 1920, 1080}, 2900, 295}, // on a second screen
    };
    for (const Case& c : cases) {
        // A window still showing the pattern panel would be hidden by the click instead of placed.
        tool.hide();
        screen = c.screen;
        f.setBounds(c.main.x(), c.main.y(), c.main.width(), c.main.height());
        f.PatternsBtn.click();
        EXPECT_EQ(tool.left(), c.left) << c.main.x() << "," << c.main.y();
        EXPECT_EQ(tool.top(), c.top) << c.main.x() << "," << c.main.y();
    }
}

TEST_F(ToolWindowTest, WhereTheWindowSystemPlacesWindowsItsPlacementStands) {
    app.service.setWindowPositionsHonoured(false);
    tool.setPosition(7, 8);
    f.SettingsBtn.click();
    EXPECT_TRUE(tool.visible());
    EXPECT_EQ(tool.left(), 7);
    EXPECT_EQ(tool.top(), 8);
}

TEST_F(ToolWindowTest, CaptionsOfTheHostedPanels) {
    // The captions have different sources: this title for the patterns, the button's caption for
    // PantoBtn, and interface text 256 for both goo buttons, which still host different panels.
    app.creation.PatternPanelTitle = QStringLiteral("Mesh patterns");
    f.PantoBtn.setCaption(QStringLiteral("Pintograph"));
    struct Case {
        ui::Button* button;
        QString caption;
        int hosted;
    } cases[] = {
        {&f.PatternsBtn, "Mesh patterns", 0}, {&f.SettingsBtn, f.SettingsPanel.caption(), 1},
        {&f.PantoBtn, "Pintograph", 4},       {&f.GooBtn, "Goo settings", 5},
        {&f.GooBtn2, "Goo settings", 6},
    };
    // Successive rows use different buttons, so no click here lands on the panel already shown and
    // hides the window.
    for (const Case& c : cases) {
        c.button->click();
        EXPECT_EQ(tool.caption(), c.caption) << c.button->name().toStdString();
        EXPECT_EQ(app.toolPanels.HostedPanel, c.hosted);
    }
}

TEST_F(ToolWindowTest, PendulumSubPanelsFollowTheKind) {
    int redraws = 0;
    // Counts the graph redraws; each change of pendulum kind must cause exactly one.
    app.creation.generators.updatePendulumGraph = [&] { ++redraws; };
    // Starts away from page 0, so that the jump back to it can be seen.
    f.PageControl0.setActivePageIndex(2);

    f.PantoBtn.click();
    // The button itself selects the kind, and the list row has to follow.
    EXPECT_EQ(app.shell.PatternKind, 16);
    EXPECT_EQ(f.PatternBox.itemIndex(), 16);
    EXPECT_TRUE(f.harm().PageControl3.visible());
    EXPECT_TRUE(f.harm().PresetPanel.visible());
    EXPECT_TRUE(f.harm().PantoList.visible());
    EXPECT_FALSE(f.harm().PageControl2.visible());
    EXPECT_FALSE(f.harm().DensPanel.visible());
    EXPECT_FALSE(f.harm().HarmoList.visible());
    EXPECT_FALSE(f.harm().TabInter.tabVisible());
    EXPECT_TRUE(f.ImgInfoLbl.visible());
    EXPECT_TRUE(app.flags.PictureUnusedLayer);
    EXPECT_EQ(f.UpdateBtn.caption(), "HiRes pattern");
    EXPECT_EQ(f.PageControl0.activePageIndex(), 0);
    EXPECT_EQ(redraws, 1);

    // Kind 15 shows the opposite set of controls, so each visibility set above has to flip.
    f.HarmBtn.click();
    EXPECT_EQ(app.shell.PatternKind, 15);
    EXPECT_FALSE(f.harm().PageControl3.visible());
    EXPECT_FALSE(f.harm().PresetPanel.visible());
    EXPECT_FALSE(f.harm().PantoList.visible());
    EXPECT_TRUE(f.harm().PageControl2.visible());
    EXPECT_TRUE(f.harm().DensPanel.visible());
    EXPECT_TRUE(f.harm().HarmoList.visible());
    EXPECT_TRUE(f.harm().TabInter.tabVisible());
    EXPECT_EQ(redraws, 2);

    // With an ordinary kind applied, even opening the settings panel must take back the pendulum
    // state: the info label, the layer flag and the button's caption.
    useKind(3);
    f.SettingsBtn.click();
    EXPECT_FALSE(f.ImgInfoLbl.visible());
    EXPECT_FALSE(app.flags.PictureUnusedLayer);
    EXPECT_EQ(f.UpdateBtn.caption(), "Update mosaic");
}

TEST_F(ToolWindowTest, PatternsButtonKeepsAShownPendulumPanel) {
    useKind(15);
    f.HarmBtn.click();
    // With kind 15 applied, this button leads to the pendulum panel already shown, and must
    // neither replace nor hide it.
    f.PatternsBtn.click();
    EXPECT_TRUE(tool.visible());
    EXPECT_EQ(hosted(), &f.harm().HarmPanel);
}

TEST_F(ToolWindowTest, CloseButtonHidesAndKeepsThePanels) {
    f.VideoBtn.click();
    // close() returns false because the window refuses to close and hides instead; the docked
    // panels keep it as their parent.
    EXPECT_FALSE(tool.close());
    EXPECT_FALSE(tool.visible());
    EXPECT_EQ(f.VideoPanel.parent(), &tool);
}

} // namespace
} // namespace tv
