// Large key-frame scripts and settings files: opening a script of 100,000 key frames as the
// "Open" command does, the longest time the window goes without its messages running while such
// a script is simulated, and a settings file of 3 million keys read at start and written at
// close.
#include "bench/GuiApplication.h"
#include "core/App.h"
#include "platform/io/IniFileCache.h"
#include "shell/languages/LanguageIO.h"
#include "shell/patterns/PatternWiring.h"
#include "shell/pictures/PictureHandlers.h"
#include "shell/startup/Settings.h"
#include "shell/windows/ToolWindowPanels.h"
#include "video/scripts/ScriptWiring.h"

#include <benchmark/benchmark.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <algorithm>
#include <chrono>
#include <thread>

namespace {

using Clock = std::chrono::steady_clock;

// A mesh-pattern script (pinch and blow) of `sets` key frames whose sliders wander, half a second
// a transition, written as the program writes one.
QString writeMeshScript(const QString& folder, int sets) {
    const QString file = QDir(folder).filePath(QStringLiteral("long%1.spt").arg(sets));
    QFile out(file);
    if (!out.open(QIODevice::WriteOnly)) return {};
    out.write("[Settings]\r\nType=0\r\nBlend=0\r\nEdges=0\r\nGlassEffect=0\r\nSkipCenter=0\r\nApplyShade=0\r\n"
              "KeepShade=0\r\nSphereOutline=0\r\nTransparentSphere=1\r\nOpaqueSphere=0\r\nSets=" +
              QByteArray::number(sets) + "\r\n");
    QByteArray chunk;
    for (int k = 0; k < sets; ++k) {
        chunk += "\r\n[Set" + QByteArray::number(k) + "]\r\nDuration=5\r\nParam1=" +
                 QByteArray::number(k * 37 % 150 - 50) + "\r\nParam2=" + QByteArray::number(k * 11 % 101) +
                 "\r\nParam3=0\r\nParam4=0\r\nParam5=0\r\nParam6=0\r\nBlendAmount=" +
                 QByteArray::number(k % 100) + "\r\nClipAmount=" + QByteArray::number(k * 7 % 100) + "\r\n";
        if (chunk.size() > (1 << 20)) {
            out.write(chunk);
            chunk.clear();
        }
    }
    out.write(chunk);
    return file;
}

// Waits out the tick of the file system's clock in which a file was just written, after which
// its reading may be kept (io::IniFileCache).
void settle() {
    std::this_thread::sleep_for(std::chrono::nanoseconds(2 * tv::io::IniFileCache::kFileClockTickNs));
}

// The script panels and pattern creation wired as in the program, on a private folder.
struct ScriptProgram {
    QTemporaryDir dir;
    QString script;
    bench::FileAnswer dialogs;
    tv::App app;

    explicit ScriptProgram(int sets)
        : script(writeMeshScript(dir.path(), sets)), dialogs(script), app(dialogs) {
        app.random.seed(1);
        tv::LoadBuiltinLanguage(app);
        QDir(dir.path()).mkdir(QStringLiteral("temp"));
        app.folders.TempDir = dir.filePath(QStringLiteral("temp"));
        app.folders.SaveDir = dir.path();
        app.folders.ScriptDir = dir.path();
        tv::ConnectPictureHandlers(app);
        tv::WireToolWindow(app);
        tv::WirePatternCreation(app);
        tv::WireScriptPanels(app);
        app.flags.FormCreated = true;
        app.flags.FormActivated = true;
        tv::MainWindow& f = app.form1;
        f.PatternBox.select(0);
        f.FramerateBox.setItemIndex(3); // 30 fps
        QStringList sizes{QStringLiteral("Same as source")};
        for (int i = 0; i < 20; ++i)
            sizes << QStringLiteral("size");
        f.VideoSizeBox.setItems(sizes);
        f.VideoSizeBox.setItemIndex(16); // 768 x 432
    }
};

// The "Open" command of the mesh-pattern script tab on a script of range(0) key frames: the type
// check, the file read, the key-frame list and the kind set-up.
void ScriptOpen(benchmark::State& state) {
    bench::ensureGuiApplication();
    ScriptProgram p(int(state.range(0)));
    if (p.script.isEmpty()) {
        state.SkipWithError("the script could not be written");
        return;
    }
    for (auto _ : state) {
        // A new version of the file each time, written well before the open (as a person's
        // script is), so that no open finds the reading of the one before.
        state.PauseTiming();
        p.script = writeMeshScript(p.dir.path(), int(state.range(0)));
        settle();
        state.ResumeTiming();
        p.app.form1.OpenScriptBtn1.click();
        if (p.app.form1.PatList.count() == 0) {
            state.SkipWithError("the script did not open");
            return;
        }
    }
    state.counters["file_MB"] = double(QFile(p.script).size()) / 1e6;
    state.counters["rows"] = double(p.app.form1.PatList.count());
}

// A simulation of the same script, stopped after range(1) frames: the longest time between two
// runs of pending messages ("max_gap_ms"), counted from the click on "Simulate", so the set-up
// counts too, and the mean frame.
void SimulationGap(benchmark::State& state) {
    bench::ensureGuiApplication();
    ScriptProgram p(int(state.range(0)));
    const int frames = int(state.range(1));
    tv::MainWindow& f = p.app.form1;
    settle();
    f.OpenScriptBtn1.click();
    f.TrialRun.setChecked(true); // the program's default: wire frames
    double maxGap = 0;
    double sum = 0;
    int pumps = 0;
    Clock::time_point last;
    p.app.service.setPump([&] {
        const Clock::time_point now = Clock::now();
        maxGap = std::max(maxGap, std::chrono::duration<double, std::milli>(now - last).count());
        last = now;
        if (p.app.flags.Simulating && ++pumps >= frames) f.SimulateBtn1.click(); // "Stop simulation"
    });
    for (auto _ : state) {
        pumps = 0;
        const Clock::time_point start = Clock::now();
        last = start;
        f.SimulateBtn1.click();
        sum += std::chrono::duration<double, std::milli>(Clock::now() - start).count();
        if (pumps < frames) {
            state.SkipWithError("the simulation ended early");
            return;
        }
    }
    state.counters["max_gap_ms"] = maxGap;
    state.counters["frame_ms"] = sum / double(state.iterations()) / double(frames);
}

// A settings file of the program's own keys and range(0) more in a section of their own (about
// 12 bytes a key), read at start-up as ReadSettings reads it and written at the close as
// SaveSettings writes it.
void SettingsFile(benchmark::State& state) {
    bench::ensureGuiApplication();
    QTemporaryDir dir;
    bench::NoDialogs dialogs;
    tv::App app(dialogs);
    tv::LoadBuiltinLanguage(app); // fills the shape lists that the close writes
    app.folders.SettingsDir = dir.path();
    QByteArray text = "[Settings]\r\nLanguage=English\r\nPen width=3\r\nAutoUpdate=0\r\n[Extra]\r\n";
    for (int i = 0; i < int(state.range(0)); ++i)
        text += "k" + QByteArray::number(i) + "=" + QByteArray::number(i % 1000) + "\r\n";
    text += "[Project]\r\nShowDir=0\r\n";
    double readMs = 0, writeMs = 0;
    for (auto _ : state) {
        state.PauseTiming();
        {
            QFile out(app.folders.settingsFile());
            if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
                state.SkipWithError("no settings file");
                return;
            }
            out.write(text);
        }
        state.ResumeTiming();
        const Clock::time_point a = Clock::now();
        tv::ReadSettings(app);
        const Clock::time_point b = Clock::now();
        app.flags.FormCreated = true;
        if (!tv::SaveSettings(app)) {
            state.SkipWithError("the settings were not saved");
            return;
        }
        const Clock::time_point c = Clock::now();
        readMs += std::chrono::duration<double, std::milli>(b - a).count();
        writeMs += std::chrono::duration<double, std::milli>(c - b).count();
    }
    state.counters["file_MB"] = double(text.size()) / 1e6;
    state.counters["read_ms"] = readMs / double(state.iterations());
    state.counters["save_ms"] = writeMs / double(state.iterations());
}

} // namespace

BENCHMARK(ScriptOpen)->Arg(100000)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);
BENCHMARK(SimulationGap)->Args({100000, 300})->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(2);
BENCHMARK(SettingsFile)->Arg(3000000)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(2);
