#include "generators/pendulum/PendulumDrawing.h"

#include "core/App.h"
#include "core/Numbers.h"
#include "core/PatternKinds.h"
#include "engine/pictures/BitmapCopies.h"
#include "engine/pictures/ZoomToFit.h"
#include "engine/progress/ProgramProgress.h"
#include "generators/pendulum/ColourPresets.h"
#include "generators/pendulum/CurveCaptions.h"
#include "generators/pendulum/CurveOutput.h"
#include "generators/pendulum/CurveRedrawLock.h"
#include "generators/pendulum/PendulumControls.h"
#include "platform/graphics/Canvas.h"
#include "platform/io/MemoryInfo.h"
#include "platform/io/PictureFiles.h"

#include <QDir>
#include <QFont>
#include <array>

namespace tv {

namespace {

// Work pictures of one drawing: the canvas, CurveBmp, the view's copy and a crop or blend copy.
constexpr std::uint64_t kPicturesPerDrawing = 4;
// QImage keeps a picture below 2 GiB.
constexpr std::uint64_t kLargestPicture = (std::uint64_t(1) << 31) - 1;

void status(App& app, const char* text) {
    if (!app.flags.EncodingScript) app.form1.StatusBar.setPanelText(1, QString::fromLatin1(text));
}

// The canvas of a drawing, or a clear message why it cannot be made.
bool canvasFits(App& app, int w, int h) {
    const std::uint64_t bytes = std::uint64_t(w) * std::uint64_t(h) * 4;
    const std::uint64_t available = io::MemoryInfo::availableMemory();
    if (bytes <= kLargestPicture && (available == 0 || bytes * kPicturesPerDrawing <= available)) return true;
    const std::uint64_t mb = 1024 * 1024;
    app.dialogs.warning(
        QStringLiteral("The enlarged drawing of %1 x %2 pixels needs about %3 MB and %4 MB are "
                       "available. Please choose a smaller enlargement.")
            .arg(w)
            .arg(h)
            .arg(bytes * kPicturesPerDrawing / mb)
            .arg(available / mb));
    return false;
}

void printCaptions(App& app, Bitmap32& canvas, bool harmonograph, int textHeight) {
    const int m = app.pendulum.EnlargeMultiplier;
    Canvas c = canvas.canvas();
    c.setFont(QFont(QStringLiteral("Verdana"), 12), canvas.canvasState().fontColor);
    c.setBrushStyle(BrushStyle::Clear);
    const int h = canvas.height();
    if (harmonograph) {
        c.textOut(4 * m, Round(h - 8.0 * m - 2.0 * textHeight), HarmonographSettingsText(app, 0));
        c.textOut(4 * m, h - 8 * m, HarmonographSettingsText(app, 1));
    } else {
        c.textOut(4 * m, h - 8 * m, PantographSettingsText(app));
    }
}

void saveOutput(App& app, const Bitmap32& canvas) {
    const QString& file = app.pendulum.CurveFileName;
    const QString folder = app.folders.SaveDir;
    QString error;
    if (folder.isEmpty() || !QDir().mkpath(folder))
        error = QStringLiteral("the pictures folder cannot be made");
    else if (io::writePicture(canvas.to24(), file, 95, &error))
        return;
    app.dialogs.warning(QStringLiteral("The drawing could not be saved as ") + file + QStringLiteral(" (") +
                        error + QLatin1Char(')'));
}

CurveResult computeCurve(const App& app, bool harmonograph, int w, int h) {
    return harmonograph ? ComputeHarmonograph(ReadHarmonographParams(app, w, h))
                        : ComputePantograph(ReadPantographParams(app, w, h));
}

void keepCurve(App& app, CurveResult& curve) {
    PendulumState& ps = app.pendulum;
    ps.CurvePoints = std::move(curve.points);
    ps.CurveLastIndex = int(ps.CurvePoints.size()) - 1;
    ps.CurveMultiplier = ps.EnlargeMultiplier;
}

void drawOnce(App& app, bool harmonograph) {
    MainWindow& f = app.form1;
    PendulumState& ps = app.pendulum;
    ProgramFlags& fl = app.flags;
    const int m = ps.EnlargeMultiplier;
    ps.CurveFileName = app.folders.SaveDir + (harmonograph ? QStringLiteral("/HarmonoGraph.jpg")
                                                           : QStringLiteral("/PintoGraph.jpg"));
    struct CleanUp {
        App& app;
        ~CleanUp() {
            if (app.flags.EncodingScript || app.flags.RecordingAnimation) return;
            app.form1.GaugeBar.setProgress(0);
            app.form1.GaugeBar.setVisible(false);
            app.form1.StatusBar.setPanelText(1, QStringLiteral(" Ready"));
        }
    } cleanUp{app};

    const int w = Round(double(m) * f.Viewer.width()), h = Round(double(m) * f.Viewer.height());
    if (w <= 0 || h <= 0) return; // the view is not laid out
    if (!canvasFits(app, w, h)) return;

    // Canvas set-up: "Colours from picture" draws black on white for the blend.
    const bool fromPicture = ColoursFromPictureMode(app);
    const Color brush = fromPicture ? kWhite : f.ColCanv.selected();
    Bitmap32 canvas(w, h, toPixel(brush));
    Canvas pen = canvas.canvas();
    pen.setFont(QFont(QFont().family(), 16), kBlack);
    pen.setBrush(brush);
    pen.setPen(fromPicture ? kBlack : f.ColPen.selected(), f.LineSpin.value());
    const int textHeight = harmonograph ? pen.textHeight(QStringLiteral("W")) : 0;

    status(app, harmonograph ? " Harmonograph..." : " Pantograph...");
    CurveResult curve = computeCurve(app, harmonograph, w, h);
    const Color canvasColour = f.ColCanv.selected();
    if (!curve.ok) {
        // CurvePoints keeps the last good curve and the view its picture.
        app.bitmaps.CurveBmp = Bitmap32(w, h, toPixel(canvasColour));
        app.dialogs.warning(QString::fromLatin1(kPhysicallyImpossible));
        return;
    }
    keepCurve(app, curve);
    app.bitmaps.CurveBmp = Bitmap32(w, h, toPixel(canvasColour));
    if (fl.RecordingAnimation) return; // the recording draws the segments itself

    const bool output = fl.RenderingOutput;
    const bool pumping = output && !fl.EncodingScript;
    if (output) f.GaugeBar.setVisible(true);
    const Progress gauge = ProgramProgress(app);
    if (pumping) gauge.setGaugeMax(ps.CurveLastIndex);
    status(app, " Enlarging...");

    StrokeSettings strokes = ReadStrokeSettings(app, w, h);
    if (pumping) {
        strokes.progress = [&gauge](int progress) {
            gauge.setGauge(progress);
            gauge.pumpNow();
        };
        strokes.stopped = [&app] { return app.shell.CloseRequested; };
    }
    BitmapCurvePen curvePen(canvas, f.LineSpin.value(), ps.onStroke);
    const std::vector<CurvePoint>& points = ps.CurvePoints;
    if (f.RB1.checked())
        DrawCurveLines(curvePen, points, ps.CurveLastIndex, strokes);
    else
        DrawCurveBeziers(curvePen, points, ps.CurveLastIndex, strokes, ps.LastCurveSample, app.random);
    if (app.shell.CloseRequested) return; // a drawing cut short for the close is neither shown nor saved

    if (m == 1) {
        if (fromPicture) ColourCurveFromPicture(app, canvas);
        // A script video drawn at multiplier 1 takes its frames from the preview canvas.
        if (fl.EncodingScript && output)
            app.bitmaps.VideoFrame = FitToVideoFrame(canvas, app.video.VideoWidth, app.video.VideoHeight);
        Bitmap32ToView(canvas, f.Viewer);
        f.ZoomBar.setPosition(100);
        f.Viewer.setZoom(100);
        f.Viewer.update();
        return;
    }
    if (fromPicture) {
        ColourCurveFromPicture(app, canvas);
    } else if (harmonograph && !fl.EncodingScript) {
        // The bounds as drawn, widened by the pen and its diagonal copies.
        const int pad = f.LineSpin.value();
        CropToCurveBounds(canvas, Round(curve.drawn.maxX) + pad, Round(curve.drawn.maxY) + pad,
                          Round(curve.drawn.minX) - pad, Round(curve.drawn.minY) - pad, m);
    }
    if (f.CBPrint.checked()) printCaptions(app, canvas, harmonograph, textHeight);
    if (!fl.EncodingScript) f.GaugeBar.setProgress(4);
    if (!harmonograph) app.service.processMessages();
    Bitmap32ToView(canvas, f.Viewer);
    if (!fl.EncodingScript) {
        saveOutput(app, canvas);
    } else {
        app.bitmaps.VideoFrame = FitToVideoFrame(canvas, app.video.VideoWidth, app.video.VideoHeight);
        f.Viewer.setPicture(app.bitmaps.VideoFrame);
    }
    f.Viewer.update();
    ZoomToFit(app);
    if (!fl.EncodingScript && harmonograph) f.GaugeBar.setProgress(0);
    app.service.processMessages();
}

void drawCurve(App& app, bool harmonograph) {
    PendulumState& ps = app.pendulum;
    if (!app.flags.FormCreated) return;
    if (ps.CurveDrawing) {
        ps.RedrawPending = true;
        ps.PendingHarmonograph = harmonograph;
        return;
    }
    {
        ps.CurveDrawing = true;
        struct Done {
            PendulumState& ps;
            ~Done() { ps.CurveDrawing = false; }
        } done{ps};
        drawOnce(app, harmonograph);
    }
    // The view always ends on the latest values; an output's own pending redraw is the
    // preview that follows it (RenderEnlargedCurve).
    while (ps.RedrawPending && ps.EnlargeMultiplier == 1 && !app.flags.RecordingAnimation) {
        ps.RedrawPending = false;
        ps.CurveDrawing = true;
        struct Done {
            PendulumState& ps;
            ~Done() { ps.CurveDrawing = false; }
        } done{ps};
        drawOnce(app, ps.PendingHarmonograph);
    }
}

} // namespace

void UpdatePendulumGraph(App& app) {
    if (!app.flags.FormActivated) return;
    if (app.shell.PatternKind == KindIndex(Kind::Harmonograph))
        DrawHarmonograph(app);
    else
        DrawPantograph(app);
}

void DrawHarmonograph(App& app) {
    drawCurve(app, true);
}

void DrawPantograph(App& app) {
    drawCurve(app, false);
}

void ComputePreviewCurve(App& app) {
    PendulumState& ps = app.pendulum;
    const int w = app.form1.Viewer.width(), h = app.form1.Viewer.height();
    if (ps.CurveDrawing || w <= 0 || h <= 0) return;
    const int saved = ps.EnlargeMultiplier;
    ps.EnlargeMultiplier = 1;
    CurveResult curve = computeCurve(app, app.shell.PatternKind == KindIndex(Kind::Harmonograph), w, h);
    if (curve.ok) keepCurve(app, curve);
    ps.EnlargeMultiplier = saved;
}

void InitHarmonograph(App& app) {
    app.pendulum.EnlargeMultiplier = 1;
    app.pendulum.PendulumPictureReady = false;
    app.pendulum.PendulumPicture = Bitmap32();
    MainWindow& f = app.form1;
    for (ui::PageControl* pages : {&f.PageControl1, &f.PageControl2, &f.PageControl3})
        pages->setActivePageIndex(0);
    LoadColorPresets(app);
}

namespace {

// The second pendulum of a pair takes the first one's frequency, amplitude, phase and damping.
void copyPendulum(App& app, const std::array<const ui::TrackBar*, 4>& from,
                  const std::array<ui::TrackBar*, 4>& to) {
    CurveRedrawLock lock(app);
    for (std::size_t i = 0; i < from.size(); ++i)
        to[i]->setPosition(from[i]->position());
}

} // namespace

void SyncPenPendulums(App& app) {
    MainWindow& f = app.form1;
    copyPendulum(app, {&f.Freq1, &f.Ampl1, &f.Phas1, &f.Damp1}, {&f.Freq2, &f.Ampl2, &f.Phas2, &f.Damp2});
}

void SyncPaperPendulums(App& app) {
    MainWindow& f = app.form1;
    copyPendulum(app, {&f.Freq3, &f.Ampl3, &f.Phas3, &f.Damp3}, {&f.Freq4, &f.Ampl4, &f.Phas4, &f.Damp4});
}

} // namespace tv
