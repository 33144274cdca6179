#include "generators/pendulum/CurveAnimation.h"

#include "core/App.h"
#include "core/Numbers.h"
#include "core/panels/HarmPanel.h"
#include "engine/pictures/BitmapCopies.h"
#include "generators/pendulum/CurveStrokes.h"
#include "generators/pendulum/PendulumControls.h"
#include "generators/pendulum/PendulumDrawing.h"
#include "platform/graphics/canvas/Canvas.h"

#include <QThread>

namespace tv {

namespace {

constexpr int kStopCaption = 320;   // Interface: "Stop"
constexpr int kAnimateCaption = 98; // Interface: "Animate"
constexpr int kSegmentPauseMs = 50;

// Waits about ms milliseconds of the application clock while window messages keep running.
void pause(App& app, int ms) {
    const qint64 start = app.service.tickMs();
    for (;;) {
        app.service.processMessages();
        if (!app.flags.Animating) return;
        const qint64 left = ms - (app.service.tickMs() - start);
        if (left <= 0) return;
        QThread::msleep(unsigned(std::min<qint64>(5, left)));
    }
}

} // namespace

void ShowAnimation(App& app) {
    if (app.flags.RecordingAnimation) {
        // "Cancel": the recording ends at its next frame. Cut short, it ends as a stopped video,
        // not as a completed one.
        const int last = int(app.pendulum.CurvePoints.size()) - 1;
        if (app.video.FrameIndex < last) app.videoExport.StopPressed = true;
        app.video.FrameIndex = last;
        return;
    }
    if (app.flags.Animating) {
        StopAnimation(app.flags);
        return;
    }
    if (app.form1.harm().CBRecordAnim.checked() && app.hooks.startCurveRecording)
        app.hooks.startCurveRecording();
    else
        AnimateCurve(app);
}

void AnimateCurve(App& app) {
    MainWindow& f = app.form1;
    PendulumState& ps = app.pendulum;
    if (app.flags.Animating || ps.CurvePoints.size() < 4) return;
    app.flags.Animating = true;
    app.service.setBusyCursor(true);
    f.harm().AnimateBtn.setCaption(app.texts.interface(kStopCaption) + QStringLiteral("..."));
    struct Restore {
        App& app;
        ~Restore() {
            app.service.setBusyCursor(false);
            app.form1.harm().AnimateBtn.setCaption(app.texts.interface(kAnimateCaption));
            app.flags.Animating = false;
        }
    } restore{app};

    const int w = f.Viewer.width(), h = f.Viewer.height();
    if (w <= 0 || h <= 0) return;
    Bitmap32 picture(w, h, toPixel(f.harm().ColCanv.selected()));
    // After an enlarged output the points are the enlarged canvas's: take the view's curve.
    if (ps.CurveMultiplier != 1) ComputePreviewCurve(app);
    if (ps.CurvePoints.size() < 4) return;
    Bitmap32ToView(picture, f.Viewer);
    f.Viewer.setZoom(100);
    const Color colour = f.harm().ColPen.selected();
    for (std::size_t i = 0; i + 3 < ps.CurvePoints.size() && app.flags.Animating; i += 3) {
        if (picture.width() != f.Viewer.width() || picture.height() != f.Viewer.height()) {
            // The view was resized: go on onto a picture of its new size.
            const int nw = f.Viewer.width(), nh = f.Viewer.height();
            if (nw <= 0 || nh <= 0) break;
            picture = Bitmap32(nw, nh, toPixel(f.harm().ColCanv.selected()));
        }
        std::vector<QPoint> segment;
        for (std::size_t k = 0; k < 4; ++k) {
            const CurvePoint p = ps.CurvePoints[i + k];
            segment.push_back(QPoint(Round(p.x), Round(p.y)));
        }
        Canvas c = picture.canvas();
        c.setPen(colour, f.LineSpin.value());
        c.polyBezier(segment);
        Bitmap32ToView(picture, f.Viewer);
        f.Viewer.update();
        if (ps.onStroke) ps.onStroke();
        app.service.processMessages();
        pause(app, kSegmentPauseMs);
    }
}

void StopAnimation(ProgramFlags& flags) {
    flags.Animating = false;
}

bool FormKeyDown(ProgramFlags& flags, int key) {
    if (key != 27 || !flags.Animating) return false;
    flags.Animating = false;
    return true;
}

void DrawRecordingSegment(App& app, int i) {
    Bitmap32& canvas = app.bitmaps.CurveBmp;
    PendulumState& ps = app.pendulum;
    if (canvas.isEmpty()) return;
    const CanvasState& pen = canvas.canvasState();
    StrokeSettings s = ReadStrokeSettings(app, canvas.width(), canvas.height());
    s.lineWidth = pen.penWidth;
    s.pen = pen.penColor;
    BitmapCurvePen curvePen(canvas, pen.penWidth, ps.onStroke);
    // The pen goes on from where the previous segment ended, as in one drawing of the curve.
    curvePen.moveTo(QPoint(Round(ps.LastCurveSample.x), Round(ps.LastCurveSample.y)));
    DrawBezierSegment(curvePen, ps.CurvePoints, int(ps.CurvePoints.size()) - 1, i, s, ps.LastCurveSample,
                      app.random);
}

void WireCurveAnimation(App& app) {
    app.form1.harm().AnimateBtn.OnClick = [&app](ui::Control&) { ShowAnimation(app); };
}

} // namespace tv
