/*
 * Checks which visual style a start ends up with, what it writes back and what it tells the user.
 * The start-up tests prepare the settings file, call InitializeFolders and then ApplyStartupStyle;
 * the last one goes through the wired combo box instead.
 */
#include "shell/startup/VisualStyle.h"
#include "platform/io/IniFile.h"
#include "shell/startup/ProgramLife.h"
#include "shell/startup/Settings.h"
#include "tests/shell/startup/StartUpFixture.h"

#include <QFileInfo>

using namespace tv;
using tv::test::StartUpTest;

class StartupStyleTest : public StartUpTest {};

TEST_F(StartupStyleTest, NoSettingsFileAppliesTheDefaultAndWritesNothing) {
    InitializeFolders(app());
    ApplyStartupStyle(app());
    EXPECT_EQ(app().styles.activeName(), "Onyx Blue");
    EXPECT_FALSE(QFileInfo::exists(settingsFile()));
    EXPECT_TRUE(dialogs().shown.empty());
}

// The name matches without regard to case, the active name has the program's own spelling, and the
// file stays byte for byte the same.
TEST_F(StartupStyleTest, WindowsInAnyCaseKeepsThePlainLookAndTheFile) {
    const QByteArray text = "[Settings]\r\nVisualStyle=WINDOWS\r\n";
    writeSettings(text);
    InitializeFolders(app());
    ApplyStartupStyle(app());
    EXPECT_EQ(app().styles.activeName(), "Windows");
    EXPECT_EQ(readSettings(), text);
    EXPECT_TRUE(dialogs().shown.empty());
}

// Only the style's value is replaced in the file, so the next start finds a known name; the
// unrelated section must survive the rewrite.
TEST_F(StartupStyleTest, UnknownNameShowsOneErrorAndFallsBackWithWriteBack) {
    writeSettings("[Settings]\r\nVisualStyle=Lavender Haze\r\nLanguage=English\r\n[Other]\r\nKeep=1\r\n");
    InitializeFolders(app());
    ApplyStartupStyle(app());
    EXPECT_EQ(app().styles.activeName(), "Onyx Blue");
    ASSERT_EQ(dialogs().messages().size(), 1u);
    EXPECT_EQ(dialogs().shown[0].kind, ui::MessageKind::Error);
    io::IniFile ini(settingsFile());
    EXPECT_EQ(ini.readString("Settings", "VisualStyle"), "Onyx Blue");
    EXPECT_EQ(ini.readString("Other", "Keep"), "1");
}

// The wiring comes before the selection, since the selection alone has to trigger the change.
TEST_F(StartupStyleTest, ChosenStyleRecoloursTheViewsAtOnce) {
    WireProgramLife(app());
    app().form1.StyleCombo.setItems(app().styles.names());
    const int index = app().form1.StyleCombo.items().indexOf("Sandstone");
    ASSERT_GE(index, 0);
    app().form1.StyleCombo.select(index);
    EXPECT_EQ(app().styles.activeName(), "Sandstone");
    const Color face = app().styles.find("Sandstone")->button;
    EXPECT_EQ(app().form1.Viewer.background(), face);
    EXPECT_EQ(app().form1.MultiMask.color(), face);
    EXPECT_EQ(app().form1.ColorsList.color(), face);
}
