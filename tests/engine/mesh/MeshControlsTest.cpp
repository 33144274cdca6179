#include "engine/mesh/MeshControls.h"

#include "tests/support/TestApp.h"

#include <gtest/gtest.h>

namespace tv {
namespace {

TEST(MeshControlsTest, SettingsComeFromTheMainWindow) {
    test::TestApp t;
    App& app = t.app;
    MainWindow& f = app.form1;
    app.shell.PatternKind = 1;
    f.TrackBarP1.setPosition(30);
    f.TrackBarP3.setPosition(-20);
    f.TrackBarP6.setPosition(7);
    f.LineSpin.setValue(3);
    f.ColorSpin.setValue(4);
    f.KeepShape.setChecked(true);
    f.GridShow.setChecked(true);
    f.GridShape.setSelected(Color::fromRgb(1, 2, 3));
    f.BlendBar.setPosition(80);
    f.RimBar.setPosition(9);
    const MeshSettings m = ReadMeshSettings(app);
    EXPECT_EQ(m.kind, 1);
    EXPECT_EQ(m.p[0], 30);
    EXPECT_EQ(m.p[2], -20);
    EXPECT_EQ(m.p[5], 7);
    EXPECT_EQ(m.lineWidth, 3);
    EXPECT_EQ(m.colorMode, 4.0f);
    EXPECT_TRUE(m.keepShape);
    const RenderSettings r = ReadRenderSettings(app);
    EXPECT_TRUE(r.showGrid);
    EXPECT_EQ(r.meshColor, Color::fromRgb(1, 2, 3));
    EXPECT_EQ(r.finish.blendWeight, 80);
    EXPECT_EQ(r.finish.rimBar, 9);
    EXPECT_EQ(r.forceAspect, f.CBForceAspectRatio.checked());
}

TEST(MeshControlsTest, TheTwirlShowsItsCellCountAndStatusInTheWindow) {
    test::TestApp t;
    App& app = t.app;
    MainWindow& f = app.form1;
    app.texts.VariableTexts[13] = QStringLiteral("Creating twirls");
    app.flags.FormActivated = true;
    app.mesh.GridCols = app.mesh.GridRows = 174;
    app.mesh.GridCellSize = 20;
    app.shell.PatternKind = 2;
    f.TrackBarP1.setPosition(0);
    f.TrackBarP2.setPosition(25);
    f.TrackBarP3.setPosition(0);
    f.TrackBarP4.setPosition(0);
    f.TrackBarP5.setPosition(20);
    f.TrackBarP6.setPosition(0);
    QStringList statuses;
    t.onPump = [&] { statuses << f.StatusBar.panelText(1); };
    ASSERT_TRUE(CreateMesh(app));
    EXPECT_EQ(f.Label13.caption(), QStringLiteral("621"));
    EXPECT_TRUE(statuses.contains(QStringLiteral(" Creating twirls")));
    EXPECT_FALSE(f.GaugeBar.visible());
}

} // namespace
} // namespace tv
