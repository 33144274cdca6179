#include "generators/pendulum/PendulumDrawing.h"

#include "core/App.h"
#include "core/Numbers.h"
#include "core/PatternKinds.h"
#include "core/TextKeys.h"
#include "core/panels/HarmPanel.h"
#include "engine/pictures/BitmapCopies.h"
#include "engine/pictures/TextureLayer.h"
#include "engine/pictures/ZoomToFit.h"
#include "engine/progress/ProgramProgress.h"
#include "generators/pendulum/CurveCaptions.h"
#include "generators/pendulum/CurveOutput.h"
#include "generators/pendulum/PendulumControls.h"
#include "platform/graphics/canvas/Canvas.h"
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

void status(const ProgramFlags& flags, ui::StatusBar& bar, const char* text) {
    if (!flags.EncodingScript) bar.setPanelText(1, QString::fromLatin1(text));
}

// The canvas of a drawing, or a clear message why it cannot be made.
bool canvasFits(const App& app, int w, int h) {
    ui::DialogHost& dialogs = app.dialogs;
    const std::uint64_t bytes = std::uint64_t(w) * std::uint64_t(h) * 4;
    const std::uint64_t available = app.service.availableMemory();
    if (bytes <= kLargestPicture && (available == 0 || bytes * kPicturesPerDrawing <= available)) return true;
    const std::uint64_t mb = 1024 * 1024;
    dialogs.warning(
        QStringLiteral("The enlarged drawing of %1 x %2 pixels needs about %3 MB and %4 MB are "
                       "available. Please choose a smaller enlargement.")
            .arg(w)
            .arg(h)
            .arg(bytes * kPicturesPerDrawing / mb)
            .arg(available / mb));
    return false;
}

// Progress of the blend shows only while an output is drawn.
void colourFromPicture(App& app, Bitmap32& canvas) {
    const bool output = app.flags.RenderingOutput && !app.flags.EncodingScript;
    ui::Gauge& gauge = app.form1.GaugeBar;
    ColourCurveFromPicture(app.pendulum, canvas, [&](int step) {
        if (!output) return;
        if (step == 0) gauge.setMaxValue(kColourFromPictureSteps);
        gauge.setProgress(step);
        app.service.processMessages();
    });
}

void printCaptions(const LanguageTables& texts, const panels::HarmPanelControls& f, int m, Bitmap32& canvas,
                   bool harmonograph, int textHeight) {
    Canvas c = canvas.canvas();
    c.setFont(QFont(QStringLiteral("Verdana"), 12), canvas.canvasState().fontColor);
    c.setBrushStyle(BrushStyle::Clear);
    const int h = canvas.height();
    if (harmonograph) {
        c.textOut(4 * m, Round(h - 8.0 * m - 2.0 * textHeight), HarmonographSettingsText(texts, f, 0));
        c.textOut(4 * m, h - 8 * m, HarmonographSettingsText(texts, f, 1));
    } else {
        c.textOut(4 * m, h - 8 * m, PantographSettingsText(texts, f));
    }
}

void saveOutput(ui::DialogHost& dialogs, const QString& folder, const QString& file, const Bitmap32& canvas) {
    QString error;
    if (folder.isEmpty() || !QDir().mkpath(folder))
        error = QStringLiteral("the pictures folder cannot be made");
    else if (io::writePicture(canvas.to24(), file, 95, &error))
        return;
    dialogs.warning(QStringLiteral("The drawing could not be saved as ") + file + QStringLiteral(" (") +
                        error + QLatin1Char(')'));
}

// CurveBmp at the canvas size, cleared, with a fresh canvas state. Its pixels are reused while the
// size stays: a new picture of an enlarged drawing's size costs as much again in page faults.
void clearCurveBitmap(Bitmap32& curve, int w, int h, Color colour) {
    curve.setSize(w, h, toPixel(colour));
    curve.canvasState() = CanvasState();
}

void keepCurve(PendulumState& ps, CurveResult& curve) {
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
            app.form1.StatusBar.setPanelText(1, QStringLiteral(" ") + app.texts.variable(keys::Ready));
        }
    } cleanUp{app};

    const int w = Round(double(m) * f.Viewer.width()), h = Round(double(m) * f.Viewer.height());
    if (w <= 0 || h <= 0) return; // the view is not laid out
    if (!canvasFits(app, w, h)) return;

    CurveDrawing drawing = ReadCurveDrawing(app, harmonograph, w, h);
    const bool fromPicture = drawing.coloursFromPicture;
    status(fl, f.StatusBar, harmonograph ? " Harmonograph..." : " Pantograph...");
    CurveResult curve = ComputeCurve(drawing);
    const Color canvasColour = f.harm().ColCanv.selected();
    // Only the recording and the video frames draw on CurveBmp at the drawing's size. A saved
    // enlarged drawing leaves it at the view's: at enlargement 10 it would hold a hundred times
    // the preview, never read, for the rest of the run.
    const bool saved = m != 1 && !fl.EncodingScript && !fl.RecordingAnimation;
    const int curveW = saved ? f.Viewer.width() : w, curveH = saved ? f.Viewer.height() : h;
    if (!curve.ok) {
        // CurvePoints keeps the last good curve and the view its picture.
        clearCurveBitmap(app.bitmaps.CurveBmp, curveW, curveH, canvasColour);
        app.dialogs.warning(QString::fromLatin1(kPhysicallyImpossible));
        return;
    }
    keepCurve(ps, curve);
    clearCurveBitmap(app.bitmaps.CurveBmp, curveW, curveH, canvasColour);
    if (fl.RecordingAnimation) return; // the recording draws the segments itself

    const bool output = fl.RenderingOutput;
    const bool pumping = output && !fl.EncodingScript;
    if (output) f.GaugeBar.setVisible(true);
    Progress gauge = ProgramProgress(app);
    if (pumping) gauge.setGaugeMax(ps.CurveLastIndex);
    status(fl, f.StatusBar, " Enlarging...");

    if (pumping) {
        drawing.stroke.progress = [&gauge](int progress) {
            gauge.setGauge(progress);
            gauge.pumpNow();
        };
        drawing.stroke.stopped = [&app] { return app.shell.CloseRequested; };
    }
    Bitmap32 canvas = StrokeCurve(drawing, w, h, ps, app.random);
    const int textHeight = harmonograph ? canvas.canvas().textHeight(QStringLiteral("W")) : 0;
    if (app.shell.CloseRequested) return; // a drawing cut short for the close is neither shown nor saved

    if (m == 1) {
        if (fromPicture) colourFromPicture(app, canvas);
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
        colourFromPicture(app, canvas);
    } else if (harmonograph && !fl.EncodingScript) {
        // The bounds as drawn, widened by the pen and its diagonal copies.
        const int pad = f.LineSpin.value();
        CropToCurveBounds(canvas, Round(curve.drawn.maxX) + pad, Round(curve.drawn.maxY) + pad,
                          Round(curve.drawn.minX) - pad, Round(curve.drawn.minY) - pad, m);
    }
    if (f.harm().CBPrint.checked()) printCaptions(app.texts, f.harm(), m, canvas, harmonograph, textHeight);
    if (!fl.EncodingScript) f.GaugeBar.setProgress(4);
    if (!harmonograph) app.service.processMessages();
    Bitmap32ToView(canvas, f.Viewer);
    if (!fl.EncodingScript) {
        saveOutput(app.dialogs, app.folders.SaveDir, ps.CurveFileName, canvas);
        // The view alone holds the enlarged drawing from here on; packed, it is a small part of
        // its pixels' bytes once it is shown.
        f.Viewer.keepPacked();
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
    CurveResult curve = ComputeCurve(ReadCurveDrawing(app, app.shell.PatternKind == KindIndex(Kind::Harmonograph), w, h));
    if (curve.ok) keepCurve(ps, curve);
    ps.EnlargeMultiplier = saved;
}

void RenderEnlargedCurve(App& app) {
    PendulumState& ps = app.pendulum;
    ProgramFlags& fl = app.flags;
    struct Restore {
        App& app;
        ~Restore() {
            app.flags.RenderingOutput = false;
            app.pendulum.EnlargeMultiplier = 1;
        }
    };
    {
        Restore restore{app};
        fl.RenderingOutput = true;
        app.form1.Viewer.setCursor(ui::Cursor::SizeAll);
        ps.EnlargeMultiplier = std::max(1, Round(app.form1.harm().Enlargement.value()));
        UpdatePendulumGraph(app);
        ApplyTextureLayer(app);
    }
    // A redraw asked for during the output is the preview of the new values.
    if (ps.RedrawPending && !fl.RecordingAnimation) {
        ps.RedrawPending = false;
        UpdatePendulumGraph(app);
    }
}

} // namespace tv
