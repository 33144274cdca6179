/*
 * Draws curves into a recording pen and checks the number, kind, position and colour of the pieces
 * that come out. The Bezier and the line routine take the same points and stroke settings, and the
 * random source is seeded so that a run can be repeated. The colour tests skip the pen and ask for
 * the colour of a single sample, while one fixture test checks how the panel's stroke kind and
 * colour mode turn into stroke settings.
 */
#include "generators/pendulum/CurveStrokes.h"
#include "core/Numbers.h"
#include "core/Random.h"
#include "core/panels/HarmPanel.h"
#include "generators/pendulum/CurveColours.h"
#include "generators/pendulum/CurveParams.h"
#include "generators/pendulum/PendulumControls.h"
#include "tests/generators/pendulum/PendulumFixture.h"

namespace tv::test {
namespace {

// Gives the 1000 points, index 0 to 999, of a harmonograph with default settings on an 800 x 600
// canvas.
std::vector<CurvePoint> defaultCurve() {
    HarmonographParams p;
    p.width = 800, p.height = 600;
    return ComputeHarmonograph(p).points;
}

// The count passed in is the last point index: 999 / 3 = 333 segments of 50 samples make 16650
// samples. The first sample only moves the pen, which leaves 16649 smooth lines.
TEST(CurveStrokes, BezierChainOf999PointsDraws333SegmentsOf50Samples) {
    const std::vector<CurvePoint> points = defaultCurve();
    ASSERT_EQ(points.size(), 1000u);
    RecordingPen pen;
    StrokeSettings s;
    // Begins off the canvas, so that its match with the end of the last piece shows that the
    // drawing call wrote it.
    CurvePoint last{-5, -5};
    Random random(1);
    DrawCurveBeziers(pen, points, 999, s, last, random);
    EXPECT_EQ(pen.count(RecordingPen::What::Move), 1);
    EXPECT_EQ(pen.count(RecordingPen::What::Smooth), 333 * 50 - 1);
    ASSERT_EQ(pen.pieces.size(), std::size_t(333 * 50));
    // The first piece starts at the first sample (point 0); the last one ends at t = 0.98 of the
    // last segment, which the carried sample holds.
    EXPECT_EQ(pen.pieces.front().from, QPoint(Round(points[0].x), Round(points[0].y)));
    EXPECT_EQ(pen.pieces.back().to, QPoint(Round(last.x), Round(last.y)));
    // Sampling stops one step short of t = 1, so the end point of the last segment is never
    // reached.
    EXPECT_FALSE(last == points[999]);
}

TEST(CurveStrokes, AntiAliasDrawsEveryPieceShiftedOncePerPenPixel) {
    // Four points are the smallest chain: one Bezier segment, or three straight lines.
    const std::vector<CurvePoint> points{{10, 10}, {20, 10}, {30, 10}, {40, 10}};
    StrokeSettings s;
    s.lineWidth = 3;
    for (bool lines : {false, true}) {
        RecordingPen pen;
        CurvePoint last;
        Random random(1);
        if (lines)
            DrawCurveLines(pen, points, 3, s);
        else
            DrawCurveBeziers(pen, points, 3, s, last, random);
        // The checks below index pieces 1 to 3, so a shorter recording must stop the test here.
        ASSERT_GE(pen.pieces.size(), 4u);
        // Pieces 1, 2, 3 are the copies of the first piece.
        const QPoint base = pen.pieces[1].from;
        // Copy j lies j pixels to the right and j pixels down: for width 3 the offsets are (0, 0),
        // (1, 1) and (2, 2). Each copy keeps the direction and length of the first.
        for (int j = 0; j < 3; ++j) {
            EXPECT_EQ(pen.pieces[std::size_t(1 + j)].from, base + QPoint(j, j)) << lines << j;
            EXPECT_EQ(pen.pieces[std::size_t(1 + j)].to - pen.pieces[std::size_t(1 + j)].from,
                      pen.pieces[1].to - pen.pieces[1].from);
            EXPECT_EQ(pen.pieces[std::size_t(1 + j)].what,
                      lines ? RecordingPen::What::Plain : RecordingPen::What::Smooth);
        }
    }
}

TEST(CurveStrokes, WithoutAntiAliasThePenDrawsOnePiecePerStep) {
    const std::vector<CurvePoint> points = defaultCurve();
    StrokeSettings s;
    s.antiAlias = false;
    s.lineWidth = 3;
    RecordingPen pen;
    DrawCurveLines(pen, points, 999, s);
    // 1000 points give 999 steps. The line width of 3 adds no copies here, unlike in the
    // anti-aliased case.
    EXPECT_EQ(pen.count(RecordingPen::What::PenLine), 999);
    EXPECT_EQ(pen.count(RecordingPen::What::Plain), 0);
}

TEST(CurveStrokes, OnlyPerSampleColoursVaryAlongTheCurve) {
    const std::vector<CurvePoint> points = defaultCurve();
    StrokeSettings s;
    // With perSample off, this colour has to appear on each smooth piece, even though a random
    // colour mode is set.
    s.pen = Color::fromRgb(1, 2, 3);
    s.colours = {int(CurveColourMode::RandomColours), 800, 600, kBlack, kWhite};
    for (bool perSample : {false, true}) {
        s.perSample = perSample;
        RecordingPen pen;
        CurvePoint last;
        Random random(3);
        DrawCurveBeziers(pen, points, 999, s, last, random);
        int other = 0;
        for (const auto& piece : pen.pieces)
            if (piece.what == RecordingPen::What::Smooth) other += piece.colour != s.pen;
        // A random colour may happen to equal the pen colour, so the check asks for more than
        // 16000 of the 16649 pieces and not for all of them.
        if (perSample)
            EXPECT_GT(other, 16000);
        else
            EXPECT_EQ(other, 0);
    }
}

TEST_F(PendulumTest, OnlyMultiTakesPerSampleColours) {
    struct Case {
        ui::RadioButton* kind;
        int mode;
        bool perSample;
    } cases[] = {{&f.harm().RB1, 0, false}, {&f.harm().RB2, 0, false}, {&f.harm().RB3, 0, true},
                 {&f.harm().RB3, 2, true},  {&f.harm().RB3, 1, false}, {&f.harm().RB3, 8, true}};
    // Both controls must be set before the settings are read, because the result depends on the
    // pair: RB3 gives per-sample colours in modes 0, 2 and 8 but not in mode 1.
    for (const Case& c : cases) {
        c.kind->setChecked(true);
        f.harm().MultiColorBox.setItemIndex(c.mode);
        const StrokeSettings s = ReadStrokeSettings(app, 100, 100);
        EXPECT_EQ(s.perSample, c.perSample) << c.kind->name().toStdString() << " mode " << c.mode;
        // "Colours from picture" draws the plain black pen, so the picture shows through.
        EXPECT_EQ(s.pen, c.mode == 1 ? kBlack : f.harm().ColPen.selected());
    }
}

TEST(CurveColours, ModesGiveTheirColours) {
    Random random(7);
    const CurveColourInputs base{0, 200, 100, Color::fromRgb(10, 20, 30), Color::fromRgb(250, 6, 40)};
    // Copies the base inputs and changes only the mode, so the cases cannot affect each other.
    auto colour = [&](CurveColourMode mode, CurvePoint s, int segment, CurvePoint last = {}) {
        CurveColourInputs in = base;
        in.mode = int(mode);
        return CurveSegmentColour(in, s, last, segment, random);
    };
    // The modes that depend on position use the distance from the centre relative to half the
    // canvas. On 200 x 100 the centre gives 0 on both axes and the corner gives 1 on both.
    const CurvePoint centre{100, 50}, corner{0, 0};
    // In SinusGray the segment number acts as an angle in degrees: 0 gives the middle grey, 90 the
    // brightest and 270 the darkest.
    struct Case {
        CurveColourMode mode;
        CurvePoint sample;
        int segment;
        Color expected;
    } cases[] = {
        {CurveColourMode::SinusGray, centre, 0, Color::fromRgb(128, 128, 128)}, // 127.5 rounds to even
        {CurveColourMode::SinusGray, centre, 90, Color::fromRgb(255, 255, 255)},
        {CurveColourMode::SinusGray, centre, 270, Color::fromRgb(0, 0, 0)},
        {CurveColourMode::RedYellowish, centre, 0, Color::fromRgb(255, 0, 0)},
        {CurveColourMode::RedYellowish, corner, 0, Color::fromRgb(255, 255, 255)},
        // Outside the canvas the channel wraps: fx = 1.5 gives 382.5 -> 382, low byte 126.
        {CurveColourMode::BluePurplish, {250, 50}, 0, Color::fromRgb(126, 0, 255)},
        // ... while the picker modes clamp: green 20 + 1.5 x (6 - 20) = -1 -> 0, not 255.
        {CurveColourMode::PickerRgb, {100, 125}, 0, Color::fromRgb(10, 0, 60)},
        {CurveColourMode::PickerRgb, centre, 0, Color::fromRgb(10, 20, 0)},
        {CurveColourMode::PickerBgr, corner, 0, Color::fromRgb(255, 20, 40)},
    };
    for (const Case& c : cases)
        EXPECT_EQ(colour(c.mode, c.sample, c.segment), c.expected) << int(c.mode) << " at " << c.segment;
    // Grey edges follow the distance to the previous sample.
    EXPECT_EQ(colour(CurveColourMode::GrayEdges, {3, 4}, 0, {0, 0}), Color::fromRgb(220, 220, 220));
    // A step of 1 gives 50, darker than the 220 for the step of 5 from (0, 0) to (3, 4).
    EXPECT_EQ(colour(CurveColourMode::GrayEdges, {1, 0}, 0, {0, 0}), Color::fromRgb(50, 50, 50));
    EXPECT_EQ(colour(CurveColourMode::InverseGrayEdges, {2, 0}, 0, {0, 0}), Color::fromRgb(205, 205, 205));
}

// If -14 were wrapped to its low byte, green would be 242, so the expected 0 tells clamping and
// wrapping apart.
TEST(CurveColours, PickerGreenBelowZeroClampsToZero) {
    // Green 20 + 1.5 x (6 - 20) = -1 would wrap to 255; G1 + fy (G2 - G1) with a larger drop:
    Random random(1);
    CurveColourInputs in{int(CurveColourMode::PickerRgb), 100, 100, Color::fromRgb(0, 14, 0),
                         Color::fromRgb(0, 0, 0)};
    // fy = 2 x |y - 50| / 100 = 2 at y = 150: 14 + 2 x (0 - 14) = -14.
    EXPECT_EQ(CurveSegmentColour(in, {50, 150}, {}, 0, random).green(), 0);
    EXPECT_EQ(ClampColorByte(-14), 0);
    EXPECT_EQ(ClampColorByte(300), 255);
    EXPECT_EQ(ClampColorByte(77), 77);
}

} // namespace
} // namespace tv::test
