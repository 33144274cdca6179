#include "shell/startup/SplashAndAbout.h"
#include "shell/startup/ProgramLife.h"
#include "tests/shell/startup/StartUpFixture.h"

#include <QUrl>

using namespace tv;
using tv::test::StartUpTest;

namespace {

class SplashAndAbout : public StartUpTest {
protected:
    // The program folder with the shipped German language file beside it.
    void installGerman() {
        const QString exe = home_.path() + QStringLiteral("/program/");
        ASSERT_TRUE(QDir().mkpath(exe + QStringLiteral("Languages")));
        ASSERT_TRUE(QFile::copy(QStringLiteral(TIRAVOX_SOURCE_DIR "/resources/Languages/Deutsch.lan"),
                                exe + QStringLiteral("Languages/Deutsch.lan")));
        app().folders.ExeDir = exe;
    }
};

// The splash is made before the main window, but after the folders are known: it reads the
// language named in the settings file.
TEST_F(SplashAndAbout, TheSplashSpeaksTheLanguageOfTheSettingsFile) {
    installGerman();
    writeSettings("[Settings]\r\nLanguage=Deutsch\r\n");
    std::vector<QString> shown; // the splash label each time the splash may paint
    t_->onPump = [&] {
        if (shown.empty() || shown.back() != app().splash.Label1.caption())
            shown.push_back(app().splash.Label1.caption());
    };
    StartProgram(app());
    const std::vector<QString> german{"Anwendung wird gestartet ...", "Visueller Stil wird angewendet ...",
                                      "Bilddaten werden verarbeitet ..."};
    EXPECT_EQ(shown, german);
    EXPECT_FALSE(app().splash.Image1.isEmpty());
}

TEST_F(SplashAndAbout, TheAboutBoxShowsThePictureTheWebAddressAndTheVersion) {
    ShowAbout(app());
    const AboutBox& box = app().form5;
    ASSERT_FALSE(box.GPImage1.isEmpty());
    // The page's name is shown; the whole address is the label's hint.
    EXPECT_EQ(box.Label2.caption(), QStringLiteral("about.html"));
    EXPECT_EQ(box.Label2.hint(), QUrl::fromLocalFile(HomePageAddress(app())).toDisplayString(QUrl::PreferLocalFile));
    EXPECT_TRUE(box.Label2.underline());
    EXPECT_TRUE(box.Label3.caption().endsWith(" (x64)"));
    // The program's own picture: the icon's coloured tiles on white, not an empty or black box.
    const QImage& picture = box.GPImage1.picture();
    EXPECT_EQ(QColor(picture.pixel(0, 0)), QColor(Qt::white));
    int colourful = 0;
    for (int y = 0; y < picture.height(); y += 4)
        for (int x = 0; x < picture.width(); x += 4)
            colourful += QColor(picture.pixel(x, y)).saturation() > 100;
    EXPECT_GT(colourful, 50);
}

} // namespace
