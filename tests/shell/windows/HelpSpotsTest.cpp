/*
 * Checks the help spots on group boxes and on page control tabs by calling the controls' mouse
 * handlers directly. A move over a control decides its cursor; a press on the spot opens the help
 * window or gives the open one a new text. On a page control the marker and its spot belong to the
 * active tab, and the press that has just changed the tab must not count as a call for help.
 */
#include "shell/windows/HelpSpots.h"
#include "core/panels/HarmPanel.h"
#include "shell/windows/ToolWindowPanels.h"
#include "tests/support/TestApp.h"

#include <gtest/gtest.h>

namespace tv {
namespace {

// Group boxes and tabs wired for help; every control sits at (200, 300) on the screen and the
// tabs of a page control are 80 x 24 side by side.
class HelpSpotsTest : public ::testing::Test {
protected:
    void SetUp() override {
        app.service.setScreenOrigin([](const ui::Control&) { return QPoint(200, 300); });
        // Tab i starts at x = i x 80, so tab 1 starts at 80 and tab 2 at 160, the edges that the
        // tests below count from.
        for (ui::Control* c : HelpSpotPageControls(app))
            static_cast<ui::PageControl*>(c)->tabRectQuery = [](int i) { return QRect(i * 80, 0, 80, 24); };
        app.texts.InformationTexts[11] = QStringLiteral("About the preferences");
        app.texts.InformationTexts[12] = QStringLiteral("About the text source");
        app.texts.InformationTexts[22] = QStringLiteral("About the horizontal pendulum");
        // Padded as the language load pads them for the help spot and the tab's marker.
        f.GroupBox12.setCaption(QStringLiteral(" Preferences"));
        f.TextPanel.setCaption(QStringLiteral("Text"));
        f.harm().TabHorB.setCaption(QStringLiteral("  Horizontal B  "));
        // Installs the mouse handlers that the tests call.
        WireToolWindow(app);
    }
    static ui::MouseEvent at(int x, int y) {
        ui::MouseEvent m;
        m.x = x;
        m.y = y;
        return m;
    }
    // Moves to the place before pressing there, the order in which a real pointer sends the
    // events.
    void clickAt(ui::Control& c, int x, int y) {
        c.OnMouseMove(c, at(x, y));
        c.OnMouseDown(c, at(x, y));
    }

    test::TestApp t;
    App& app = t.app;
    MainWindow& f = app.form1;
};

TEST_F(HelpSpotsTest, HandCursorOnlyOverTheSpotBeforeTheCaption) {
    // The spot spans x 10 to 30 and y 0 to 20, edges included. The misses lie one pixel outside: 9
    // and 31 across, 21 down.
    struct Case {
        int x, y;
        bool hand;
    } cases[] = {{10, 0, true}, {30, 20, true}, {20, 10, true},
                 {9, 5, false}, {31, 5, false}, {20, 21, false}};
    for (ui::GroupBox* box : HelpSpotGroupBoxes(app)) {
        // Stops at a box that was not wired, since the loop below calls its handler.
        ASSERT_TRUE(box->OnMouseMove) << box->name().toStdString();
        EXPECT_TRUE(box->helpSpot()) << box->name().toStdString(); // drawn, not only found by the cursor
        for (const Case& c : cases) {
            box->OnMouseMove(*box, at(c.x, c.y));
            EXPECT_EQ(box->cursor() == ui::Cursor::HandPoint, c.hand)
                << box->name().toStdString() << " at " << c.x << "," << c.y;
        }
    }
}

TEST_F(HelpSpotsTest, ClickOnTheSpotOpensTheHelpWindowWithTheBoxText) {
    clickAt(f.GroupBox12, 20, 5);
    ASSERT_TRUE(app.flags.HelpShown);
    EXPECT_TRUE(app.helpForm.visible());
    EXPECT_EQ(app.helpForm.caption(), "Preferences");
    EXPECT_TRUE(app.helpForm.HelpBrowser.html().contains("About the preferences"));
    // The box's screen x of 200 plus 5; the click's own x of 20 plays no part.
    EXPECT_EQ(app.helpForm.left(), 205);
    EXPECT_EQ(app.helpForm.top(), 305);

    // The window that is up takes the next text where it stands.
    app.helpForm.setPosition(40, 50);
    clickAt(f.GroupBox2, 15, 15);
    EXPECT_EQ(app.helpForm.caption(), "Text"); // the text box has no caption: the panel's
    EXPECT_TRUE(app.helpForm.HelpBrowser.html().contains("About the text source"));
    EXPECT_EQ(app.helpForm.left(), 40);
    EXPECT_EQ(app.helpForm.top(), 50);
}

TEST_F(HelpSpotsTest, ClickBesideTheSpotOpensNothing) {
    // x = 40 is past the spot's right edge at 30, though still level with it.
    clickAt(f.GroupBox12, 40, 5);
    EXPECT_FALSE(app.flags.HelpShown);
    EXPECT_FALSE(app.helpForm.visible());
}

TEST_F(HelpSpotsTest, TabChangingClickShowsNoHelpAndTheNextClickOnTheMarkerDoes) {
    ui::PageControl& pages = f.harm().PageControl2;
    // Changes the tab as a user would, so the change handling runs: the marker must be on tab 1
    // alone of these two, and the next press is taken as part of the change.
    pages.selectByUser(1);
    EXPECT_EQ(pages.page(1)->imageIndex(), kHelpMarkerImage);
    EXPECT_EQ(pages.page(0)->imageIndex(), -1);

    clickAt(pages, 85, 10); // the mouse-down of the click that changed the tab
    EXPECT_FALSE(app.flags.HelpShown);
    // The press before used up the tab change, so this one counts.
    clickAt(pages, 85, 10);
    ASSERT_TRUE(app.flags.HelpShown);
    EXPECT_EQ(app.helpForm.caption(), "Horizontal B");
    EXPECT_TRUE(app.helpForm.HelpBrowser.html().contains("About the horizontal pendulum"));
    // Tab edge 80, screen origin 200 and an offset of 10 give 290; the click's x of 85 is not
    // used.
    EXPECT_EQ(app.helpForm.left(), 80 + 200 + 10);
    EXPECT_EQ(app.helpForm.top(), 300 + 10);
}

TEST_F(HelpSpotsTest, TabMarkerSpotIsAtTheActiveTabsLeftEdge) {
    ui::PageControl& pages = f.harm().PageControl4;
    pages.setActivePageIndex(2);
    // Tab 2 starts at 160, so its spot spans x 160 to 184 and y 0 to 24, edges included. The last
    // case, x = 10, lies on tab 0, which is not active.
    struct Case {
        int x, y;
        bool hand;
    } cases[] = {{160, 0, true},  {184, 24, true},  {159, 5, false},
                 {185, 5, false}, {170, 25, false}, {10, 5, false}};
    for (const Case& c : cases) {
        pages.OnMouseMove(pages, at(c.x, c.y));
        EXPECT_EQ(pages.cursor() == ui::Cursor::HandPoint, c.hand) << c.x << "," << c.y;
    }
}

TEST_F(HelpSpotsTest, OnlyTheActiveTabOfEachPageControlShowsTheMarker) {
    f.harm().PageControl3.setActivePageIndex(2);
    // The index was set by code, so the change handler is called by hand; one call has to leave
    // the markers right on all the page controls.
    PageControlTabChange(app);
    for (ui::Control* c : HelpSpotPageControls(app)) {
        auto& pages = *static_cast<ui::PageControl*>(c);
        for (int i = 0; i < pages.pageCount(); ++i)
            EXPECT_EQ(pages.page(i)->imageIndex(), i == pages.activePageIndex() ? kHelpMarkerImage : -1)
                << pages.name().toStdString() << " tab " << i;
    }
    // This flag is what makes the next press on a tab show no help.
    EXPECT_TRUE(app.form3.TabJustChanged);
}

} // namespace
} // namespace tv
