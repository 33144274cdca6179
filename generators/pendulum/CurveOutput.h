#pragma once
#include "platform/graphics/Bitmap32.h"

#include <QImage>
#include <QRect>
#include <QSize>

namespace tv {

class App;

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
void LoadHarmonographPicture(App& app);
// "Colours from picture": the framed part of the picture blended over the black-on-white
// drawing. Without a picture the drawing stays black on white.
void ColourCurveFromPicture(App& app, Bitmap32& canvas);

// Kinds 15 and 16 of pattern creation: the drawing at the enlargement factor, saved. Every way
// out leaves the preview state (multiplier 1, not rendering output).
void RenderEnlargedCurve(App& app);

} // namespace tv
