// What a person waits for after "Update mosaic", in the composed program (the Qt skin offscreen):
// from the click until the view has repainted, for every kind at the default paper, and kind 0
// at A0 paper with an A0-sized photo. The drawing kinds run on a fixture drawing, the goo tool
// times one brush stroke. Each case runs in a fresh process (bench/ChildProcess.h) with the real
// photo (bench/RealPhoto.h) loaded through the program's own picture loading;
// `peak_over_picture` is the peak resident memory the clicks add to that idle program, over the
// picture's bytes, and `topMB` the whole process's peak.
#include "app/Composition.h"
#include "bench/A4Case.h"
#include "bench/ChildProcess.h"
#include "bench/EffectRun.h"
#include "bench/GuiApplication.h"
#include "bench/ProgramPicture.h"
#include "core/App.h"
#include "core/PatternKinds.h"
#include "core/panels/HarmPanel.h"
#include "platform/io/PictureMemory.h"
#include "platform/qt/MemoryAfterWork.h"
#include "platform/qt/Skin.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QTemporaryDir>
#include <QWidget>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

// The first click and seven more, whose median is the case's time: with three, one round slowed by
// a busy machine moved the median (pen strokes ranged over twice their time in one run).
constexpr int kClicks = 8;
constexpr int kDefaultPaper = -1; // the paper the program starts with
constexpr int kA0Paper = 5;

// Writes photo.png (A4 at 300 dpi) and photoA0.jpg (7022 x 9930, A0 at 212 dpi) into the folder.
const bench::ChildCase makePhotos("Update/make", [](bench::ChildReport& report, const std::string& arg) {
    const auto application = bench::makeApplication();
    const QString dir = QString::fromStdString(arg);
    if (!bench::realPhoto(bench::kPhotoWidth, bench::kPhotoHeight).save(dir + QStringLiteral("/photo.png")) ||
        !bench::realPhoto(7022, 9930).save(dir + QStringLiteral("/photoA0.jpg"), nullptr, 90))
        report.fail("cannot write the photos");
});

tv::ui::MouseEvent mouseAt(int x, int y) {
    tv::ui::MouseEvent m;
    m.x = x;
    m.y = y;
    m.leftHeld = true;
    return m;
}

// A zigzag across the middle of the view, as a person drags the mouse.
void drag(tv::ui::ImageView& view, int width, int height) {
    const int steps = 40;
    view.OnMouseDown(view, mouseAt(width / 4, height / 2));
    for (int k = 0; k <= steps; ++k) {
        const int x = width / 4 + k * width / (2 * steps);
        const int y = height / 2 + ((k % 4) - 2) * height / 12;
        if (view.OnMouseMove) view.OnMouseMove(view, mouseAt(x, y));
    }
    if (view.OnMouseUp) view.OnMouseUp(view, mouseAt(width * 3 / 4, height / 2));
}

// The program after start-up with the picture loaded and the kind chosen: what the clicks start
// from.
struct Program {
    std::unique_ptr<QApplication> application = bench::makeApplication();
    QTemporaryDir home;
    bench::NoDialogs dialogs;
    std::unique_ptr<tv::App> app;
    std::unique_ptr<tv::qt::Skin> skin;

    bool start(const QString& file, int paper, int kind) {
        qputenv("HOME", home.path().toUtf8());
        app = std::make_unique<tv::App>(dialogs);
        skin = tv::ComposeProgram(*app, dialogs);
        bench::pump(200);
        if (!app->flags.FormActivated) app->form1.activate();
        bench::pump(100);
        tv::io::ReturnFreeMemory(); // as main() does once start-up is done
        app->shell.SourceFileName = file;
        if (!app->hooks.loadPicture || !app->hooks.loadPicture()) return false;
        tv::MainWindow& f = app->form1;
        if (paper >= 0) f.PaperBox.select(paper);
        f.PatternBox.select(kind);
        bench::pump(300);
        drawFixture(kind);
        settle();
        return true;
    }
    void drawFixture(int kind) {
        tv::MainWindow& f = app->form1;
        const tv::Kind k = tv::Kind(kind);
        if (k == tv::Kind::Kaleidoscope || k == tv::Kind::FreeDrawing) drag(f.DrawImg, f.DrawImg.width(), f.DrawImg.height());
        if (k == tv::Kind::ManualPattern) drag(f.ManuImg, f.ManuImg.width(), f.ManuImg.height());
    }
    // Runs what the click left queued and repaints the view the person looks at.
    void settle() {
        while (app->flags.Busy)
            QApplication::processEvents(QEventLoop::AllEvents, 5);
        QApplication::processEvents();
        tv::MainWindow& f = app->form1;
        const bool goo = app->shell.PatternKind == tv::KindIndex(tv::Kind::Goo);
        if (QWidget* view = skin->widget(goo ? static_cast<tv::ui::Control&>(f.GooImg) : f.Viewer)) view->repaint();
    }
    // One click (or, for the goo tool, one brush stroke) to the view repainted.
    void click() {
        tv::MainWindow& f = app->form1;
        if (app->shell.PatternKind == tv::KindIndex(tv::Kind::Goo))
            drag(f.GooImg, f.GooImg.width(), f.GooImg.height());
        else
            f.UpdateBtn.click();
        settle();
    }
};

// arg: "kind paper file"; paper -1 keeps the start-up paper.
const bench::ChildCase updateCase("Update/run", [](bench::ChildReport& report, const std::string& arg) {
    std::istringstream in(arg);
    int kind = 0, paper = 0;
    std::string file;
    in >> kind >> paper >> file;
    Program program;
    if (!program.start(QString::fromStdString(file), paper, kind)) {
        report.fail("the picture was not loaded: " + file);
        return;
    }
    const tv::Bitmap32& source = program.app->bitmaps.SourceBmp;
    const bool a4Page = source.width() == 2480 && source.height() == 3508;
    std::vector<double> times, reference;
    report.beginWork();
    for (int i = 0; i < kClicks; ++i) {
        if (a4Page) bench::timeAreaMeans(source, reference);
        const Clock::time_point start = Clock::now();
        program.click();
        times.push_back(std::chrono::duration<double>(Clock::now() - start).count());
    }
    report.endWork();
    report.set("first", times.front());
    // The first click builds what the others reuse.
    const double seconds = bench::median(std::vector<double>(times.begin() + 1, times.end()));
    report.set("seconds", seconds);
    if (!reference.empty()) report.set("xAreaMeans", seconds / bench::median(reference));
    report.set("pictureBytes", double(source.width()) * source.height() * 4);
    report.set("width", program.app->bitmaps.ResultBmp.width());
    report.set("height", program.app->bitmaps.ResultBmp.height());
});

// arg: "kind file". The click and the engine alone (bench/EffectRun.h, what Effect/<kind> times),
// taken in turn on the same program and state: the ratio of their medians is what the real path
// adds to the engine, free of the difference between two processes' speeds (the reference
// timed in two processes differed by up to 30 %).
const bench::ChildCase pairedCase("UpdatePaired/run", [](bench::ChildReport& report, const std::string& arg) {
    std::istringstream in(arg);
    int kind = 0;
    std::string file;
    in >> kind >> file;
    Program program;
    if (!program.start(QString::fromStdString(file), kDefaultPaper, kind)) {
        report.fail("the picture was not loaded: " + file);
        return;
    }
    std::vector<double> clicks, effects;
    program.click(); // builds what the others reuse
    for (int i = 0; i < kClicks; ++i) {
        Clock::time_point start = Clock::now();
        program.click();
        clicks.push_back(std::chrono::duration<double>(Clock::now() - start).count());
        start = Clock::now();
        bench::runEffect(*program.app, kind);
        effects.push_back(std::chrono::duration<double>(Clock::now() - start).count());
        program.settle(); // the view shows the engine's result before the next click
    }
    report.set("click", bench::median(clicks));
    report.set("effect", bench::median(effects));
});

// The resident memory of the idle program, after the given pause (the program gives memory back
// a while after long work).
double idleKbAfter(int ms) {
    bench::pump(ms);
    return double(bench::statusKb("VmRSS"));
}

// arg: "kind paper file enlargement bricks"; 0 keeps the panel's enlargement or brick count.
// One click of large work between two idle pauses: the memory the program holds afterwards over
// what it held before.
const bench::ChildCase idleCase("UpdateIdle/run", [](bench::ChildReport& report, const std::string& arg) {
    std::istringstream in(arg);
    int kind = 0, paper = 0, enlargement = 0, bricks = 0;
    std::string file;
    in >> kind >> paper >> file >> enlargement >> bricks;
    Program program;
    if (!program.start(QString::fromStdString(file), paper, kind)) {
        report.fail("the picture was not loaded: " + file);
        return;
    }
    tv::MainWindow& f = program.app->form1;
    if (enlargement > 0) f.harm().Enlargement.setValue(enlargement);
    if (bricks > 0) f.HorSize.setPosition(bricks);
    const int pause = int(tv::qt::MemoryAfterWork::kQuietPeriod.count()) + 1000;
    const double before = idleKbAfter(pause);
    report.beginWork();
    program.click();
    report.endWork();
    const double after = idleKbAfter(pause);
    report.set("beforeKb", before);
    report.set("afterKb", after);
});

QTemporaryDir& photoFolder() {
    static QTemporaryDir dir;
    static bool made = false;
    if (!made) {
        made = true;
        const bench::ChildResult r = bench::runInChild("Update/make", dir.path().toStdString());
        if (!r.ok) std::fprintf(stderr, "Update/make: %s\n", r.error.c_str());
    }
    return dir;
}

void UpdateCase(benchmark::State& state, int paper, const char* file) {
    const int kind = int(state.range(0));
    const std::string arg = std::to_string(kind) + ' ' + std::to_string(paper) + ' ' +
                            (photoFolder().path() + QLatin1Char('/') + QLatin1String(file)).toStdString();
    for (auto _ : state) {
        const bench::ChildResult r = bench::runInChild("Update/run", arg);
        if (!r.ok) {
            state.SkipWithError(r.error.c_str());
            return;
        }
        state.SetIterationTime(r.seconds());
        const double bytes = r.value("pictureBytes");
        if (bytes > 0) state.counters["peak_over_picture"] = r.peakOverIdle() / bytes;
        state.counters["peakMB"] = r.peakOverIdle() / (1024.0 * 1024.0);
        state.counters["idleMB"] = r.value("idleKb") / 1024.0; // the program with its picture
        state.counters["topMB"] = r.value("peakKb") / 1024.0;  // its whole peak
        state.counters["first_ms"] = r.value("first") * 1000;
        // The clicks' time over Reference/AreaMeans taken beside each of them (A4 paper only).
        if (r.value("xAreaMeans") > 0) state.counters["x_area_means"] = r.value("xAreaMeans");
        // The result's size, to hold beside the engine benchmark of the same kind.
        state.counters["width"] = r.value("width");
        state.counters["height"] = r.value("height");
    }
}

void UpdatePairedCase(benchmark::State& state) {
    const int kind = int(state.range(0));
    const std::string arg =
        std::to_string(kind) + ' ' + (photoFolder().path() + QStringLiteral("/photo.png")).toStdString();
    for (auto _ : state) {
        const bench::ChildResult r = bench::runInChild("UpdatePaired/run", arg);
        if (!r.ok) {
            state.SkipWithError(r.error.c_str());
            return;
        }
        state.SetIterationTime(r.value("click"));
        state.counters["click_ms"] = r.value("click") * 1000;
        state.counters["effect_ms"] = r.value("effect") * 1000;
        state.counters["click_over_effect"] = r.value("click") / r.value("effect");
    }
}

// The idle memory after large work: kind 0 at A0 paper, the HiRes harmonograph, the pantograph at
// enlargement 10 and a LEGO plan 100 bricks across.
void UpdateIdleCase(benchmark::State& state, int kind, int paper, const char* file, int enlargement,
                    int bricks) {
    const std::string arg = std::to_string(kind) + ' ' + std::to_string(paper) + ' ' +
                            (photoFolder().path() + QLatin1Char('/') + QLatin1String(file)).toStdString() + ' ' +
                            std::to_string(enlargement) + ' ' + std::to_string(bricks);
    for (auto _ : state) {
        const bench::ChildResult r = bench::runInChild("UpdateIdle/run", arg);
        if (!r.ok) {
            state.SkipWithError(r.error.c_str());
            return;
        }
        state.SetIterationTime(r.seconds());
        state.counters["beforeMB"] = r.value("beforeKb") / 1024.0;
        state.counters["afterMB"] = r.value("afterKb") / 1024.0;
        state.counters["topMB"] = r.value("peakKb") / 1024.0;
        state.counters["after_over_before"] = r.value("afterKb") / std::max(1.0, r.value("beforeKb"));
    }
}

const bool registered = [] {
    benchmark::internal::Benchmark* b =
        benchmark::RegisterBenchmark("Update", [](benchmark::State& s) { UpdateCase(s, kDefaultPaper, "photo.png"); });
    for (int kind = 0; kind < tv::kPatternKindCount; ++kind)
        b->Arg(kind);
    b->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("UpdatePaired", UpdatePairedCase)
        ->Arg(tv::KindIndex(tv::Kind::Spheres))
        ->Arg(tv::KindIndex(tv::Kind::SmartMesh))
        ->UseManualTime()
        ->Iterations(1)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("UpdateA0", [](benchmark::State& s) { UpdateCase(s, kA0Paper, "photoA0.jpg"); })
        ->Arg(0)
        ->UseManualTime()
        ->Iterations(1)
        ->Unit(benchmark::kMillisecond);
    const struct {
        const char* name;
        int kind, paper;
        const char* file;
        int enlargement, bricks;
    } idleCases[] = {
        {"UpdateIdle/A0", 0, kA0Paper, "photoA0.jpg", 0, 0},
        {"UpdateIdle/HiRes", tv::KindIndex(tv::Kind::Harmonograph), kDefaultPaper, "photo.png", 0, 0},
        {"UpdateIdle/Pantograph10", tv::KindIndex(tv::Kind::Pantograph), kDefaultPaper, "photo.png", 10, 0},
        {"UpdateIdle/Lego100", tv::KindIndex(tv::Kind::LegoBricks), kDefaultPaper, "photo.png", 0, 100},
    };
    for (const auto& c : idleCases)
        benchmark::RegisterBenchmark(c.name, [c](benchmark::State& s) {
            UpdateIdleCase(s, c.kind, c.paper, c.file, c.enlargement, c.bricks);
        })
            ->UseManualTime()
            ->Iterations(1)
            ->Unit(benchmark::kMillisecond);
    return true;
}();

} // namespace
