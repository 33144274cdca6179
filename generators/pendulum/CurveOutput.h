#pragma once
#include "platform/graphics/Bitmap32.h"

#include <QImage>
#include <QRect>
#include <QSize>
#include <functional>

namespace tv {

struct PendulumState;

// The part of a w x h canvas kept by the crop to a curve: its bounds with a margin of
// 20 x multiplier on every side, limited by the canvas.
QRect CurveCropRect(int w, int h, int maxX, int maxY, int minX, int minY, int multiplier);
void CropToCurveBounds(Bitmap32& canvas, int maxX, int maxY, int minX, int minY, int multiplier);

// The canvas as a video frame of exactly videoWidth x videoHeight (24 bits): resampled (fast
// linear) to cover the frame, its centre kept.
QImage FitToVideoFrame(const Bitmap32& canvas, int videoWidth, int videoHeight);

// The largest rectangle of the aspect (width over height) centred on a w x h picture.
QRect CentredFrame(int w, int h, double aspect);

// The pendulum kinds' copy of the source picture (also a text source), taken on every load.
void LoadHarmonographPicture(PendulumState& ps, const Bitmap32& source);
// "Colours from picture": the framed part of the picture blended over the black-on-white
// drawing. step (when set) hears 0 to kColourFromPictureSteps - 1 as the work goes. Without a
// picture the drawing stays black on white.
inline constexpr int kColourFromPictureSteps = 4;
void ColourCurveFromPicture(const PendulumState& ps, Bitmap32& canvas, const std::function<void(int)>& step);

} // namespace tv
