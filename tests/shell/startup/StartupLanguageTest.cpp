// A start whose settings name a language that is not there: the warning, the built-in texts, and
// a window whose four menus all keep a title, also when more start-up messages follow.
#include "core/App.h"
#include "shell/startup/ProgramLife.h"
#include "tests/shell/startup/StartUpFixture.h"

#include <gtest/gtest.h>

namespace tv::test {
namespace {

class StartupLanguageTest : public StartUpTest {};

TEST_F(StartupLanguageTest, MissingLanguageLeavesEveryMenuItsTitle) {
    const struct {
        const char* name;
        QByteArray settings;
        std::size_t messages; // the language warning and what follows it
    } cases[] = {
        {"missing language", "[Settings]\r\nLanguage=Klingon\r\nLoadPictureAtStart=0\r\n", 1},
        {"and a bad geometry value",
         "[Settings]\r\nLanguage=Klingon\r\nLoadPictureAtStart=0\r\n[Geometry]\r\nValue1=zz\r\n", 2},
    };
    for (const auto& c : cases) {
        TearDown();
        SetUp();
        writeSettings(c.settings);
        FormCreate(app());
        ASSERT_EQ(dialogs().messages().size(), c.messages) << c.name;
        EXPECT_TRUE(dialogs().messages()[0].startsWith("Warning: language file not found.")) << c.name;
        EXPECT_EQ(app().texts.CurrentLanguage, "Klingon") << c.name;
        MainWindow& w = app().form1;
        ASSERT_EQ(w.MainMenu.count(), 4);
        const char* titles[] = {"Tools", "Windows", "File", "Project"};
        for (int i = 0; i < 4; ++i) {
            const ui::MenuItem& menu = w.MainMenu.item(i);
            EXPECT_EQ(menu.caption().trimmed(), titles[i]) << c.name;
            EXPECT_TRUE(menu.visible()) << c.name << " " << titles[i];
            EXPECT_TRUE(menu.enabled()) << c.name << " " << titles[i];
        }
        EXPECT_GT(w.PopupProject.count(), 0) << c.name;
    }
}

} // namespace
} // namespace tv::test
