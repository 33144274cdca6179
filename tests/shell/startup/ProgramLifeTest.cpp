/*
 * Exercises the program's life from start to close: the update check made on a clock tick, refused
 * and accepted closing, the smallest window size, the splash and about boxes, the first activation
 * and the settings file. The tests either call the start-up functions directly or call
 * WireProgramLife first and then act through the main window, as a user would. The tests share the
 * application object and dialog recorder that StartUpTest supplies, and set flags on it to stand
 * for a running state. Order matters: InitializeFolders comes before settings are read or saved,
 * and FormCreated must be true before a save writes anything.
 */
#include "shell/startup/ProgramLife.h"
#include "core/Format.h"
#include "core/panels/HarmPanel.h"
#include "generators/pendulum/PendulumSections.h"
#include "platform/io/IniFile.h"
#include "shell/languages/LanguageIO.h"
#include "shell/startup/Settings.h"
#include "shell/startup/SplashAndAbout.h"
#include "tests/shell/startup/StartUpFixture.h"

#include <QFileInfo>
#include <QLocale>

using namespace tv;
using tv::test::StartUpTest;

namespace {

// A clock that moves only when a test sets ms. The time is recomputed from t0 on each call, so ms
// is an offset and not a step: 4000 gives 14:07:04, whatever was set before.
struct FakeClock {
    QDateTime t0 = QDateTime(QDate(2026, 3, 5), QTime(14, 7, 0));
    qint64 ms = 0;
    QDateTime operator()() const { return t0.addMSecs(ms); }
};

} // namespace

// Puts ticks under the test's control: the program reads the fake clock, and a web check is only
// recorded.
class StartupCheckTest : public StartUpTest {
protected:
    void SetUp() override {
        StartUpTest::SetUp();
        // The lambda reads the member on each call, so a later change to clock.ms is seen without
        // setting the clock again.
        app().service.setClock([this] { return clock(); });
        app().hooks.showWebUpdate = [this](bool silent) { checks.push_back(silent); };
        // Taken while ms is still 0, so the argument of tickAt is exactly the time elapsed since
        // the start.
        app().shell.StartTime = clock();
    }
    void tickAt(qint64 ms) {
        clock.ms = ms;
        GetDateAndTime(app());
    }
    FakeClock clock;
    // One entry per check started, holding the silent argument it was called with; the size is
    // therefore the number of checks.
    std::vector<bool> checks;
};

// The check comes on the first tick more than 3 whole seconds after the start: at 4 s.
TEST_F(StartupCheckTest, TicksEverySecondGiveOneSilentCheckAtFourSeconds) {
    app().form1.CBAutoUpdate.setChecked(true);
    std::vector<int> checkedAt;
    for (int s = 0; s <= 12; ++s) {
        tickAt(s * 1000);
        // Notes the second at which the number of checks grew. After the check at 4 s both sizes
        // are 1, so later ticks add nothing; a second check would add another entry and fail the
        // comparison below.
        if (checks.size() > checkedAt.size()) checkedAt.push_back(s);
    }
    EXPECT_EQ(checkedAt, std::vector<int>{4});
    ASSERT_EQ(checks.size(), 1u);
    EXPECT_TRUE(checks[0]);
}

struct FirstTickCase {
    qint64 ms;  // after the start time
    bool check; // a check on that tick
};

// Each case gets a new fixture, so its tick is the first one the program sees and no earlier tick
// can have used up the check.
class StartupCheckWindowTest : public StartupCheckTest, public ::testing::WithParamInterface<FirstTickCase> {};

// Whole seconds (fraction dropped) more than 3 and at most 8.
TEST_P(StartupCheckWindowTest, OnlyATickInTheWindowChecks) {
    app().form1.CBAutoUpdate.setChecked(true);
    tickAt(GetParam().ms);
    EXPECT_EQ(checks.size(), GetParam().check ? 1u : 0u) << GetParam().ms;
}

// Both edges are tried a millisecond apart: 3999 drops to 3, which is not more than 3, while 4000
// gives 4; 8999 drops to 8 and still counts, while 9000 gives 9 and is too late.
INSTANTIATE_TEST_SUITE_P(Ticks, StartupCheckWindowTest,
                         ::testing::Values(FirstTickCase{2999, false}, FirstTickCase{3000, false},
                                           FirstTickCase{3999, false}, FirstTickCase{4000, true},
                                           FirstTickCase{6500, true}, FirstTickCase{8999, true},
                                           FirstTickCase{9000, false}));

// A check that missed its window is not made up for, neither on the late tick itself nor on the
// one after it.
TEST_F(StartupCheckTest, FirstTickAfterTheWindowGivesNone) {
    app().form1.CBAutoUpdate.setChecked(true);
    tickAt(9000);
    tickAt(10000);
    EXPECT_TRUE(checks.empty());
}

// The box stays off through the whole window and is ticked only after the tick at 12 s. Turning it
// on then must not bring the check back, as the elapsed time is already beyond 8 s.
TEST_F(StartupCheckTest, UncheckedBoxGivesNoneThenOrLater) {
    app().form1.CBAutoUpdate.setChecked(false);
    for (int s = 0; s <= 12; ++s)
        tickAt(s * 1000);
    app().form1.CBAutoUpdate.setChecked(true);
    for (int s = 13; s <= 20; ++s)
        tickAt(s * 1000);
    EXPECT_TRUE(checks.empty());
}

TEST_F(StartupCheckTest, TickBeforeStartTimeWritesStatusButStartsNoCheck) {
    // A default QDateTime is invalid, so there is no start to measure from. The 5 s tick would
    // otherwise fall inside the window, which makes the missing check meaningful.
    app().shell.StartTime = QDateTime();
    app().form1.CBAutoUpdate.setChecked(true);
    tickAt(5000);
    EXPECT_TRUE(checks.empty());
    EXPECT_FALSE(app().form1.StatusBar.panelText(0).isEmpty());
}

TEST_F(StartupCheckTest, DatePanelShowsDayMonthYearAndTime) {
    // The default locale is process-wide and decides the month's name, so it is fixed here and set
    // to the system's at the end; otherwise later tests in the same process would inherit it.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedKingdom));
    tickAt(0);
    EXPECT_EQ(app().form1.StatusBar.panelText(5), "  5 March 2026   14:07");
    EXPECT_TRUE(app().form1.StatusBar.panelText(0).startsWith(" "));
    EXPECT_TRUE(app().form1.StatusBar.panelText(0).contains(" Mb / "));
    QLocale::setDefault(QLocale::system());
}

class ClosingTest : public StartUpTest {};

// Two witnesses show whether closing went ahead: the exact bytes of the settings file and a file
// in the temp folder. Both must survive a refused close, and both must change once the close is
// accepted.
TEST_F(ClosingTest, RefusedWhileEncodingWithTheTwoLineWarningAndNothingTouched) {
    InitializeFolders(app());
    LoadBuiltinLanguage(app());
    WireProgramLife(app());
    // Without this flag no settings would be saved at all, and the unchanged file would prove
    // nothing about the refusal.
    app().flags.FormCreated = true;
    const QByteArray before = "[Settings]\r\nLanguage=English\r\n";
    writeSettings(before);
    const QString temp = app().folders.TempDir + "/frame~.bmp";
    QFile file(temp);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();

    app().flags.EncodingScript = true;
    EXPECT_FALSE(app().form1.close());
    ASSERT_EQ(dialogs().messages().size(), 1u);
    EXPECT_EQ(dialogs().shown[0].kind, ui::MessageKind::Warning);
    EXPECT_EQ(dialogs().messages()[0],
              "You are still creating a video.\rPlease stop that action before closing the application.");
    EXPECT_EQ(readSettings(), before);
    EXPECT_TRUE(QFileInfo::exists(temp));

    // "Exit" follows the same rule.
    bool quit = false;
    // Records the request to quit in place of ending the test process.
    app().hooks.quitApplication = [&] { quit = true; };
    app().form1.ExitMenu.click();
    EXPECT_FALSE(quit);
    EXPECT_TRUE(QFileInfo::exists(temp));

    // Only this flag differs from the refused click, so the quit, the removed temp file and the
    // rewritten settings show that encoding alone held the close back.
    app().flags.EncodingScript = false;
    app().form1.ExitMenu.click();
    EXPECT_TRUE(quit);
    EXPECT_FALSE(QFileInfo::exists(temp));
    EXPECT_NE(readSettings(), before);
}

// The close is refused for the moment but remembered: the run is asked to abort and CloseRequested
// is set. No settings file may appear yet, since the closing work has not been done.
TEST_F(ClosingTest, DuringAPatternRunAbortsAndWaitsForTheRunToUnwind) {
    InitializeFolders(app());
    app().flags.FormCreated = true;
    app().flags.Creating = true;
    EXPECT_FALSE(FormCloseQuery(app()));
    EXPECT_TRUE(app().flags.AbortRequested);
    EXPECT_TRUE(app().shell.CloseRequested);
    EXPECT_FALSE(QFileInfo::exists(settingsFile()));
}

// One drag of the window and the size that must remain after it.
struct ShrinkCase {
    int width, height;     // the client size the window is dragged to
    int keptW, keptH;      // the client size it keeps
};

class ShrinkingTest : public ClosingTest, public ::testing::WithParamInterface<ShrinkCase> {};

// The client area never gets smaller than 820 x 540; each side snaps back on its own.
TEST_P(ShrinkingTest, ShrinkingBelowTheMinimumSnapsBack) {
    const ShrinkCase c = GetParam();
    WireProgramLife(app());
    MainWindow& w = app().form1;
    // Starts above the minimum, so the second pair of reports is a real shrink. Bounds and client
    // size are reported as equal, which means no frame or menu height, so the same numbers are
    // expected for both.
    w.reportClientSize(1000, 700);
    w.reportBounds(0, 0, 1000, 700);
    w.reportClientSize(c.width, c.height);
    w.reportBounds(0, 0, c.width, c.height);
    EXPECT_EQ(w.clientWidth(), c.keptW);
    EXPECT_EQ(w.clientHeight(), c.keptH);
    EXPECT_EQ(w.width(), c.keptW);
    EXPECT_EQ(w.height(), c.keptH);
}

// The mixed cases show the sides are independent: 700 x 600 becomes 820 x 600, and 900 x 500
// becomes 900 x 540. Exactly 820 x 540 is allowed and stays.
INSTANTIATE_TEST_SUITE_P(Sizes, ShrinkingTest,
                         ::testing::Values(ShrinkCase{600, 400, 820, 540}, ShrinkCase{819, 539, 820, 540},
                                           ShrinkCase{700, 600, 820, 600}, ShrinkCase{900, 500, 900, 540},
                                           ShrinkCase{820, 540, 820, 540}, ShrinkCase{950, 640, 950, 640}));

TEST_F(ClosingTest, GrowingToTheMinimumStopsAtTheScreen) {
    WireProgramLife(app());
    app().service.setScreenArea([](QPoint) { return QRect(0, 0, 800, 600); });
    MainWindow& w = app().form1;
    w.reportClientSize(600, 400);
    w.reportBounds(0, 0, 600, 420); // a 20 pixel menu bar above the client
    EXPECT_EQ(w.width(), 800);      // 820 would not fit
    // The 540 client pixels plus the 20 of the menu bar, which fits the 600 pixel screen; only the
    // width is cut short.
    EXPECT_EQ(w.height(), 560);
    EXPECT_EQ(w.clientWidth(), 800);
    EXPECT_EQ(w.clientHeight(), 540);
}

// The splash opens centred on the screen, the about box centred on the main window (wherever
// that stands), never in the screen's corner.
TEST_F(ClosingTest, SplashAndAboutBoxOpenCentred) {
    app().service.setScreenArea([](QPoint) { return QRect(0, 30, 1600, 970); });
    app().service.setWindowPositionsHonoured(true);
    CreateSplash(app());
    EXPECT_EQ(app().splash.left(), (1600 - 500) / 2);
    // The usable area starts at y = 30, so that offset has to be added: 30 + 690 / 2 = 375.
    // Centring on the height alone would give 345.
    EXPECT_EQ(app().splash.top(), 30 + (970 - 280) / 2);
    struct Case {
        QRect main;
    };
    // The main window fills the screen area, then sits against its bottom right corner, then hangs
    // over its left edge. In the last case the box's centre must be at x = -200 + 500 = 300, not
    // at the screen's centre.
    const Case cases[] = {
        {QRect(0, 30, 1600, 970)}, {QRect(700, 400, 900, 600)}, {QRect(-200, 0, 1000, 700)}};
    for (const Case& c : cases) {
        app().form1.setBounds(c.main.x(), c.main.y(), c.main.width(), c.main.height());
        // Hidden before each round, so the box has to be opened and placed again and the
        // visibility check below cannot pass on the previous round's box.
        app().form5.hide();
        ShowAbout(app());
        ASSERT_TRUE(app().form5.visible());
        EXPECT_EQ(app().form5.left() + app().form5.width() / 2, c.main.x() + c.main.width() / 2);
        EXPECT_EQ(app().form5.top() + app().form5.height() / 2, c.main.y() + c.main.height() / 2);
    }
}

class ActivationTest : public StartUpTest {};

// The window system's activation arrives while the first activation lets pending messages run.
TEST_F(ActivationTest, AnActivationDuringTheFirstOneChangesNothing) {
    FormCreate(app());
    int pumps = 0;
    // Starts as true so that the test fails if the nested activation never takes place.
    bool activatedInside = true;
    t_->onPump = [&] {
        // Only the first pump activates again; a nested activation that pumped messages itself
        // would otherwise recurse without end.
        if (pumps++ > 0) return;
        FormActivate(app());
        // Read right after the nested call: still false means that call returned without
        // completing the activation, which is left to the outer one.
        activatedInside = app().flags.FormActivated;
    };
    FormActivate(app());
    EXPECT_GT(pumps, 0);
    EXPECT_FALSE(activatedInside);
    EXPECT_TRUE(app().flags.FormActivated);
    EXPECT_FALSE(app().shell.Activating);
}

// The start picture reaches its preview once the window is up, and then it is exactly the work
// source the generators read.
TEST_F(ActivationTest, StartPicturePreviewIsMadeAtTheFirstActivation) {
    FormCreate(app());
    ASSERT_TRUE(app().flags.PictureLoaded);
    const ui::ImageView& preview = app().form1.Image2;
    EXPECT_TRUE(app().pictures.PreviewPending);
    EXPECT_TRUE(preview.isEmpty());
    FormActivate(app());
    EXPECT_FALSE(app().pictures.PreviewPending);
    EXPECT_EQ(preview.picture(), app().bitmaps.WorkSourceBmp.to24());
    // Counted because the loop's checks would pass unnoticed if no layer had this name; exactly
    // one is required.
    int unusedLayers = 0;
    for (const ui::ImageLayer& layer : preview.layers()) {
        if (layer.name != "PictureUnused") continue;
        ++unusedLayers;
        EXPECT_EQ(layer.size(), preview.picture().size());
        // The button face over the whole preview, painted as such: no picture of its own.
        EXPECT_TRUE(layer.image.isNull());
        EXPECT_EQ(layer.solidColor, app().styles.buttonFace());
        EXPECT_EQ(layer.visible, app().flags.PictureUnusedLayer);
    }
    EXPECT_EQ(unusedLayers, 1);
}

// The bricks are set up before the start picture is loaded: the picture's own steps already see
// the recipes.
TEST_F(ActivationTest, BricksAreReadyBeforeTheStartPictureLoads) {
    std::vector<int> recipesAtPictureLoad;
    // Loading a picture calls this hook, so it samples the recipe list at that moment. It must be
    // set before FormCreate, which does the loading.
    app().hooks.setBasicSize = [&] { recipesAtPictureLoad.push_back(app().form1.RecipeBox.count()); };
    FormCreate(app());
    ASSERT_TRUE(app().flags.PictureLoaded);
    // An empty list would let the loop below pass without checking anything.
    ASSERT_FALSE(recipesAtPictureLoad.empty());
    for (const int recipes : recipesAtPictureLoad)
        EXPECT_EQ(recipes, BricksState::kRecipes);
}

class SettingsFileTest : public StartUpTest {};

TEST_F(SettingsFileTest, DefaultsWithoutAFile) {
    InitializeFolders(app());
    ReadSettings(app());
    MainWindow& w = app().form1;
    EXPECT_TRUE(w.CBAutoUpdate.checked());
    EXPECT_TRUE(w.CBAutoLoad.checked());
    EXPECT_TRUE(w.CBAutomatic.checked());
    EXPECT_TRUE(w.CBFolder.checked());
    EXPECT_EQ(w.LineSpin.value(), 1);
    EXPECT_EQ(w.GridShape.selected(), kBlack);
    EXPECT_EQ(app().texts.CurrentLanguage, "English");
    EXPECT_TRUE(app().shell.GlassFxFileName.isEmpty());
}

TEST_F(SettingsFileTest, FirstStartCreatesTheFolderTreeAndAPrivateTemp) {
    InitializeFolders(app());
    for (const char* sub :
         {"Scripts", "Projects", "Patterns", "Masks", "Geometries", "Pendulums", "Textures"})
        EXPECT_TRUE(QFileInfo(settingsDir() + "/" + sub).isDir()) << sub;
    const QFileInfo temp(app().folders.TempDir);
    ASSERT_TRUE(temp.isDir());
    // Masks out the read and write bits of group and others; none may be set, because the temp
    // folder is for its owner alone.
    EXPECT_EQ(temp.permissions() &
                  (QFile::ReadGroup | QFile::ReadOther | QFile::WriteGroup | QFile::WriteOther),
              0);
}

TEST_F(SettingsFileTest, RoundTripOfEveryKeyKeepsOtherSections) {
    // The values differ from the defaults, such as pen width 3 against 1 and boxes off against on,
    // so a key that was not read shows up. OldKey and the Unknown section are there to be carried
    // through the save untouched.
    writeSettings("[Settings]\r\nLanguage=Deutsch\r\nAutoUpdate=0\r\nPen width=3\r\nLoadPictureAtStart=0\r\n"
                  "AutomaticRefresh=0\r\nMeshColour=$FF\r\nVisualStyle=Graphite\r\nOldKey=kept\r\n"
                  "[Project]\r\nShowDir=0\r\n[Directories]\r\nglassFX File=/tmp/glass.png\r\n"
                  "[Files]\r\nPicture1=/tmp/a.jpg\r\n[Unknown]\r\nA=1\r\n");
    InitializeFolders(app());
    ReadSettings(app());
    MainWindow& w = app().form1;
    EXPECT_EQ(app().texts.CurrentLanguage, "Deutsch");
    EXPECT_FALSE(w.CBAutoUpdate.checked());
    EXPECT_EQ(w.LineSpin.value(), 3);
    EXPECT_FALSE(w.CBAutoLoad.checked());
    EXPECT_FALSE(w.CBAutomatic.checked());
    EXPECT_FALSE(w.CBFolder.checked());
    // The number $FF is 255 and must come back as pure red: red sits in the low byte of the stored
    // colour.
    EXPECT_EQ(w.GridShape.selected(), Color::fromRgb(255, 0, 0));
    EXPECT_EQ(app().shell.GlassFxFileName, "/tmp/glass.png");

    LoadBuiltinLanguage(app()); // fills the shape lists
    app().styles.apply("Graphite");
    app().flags.FormCreated = true;
    ASSERT_TRUE(SaveSettings(app()));
    io::IniFile ini(settingsFile());
    EXPECT_EQ(ini.readString("Settings", "Language"), "Deutsch");
    EXPECT_EQ(ini.readString("Settings", "AutoUpdate"), "0");
    EXPECT_EQ(ini.readString("Settings", "Pen width"), "3");
    EXPECT_EQ(ini.readString("Settings", "LoadPictureAtStart"), "0");
    EXPECT_EQ(ini.readString("Settings", "AutomaticRefresh"), "0");
    EXPECT_EQ(ini.readInteger("Settings", "MeshColour"), 255);
    EXPECT_EQ(ini.readString("Settings", "VisualStyle"), "Graphite");
    EXPECT_EQ(ini.readString("Project", "ShowDir"), "0");
    EXPECT_EQ(ini.readString("Settings", "OldKey"), "kept");
    EXPECT_EQ(ini.readString("Files", "Picture1"), "/tmp/a.jpg");
    EXPECT_EQ(ini.readString("Unknown", "A"), "1");
    EXPECT_EQ(ini.readString("Directories", "glassFX File"), "/tmp/glass.png");
    // The input had no Geometry section, so these keys can only come from the save.
    EXPECT_EQ(ini.readString("Geometry", "Value1").size(), 6);
    EXPECT_TRUE(ini.valueExists("Geometry", "Fill"));
    EXPECT_TRUE(ini.valueExists("Geometry", "Density"));
}

// The pendulum sections of the settings file are read at start-up and never written back: a value
// put there by hand survives a run that changed the control, and a file without them gets none.
TEST_F(SettingsFileTest, PendulumSectionsAreReadButNeverWritten) {
    // The spaces around 7 are deliberate: the value is expected back as a bare 7, because reading
    // trims it.
    writeSettings("[Settings]\r\nLanguage=English\r\n[Harmonics]\r\nAntiAlias=1\r\nAmount=  7 \r\n");
    InitializeFolders(app());
    LoadBuiltinLanguage(app());
    ReadSettings(app());
    ReadPendulumSections(app(), io::IniFile(settingsFile()));
    MainWindow& w = app().form1;
    ASSERT_TRUE(w.harm().CBAlias.checked());
    // Makes the control disagree with the file, so a save that wrote this section would replace
    // the 1 checked below.
    w.harm().CBAlias.setChecked(false);
    app().flags.FormCreated = true;
    ASSERT_TRUE(SaveSettings(app()));
    io::IniFile ini(settingsFile());
    EXPECT_EQ(ini.readString("Harmonics", "AntiAlias"), "1");
    EXPECT_EQ(ini.readString("Harmonics", "Amount"), "7");
    // The input lacked this key, so its absence shows that the save did not fill the section up
    // with current values either.
    EXPECT_FALSE(ini.valueExists("Harmonics", "Line"));
    for (const char* section : {"Pendulum1", "Pendulum4", "Angles", "Panto", "Position", "Professional"})
        EXPECT_FALSE(ini.sectionExists(section)) << section;
}

TEST_F(SettingsFileTest, NothingWrittenBeforeStartUpHasFinished) {
    InitializeFolders(app());
    app().flags.FormCreated = false;
    // The result is left unchecked; what counts is that no file appears while FormCreated is
    // false.
    SaveSettings(app());
    EXPECT_FALSE(QFileInfo::exists(settingsFile()));
}
