#include "tests/support/TestApp.h"

#include <gtest/gtest.h>

namespace tv {
namespace {

TEST(WindowDesign, DockedPanelsLiveInTheToolWindowAndKeepTheirControls) {
    test::TestApp t;
    App& app = t.app;
    for (ui::Panel* panel : app.form1.dockedPanels()) EXPECT_EQ(panel->parent(), &app.form3) << panel->name().toStdString();
    EXPECT_EQ(app.form3.find("TrackBarP1"), &app.form1.TrackBarP1);
    EXPECT_EQ(app.form1.find("Viewer"), &app.form1.Viewer);
    EXPECT_EQ(app.form1.PatPanel1.parent(), &app.form1.PatternPanel);
    EXPECT_EQ(app.form1.menuBar(), &app.form1.MainMenu);
    EXPECT_EQ(&app.form1.PopupTools.item(2), &app.form1.Language1);
}

} // namespace
} // namespace tv
