// The video export: the encoder layer alone on prepared BGR24 frames, a whole mesh-script video
// (two key frames) made end to end as "Create Video" makes it without the save dialog, and the
// same in the composed program with a photo loaded, as a person makes it.
#include "app/Composition.h"
#include "bench/ChildProcess.h"
#include "bench/Counters.h"
#include "bench/GuiApplication.h"
#include "bench/RealPhoto.h"
#include "core/App.h"
#include "core/PatternKinds.h"
#include "platform/qt/Skin.h"
#include "platform/video/VideoEncoder.h"
#include "shell/languages/LanguageIO.h"
#include "shell/patterns/PatternWiring.h"
#include "shell/pictures/PictureHandlers.h"
#include "shell/windows/ToolWindowPanels.h"
#include "video/export/ExportWork.h"
#include "video/export/VideoExportWiring.h"
#include "video/scripts/ScriptWiring.h"

#include <benchmark/benchmark.h>

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

#include <chrono>
#include <cstring>
#include <vector>

namespace {

constexpr int kFrames = 60;

// Frames that differ from each other as a video's do: a moving gradient with fine detail.
std::vector<QImage> preparedFrames(int w, int h, int count) {
    std::vector<QImage> frames;
    for (int k = 0; k < count; ++k) {
        QImage frame(w, h, QImage::Format_RGB888);
        for (int y = 0; y < h; ++y) {
            uchar* row = frame.scanLine(y);
            for (int x = 0; x < w; ++x) {
                const int d = ((x * 7 + y * 13 + k * 5) % 17) - 8;
                row[3 * x] = uchar(std::clamp((x + 4 * k) % 256 + d, 0, 255));
                row[3 * x + 1] = uchar(std::clamp((y + 2 * k) % 256 + d, 0, 255));
                row[3 * x + 2] = uchar(std::clamp((x + y + k) % 256 + d, 0, 255));
            }
        }
        frames.push_back(frame);
    }
    return frames;
}

// The encoder layer: kFrames prepared frames a run, pulled through the frame input, into an
// MP4 as the export sets it up (libx264rgb, "Auto" bit rate, 25 fps).
void VideoEncode(benchmark::State& state) {
    bench::ensureGuiApplication();
    const int w = 1280, h = 720;
    const std::vector<QImage> frames = preparedFrames(w, h, 8);
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("encode.mp4"));
    const auto started = std::chrono::steady_clock::now();
    for (auto _ : state) {
        tv::media::VideoEncoder encoder;
        tv::media::FrameInput input;
        int next = 0;
        input.OnReadFrameCanvas = [&](QImage& canvas) {
            if (next >= kFrames) {
                encoder.Stop();
                return -1;
            }
            const QImage& frame = frames[std::size_t(next++ % 8)];
            for (int y = 0; y < h; ++y)
                std::memcpy(canvas.scanLine(y), frame.constScanLine(y), std::size_t(w) * 3);
            return 0;
        };
        const int task = encoder.AddTask(input, tv::media::InputOptionsText(25, w, h));
        if (task < 0 ||
            encoder.SetOutput(task, file,
                              tv::media::OutputOptionsText(QStringLiteral("libx264rgb"), 25, w, h,
                                                           QStringLiteral("bench"), 0)) < 0 ||
            !encoder.Start()) {
            state.SkipWithError(encoder.lastError().toStdString().c_str());
            return;
        }
        encoder.runToEnd();
    }
    state.SetItemsProcessed(state.iterations() * kFrames);
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    state.counters["ms_per_frame"] = seconds * 1000.0 / double(state.iterations() * kFrames);
}

// A whole script video of the mesh kind: two key frames 2 s apart at 30 fps (60 frames) at
// 1280 x 720, every frame rendered through pattern creation and encoded. Per frame: "render_ms"
// is the replay step and mesh render, "export_ms" the rest of the frame callback, "encoder_ms"
// the encoder's time between the callbacks; "end_ms" is the wait, once a run, from the last
// request to the finished file (x264 encodes the frames it holds back for its look-ahead).
void VideoScript(benchmark::State& state) {
    bench::ensureGuiApplication();
    const int kind = int(state.range(0));
    QTemporaryDir dir;
    const QString video = dir.filePath(QStringLiteral("script.mp4"));
    bench::FileAnswer dialogs(video);
    tv::App app(dialogs);
    app.random.seed(1);
    tv::LoadBuiltinLanguage(app);
    QDir(dir.path()).mkdir(QStringLiteral("temp"));
    app.folders.TempDir = dir.filePath(QStringLiteral("temp"));
    app.folders.SaveDir = dir.path();
    app.folders.DesktopDir = dir.path();
    app.folders.SettingsDir = dir.path();
    tv::ConnectPictureHandlers(app);
    tv::WireToolWindow(app);
    tv::WirePatternCreation(app);
    double renderSeconds = 0;
    int rendered = 0;
    tv::ExportWork work = tv::ProgramExportWork(app);
    const auto step = work.stepScriptFrame;
    work.stepScriptFrame = [&] {
        const auto start = std::chrono::steady_clock::now();
        const bool made = step();
        renderSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        rendered += made ? 1 : 0;
        return made;
    };
    tv::WireVideoExport(app, work);
    double callbackSeconds = 0;
    std::chrono::steady_clock::time_point lastAnswer;
    const auto read = app.videoExport.FFFIA.OnReadFrameCanvas;
    app.videoExport.FFFIA.OnReadFrameCanvas = [&](QImage& canvas) {
        const auto start = std::chrono::steady_clock::now();
        const int answer = read(canvas);
        lastAnswer = std::chrono::steady_clock::now();
        callbackSeconds += std::chrono::duration<double>(lastAnswer - start).count();
        return answer;
    };
    tv::WireScriptPanels(app);
    app.flags.FormCreated = true;
    app.flags.FormActivated = true;

    tv::MainWindow& f = app.form1;
    f.CBOpenPlayer.setChecked(false);
    f.TrialRun.setChecked(false); // full mosaics, not wire frames
    f.PatternBox.select(kind);
    f.VideoSizeBox.setItems(QStringList(21, QStringLiteral("size"))); // filled at start-up
    f.VideoSizeBox.setItemIndex(18);                                  // 1280 x 720
    f.FramerateBox.setItemIndex(3);                                   // 30 fps
    f.DurationSpin1.setValue(2.0);
    f.TrackBarP1.setPosition(f.TrackBarP1.min());
    f.AddScriptBtn1.click();
    f.TrackBarP1.setPosition(f.TrackBarP1.max());
    f.AddScriptBtn1.click();

    int frames = 0;
    double encodingSeconds = 0, endSeconds = 0;
    const auto started = std::chrono::steady_clock::now();
    for (auto _ : state) {
        f.CreateVideoBtn.click();
        if (!app.videoExport.FFEncoder.running()) {
            state.SkipWithError("the video did not start");
            return;
        }
        const auto start = std::chrono::steady_clock::now();
        app.videoExport.FFEncoder.runToEnd();
        const auto end = std::chrono::steady_clock::now();
        encodingSeconds += std::chrono::duration<double>(end - start).count();
        endSeconds += std::chrono::duration<double>(end - lastAnswer).count();
        frames += app.video.TotalFrames;
    }
    if (app.videoExport.FailedFrames > 0) state.SkipWithError("frames failed");
    state.SetItemsProcessed(frames);
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    state.counters["ms_per_frame"] = frames > 0 ? seconds * 1000.0 / frames : 0;
    state.counters["render_ms"] = rendered > 0 ? renderSeconds * 1000.0 / rendered : 0;
    if (frames > 0) {
        state.counters["export_ms"] = (callbackSeconds - renderSeconds) * 1000.0 / frames;
        state.counters["encoder_ms"] = (encodingSeconds - callbackSeconds - endSeconds) * 1000.0 / frames;
        state.counters["end_ms"] = endSeconds * 1000.0 / double(state.iterations());
    }
}

// The script video on the path a person takes, in a fresh process: the composed program with its
// Qt skin (offscreen), a real photo at A4 (2480 x 3508) loaded through the program's own picture
// loading, kind 0 with the preview on, a script of two key frames 4 s apart at 30 fps (120
// frames) at 1280 x 720, "Create Video" clicked and the frames pulled by the event loop. The
// time runs from the click to the finished file.
const bench::ChildCase scriptOnSkin("VideoScript/Skin/run", [](bench::ChildReport& report, const std::string&) {
    const auto application = bench::makeApplication();
    QTemporaryDir home;
    qputenv("HOME", home.path().toUtf8());
    const QString photo = home.filePath(QStringLiteral("photo.png"));
    if (!bench::realPhoto(2480, 3508).save(photo)) {
        report.fail("cannot write the photo");
        return;
    }
    const QString video = home.filePath(QStringLiteral("script.mp4"));
    bench::FileAnswer dialogs(video);
    tv::App app(dialogs);
    const std::unique_ptr<tv::qt::Skin> skin = tv::ComposeProgram(app, dialogs);
    bench::pump(200);
    if (!app.flags.FormActivated) app.form1.activate();
    bench::pump(100);
    app.shell.SourceFileName = photo;
    if (!app.hooks.loadPicture || !app.hooks.loadPicture()) {
        report.fail("the photo was not loaded");
        return;
    }
    tv::MainWindow& f = app.form1;
    f.CBOpenPlayer.setChecked(false);
    f.TrialRun.setChecked(false); // full mosaics, not wire frames
    f.ShowPreview.setChecked(true);
    f.PatternBox.select(0);
    f.VideoSizeBox.select(18); // 1280 x 720
    f.FramerateBox.select(3);  // 30 fps
    f.DurationSpin1.setValue(4.0);
    f.TrackBarP1.setPosition(f.TrackBarP1.min());
    f.AddScriptBtn1.click();
    f.TrackBarP1.setPosition(f.TrackBarP1.max());
    f.AddScriptBtn1.click();
    bench::pump(300);

    report.beginWork();
    f.CreateVideoBtn.click();
    while (app.videoExport.FFEncoder.running())
        QApplication::processEvents(QEventLoop::AllEvents, 5);
    report.endWork();
    if (app.videoExport.FailedFrames > 0) report.fail("frames failed");
    report.set("frames", app.video.TotalFrames);
    report.set("fileKb", double(QFileInfo(video).size()) / 1024.0);
    // The program gives the export's pages back a quiet while after it ends.
    bench::pump(3000);
    report.set("idleAfterKb", double(bench::statusKb("VmRSS")));
});

// fps: frames over the wall time from the click to the finished file; peakMB: the resident
// memory the export adds at its peak to the idle program with its photo, idleMB that program,
// idleAfterMB the program a quiet while after the export; fileKB the video's size, which x264's
// options trade against its time.
void VideoScriptOnSkin(benchmark::State& state) {
    for (auto _ : state) {
        const bench::ChildResult r = bench::runInChild("VideoScript/Skin/run");
        if (!r.ok) {
            state.SkipWithError(r.error.c_str());
            return;
        }
        state.SetIterationTime(r.seconds());
        const double frames = r.value("frames");
        state.counters["fps"] = r.seconds() > 0 ? frames / r.seconds() : 0;
        state.counters["ms_per_frame"] = frames > 0 ? r.seconds() * 1000.0 / frames : 0;
        state.counters["peakMB"] = r.peakOverIdle() / (1024.0 * 1024.0);
        state.counters["idleMB"] = r.value("idleKb") / 1024.0;
        state.counters["idleAfterMB"] = r.value("idleAfterKb") / 1024.0;
        state.counters["fileKB"] = r.value("fileKb");
    }
}

} // namespace

BENCHMARK(VideoScriptOnSkin)->Name("VideoScript/Skin")->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(VideoEncode)->Name("VideoEncode/1280x720")->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(VideoScript)->Arg(0)->Unit(benchmark::kMillisecond)->UseRealTime();
