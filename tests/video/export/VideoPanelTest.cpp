/*
 * Drives the export through the panel's controls, the save dialog and the real encoder, then
 * checks labels, buttons, message boxes and the written file. A test prepares the replay state,
 * queues the dialog's answer and calls InitiateX264, which asks for the file and starts the
 * encoder. runEncoder turns the event loop until the encoder stops, while runToEnd drives it
 * directly. Answers must be queued before the call that asks for them, and a test that replaces a
 * step in the work must wire the export again before it starts.
 */
#include "video/export/VideoPanel.h"
#include "core/PatternKinds.h"
#include "platform/io/ModuleLoader.h"
#include "tests/support/VideoProbe.h"
#include "tests/video/export/ExportFixture.h"
#include "video/export/ProgressTexts.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <map>

using namespace tv;
using Shown = test::ScriptedDialogHost::Shown;

namespace {

class VideoPanel : public test::ExportFixture {
protected:
    // A script video of `frames` frames prepared as the replay set-up leaves it.
    void prepareScript(int frames, int w = 240, int h = 180) {
        app.video.VideoWidth = w;
        app.video.VideoHeight = h;
        app.video.TotalFrames = frames;
        // InitiateX264 moves this to -1, so that the first step lands on frame 0.
        app.video.FrameIndex = 0;
        app.flags.RecordingAnimation = false;
        app.flags.EncodingScript = false;
        // The gauge is shown here so that a test can see the export hide it.
        app.form1.GaugeBar.setMaxValue(frames);
        app.form1.GaugeBar.setVisible(true);
    }
    struct Buttons {
        // The order create, pause, resume, stop is the one used in every expected value below; the
        // defaulted comparison checks all four at once.
        bool create, pause, resume, stop;
        bool operator==(const Buttons&) const = default;
    };
    Buttons buttons() const {
        const MainWindow& f = app.form1;
        return {f.CreateVideoBtn.enabled(), f.PauseBtn.enabled(), f.ResumeBtn.enabled(), f.StopBtn.enabled()};
    }
};

TEST_F(VideoPanel, SameAsSourceWithoutAPictureReturnsToTheLastAcceptedSize) {
    MainWindow& f = app.form1;
    // Item 0 stands for the size of the source picture. The list needs 21 entries for index 16 to
    // exist.
    f.VideoSizeBox.setItems(QStringList(21, QStringLiteral("size")));
    f.VideoSizeBox.setItemIndex(16);
    // select() acts as the user's choice and runs the panel's check, while setItemIndex() only
    // moves the box.
    f.VideoSizeBox.select(0);
    ASSERT_EQ(t.dialogs.shown.size(), 1u);
    EXPECT_EQ(t.dialogs.shown[0].kind, ui::MessageKind::Warning);
    EXPECT_EQ(t.dialogs.shown[0].text,
              QStringLiteral("Warning: No source picture available.\r\nPlease select other size."));
    EXPECT_EQ(f.VideoSizeBox.itemIndex(), 16); // the size shown at start

    f.VideoSizeBox.select(4);
    // An accepted choice is remembered here, and a later refusal goes back to it.
    EXPECT_EQ(app.video.VideoSizeIndex, 4);
    f.VideoSizeBox.select(0);
    EXPECT_EQ(f.VideoSizeBox.itemIndex(), 4);

    // The bit rate and the frame rate run the same check.
    f.VideoSizeBox.setItemIndex(0);
    // The box was put on 0 without a check, so the remembered size is still 4 and this choice
    // brings it back.
    f.BitrateBox.select(2);
    EXPECT_EQ(f.VideoSizeBox.itemIndex(), 4);
    f.VideoSizeBox.setItemIndex(0);
    f.FramerateBox.select(1);
    EXPECT_EQ(f.VideoSizeBox.itemIndex(), 4);
    // Two warnings come from the size box and one each from the bit rate and frame rate boxes; the
    // two setItemIndex(0) calls add none.
    EXPECT_EQ(t.dialogs.count(Shown::What::Message), 4);
}

TEST_F(VideoPanel, SameAsSourceWithAPictureIsAccepted) {
    MainWindow& f = app.form1;
    f.VideoSizeBox.setItems(QStringList(21, QStringLiteral("size")));
    app.flags.PictureLoaded = true;
    app.bitmaps.SourceBmp = Bitmap32(300, 200);
    // The two bitmaps differ in size so that the test can tell which one sets the video's size: it
    // is this one, 332 x 232.
    app.bitmaps.WorkSourceBmp = Bitmap32(332, 232); // with its rim
    int labelUpdates = 0;
    app.hooks.updateTrackBarLabels = [&] { ++labelUpdates; };
    // With this kind an accepted size also refreshes the track bar labels; with the harmonograph
    // below the count stays at 1.
    app.shell.PatternKind = KindIndex(Kind::Circular);
    f.VideoSizeBox.select(0);
    EXPECT_TRUE(t.dialogs.shown.empty());
    EXPECT_EQ(app.video.VideoSizeIndex, 0);
    EXPECT_EQ(app.video.VideoWidth, 332);
    EXPECT_EQ(app.video.VideoHeight, 232);
    EXPECT_EQ(labelUpdates, 1);
    app.shell.PatternKind = KindIndex(Kind::Harmonograph); // takes no mesh script
    f.VideoSizeBox.select(3);
    EXPECT_EQ(labelUpdates, 1);
}

TEST_F(VideoPanel, ACancelledDialogClearsTheFlagsAndStartsNothing) {
    prepareScript(20);
    // Both flags are raised first, otherwise finding them cleared after the cancel would prove
    // nothing.
    app.flags.RecordingAnimation = true;
    app.flags.EncodingScript = true;
    // An empty reply is the dialog being cancelled.
    t.dialogs.fileReplies.push_back(std::nullopt);
    InitiateX264(app, work);
    ASSERT_EQ(t.dialogs.count(Shown::What::SaveFile), 1);
    const ui::FileDialogRequest& r = t.dialogs.shown[0].file;
    EXPECT_EQ(r.folder, app.folders.DesktopDir);
    // The suggested name is a full path inside the desktop folder, not a bare file name.
    EXPECT_EQ(r.fileName, app.folders.DesktopDir + "/Tiravox_Video.mp4");
    EXPECT_EQ(r.filter, QStringLiteral("X.264 and H.264 video files (*.mp4)"));
    EXPECT_FALSE(app.flags.RecordingAnimation);
    EXPECT_FALSE(app.flags.EncodingScript);
    EXPECT_FALSE(app.form1.GaugeBar.visible());
    EXPECT_EQ(app.form1.GaugeBar.progress(), 0);
    EXPECT_FALSE(app.videoExport.FFEncoder.running());
    // The fixture starts this at 7, so 1 shows that the export put it back even though nothing was
    // encoded.
    EXPECT_EQ(enlargeMultiplier, 1);
}

TEST_F(VideoPanel, NoEncoderShowsTheLibraryError) {
    prepareScript(20);
    // The lookup finds no encoder whatever name it is asked for, so the export has to give up
    // after the file was chosen.
    app.videoExport.FFEncoder.setEncoderLookup([](const QString&) { return false; });
    t.dialogs.fileReplies.push_back(file("clip.mp4"));
    InitiateX264(app, work);
    ASSERT_EQ(t.dialogs.messages().size(), 1u);
    EXPECT_EQ(
        t.dialogs.messages()[0],
        QStringLiteral("ERROR: FFMPEG encoder DLL path was not found. Please reinstall the application."));
    EXPECT_FALSE(app.videoExport.FFEncoder.running());
    EXPECT_FALSE(app.form1.GaugeBar.visible());
    // The replay's clean-up must run exactly once even when no frame was ever requested.
    EXPECT_EQ(replayEnded, 1);
}

// A video module that cannot be loaded: the same message, then what the loader said.
TEST_F(VideoPanel, AMissingVideoModuleSaysWhy) {
    QTemporaryDir noModules;
    ASSERT_TRUE(noModules.isValid());
    // An empty folder leaves the loader nothing to find.
    io::SetModuleFolders({noModules.path()});
    prepareScript(20);
    t.dialogs.fileReplies.push_back(file("clip.mp4"));
    InitiateX264(app, work);
    // The folders are put back before the next ASSERT, which could leave the test early and let
    // later tests run without the video module.
    io::SetModuleFolders({});
    ASSERT_EQ(t.dialogs.messages().size(), 1u);
    // The loader's reason follows the usual message on a line of its own, so the text splits into
    // exactly two parts.
    const QStringList lines = t.dialogs.messages()[0].split(QStringLiteral("\r\n"));
    ASSERT_EQ(lines.size(), 2);
    EXPECT_EQ(lines[0],
              QStringLiteral("ERROR: FFMPEG encoder DLL path was not found. Please reinstall the application."));
    EXPECT_TRUE(lines[1].startsWith(QStringLiteral("video encoding is not available: "))) << lines[1].toStdString();
    EXPECT_FALSE(app.videoExport.FFEncoder.running());
    EXPECT_FALSE(QFileInfo::exists(file("clip.mp4")));
    EXPECT_EQ(replayEnded, 1);
}

// A name typed without an extension gets ".mp4"; another extension is changed, asking before it
// replaces another file.
TEST_F(VideoPanel, TheFileIsAlwaysAnMp4) {
    prepareScript(3);
    t.dialogs.fileReplies.push_back(file("clip"));
    InitiateX264(app, work);
    // The extension is added before the encoder starts, so the stored name is already the real
    // one.
    EXPECT_EQ(app.videoExport.VideoFileName, file("clip.mp4"));
    runEncoder();
    EXPECT_TRUE(QFileInfo::exists(file("clip.mp4")));
    EXPECT_FALSE(QFileInfo::exists(file("clip")));

    prepareScript(3);
    // The name becomes clip.mp4, which the first export has just written. That clash is what
    // raises the question.
    t.dialogs.fileReplies.push_back(file("clip.avi"));
    t.dialogs.messageReplies.push_back(ui::DialogResult::No); // keep clip.mp4
    const qint64 before = QFileInfo(file("clip.mp4")).size();
    // Drops the boxes of the first export, so that the question is looked for among this run's
    // messages only.
    t.dialogs.shown.clear();
    InitiateX264(app, work);
    EXPECT_FALSE(app.videoExport.FFEncoder.running());
    ASSERT_FALSE(t.dialogs.messages().empty());
    EXPECT_TRUE(t.dialogs.messages().back().contains("already exists"));
    // After the answer No the earlier video must still have its old size.
    EXPECT_EQ(QFileInfo(file("clip.mp4")).size(), before);
}

TEST_F(VideoPanel, ButtonStatesFromDesignToTermination) {
    EXPECT_EQ(buttons(), (Buttons{false, false, false, false})); // window design
    app.form1.CreateVideoBtn.setEnabled(true);                   // a script is listed
    EXPECT_EQ(buttons(), (Buttons{true, false, false, false}));

    prepareScript(30);
    t.dialogs.fileReplies.push_back(file("states.mp4"));
    InitiateX264(app, work);
    EXPECT_EQ(buttons(), (Buttons{false, true, false, true})); // encoding
    EXPECT_TRUE(app.flags.EncodingScript);
    // The step adds one before it draws, so starting at -1 makes the first frame number 0.
    EXPECT_EQ(app.video.FrameIndex, -1);

    // A known text is set by hand, so that the suffix added by Pause can be compared exactly.
    app.form1.PantoProgLbl.setCaption("Progress: Frame 0 - Size 0 kb");
    app.form1.PauseBtn.click();
    EXPECT_EQ(buttons(), (Buttons{false, false, true, true})); // paused
    EXPECT_TRUE(app.videoExport.FFEncoder.paused());
    EXPECT_EQ(app.form1.PantoProgLbl.caption(), QStringLiteral("Progress: Frame 0 - Size 0 kb (Paused)"));

    app.form1.ResumeBtn.click();
    EXPECT_EQ(buttons(), (Buttons{false, true, false, true}));
    EXPECT_FALSE(app.videoExport.FFEncoder.paused());

    // A few turns of the event loop let the encoder work between Resume and Stop without running
    // it to the end.
    for (int i = 0; i < 3; ++i)
        QCoreApplication::processEvents();
    app.form1.StopBtn.click();
    // Stop turns only itself off. The encoder is still running at this point, so Create stays
    // disabled until it has terminated.
    EXPECT_EQ(buttons(), (Buttons{false, true, false, false})); // stop pressed
    // Stop ends the stream by moving FrameIndex to TotalFrames: the next step counts to 31, finds
    // no frame left and returns false.
    EXPECT_EQ(app.video.FrameIndex, 30);
    EXPECT_TRUE(app.form1.PantoProgLbl.caption().endsWith(" (Stopped)"));
    EXPECT_FALSE(app.form1.GaugeBar.visible());

    runEncoder();
    EXPECT_EQ(buttons(), (Buttons{true, false, false, false})); // terminated
    EXPECT_FALSE(app.flags.EncodingScript);
    const auto probe = test::ProbeVideo(file("states.mp4"));
    // A stopped export must still leave a file that decodes without errors, only a shorter one.
    EXPECT_EQ(probe.decodeErrors, 0);
    EXPECT_LT(probe.decodedFrames, 30);
}

TEST_F(VideoPanel, SuccessBoxThenPlayerOnTheFinishedFile) {
    prepareScript(12);
    t.dialogs.fileReplies.push_back(file("done.mp4"));
    InitiateX264(app, work);
    runEncoder();
    // The step is called a thirteenth time to learn that the script is over, but that call draws
    // nothing and is not counted.
    EXPECT_EQ(scriptFrames, 12);
    EXPECT_EQ(t.dialogs.messages(), std::vector<QString>{"Video creation successfully completed and saved."});
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0], QUrl::fromLocalFile(file("done.mp4")));
    EXPECT_EQ(app.form1.StatusBar.panelText(1), QStringLiteral(" Ready"));
    EXPECT_TRUE(app.form1.PantoProgLbl.caption().endsWith(" (Finished)"));
    const auto probe = test::ProbeVideo(file("done.mp4"));
    EXPECT_EQ(probe.decodedFrames, 12);
    EXPECT_EQ(probe.width, 240);
    EXPECT_EQ(probe.title, QStringLiteral("Tiravox 4 Animation by Orvelle"));

    // The earlier entry is removed, so an empty list afterwards means that the unchecked box kept
    // the player closed.
    opened.clear();
    app.form1.CBOpenPlayer.setChecked(false);
    prepareScript(2);
    t.dialogs.fileReplies.push_back(file("quiet.mp4"));
    InitiateX264(app, work);
    runEncoder();
    EXPECT_TRUE(opened.empty());

    // No player for the file: the person is told, as any file that cannot be opened.
    app.form1.CBOpenPlayer.setChecked(true);
    app.service.setOpener([](const QUrl&) { return false; });
    t.dialogs.shown.clear();
    prepareScript(2);
    t.dialogs.fileReplies.push_back(file("unplayed.mp4"));
    InitiateX264(app, work);
    runEncoder();
    const std::vector<QString> told = t.dialogs.messages();
    // The box for the completed video comes first; the opener's false then adds the second
    // message, with the path of the file.
    ASSERT_EQ(told.size(), 2u);
    EXPECT_EQ(told[1], QStringLiteral("Could not open ") + file("unplayed.mp4"));
}

// The last text shows the finished file, the encoder's last flush and the trailer included.
TEST_F(VideoPanel, TheLastProgressTextShowsTheFinishedFile) {
    prepareScript(30);
    t.dialogs.fileReplies.push_back(file("whole.mp4"));
    InitiateX264(app, work);
    runEncoder();
    // The size is read from the disk after the encoder has ended, so the label can match only if
    // it was written again with the final size.
    const qint64 size = QFileInfo(file("whole.mp4")).size();
    ASSERT_GT(size, 0);
    EXPECT_EQ(app.form1.PantoProgLbl.caption(),
              ProgressText("Progress", "Frame", "Size", 30, size) + QStringLiteral(" (Finished)"));
}

// Pause and Stop are clicked while a frame is made (the frame callback lets messages run); the
// encoder's progress for that frame comes after the click and keeps what it says.
TEST_F(VideoPanel, PausedAndStoppedStayShownThroughTheNextProgress) {
    prepareScript(20);
    MainWindow& f = app.form1;
    // The keys are values of FrameIndex, counted from 0: Pause falls in the sixth frame and Stop
    // in the tenth.
    std::map<int, ui::Button*> clickAt{{5, &f.PauseBtn}, {9, &f.StopBtn}};
    auto step = work.stepScriptFrame;
    // The fixture's step is copied before it is replaced, so the new one calls the old one and not
    // itself.
    work.stepScriptFrame = [&, step] {
        const bool more = step();
        // The click comes after step() has drawn the frame and while its true answer is still to
        // be returned. That is why the frame of the click is still encoded, even though Stop has
        // moved FrameIndex to the end.
        if (auto it = clickAt.find(app.video.FrameIndex); more && it != clickAt.end()) it->second->click();
        return more;
    };
    // The export works with the steps it was wired with, so the replaced one takes effect only
    // after this call.
    WireVideoExport(app, work);
    std::vector<QString> shown; // the label after each progress event
    media::VideoEncoder& encoder = app.videoExport.FFEncoder;
    // This handler takes the place of the usual one, so it has to call FFEncoderProgress itself;
    // otherwise the label would not be written.
    encoder.OnProgress = [&](const media::ProgressInfo& info) {
        FFEncoderProgress(app, info);
        shown.push_back(f.PantoProgLbl.caption());
    };
    t.dialogs.fileReplies.push_back(file("stopped.mp4"));
    InitiateX264(app, work);

    encoder.runToEnd(); // until the pause
    ASSERT_TRUE(encoder.paused());
    // Frames 0 to 5 have been encoded, one event each, and the label counts them as 6.
    ASSERT_EQ(shown.size(), 6u);
    // Only the part before the size is compared, because the bytes written so far depend on the
    // encoder.
    EXPECT_EQ(shown.back().left(shown.back().indexOf(" - ")), QStringLiteral("Progress: Frame 6"));
    EXPECT_TRUE(shown.back().endsWith(" kb (Paused)")) << shown.back().toStdString();
    EXPECT_TRUE(f.PantoProgLbl.caption().endsWith(" kb (Paused)"));

    f.ResumeBtn.click();
    encoder.runToEnd();
    ASSERT_FALSE(encoder.running());
    ASSERT_EQ(shown.size(), 10u); // frames 0 to 9: the frame of the stop is still written
    // Resume must take the suffix away: the events of frames 6 to 8 carry none, and frame 9 brings
    // the one for Stop.
    for (std::size_t i = 6; i < 9; ++i)
        EXPECT_FALSE(shown[i].contains('(')) << shown[i].toStdString();
    EXPECT_TRUE(shown[9].endsWith(" kb (Stopped)")) << shown[9].toStdString();

    const QString video = file("stopped.mp4");
    ASSERT_EQ(test::ProbeVideo(video).decodedFrames, 10);
    EXPECT_EQ(f.PantoProgLbl.caption(),
              ProgressText("Progress", "Frame", "Size", 10, QFileInfo(video).size()) + " (Stopped)");
    // No success box for a video cut short.
    EXPECT_EQ(t.dialogs.messages(),
              std::vector<QString>{"Video creation stopped. The saved video holds 10 frames."});
}

TEST_F(VideoPanel, FailedFramesGiveAnErrorBoxAndNoPlayer) {
    prepareScript(10);
    auto step = work.stepScriptFrame;
    work.stepScriptFrame = [&, step] {
        // The step runs before the throw, so FrameIndex has already moved on and the next request
        // makes the following frame instead of failing on the same one again.
        const bool more = step();
        if (more && (app.video.FrameIndex == 3 || app.video.FrameIndex == 6))
            throw std::runtime_error("no mesh");
        return more;
    };
    WireVideoExport(app, work);
    t.dialogs.fileReplies.push_back(file("failed.mp4"));
    InitiateX264(app, work);
    runEncoder();
    // The error box takes the place of the success box, so there is one message and no player.
    ASSERT_EQ(t.dialogs.messages().size(), 1u);
    EXPECT_EQ(t.dialogs.shown.back().kind, ui::MessageKind::Error);
    EXPECT_TRUE(t.dialogs.messages()[0].startsWith("2 frame(s) could not be made"));
    EXPECT_TRUE(t.dialogs.messages()[0].contains("(no mesh)"));
    EXPECT_TRUE(opened.empty());
    EXPECT_TRUE(app.form1.Dump.lines().contains(
        "Warning: unexpected error ocurred in create a video frame (no mesh)"));
    // The failed frames repeat the previous one: the video keeps its length.
    EXPECT_EQ(test::ProbeVideo(file("failed.mp4")).decodedFrames, 10);
}

TEST_F(VideoPanel, AnEncoderErrorIsLoggedAndResetsThePanel) {
    prepareScript(10);
    app.flags.EncodingScript = true; // as the replay leaves it
    // The folder does not exist, so the output file cannot be created.
    t.dialogs.fileReplies.push_back(t.dir.path() + "/missing-folder/x.mp4");
    InitiateX264(app, work);
    runEncoder();
    EXPECT_EQ(buttons(), (Buttons{true, false, false, false}));
    EXPECT_FALSE(app.flags.EncodingScript);
    EXPECT_FALSE(app.form1.GaugeBar.visible());
    EXPECT_EQ(app.form1.StatusBar.panelText(1), QStringLiteral(" Ready"));
    ASSERT_FALSE(app.form1.Dump.lines().isEmpty());
    EXPECT_TRUE(app.form1.Dump.lines()[0].startsWith("ERROR: the video file could not be saved ("));
    // The same text goes to the log and to a single box.
    ASSERT_EQ(t.dialogs.messages().size(), 1u);
    EXPECT_TRUE(t.dialogs.messages()[0].startsWith("ERROR: the video file could not be saved ("));
    EXPECT_TRUE(opened.empty());
    // The failure comes before the first frame is requested, so the replay never draws.
    EXPECT_EQ(scriptFrames, 0);
}

// The success box is shown only once the file is complete.
class ProbingHost : public test::ScriptedDialogHost {
public:
    std::function<void(const QString&)> onMessage;
    ui::DialogResult message(ui::MessageKind kind, const QString& text, ui::MessageButtons buttons) override {
        // The callback runs before the base class records the message and answers it, so it sees
        // the disk as it is when the box would appear. It may be left empty, in which case the
        // host behaves like its base.
        if (onMessage) onMessage(text);
        return ScriptedDialogHost::message(kind, text, buttons);
    }
};

TEST(VideoPanelOrder, TheSuccessBoxComesAfterTheFileIsFinished) {
    // This test needs its own dialog host, so it builds the App itself instead of using the
    // fixture. The host is declared first because the App is given it and must be destroyed before
    // it.
    ProbingHost host;
    App app(host);
    LoadBuiltinLanguage(app);
    QTemporaryDir dir;
    app.folders.DesktopDir = dir.path();
    app.service.setOpener([](const QUrl&) { return true; });
    ExportWork work;
    work.stepScriptFrame = [&] {
        QImage frame(240, 180, QImage::Format_RGB32);
        frame.fill(Qt::darkCyan);
        app.bitmaps.VideoFrame = frame;
        // From -1 the index runs through 0 to 7 with true and reaches 8 with false, which makes 8
        // frames. The picture left by that last call is not encoded.
        return ++app.video.FrameIndex < app.video.TotalFrames;
    };
    WireVideoExport(app, work);
    app.video.TotalFrames = 8;
    // -1 is a count no probe of a finished video gives, so it also shows if no box ever appeared.
    int framesAtTheBox = -1;
    host.onMessage = [&](const QString&) {
        // The file is decoded while the box is being asked for. All 8 frames can be read only if
        // the encoder has already completed it.
        framesAtTheBox = test::ProbeVideo(dir.filePath("order.mp4")).decodedFrames;
    };
    host.fileReplies.push_back(dir.filePath("order.mp4"));
    InitiateX264(app, work);
    app.videoExport.FFEncoder.runToEnd();
    EXPECT_EQ(framesAtTheBox, 8);
}

} // namespace
