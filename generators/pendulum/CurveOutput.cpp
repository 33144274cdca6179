#include "generators/pendulum/CurveOutput.h"

#include "core/App.h"
#include "core/Numbers.h"
#include "engine/pictures/BitmapTransforms.h"
#include "engine/pictures/CoverFit.h"
#include "engine/pictures/ScreenBlend.h"
#include "engine/pictures/TextureLayer.h"
#include "generators/pendulum/PendulumDrawing.h"

#include <algorithm>

namespace tv {

QRect CurveCropRect(int w, int h, int maxX, int maxY, int minX, int minY, int multiplier) {
    const int e = 20 * multiplier;
    const int left = std::max(0, minX - e), top = std::max(0, minY - e);
    const int right = std::min(w, maxX + e), bottom = std::min(h, maxY + e); // exclusive
    if (right <= left || bottom <= top) return QRect(0, 0, w, h);
    return QRect(left, top, right - left, bottom - top);
}

void CropToCurveBounds(Bitmap32& canvas, int maxX, int maxY, int minX, int minY, int multiplier) {
    const QRect r = CurveCropRect(canvas.width(), canvas.height(), maxX, maxY, minX, minY, multiplier);
    if (r == QRect(0, 0, canvas.width(), canvas.height())) return;
    CanvasState state = canvas.canvasState();
    canvas = CopyPart(canvas, r.x(), r.y(), r.width(), r.height());
    canvas.canvasState() = state;
}

QImage FitToVideoFrame(const Bitmap32& canvas, int videoWidth, int videoHeight) {
    const CoverFit fit = CoverFitOf(canvas.width(), canvas.height(), videoWidth, videoHeight);
    if (fit.size.isEmpty()) return {};
    Bitmap32 picture = canvas;
    ResampleBitmap32(picture, fit.size.width(), fit.size.height(), 3);
    // The crop is the frame's size exactly; CopyPart pads a rounding shortfall with white.
    return CopyPart(picture, fit.crop.x(), fit.crop.y(), videoWidth, videoHeight).to24();
}

QRect CentredFrame(int w, int h, double aspect) {
    if (w <= 0 || h <= 0 || !(aspect > 0)) return QRect(0, 0, std::max(0, w), std::max(0, h));
    if (aspect > double(w) / h) {
        const int fh = std::max(1, Round(w / aspect));
        return QRect(0, Round((h - w / aspect) / 2.0), w, std::min(h, fh));
    }
    const int fw = std::max(1, Round(aspect * h));
    return QRect(Round((w - aspect * h) / 2.0), 0, std::min(w, fw), h);
}

void LoadHarmonographPicture(App& app) {
    PendulumState& ps = app.pendulum;
    ps.PendulumPicture = app.bitmaps.SourceBmp;
    ps.PendulumPictureReady = !ps.PendulumPicture.isEmpty();
}

void ColourCurveFromPicture(App& app, Bitmap32& canvas) {
    PendulumState& ps = app.pendulum;
    if (!ps.PendulumPictureReady || ps.PendulumPicture.isEmpty() || canvas.isEmpty()) return;
    ui::Gauge& gauge = app.form1.GaugeBar;
    const bool output = app.flags.RenderingOutput && !app.flags.EncodingScript;
    auto step = [&](int progress) {
        if (!output) return;
        gauge.setProgress(progress);
        app.service.processMessages();
    };
    if (output) gauge.setMaxValue(4);
    step(0);
    const QRect frame = CentredFrame(ps.PendulumPicture.width(), ps.PendulumPicture.height(),
                                     double(canvas.width()) / canvas.height());
    Bitmap32 part = CopyPart(ps.PendulumPicture, frame.x(), frame.y(), frame.width(), frame.height());
    step(1);
    ResampleBitmap32(part, canvas.width(), canvas.height(), 3);
    step(2);
    ScreenBlend(canvas.image(), part.image());
    step(3);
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
        ps.EnlargeMultiplier = std::max(1, Round(app.form1.Enlargement.value()));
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
