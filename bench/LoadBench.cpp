// Loading a source picture as "Load source picture" does, in the composed program (the Qt skin
// offscreen): the time of the load and the peak resident memory it adds to the idle program, over
// the picture's bytes (`peak_over_picture`), and what it still holds once the load's events have
// run (`held_over_picture`: the pictures the program keeps). Each case runs in a fresh process
// (bench/ChildProcess.h), so that the memory an earlier case left behind hides nothing.
#include "app/Composition.h"
#include "bench/A4Case.h"
#include "bench/ChildProcess.h"
#include "bench/GuiApplication.h"
#include "core/App.h"
#include "platform/qt/Skin.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QImageWriter>
#include <QPainter>
#include <QPdfWriter>
#include <QTemporaryDir>

#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

namespace {

// A photo-sized picture (A4 at 300 dpi) with a photo's variety, so that the encoders work as on
// a real photo.
QImage photoPicture() {
    const tv::Bitmap32 source = bench::makeA4Source();
    QImage image(source.width(), source.height(), QImage::Format_RGB32);
    for (int y = 0; y < source.height(); ++y)
        std::memcpy(image.scanLine(y), source.scanLine(y), std::size_t(source.width()) * 4);
    return image;
}

// Writes the pictures of the cases into the folder: photo.png, photo.jpg, photo.pdf (a page that
// poppler draws at 2480 x 3508 at its 150 dpi) and huge.png (16000 x 16000 of one colour, a
// small file that declares a gigabyte of pixels).
const bench::ChildCase makePictures("Load/make", [](bench::ChildReport& report, const std::string& arg) {
    const auto application = bench::makeApplication();
    const QString dir = QString::fromStdString(arg);
    const QImage photo = photoPicture();
    if (!photo.save(dir + QStringLiteral("/photo.png")) || !photo.save(dir + QStringLiteral("/photo.jpg"), nullptr, 90)) {
        report.fail("cannot write the photo");
        return;
    }
    {
        QPdfWriter pdf(dir + QStringLiteral("/photo.pdf"));
        pdf.setResolution(150);
        pdf.setPageSize(QPageSize(QSizeF(photo.width() / 150.0, photo.height() / 150.0), QPageSize::Inch));
        pdf.setPageMargins(QMarginsF(0, 0, 0, 0));
        QPainter painter(&pdf);
        painter.drawImage(QRect(0, 0, photo.width(), photo.height()), photo);
    }
    QImage huge(16000, 16000, QImage::Format_RGB32);
    huge.fill(QColor(90, 140, 200));
    if (!huge.save(dir + QStringLiteral("/huge.png"))) report.fail("cannot write the 16000 x 16000 picture");
});

// Loads the file named by arg as the source picture of the composed, idle program.
const bench::ChildCase loadPicture("Load/picture", [](bench::ChildReport& report, const std::string& arg) {
    const auto application = bench::makeApplication();
    QTemporaryDir home;
    qputenv("HOME", home.path().toUtf8());
    bench::NoDialogs dialogs;
    tv::App app(dialogs);
    const std::unique_ptr<tv::qt::Skin> skin = tv::ComposeProgram(app, dialogs);
    bench::pump(200);
    if (!app.flags.FormActivated) app.form1.activate();
    bench::pump(100);
    app.shell.SourceFileName = QString::fromStdString(arg);
    report.beginWork();
    const bool loaded = app.hooks.loadPicture && app.hooks.loadPicture();
    report.endWork();
    if (!loaded) {
        report.fail("the picture was not loaded: " + arg);
        return;
    }
    bench::pump(100);
    report.set("heldKb", double(bench::statusKb("VmRSS")));
    const tv::Bitmap32& source = app.bitmaps.SourceBmp;
    report.set("pictureBytes", double(source.width()) * source.height() * 4);
});

QTemporaryDir& pictureFolder() {
    static QTemporaryDir dir;
    static bool made = false;
    if (!made) {
        made = true;
        const bench::ChildResult r = bench::runInChild("Load/make", dir.path().toStdString());
        if (!r.ok) std::fprintf(stderr, "Load/make: %s\n", r.error.c_str());
    }
    return dir;
}

void LoadPictureCase(benchmark::State& state, const char* file) {
    const std::string path = (pictureFolder().path() + QLatin1Char('/') + QLatin1String(file)).toStdString();
    double peak = 0, held = 0, bytes = 0;
    for (auto _ : state) {
        const bench::ChildResult r = bench::runInChild("Load/picture", path);
        if (!r.ok) {
            state.SkipWithError(r.error.c_str());
            return;
        }
        state.SetIterationTime(r.seconds());
        peak = std::max(peak, r.peakOverIdle());
        held = std::max(held, (r.value("heldKb") - r.value("idleKb")) * 1024.0);
        bytes = r.value("pictureBytes");
    }
    if (bytes <= 0) return;
    state.counters["peak_over_picture"] = peak / bytes;
    state.counters["peakMB"] = peak / (1024.0 * 1024.0);
    state.counters["held_over_picture"] = held / bytes;
}

} // namespace

BENCHMARK_CAPTURE(LoadPictureCase, png, "photo.png")
    ->Name("Load/png")
    ->UseManualTime()
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(LoadPictureCase, jpeg, "photo.jpg")
    ->Name("Load/jpeg")
    ->UseManualTime()
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(LoadPictureCase, pdf, "photo.pdf")
    ->Name("Load/pdf")
    ->UseManualTime()
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(LoadPictureCase, png16000, "huge.png")
    ->Name("Load/png16000")
    ->UseManualTime()
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);
