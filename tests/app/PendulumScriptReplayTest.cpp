// Harmonograph and pantograph key-frame scripts replayed in the composed program: the video
// frames (through the frame callback and through the real encoder), the simulation in the view
// and the display of one key frame.
#include "core/App.h"
#include "core/PatternKinds.h"
#include "core/panels/HarmPanel.h"
#include "platform/io/IniFile.h"
#include "tests/support/ComposedProgram.h"
#include "tests/support/VideoProbe.h"
#include "video/export/ExportWork.h"
#include "video/export/FrameCallback.h"

#include <QDir>
#include <QFileInfo>
#include <algorithm>
#include <gtest/gtest.h>

namespace tv::test {
namespace {

// The pendulum row a key frame changes, and its values in key frames 0 and 1.
ui::TrackBar& changedRow(MainWindow& f, Kind kind) {
    return kind == Kind::Harmonograph ? f.harm().Ampl1 : f.harm().Radius1;
}

class PendulumReplay : public ComposedVideoExport {
protected:
    // A script of two key frames one second apart; the options are stored with key frame 0.
    void makeScript(Kind kind, double enlargement, bool antiAlias) {
        MainWindow& f = app_->form1;
        f.PatternBox.select(KindIndex(kind));
        ASSERT_EQ(app_->shell.PatternKind, KindIndex(kind));
        f.harm().Enlargement.setValue(enlargement);
        f.harm().CBAlias.setChecked(antiAlias);
        f.harm().DurationSpin.setValue(1.0);
        ui::TrackBar& row = changedRow(f, kind);
        row.setPosition(row.min() + 20);
        f.harm().AddScriptBtn.click();
        row.setPosition(row.max() - 10);
        f.harm().AddScriptBtn.click();
        ASSERT_EQ(app_->scripts.HarmSetIndex, 1);
        ASSERT_TRUE(f.CreateVideoBtn.enabled());
    }
    static QRgb rgbOf(Color c) { return qRgb(c.red(), c.green(), c.blue()); }
    static int countOther(const QImage& image, QRgb background) {
        int n = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                if ((image.pixel(x, y) & 0xFFFFFFu) != (background & 0xFFFFFFu)) ++n;
        return n;
    }
};

struct VideoCase {
    const char* name;
    Kind kind;
    double enlargement;
    bool antiAlias;
    int multiplier; // every frame is drawn at this multiplier
};

class PendulumScriptVideo : public PendulumReplay, public ::testing::WithParamInterface<VideoCase> {};

// Every frame of the script reaches the canvas the encoder reads, drawn at Round(Enlargement),
// two more with anti-aliasing; the multiplier is 1 again after the run.
TEST_P(PendulumScriptVideo, EveryFrameIsDrawnAtTheScriptsMultiplier) {
    const VideoCase c = GetParam();
    App& app = *app_;
    MainWindow& f = app.form1;
    makeScript(c.kind, c.enlargement, c.antiAlias);
    const QString saved = app.folders.SaveDir + (c.kind == Kind::Harmonograph ? "/HarmonoGraph.jpg"
                                                                              : "/PintoGraph.jpg");
    QFile::remove(saved);

    const ExportWork work = ProgramExportWork(app);
    std::vector<int> multipliers;
    std::vector<QImage> frames;
    QImage canvas(240, 180, QImage::Format_RGB888);
    app.hooks.initiateX264 = [&] {
        app.video.FrameIndex = -1;
        app.flags.EncodingScript = !app.flags.RecordingAnimation;
        canvas.fill(Qt::magenta);
        for (int answers = 0; answers < 1000; ++answers) {
            if (FIAReadframeCanvas(app, work, canvas) < 0) break;
            multipliers.push_back(app.pendulum.EnlargeMultiplier);
            frames.push_back(canvas.copy());
        }
        app.videoExport.FFEncoder.OnTerminate(media::TerminateInfo{-1, false, QString()});
    };
    f.CreateVideoBtn.click();

    EXPECT_EQ(app.video.TotalFrames, 15);
    ASSERT_EQ(frames.size(), 15u);
    EXPECT_EQ(app.videoExport.FailedFrames, 0) << app.videoExport.LastFrameError.toStdString();
    EXPECT_EQ(multipliers, std::vector<int>(15, c.multiplier));
    const QRgb background = rgbOf(f.harm().ColCanv.selected());
    for (std::size_t i = 0; i < frames.size(); ++i) {
        const int curve = countOther(frames[i], background);
        EXPECT_GT(curve, 200) << "frame " << i; // a curve, not an empty or magenta frame
        EXPECT_LT(curve, 240 * 180 * 3 / 4) << "frame " << i;
    }
    EXPECT_NE(frames.front(), frames.back()); // the key frames differ
    EXPECT_EQ(changedRow(f, c.kind).position(), changedRow(f, c.kind).max() - 10);
    EXPECT_EQ(app.pendulum.EnlargeMultiplier, 1);
    EXPECT_FALSE(app.flags.EncodingScript);
    EXPECT_FALSE(app.flags.RenderingOutput);
    EXPECT_FALSE(QFileInfo::exists(saved)); // video frames are not saved as pictures
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, PendulumScriptVideo,
    ::testing::Values(VideoCase{"HarmonographAntiAliased", Kind::Harmonograph, 1, true, 3},
                      VideoCase{"HarmonographPlain", Kind::Harmonograph, 1, false, 1},
                      VideoCase{"HarmonographEnlarged", Kind::Harmonograph, 2, false, 2},
                      VideoCase{"PantographAntiAliased", Kind::Pantograph, 1, true, 3},
                      VideoCase{"PantographPlain", Kind::Pantograph, 1, false, 1}),
    [](const auto& info) { return std::string(info.param.name); });

// The same script through the real encoder: an MP4 with every frame.
TEST_F(PendulumReplay, HarmonographScriptBecomesAnMp4OfEveryFrame) {
    App& app = *app_;
    makeScript(Kind::Harmonograph, 1, true);
    const QString file = QDir(home_.path()).filePath("harmonograph.mp4");
    dialogs_.fileReplies.push_back(file);
    app.form1.CreateVideoBtn.click();
    for (int i = 0; i < 6000 && app.videoExport.FFEncoder.running(); ++i)
        pump(10, 5);
    ASSERT_FALSE(app.videoExport.FFEncoder.running());
    EXPECT_EQ(app.videoExport.FailedFrames, 0) << app.videoExport.LastFrameError.toStdString();
    const VideoProbe probe = ProbeVideo(file);
    ASSERT_TRUE(probe.opened) << probe.error.toStdString();
    EXPECT_EQ(probe.width, 240);
    EXPECT_EQ(probe.height, 180);
    EXPECT_EQ(probe.decodedFrames, 15);
    EXPECT_EQ(probe.decodeErrors, 0);
}

// The simulation shows every frame in the view at multiplier 1 and keeps the pen pendulums in
// step when the script asks for it; the controls end on key frame 1.
TEST_F(PendulumReplay, HarmonographSimulationDrawsThePreviewAndSynchronises) {
    App& app = *app_;
    MainWindow& f = app.form1;
    f.harm().Freq1.setPosition(3);
    f.harm().Freq2.setPosition(7);
    makeScript(Kind::Harmonograph, 2, true);
    // Key frame 1 has other frequencies; the script's option synchronises pendulum 2 to 1.
    io::IniFile ini(app.shell.HarmScriptFileName);
    ini.writeInteger("Set1", "Frequency1", 5);
    ini.writeInteger("Set1", "Frequency2", -6);
    ini.writeBool("Settings", "Synchronisation1", true);
    ASSERT_TRUE(ini.save());

    int draws = 0;
    std::vector<int> multipliers;
    std::vector<std::pair<int, int>> frequencies;
    const auto draw = app.creation.generators.updatePendulumGraph;
    app.creation.generators.updatePendulumGraph = [&] {
        ++draws;
        multipliers.push_back(app.pendulum.EnlargeMultiplier);
        frequencies.emplace_back(f.harm().Freq1.position(), f.harm().Freq2.position());
        draw();
    };
    f.harm().SimulateBtn.click();

    EXPECT_FALSE(app.flags.Simulating);
    EXPECT_EQ(draws, app.video.TotalFrames);
    EXPECT_EQ(multipliers, std::vector<int>(std::size_t(draws), 1));
    for (const auto& [f1, f2] : frequencies)
        EXPECT_EQ(f1, f2);
    EXPECT_EQ(f.harm().Freq1.position(), 5);
    EXPECT_EQ(f.harm().Freq2.position(), 5);
    EXPECT_EQ(f.Viewer.picture().size(), QSize(f.Viewer.width(), f.Viewer.height()));
    EXPECT_FALSE(QFileInfo::exists(app.folders.SaveDir + "/HarmonoGraph.jpg"));
}

TEST_F(PendulumReplay, PantographSimulationEndsOnTheLastKeyFrame) {
    App& app = *app_;
    MainWindow& f = app.form1;
    makeScript(Kind::Pantograph, 3, true);
    changedRow(f, Kind::Pantograph).setPosition(50);
    std::vector<int> multipliers;
    app.pendulum.onStroke = [&] { multipliers.push_back(app.pendulum.EnlargeMultiplier); };
    f.harm().SimulateBtn.click();
    app.pendulum.onStroke = nullptr;
    ASSERT_FALSE(multipliers.empty());
    EXPECT_EQ(*std::max_element(multipliers.begin(), multipliers.end()), 1);
    EXPECT_EQ(changedRow(f, Kind::Pantograph).position(), changedRow(f, Kind::Pantograph).max() - 10);
    EXPECT_EQ(f.Viewer.picture().size(), QSize(f.Viewer.width(), f.Viewer.height()));
    EXPECT_TRUE(f.PatternBox.enabled());
}

struct KeyFrameCase {
    const char* name;
    Kind kind;
};

class PendulumKeyFrame : public PendulumReplay, public ::testing::WithParamInterface<KeyFrameCase> {};

// Clicking a key frame in the list sets its values and draws its preview (nothing is saved).
TEST_P(PendulumKeyFrame, ClickedKeyFrameIsShownInTheView) {
    const Kind kind = GetParam().kind;
    App& app = *app_;
    MainWindow& f = app.form1;
    makeScript(kind, 2, true);
    ui::ListBox& list = kind == Kind::Harmonograph ? f.harm().HarmoList : f.harm().PantoList;
    ui::TrackBar& row = changedRow(f, kind);
    for (const int keyFrame : {0, 1}) {
        f.Viewer.setPicture(QImage());
        list.click(keyFrame);
        EXPECT_EQ(row.position(), keyFrame == 0 ? row.min() + 20 : row.max() - 10);
        EXPECT_EQ(app.scripts.HarmSetIndex, keyFrame);
        const QImage shown = f.Viewer.picture();
        ASSERT_EQ(shown.size(), QSize(f.Viewer.width(), f.Viewer.height())) << keyFrame;
        EXPECT_GT(countOther(shown, rgbOf(f.harm().ColCanv.selected())), 200) << keyFrame;
    }
    EXPECT_FALSE(app.flags.EncodingScript);
    EXPECT_EQ(app.pendulum.EnlargeMultiplier, 1);
    EXPECT_FALSE(QFileInfo::exists(app.folders.SaveDir + "/HarmonoGraph.jpg"));
    EXPECT_FALSE(QFileInfo::exists(app.folders.SaveDir + "/PintoGraph.jpg"));
}

INSTANTIATE_TEST_SUITE_P(Kinds, PendulumKeyFrame,
                         ::testing::Values(KeyFrameCase{"Harmonograph", Kind::Harmonograph},
                                           KeyFrameCase{"Pantograph", Kind::Pantograph}),
                         [](const auto& info) { return std::string(info.param.name); });

// The harmonograph key frame with Sync1 on shows pendulum 2 in step with pendulum 1.
TEST_F(PendulumReplay, HarmonographKeyFrameIsSynchronisedWhenAsked) {
    App& app = *app_;
    panels::HarmPanelControls& f = app.form1.harm();
    makeScript(Kind::Harmonograph, 2, true);
    io::IniFile ini(app.shell.HarmScriptFileName);
    ini.writeInteger("Set1", "Frequency1", 5);
    ini.writeInteger("Set1", "Frequency2", -6);
    ASSERT_TRUE(ini.save());
    for (const bool sync : {false, true}) {
        f.Sync1.setChecked(sync);
        f.HarmoList.click(1);
        EXPECT_EQ(f.Freq1.position(), 5);
        EXPECT_EQ(f.Freq2.position(), sync ? 5 : -6);
    }
}

} // namespace
} // namespace tv::test
