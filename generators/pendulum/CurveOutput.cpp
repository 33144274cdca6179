/*
 * Prepares a stroked curve for output: trims the canvas to the curve's bounds, fits it to a video
 * frame or colours it from a loaded picture. For the colouring, CentredFrame first cuts the
 * picture to the canvas's proportions, so that resampling doesn't distort it.
 * LoadHarmonographPicture must have stored a non-empty picture before, or the colouring does
 * nothing.
 */
#include "generators/pendulum/CurveOutput.h"

#include "core/state/PendulumState.h"
#include "core/Numbers.h"
#include "engine/pictures/BitmapTransforms.h"
#include "engine/pictures/CoverFit.h"
#include "engine/pictures/ScreenBlend.h"

#include <algorithm>

namespace tv {

QRect CurveCropRect(int w, int h, int maxX, int maxY, int minX, int minY, int multiplier) {
    // The margin grows with the enlargement. With multiplier 1, minX 5 and maxX 790 on a canvas
    // 800 wide, left is held at 0 and right at 800.
    const int e = 20 * multiplier;
    const int left = std::max(0, minX - e), top = std::max(0, minY - e);
    const int right = std::min(w, maxX + e), bottom = std::min(h, maxY + e); // exclusive
    // Bounds that miss the canvas keep all of it instead of giving an empty crop.
    if (right <= left || bottom <= top) return QRect(0, 0, w, h);
    return QRect(left, top, right - left, bottom - top);
}

void CropToCurveBounds(Bitmap32& canvas, int maxX, int maxY, int minX, int minY, int multiplier) {
    const QRect r = CurveCropRect(canvas.width(), canvas.height(), maxX, maxY, minX, minY, multiplier);
    if (r == QRect(0, 0, canvas.width(), canvas.height())) return;
    // Saved because the assignment replaces the whole bitmap, and put back so that the pen
    // outlasts the crop.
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
    // Written as !(aspect > 0) so that NaN is caught as well.
    if (w <= 0 || h <= 0 || !(aspect > 0)) return QRect(0, 0, std::max(0, w), std::max(0, h));
    // 400 x 300 with aspect 2 gives 400 x 200 at y = 50; with aspect 1 it gives 300 x 300 at x =
    // 50.
    if (aspect > double(w) / h) {
        const int fh = std::max(1, Round(w / aspect));
        return QRect(0, Round((h - w / aspect) / 2.0), w, std::min(h, fh));
    }
    const int fw = std::max(1, Round(aspect * h));
    return QRect(Round((w - aspect * h) / 2.0), 0, std::min(w, fw), h);
}

void LoadHarmonographPicture(PendulumState& ps, const Bitmap32& source) {
    ps.PendulumPicture = source;
    ps.PendulumPictureReady = !ps.PendulumPicture.isEmpty();
}

void ColourCurveFromPicture(const PendulumState& ps, Bitmap32& canvas, const std::function<void(int)>& step) {
    if (!ps.PendulumPictureReady || ps.PendulumPicture.isEmpty() || canvas.isEmpty()) return;
    const auto done = [&](int steps) {
        if (step) step(steps);
    };
    done(0);
    const QRect frame = CentredFrame(ps.PendulumPicture.width(), ps.PendulumPicture.height(),
                                     double(canvas.width()) / canvas.height());
    Bitmap32 part = CopyPart(ps.PendulumPicture, frame.x(), frame.y(), frame.width(), frame.height());
    done(1);
    ResampleBitmap32(part, canvas.width(), canvas.height(), 3);
    done(2);
    // For a drawing in black on white, a screen blend turns the black into the picture's colour
    // and leaves the white as it is.
    ScreenBlend(canvas.image(), part.image());
    done(3);
}

} // namespace tv
