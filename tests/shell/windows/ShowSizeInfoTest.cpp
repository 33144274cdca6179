/*
 * Checks the estimated size text and the two places ShowSizeInfo writes to, the status bar panel
 * and the size line.
 */
#include "shell/windows/ShowSizeInfo.h"

#include "tests/support/TestApp.h"

#include <gtest/gtest.h>

namespace {

TEST(ShowSizeInfo, EstimatedSizeTexts) {
    // The format is chosen before rounding: 9.96 still gets a decimal and 999.6 stays in MB. From
    // 10 the number is padded to three places.
    const struct {
        double mb;
        const char* text;
    } cases[] = {{0.05, "0.1 MB"},  {9.94, "9.9 MB"},   {9.96, "10.0 MB"},   {10.0, " 10 MB"},
                 {999.4, "999 MB"}, {999.6, "1000 MB"}, {1000.0, "1.00 GB"}, {2500.0, "2.50 GB"}};
    for (const auto& c : cases)
        EXPECT_EQ(tv::EstimatedSizeText(c.mb), c.text) << c.mb;
}

TEST(ShowSizeInfo, WritesPanelFourAndTheSizeLine) {
    tv::test::TestApp t;
    tv::App& app = t.app;
    app.texts.VariableTexts[9] = "Size";
    app.bitmaps.WorkSourceBmp.setSize(800, 600);
    app.mesh.GridCols = 62;
    app.mesh.GridRows = 88;
    app.mesh.GridCellSize = 20;
    app.mesh.EstimatedMB = 4.2;
    tv::ShowSizeInfo(app);
    EXPECT_EQ(app.form1.StatusBar.panelText(4), "4.2 MB");
    // The second size is cells times cell size: 62 x 20 = 1240 and 88 x 20 = 1760.
    EXPECT_EQ(app.form1.Label13.caption(), "Size: 800 x 600  >  1240 x 1760");

    // While key frames are encoded the panel is left alone; the line is still written.
    app.flags.EncodingScript = true;
    // Would change the panel text if it were written.
    app.mesh.EstimatedMB = 40;
    app.mesh.GridCellSize = 10;
    tv::ShowSizeInfo(app);
    EXPECT_EQ(app.form1.StatusBar.panelText(4), "4.2 MB");
    EXPECT_EQ(app.form1.Label13.caption(), "Size: 800 x 600  >  620 x 880");
}

} // namespace
