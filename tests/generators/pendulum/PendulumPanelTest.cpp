/*
 * Works the wired pendulum panel the way a user would and counts the strokes that follow, so that
 * missing and doubled redraws both show up. Control handlers draw synchronously, so the stroke
 * counter can be read as soon as a control has been changed. The tests cover random settings,
 * labels, synchronised pendulums, colour choice and the animation. Several replace the stroke
 * callback to look at the state in the middle of a drawing.
 */
#include "generators/pendulum/PendulumPanel.h"
#include "core/panels/HarmPanel.h"
#include "generators/pendulum/CurveAnimation.h"
#include "generators/pendulum/PendulumDrawing.h"
#include "tests/generators/pendulum/PendulumFixture.h"

#include <QDateTime>
#include <array>
#include <functional>
#include <map>
#include <span>
#include <string>

namespace tv::test {
namespace {

// Strokes of one preview at the design defaults: 333 segments of 50 samples, the first a move.
constexpr int kStrokesPerDrawing = 333 * 50 - 1;

// Adds the wired handlers, a stroke counter and a clock that tests can advance by hand. The
// counter is attached last, so nothing drawn during set-up is counted. drawings() divides by the
// strokes of a 1000-point curve and rounds down, so it only fits the default amount, and tests
// that need an exact count compare strokes itself.
class PendulumPanelTest : public PendulumTest {
protected:
    void SetUp() override {
        PendulumTest::SetUp();
        WirePendulumPanel(app);
        app.pendulum.onStroke = [this] { ++strokes; };
    }
    int drawings() const { return strokes / kStrokesPerDrawing; }
    int strokes = 0;
    QDateTime clock = QDateTime::fromMSecsSinceEpoch(0);
};

TEST_F(PendulumPanelTest, LuckyDrawsWithinTheLimitsAtTheRandomExtremes) {
    struct Range {
        const char* control;
        int low, high;
    };
    const Range harmonograph[] = {{"Ampl1", 0, 199},  {"Ampl4", 0, 199},  {"Damp1", -70, 89},
                                  {"Damp3", -70, 89}, {"Freq2", -21, 26}, {"Freq4", -21, 26},
                                  {"Phas1", -63, 80}, {"Phas4", -63, 80}, {"Angl1", 0, 179},
                                  {"Angl2", 0, 179},  {"Angl3", 0, 379},  {"Amount", 2500, 9999}};
    const Range pantograph[] = {
        {"Radius3", 65, 184}, {"Radius4", 65, 184}, {"Speed1", 1, 75}, {"Amount", 2500, 9999}};
    // The panel is docked in the tool window: look the controls up through the members.
    std::map<std::string, std::function<int()>> values;
    // The map stores functions that read the control when called, not the values of this moment,
    // so it stays valid through all the CreateRandom calls below.
    for (ui::TrackBar* bar : {&f.harm().Ampl1, &f.harm().Ampl4, &f.harm().Damp1, &f.harm().Damp3,
                              &f.harm().Freq2, &f.harm().Freq4, &f.harm().Phas1, &f.harm().Phas4,
                              &f.harm().Radius3, &f.harm().Radius4, &f.harm().Speed1})
        values[bar->name().toStdString()] = [bar] { return bar->position(); };
    for (ui::SpinEdit* spin : {&f.harm().Angl1, &f.harm().Angl2, &f.harm().Angl3, &f.harm().Amount})
        values[spin->name().toStdString()] = [spin] { return spin->value(); };
    // at() throws for a name missing from the map, so a misspelt control in the tables cannot pass
    // unnoticed.
    auto value = [&](const char* name) { return values.at(name)(); };
    for (Kind kind : {Kind::Harmonograph, Kind::Pantograph}) {
        setKind(kind);
        for (bool highest : {false, true}) {
            // The source gets the number of possible values n and answers with the lowest, 0, or
            // the highest, n - 1, which takes each control to the ends of its range.
            CreateRandom(app, [highest](int n) { return highest ? n - 1 : 0; });
            // The two arrays differ in length, so both are turned into spans to give the
            // conditional a single type.
            for (const Range& r : kind == Kind::Harmonograph ? std::span<const Range>(harmonograph)
                                                             : std::span<const Range>(pantograph))
                EXPECT_EQ(value(r.control), highest ? r.high : r.low) << r.control << " high " << highest;
        }
    }
}

TEST_F(PendulumPanelTest, LuckyRedrawsOnce) {
    // Every draw lands in the middle of its range: the amount has 7500 possible values, so it
    // becomes 2500 + 3750 = 6250.
    CreateRandom(app, [](int n) { return n / 2; });
    // The amount changed too (its handler is the redraw), yet only one drawing ran.
    EXPECT_EQ(f.harm().Amount.value(), 6250);
    const std::size_t n = app.pendulum.CurvePoints.size() - 1;
    // 6250 / 3 = 2083 in whole numbers, and 2083 x 3 = 6249 is the last point index. One drawing
    // then makes 2083 x 50 - 1 = 104149 strokes.
    EXPECT_EQ(int(n), f.harm().Amount.value() / 3 * 3);
    EXPECT_EQ(strokes, int(n) / 3 * 50 - 1);
}

// With both pairs synchronised, the random values reach the second pendulum of each pair before
// the drawing, also when the random amount is the one already set (its handler does not run).
TEST_F(PendulumPanelTest, LuckyKeepsSynchronisedPendulumsInStep) {
    f.harm().Sync1.setChecked(true);
    f.harm().Sync2.setChecked(true);
    using Pair = std::array<const ui::TrackBar*, 2>;
    // In each pair the second control has to follow the first.
    const Pair pairs[] = {{&f.harm().Ampl1, &f.harm().Ampl2}, {&f.harm().Freq1, &f.harm().Freq2},
                          {&f.harm().Phas1, &f.harm().Phas2}, {&f.harm().Damp1, &f.harm().Damp2},
                          {&f.harm().Ampl3, &f.harm().Ampl4}, {&f.harm().Freq3, &f.harm().Freq4},
                          {&f.harm().Phas3, &f.harm().Phas4}, {&f.harm().Damp3, &f.harm().Damp4}};
    int freq2AtDrawing = 0;
    app.pendulum.onStroke = [&] {
        // Reads Freq2 at the very first stroke. A check after the drawing would not notice a
        // pendulum that was synchronised too late.
        if (strokes++ == 0) freq2AtDrawing = f.harm().Freq2.position();
    };
    // The same sequence twice: the second run draws the amount the first one set.
    for (const char* run : {"new amount", "same amount"}) {
        // Starting again from zero repeats the sequence 0, 37, 74 and so on, each taken modulo n,
        // so the second run arrives at the amount already set.
        int calls = 0;
        strokes = 0;
        CreateRandom(app, [&calls](int n) { return (calls++ * 37) % n; });
        for (const Pair& pair : pairs)
            EXPECT_EQ(pair[1]->position(), pair[0]->position()) << run << " " << pair[1]->name().toStdString();
        EXPECT_GT(strokes, 0) << run;
        EXPECT_EQ(freq2AtDrawing, f.harm().Freq1.position()) << run;
    }
    EXPECT_NE(f.harm().Ampl1.position(),
              f.harm().Ampl3.position()); // the sequence gives the pendulums their own values
}

TEST_F(PendulumPanelTest, ValueLabelsRoundHalfToEven) {
    // Radius3 shows (position - 50) / 2: 51 gives 0.5, shown as 0, and 53 gives 1.5, shown as 2.
    // ZoomFactBar at 41 gives (41 - 40) / 2 = 0.5, also shown as 0. Rounding halves up would show
    // 1 in the first and last of these.
    struct Case {
        ui::TrackBar* bar;
        int position;
        ui::Label* label;
        const char* shown;
    } cases[] = {{&f.harm().Ampl1, 100, &f.harm().HarmLbl1, "40"},
                 {&f.harm().Radius3, 51, &f.harm().PanLbl1, "0"},
                 {&f.harm().Radius3, 53, &f.harm().PanLbl1, "2"},
                 {&f.harm().ZoomFactBar, 90, &f.harm().PanLbl0, "25"},
                 {&f.harm().ZoomFactBar, 41, &f.harm().PanLbl0, "0"},
                 {&f.harm().PentaLen, 150, &f.harm().PanLbl6, "50"},
                 {&f.harm().Speed1, 125, &f.harm().PanLbl7, "100"},
                 {&f.harm().Damp4, -7, &f.harm().HarmLbl12, "-7"},
                 {&f.harm().PanBarX, -20, &f.harm().PanLbl10, "-20"},
                 {&f.harm().PanBarY, 13, &f.harm().PanLbl11, "13"},
                 {&f.harm().HarmDensBar, 7, &f.harm().DensLbl, "7"}};
    for (const Case& c : cases) {
        c.bar->setPosition(c.position);
        UpdatePendulumLabels(app);
        EXPECT_EQ(c.label->caption(), QString::fromLatin1(c.shown))
            << c.bar->name().toStdString() << " " << c.position;
    }
}

TEST_F(PendulumPanelTest, LockedControlsDoNotRedraw) {
    app.flags.CurveRedrawLock = true;
    f.harm().Ampl1.setPosition(150);
    f.harm().Radius1.setPosition(20);
    EXPECT_EQ(strokes, 0);
    app.flags.CurveRedrawLock = false;
    f.harm().Ampl1.setPosition(160);
    // The changes made under the lock are not made up for later: only the move to 160 draws.
    EXPECT_EQ(drawings(), 1);
}

TEST_F(PendulumPanelTest, SyncKeepsThePenPendulumsInStep) {
    int freq2AtDrawing = 0;
    app.pendulum.onStroke = [&] {
        if (strokes++ == 0) freq2AtDrawing = f.harm().Freq2.position();
    };
    f.harm().Sync1.setChecked(true);
    EXPECT_FALSE(f.harm().TabVerA.tabVisible());
    EXPECT_EQ(strokes, 0); // ticking it redraws nothing
    f.harm().Freq1.setPosition(7);
    EXPECT_EQ(f.harm().Freq2.position(), 7);
    EXPECT_EQ(freq2AtDrawing, 7);
    // Two sliders moved, but the one that follows must not start a drawing of its own.
    EXPECT_EQ(strokes, kStrokesPerDrawing); // one drawing
    f.harm().Sync1.setChecked(false);
    EXPECT_TRUE(f.harm().TabVerA.tabVisible());
    // The paper pair likewise.
    f.harm().Sync2.setChecked(true);
    EXPECT_FALSE(f.harm().TabVerP.tabVisible());
    f.harm().Ampl3.setPosition(77);
    EXPECT_EQ(f.harm().Ampl4.position(), 77);
}

TEST_F(PendulumPanelTest, PickersGiveThePenAndCanvasColoursExceptInMulti) {
    f.harm().HSVBox1.setSelected(Color::fromRgb(10, 20, 30));
    f.harm().HSVBox2.setSelected(Color::fromRgb(200, 210, 220));
    EXPECT_EQ(strokes, 0); // a pick redraws on mouse-up only
    // Releasing one picker takes over the colours of both, so the canvas colour changes here too.
    f.harm().HSVBox1.releaseMouse();
    EXPECT_EQ(f.harm().ColPen.selected(), Color::fromRgb(10, 20, 30));
    EXPECT_EQ(f.harm().ColCanv.selected(), Color::fromRgb(200, 210, 220));
    EXPECT_EQ(drawings(), 1);
    f.harm().RB3.setChecked(true);
    // Cleared after the switch to RB3, so that only strokes caused by the mouse release are
    // counted.
    strokes = 0;
    f.harm().HSVBox2.setSelected(Color::fromRgb(1, 2, 3));
    f.harm().HSVBox2.releaseMouse();
    // In Multi the release still redraws, but the canvas colour keeps its earlier value.
    EXPECT_EQ(f.harm().ColCanv.selected(), Color::fromRgb(200, 210, 220));
    EXPECT_EQ(drawings(), 1);
}

// A press on either swatch opens the colour dialog through the wired handler.
TEST_F(PendulumPanelTest, SwatchTakesTheDialogsColourOnlyWhenConfirmed) {
    for (ui::ColorBox* swatch : {&f.harm().ColPen, &f.harm().ColCanv}) {
        ASSERT_TRUE(swatch->OnMouseDown) << swatch->name().toStdString();
        const Color before = swatch->selected();
        strokes = 0;
        // Each press uses up one queued reply. An empty one stands for a cancelled dialog, which
        // must neither change the colour nor draw.
        t.dialogs.colorReplies.push_back(std::nullopt);
        swatch->OnMouseDown(*swatch, {});
        EXPECT_EQ(swatch->selected(), before);
        EXPECT_EQ(strokes, 0);
        t.dialogs.colorReplies.push_back(Color::fromRgb(9, 8, 7));
        swatch->OnMouseDown(*swatch, {});
        EXPECT_EQ(swatch->selected(), Color::fromRgb(9, 8, 7));
        EXPECT_EQ(drawings(), 1) << swatch->name().toStdString(); // one redraw, not two
    }
}

TEST_F(PendulumPanelTest, AnimationDrawsASegmentPerStepUntilEscape) {
    // Each reading of the clock moves it on by 30 ms, so the animation's waits pass without real
    // time going by.
    app.service.setClock([this] { return clock = clock.addMSecs(30); }); // time runs fast
    DrawHarmonograph(app);
    ASSERT_EQ(app.pendulum.CurvePoints.size(), 1000u);
    EXPECT_FALSE(FormKeyDown(app.flags, 27)); // nothing to stop
    int segments = 0;
    QString caption;
    // While animating, the callback runs once per segment. The key arrives during the tenth, and
    // the count must stay at ten, so the animation has to look at the stop request before it draws
    // another one.
    app.pendulum.onStroke = [&] {
        caption = f.harm().AnimateBtn.caption();
        if (++segments == 10) {
            EXPECT_TRUE(FormKeyDown(app.flags, 27));
        }
    };
    f.harm().AnimateBtn.click();
    EXPECT_EQ(segments, 10);
    EXPECT_EQ(caption, "Stop...");
    EXPECT_EQ(f.harm().AnimateBtn.caption(), "Animate");
    EXPECT_FALSE(app.flags.Animating);

    segments = 0;
    app.pendulum.onStroke = [&] { ++segments; };
    AnimateCurve(app);
    // Left alone, the animation draws the whole curve: 999 / 3 = 333 segments.
    EXPECT_EQ(segments, 333);
}

TEST_F(PendulumPanelTest, AnimationFollowsARedrawThatShortensTheCurve) {
    app.service.setClock([this] { return clock = clock.addMSecs(30); });
    DrawHarmonograph(app);
    int segments = 0;
    app.pendulum.onStroke = [&] {
        // The redraw started by the new amount reports its strokes through the same callback, and
        // CurveDrawing tells them apart from the animation's segments.
        if (app.pendulum.CurveDrawing) return;       // the redraw's own strokes
        if (++segments == 5) f.harm().Amount.setValue(500); // 499 points
    };
    AnimateCurve(app);
    EXPECT_EQ(app.pendulum.CurvePoints.size(), 499u);
    // Five segments of the old curve, then the new one from index 15 up to its last segment at 495.
    EXPECT_EQ(segments, 5 + (495 - 15) / 3 + 1);
}

TEST_F(PendulumPanelTest, AnimationAfterAnEnlargedOutputDrawsTheViewsCurve) {
    app.service.setClock([this] { return clock = clock.addMSecs(30); });
    f.harm().Enlargement.setValue(4);
    app.pendulum.onStroke = nullptr;
    // Sets up by hand the state of an enlarged output, so that its points are still there when the
    // animation starts. 1000 x 4 = 4000 is cut to 3999, which makes 4000 points with the starting
    // one.
    app.pendulum.EnlargeMultiplier = 4;
    app.flags.RenderingOutput = true;
    DrawHarmonograph(app);
    app.pendulum.EnlargeMultiplier = 1;
    app.flags.RenderingOutput = false;
    ASSERT_EQ(app.pendulum.CurvePoints.size(), 4000u);
    AnimateCurve(app);
    EXPECT_EQ(app.pendulum.CurvePoints.size(), 1000u);
    // The animation must recompute the curve for the view. Points left from the fourfold drawing
    // could lie far beyond twice the view size.
    for (const CurvePoint& p : app.pendulum.CurvePoints) {
        ASSERT_LT(p.x, 2.0f * kViewWidth);
        ASSERT_LT(p.y, 2.0f * kViewHeight);
    }
}

} // namespace
} // namespace tv::test
