/*
 * Replays key-frame scripts through the wired program, as a video handed to an encoder hook and as
 * a simulation on the form. Mesh generation is replaced by a recorder, so a run is judged by the
 * slider P1 at each pattern creation, not by pixels. A test writes its script with meshScript,
 * which also selects the last key frame, and then clicks a button or calls CreateMP4. The video
 * path stops at the encoder hook, so its frames are stepped by hand. A simulation runs entirely
 * inside the click, so tests act on it from onPump or from a generator.
 */
#include "video/replay/ScriptReplay.h"
#include "core/PatternKinds.h"
#include "core/panels/HarmPanel.h"
#include "platform/io/IniFile.h"
#include "shell/languages/LanguageIO.h"
#include "shell/patterns/PatternWiring.h"
#include "shell/startup/ProgramLife.h"
#include "shell/windows/ToolWindowPanels.h"
#include "tests/support/TestApp.h"
#include "video/replay/ScriptSimulation.h"
#include "video/scripts/ScriptWiring.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

using namespace tv;

namespace {

// A wired program whose pattern creation records the slider P1 of every mesh run.
struct ScriptReplay : ::testing::Test, test::TestApp {
    MainWindow& f = app.form1;
    std::vector<int> meshRuns;
    int encoderStarts = 0;

    ScriptReplay() {
        LoadBuiltinLanguage(app);
        app.folders.TempDir = dir.path();
        app.folders.SaveDir = dir.path();
        WirePatternCreation(app);
        WireToolWindow(app);
        WireScriptPanels(app);
        // This follows the wiring calls, so generators set up there cannot stay in place beside
        // the recorders below.
        app.creation.generators = PatternGenerators{};
        for (int kind = 0; kind < PatternGenerators::kKinds; ++kind)
            app.creation.generators.createMesh[std::size_t(kind)] = [this] {
                // The position is read at the moment of the run. With the vector cleared before a
                // replay, entry i is therefore what frame i showed, and the size is the number of
                // frames drawn.
                meshRuns.push_back(f.TrackBarP1.position());
                app.bitmaps.ResultBmp = Bitmap32(16, 12);
                return true;
            };
        // Reports success without reading a file; the source bitmaps are filled by hand below.
        app.hooks.loadPicture = [] { return true; };
        app.flags.FormCreated = true;
        app.bitmaps.SourceBmp = Bitmap32(40, 30);
        app.bitmaps.WorkSourceBmp = app.bitmaps.SourceBmp;
        app.flags.PictureLoaded = true;
        f.PatternBox.select(0);
        f.FramerateBox.setItemIndex(3); // 30 fps
        QStringList sizes{QStringLiteral("Same as source")};
        // "Same as source" takes item 0, so the size at index i of VideoSizes is item i + 1 of the
        // box.
        for (const VideoSize& v : VideoSizes)
            sizes << QStringLiteral("%1 x %2").arg(v.width).arg(v.height);
        f.VideoSizeBox.setItems(sizes);
        f.VideoSizeBox.setItemIndex(16);
    }
    // A mesh script of kind `type` whose P1 goes through the values, Duration in tenths.
    QString meshScript(int type, std::vector<std::pair<int, int>> keyFrames, const QString& name = "m.spt") {
        // The Duration of a key frame is the length of the transition that arrives at it. The one
        // of Set0 is written too but adds no frames: {30, 10, 20} at 25 fps gives 25 + 50 = 75.
        QByteArray text = "[Settings]\nType=" + QByteArray::number(type) +
                          "\nKeepShade=0\nSets=" + QByteArray::number(int(keyFrames.size())) + "\n";
        for (int k = 0; k < int(keyFrames.size()); ++k)
            text += "[Set" + QByteArray::number(k) +
                    "]\nDuration=" + QByteArray::number(keyFrames[k].second) +
                    "\nParam1=" + QByteArray::number(keyFrames[k].first) + "\nParam2=60\n";
        const QString file = QDir(dir.path()).filePath(name);
        QFile out(file);
        // An ASSERT would not compile here, because it returns without a value and this function
        // returns the file name.
        EXPECT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(text);
        // Closing flushes the text to disk before the program reads the file.
        out.close();
        app.shell.MeshScriptFileName = file;
        // The last key frame becomes the selected one, as after adding them all by hand. Simulate
        // needs an index of at least 1, so a script of two or more can start at once.
        app.scripts.MeshSetIndex = int(keyFrames.size()) - 1;
        return file;
    }
};

} // namespace

// The fixture sets no initiateX264 hook, so the replay is prepared and then has to be undone when
// no encoder can start.
TEST_F(ScriptReplay, CreateVideoWithoutEncoderSaysSoAndGivesEverythingBack) {
    meshScript(0, {{0, 30}, {30, 10}});
    // Both boxes start unchecked, so a check mark left over from the preparation would show below.
    f.CBAutomatic.setChecked(false);
    f.CBMeshOnly.setChecked(false);
    f.CreateVideoBtn.setEnabled(true);
    f.CreateVideoBtn.click();
    ASSERT_EQ(dialogs.messages().size(), 1u);
    EXPECT_EQ(dialogs.shown.back().kind, ui::MessageKind::Error);
    EXPECT_TRUE(dialogs.messages().back().contains(QLatin1String("encoder")));
    EXPECT_FALSE(f.CBAutomatic.checked());
    EXPECT_FALSE(f.CBMeshOnly.checked());
    EXPECT_FALSE(app.flags.EncodingScript);
    EXPECT_TRUE(f.PatternBox.enabled());
    EXPECT_TRUE(f.AddScriptBtn1.enabled());
    EXPECT_FALSE(f.GaugeBar.visible());
}

TEST_F(ScriptReplay, CreateVideoPreparesTheReplayAndStartsTheEncoder) {
    meshScript(3, {{10, 30}, {40, 10}, {20, 20}});
    f.FramerateBox.setItemIndex(2);  // 25 fps, chosen after the list was read
    f.VideoSizeBox.setItemIndex(18); // 1280 x 720
    // These checks run at the moment the encoder is started: the form is already locked and key
    // frame 0 is in the sliders, but EncodingScript is not yet set.
    app.hooks.initiateX264 = [this] {
        ++encoderStarts;
        EXPECT_EQ(app.shell.PatternKind, 3);
        EXPECT_EQ(f.TrackBarP1.position(), 10); // key frame 0
        EXPECT_EQ(f.TrackBarP2.position(), 60);
        // 1 s and 2 s at 25 fps are 25 + 50 frames; the 3 s of key frame 0 do not count.
        EXPECT_EQ(app.video.TotalFrames, 75);
        EXPECT_EQ(app.video.FrameIndex, 0);
        EXPECT_EQ(app.video.VideoWidth, 1280);
        EXPECT_EQ(app.video.VideoHeight, 720);
        EXPECT_FALSE(app.flags.EncodingScript);
        EXPECT_FALSE(f.PatternBox.enabled());
    };
    CreateMP4(app, ReplayTarget::Video);
    EXPECT_EQ(encoderStarts, 1);
    EXPECT_EQ(f.PatternBox.itemIndex(), 3);
    EXPECT_EQ(app.creation.AppliedKind, 3); // the kind was applied, not skipped

    // The frame callback's steps: 75 frames, then the end of the stream.
    app.video.FrameIndex = -1;
    // With FrameIndex at -1, this sets by hand the state from which the frames are stepped, since
    // the hook above only checks and counts.
    app.flags.EncodingScript = true;
    int frames = 0;
    // Drops runs made during the preparation, so that index i below means frame i.
    meshRuns.clear();
    // The loop makes 76 calls. The last returns false without a mesh run but still moves
    // FrameIndex, which goes from -1 to 75.
    while (StepScriptFrame(app))
        ++frames;
    EXPECT_EQ(frames, 75);
    EXPECT_EQ(app.video.FrameIndex, 75);
    ASSERT_EQ(meshRuns.size(), 75u);
    EXPECT_EQ(meshRuns[24], 40); // key frame 1 reached after 25 frames of 1 s at 25 fps
    EXPECT_EQ(meshRuns.back(), 20);
    EndScriptReplay(app);
    EXPECT_FALSE(app.flags.EncodingScript);
    EXPECT_TRUE(f.PatternBox.enabled());
}

TEST_F(ScriptReplay, RefusedScriptsChangeNothing) {
    struct Case {
        int type;
        int keyFrames;
        int kind; // the current kind
        QString message;
    };
    // Each case has one reason for refusal: the type of the script, its number of key frames, or
    // the current kind. The script of the third case would be accepted under kind 0.
    const Case cases[] = {
        {15, 3, 0,
         "Warning: this scriptfile is not a meshed pattern script.\rPlease assure you have opened the "
         "correct script file."},
        {0, 1, 0, "The selected script has too few datasets."},
        {0, 3, 6, "Warning: this script cannot be used for a video simulation"},
    };
    for (const Case& c : cases) {
        dialogs.shown.clear();
        f.PatternBox.select(c.kind);
        std::vector<std::pair<int, int>> kf;
        for (int k = 0; k < c.keyFrames; ++k)
            kf.push_back({k * 10, 10});
        meshScript(c.type, kf);
        // The position is taken from the slider's own minimum, so it is in range whatever that
        // minimum is, and it is read back for the comparison after the refusal.
        f.TrackBarP1.setPosition(f.TrackBarP1.min() + 3);
        const int p1 = f.TrackBarP1.position();
        app.hooks.initiateX264 = [this] { ++encoderStarts; };
        CreateMP4(app, ReplayTarget::Video);
        // Comparing the whole list also proves that no second message followed the first.
        EXPECT_EQ(dialogs.messages(), (std::vector<QString>{c.message})) << c.type;
        EXPECT_EQ(app.shell.PatternKind, c.kind);
        EXPECT_EQ(f.TrackBarP1.position(), p1);
        EXPECT_TRUE(f.PatternBox.enabled());
        EXPECT_EQ(encoderStarts, 0);
    }
}

TEST_F(ScriptReplay, SimulationStoppedAfterTenFramesKeepsFrameNine) {
    meshScript(0, {{0, 30}, {90, 30}}); // 90 frames: P1 = frame + 1
    f.CBAutomatic.setChecked(false);
    f.CBMeshOnly.setChecked(false);
    int pumps = 0;
    bool captionsDuringRun = false;
    bool kindLockedDuringRun = false;
    // The pump can also run outside a simulation, so the flag is tested before anything is
    // recorded.
    onPump = [&] {
        if (!app.flags.Simulating) return;
        // Takes the number of finished mesh runs, not the number of pumps, so several pumps within
        // one frame do no harm.
        pumps = int(meshRuns.size());
        captionsDuringRun = f.SimulateBtn1.caption() == QLatin1String("Stop simulation");
        // The Simulate button must stay enabled while the others are locked, because it is also
        // the stop button.
        kindLockedDuringRun = !f.PatternBox.enabled() && !f.HarmBtn.enabled() &&
                              !f.CreateVideoBtn.enabled() && !f.AddScriptBtn1.enabled() &&
                              f.SimulateBtn1.enabled();
        if (pumps == 10 && app.flags.Simulating) f.SimulateBtn1.click(); // "Stop simulation"
    };
    // Enabled beforehand, so that the check after the run can tell whether it was given back.
    f.CreateVideoBtn.setEnabled(true);
    f.SimulateBtn1.click();
    EXPECT_EQ(meshRuns.size(), 10u);
    EXPECT_TRUE(captionsDuringRun);
    EXPECT_TRUE(kindLockedDuringRun);
    EXPECT_EQ(f.TrackBarP1.position(), 10); // frame 9 shows t = 10/90
    EXPECT_EQ(f.SimulateBtn1.caption(), QLatin1String("Simulate"));
    EXPECT_EQ(f.harm().SimulateBtn.caption(), QLatin1String("Simulate"));
    EXPECT_TRUE(f.PatternBox.enabled());
    EXPECT_TRUE(f.PatternsBtn.enabled());
    EXPECT_TRUE(f.CreateVideoBtn.enabled());
    EXPECT_FALSE(f.SimProgBar1.visible());
    EXPECT_FALSE(app.flags.Simulating);
    EXPECT_FALSE(f.CBAutomatic.checked()); // given back
    EXPECT_FALSE(f.CBMeshOnly.checked());

    // The next start begins at key frame 0 again.
    meshRuns.clear();
    pumps = 0;
    // Here pumps counts real pumps: the first one inside the simulation stops it.
    onPump = [&] {
        if (app.flags.Simulating && ++pumps == 1) f.SimulateBtn1.click();
    };
    f.SimulateBtn1.click();
    ASSERT_FALSE(meshRuns.empty());
    // Frame 0 shows 90 x 1/90 = 1. A run resumed where the first one stopped would begin with 11.
    EXPECT_EQ(meshRuns.front(), 1);
    EXPECT_EQ(f.TrackBarP1.position(), 1);
}

TEST_F(ScriptReplay, SimulationUsesTheTrialRunAndEndsWithTheLastKeyFrame) {
    meshScript(0, {{0, 30}, {6, 2}}); // 6 frames at 30 fps
    f.TrialRun.setChecked(true);
    bool wireFrame = false;
    // Each pump overwrites the value, so the check below sees the state at the last pump.
    onPump = [&] { wireFrame = f.CBMeshOnly.checked(); };
    f.CBMeshOnly.setChecked(false);
    f.SimulateBtn1.click();
    EXPECT_TRUE(wireFrame);
    EXPECT_EQ(meshRuns.back(), 6);
    EXPECT_EQ(f.TrackBarP1.position(), 6);
    EXPECT_FALSE(f.CBMeshOnly.checked());
}

// "Simulate" acts only while a key frame after the first is selected; otherwise it does nothing.
TEST_F(ScriptReplay, SimulateStartsOnlyFromTheSecondKeyFrameOn) {
    struct Case {
        int setIndex;
        bool simulates;
    };
    for (const Case c : {Case{-1, false}, Case{0, false}, Case{1, true}, Case{2, true}}) {
        meshScript(0, {{0, 30}, {6, 2}, {9, 2}});
        // meshScript has just selected key frame 2, so the index of the case has to be set after
        // it.
        app.scripts.MeshSetIndex = c.setIndex;
        meshRuns.clear();
        dialogs.shown.clear();
        f.SimulateBtn1.click();
        EXPECT_EQ(!meshRuns.empty(), c.simulates) << c.setIndex;
        EXPECT_TRUE(dialogs.messages().empty()) << c.setIndex;
        EXPECT_FALSE(app.flags.Simulating);
    }
}

// A long script is read once when the replay starts, not again for every frame: a script file
// changed on disk while the simulation runs does not change the frames.
TEST_F(ScriptReplay, SimulationReadsTheScriptOnceAtItsStart) {
    const int keyFrames = 60;
    std::vector<std::pair<int, int>> frames;
    for (int k = 0; k < keyFrames; ++k)
        frames.emplace_back(k, 1); // 0.1 s a transition: 3 frames at 30 fps
    const QString file = meshScript(0, frames);
    f.CBAutomatic.setChecked(false);
    f.CBMeshOnly.setChecked(false);
    bool rewritten = false;
    onPump = [&] {
        if (!app.flags.Simulating || rewritten) return;
        rewritten = true;
        QByteArray text = "[Settings]\nType=0\nSets=" + QByteArray::number(keyFrames) + "\n";
        // Each transition would now last 5 s, or 150 frames, with P1 at 99, so a second read would
        // change both the frame count and the values.
        for (int k = 0; k < keyFrames; ++k)
            text += "[Set" + QByteArray::number(k) + "]\nDuration=50\nParam1=99\n";
        QFile out(file);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
        out.write(text);
    };
    f.SimulateBtn1.click();
    ASSERT_TRUE(rewritten);
    // 59 transitions of 3 frames make 177; key frame 0 has no transition of its own.
    EXPECT_EQ(app.video.TotalFrames, 3 * (keyFrames - 1));
    ASSERT_EQ(int(meshRuns.size()), app.video.TotalFrames);
    // Every third frame reaches the next key frame of the script as it was at the start.
    for (int k = 1; k < keyFrames; ++k)
        EXPECT_EQ(meshRuns[std::size_t(3 * k - 1)], k) << k;
    EXPECT_EQ(f.TrackBarP1.position(), keyFrames - 1);
    EXPECT_FALSE(app.scripts.replay.file); // let go when the replay ended
}

namespace {

// Closing the main window during a simulation of 900 frames ends the loop at once and closes the
// window, whether the close arrives between frames or inside a frame's pattern run.
struct ClosingCase {
    const char* when;
    bool insidePatternRun;
};

class ScriptReplayClose : public ScriptReplay, public ::testing::WithParamInterface<ClosingCase> {};

} // namespace

// The window must be shown and the program life wired before the start, so that close() goes
// through the program's own way out.
TEST_P(ScriptReplayClose, ClosingTheProgramEndsTheSimulation) {
    const ClosingCase c = GetParam();
    app.folders.SettingsDir = dir.path(); // the settings are written on the way out
    WireProgramLife(app);
    app.form1.show();
    meshScript(0, {{0, 30}, {900, 300}}); // 900 frames at 30 fps
    const int closeAt = 5;
    // A copy of the fixture's recorder, taken before the slot is overwritten, so the new generator
    // can call it without calling itself.
    const auto mesh = app.creation.generators.createMesh[0];
    app.creation.generators.createMesh[0] = [&] {
        const bool ok = mesh();
        // The run is recorded first, so the count is already 5 when the window is closed. Messages
        // are then processed while the generator is still running, which puts the close inside the
        // frame.
        if (c.insidePatternRun && int(meshRuns.size()) == closeAt) {
            app.form1.close();
            app.service.processMessages();
        }
        return ok;
    };
    onPump = [&] {
        if (!c.insidePatternRun && app.flags.Simulating && int(meshRuns.size()) == closeAt) app.form1.close();
    };
    f.SimulateBtn1.click();
    // Exactly 5 of 900 runs: no further frame may be drawn after the close.
    EXPECT_EQ(int(meshRuns.size()), closeAt) << c.when;
    EXPECT_FALSE(app.flags.Simulating);
    EXPECT_FALSE(app.form1.visible());
}

INSTANTIATE_TEST_SUITE_P(, ScriptReplayClose,
                         ::testing::Values(ClosingCase{"between frames", false},
                                           ClosingCase{"inside a frame's pattern run", true}));

// A pendulum script of the other pendulum's type is refused in the language of the tables loaded,
// not in built-in English.
TEST_F(ScriptReplay, APendulumScriptOfTheOtherKindIsRefusedInTheLoadedLanguage) {
    ASSERT_TRUE(LoadLanguage(app, QStringLiteral(TIRAVOX_SOURCE_DIR "/resources/Languages/Deutsch.lan")));
    const QString check =
        QStringLiteral("\rBitte stellen Sie sicher, dass Sie die richtige Skriptdatei geöffnet haben.");
    struct Case {
        Kind current;
        Kind scriptType;
        QString message;
    };
    const Case cases[] = {
        {Kind::Pantograph, Kind::Harmonograph,
         QStringLiteral("Warnung: Diese Skriptdatei ist kein Pantograph-Skript.") + check},
        {Kind::Harmonograph, Kind::Pantograph,
         QStringLiteral("Warnung: Diese Skriptdatei ist kein Harmonograph-Skript.") + check},
    };
    for (const Case& c : cases) {
        dialogs.shown.clear();
        // The kind is set directly, without the pattern box, as only the comparison with the
        // script's type matters here.
        app.shell.PatternKind = KindIndex(c.current);
        const QString file = QDir(dir.path()).filePath(QStringLiteral("pendulum.spt"));
        QFile out(file);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        // Three key frames, so the script cannot be refused for having too few.
        out.write("[Settings]\nType=" + QByteArray::number(KindIndex(c.scriptType)) +
                  "\nSets=3\n[Set0]\nDuration=10\n[Set1]\nDuration=10\n[Set2]\nDuration=10\n");
        out.close();
        app.shell.HarmScriptFileName = file;
        app.hooks.initiateX264 = [this] { ++encoderStarts; };
        CreateMP4(app, ReplayTarget::Video);
        EXPECT_EQ(dialogs.messages(), (std::vector<QString>{c.message})) << KindIndex(c.current);
        EXPECT_EQ(encoderStarts, 0);
        EXPECT_FALSE(app.scripts.replay.active);
    }
}
