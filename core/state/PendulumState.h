#pragma once
#include "platform/graphics/Bitmap32.h"

#include <QPointF>
#include <QString>
#include <array>
#include <functional>
#include <vector>

namespace tv {

// A point of a pendulum curve, in single precision as the curve engines compute it.
struct CurvePoint {
    float x = 0.0f;
    float y = 0.0f;
    constexpr bool operator==(const CurvePoint&) const = default;
};

// Values of the [Professional] pendulum section: read, kept and written back; no drawing uses
// them.
struct PendulumProfessional {
    int UsedColours = 6;
    int SwitchPoint = 12;
    bool ManualColours = true;
    int BezierPoints = 100;
    std::array<QString, 6> ShapeColours{QStringLiteral("FF00FF"), QStringLiteral("0000FF"),
                                        QStringLiteral("00FFFF"), QStringLiteral("00FF00"),
                                        QStringLiteral("FFFF00"), QStringLiteral("FF0000")};
};

// State of the harmonograph and pantograph drawings, their presets and the animation.
struct PendulumState {
    // The last computed curve: groups of four points 3k .. 3k+3 are the cubic Bezier segments,
    // so it holds a multiple of 3 plus 1 points; CurveLastIndex is the last index.
    std::vector<CurvePoint> CurvePoints;
    int CurveLastIndex = 0;
    int CurveMultiplier = 1; // the EnlargeMultiplier the points were computed at
    // Scale of the drawing canvas against the result view: 1 for every preview.
    int EnlargeMultiplier = 1;
    bool CurveDrawing = false;
    // A redraw asked for while a drawing ran; the drawing runs once more when it ends.
    bool RedrawPending = false;
    bool PendingHarmonograph = true; // which kind the pending redraw draws
    QString CurveFileName;
    // The previous Bezier sample, carried from segment to segment and from drawing to drawing.
    CurvePoint LastCurveSample;

    // The source picture as the "Colours from picture" mode blends it in.
    Bitmap32 PendulumPicture;
    bool PendulumPictureReady = false;

    // Pantograph presets of the preset file: 21 rows of the thirteen slider values.
    std::array<std::array<int, 13>, 21> PantoPresets{};
    // The section number of every PresetBox entry, and whether it is one the program shipped.
    std::vector<int> PresetSections;
    std::vector<bool> PresetShipped;
    // The PresetBox entry that a settings or project load asked for, applied once the presets
    // are listed (-1: none).
    int WantedPresetIndex = -1;

    PendulumProfessional Professional;

    // Called for every stroke piece drawn into the canvas; tests use it to act in the middle of
    // a drawing. Empty in the program.
    std::function<void()> onStroke;
};

} // namespace tv
