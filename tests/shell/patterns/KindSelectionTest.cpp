/*
 * Chooses kinds in the pattern list and checks how the window follows: title, panel, sliders,
 * captions, options, tool window and what stays in the views. Most tests stand on the CreationTest
 * fixture, whose generators only note their names in a shared list, so an empty list proves that a
 * switch started no pattern. A table drives one test through the kinds with a regular layout, and
 * single tests cover the exceptions, the blocked switches and missing generators. The last test
 * needs no program state and asks a bare generator set which kinds it can make.
 */
#include "shell/patterns/KindSelection.h"
#include "core/PatternKinds.h"
#include "core/panels/HarmPanel.h"
#include "engine/pictures/BitmapCopies.h"
#include "generators/goo/GooPanel.h"
#include "shell/patterns/PaperSize.h"
#include "shell/patterns/PatternCreation.h"
#include "tests/shell/patterns/CreationFixture.h"

#include <algorithm>
#include <optional>

namespace tv::test {
namespace {

// Limits and position that a slider must have right after the switch.
struct Range {
    int min;
    int max;
    int position;
};

// What one kind must show after it is chosen. The slider list may be shorter than six: the sliders
// it does not reach are expected to be hidden, just like those given as nullopt.
struct KindCase {
    int kind;
    int titleKey; // Interface key of the pattern panel's title, 0: not changed
    const char* panel;
    std::vector<std::optional<Range>> sliders; // TrackBarP1..P6, nullopt: hidden
};

class SelectKind : public CreationTest, public ::testing::WithParamInterface<KindCase> {};

TEST_P(SelectKind, ShowsItsPanelSlidersAndCaptions) {
    const KindCase& c = GetParam();
    // A marker, so that a kind with title key 0 can be shown to leave the title alone.
    app.creation.PatternPanelTitle = "before";
    f.PatternBox.select(c.kind);
    EXPECT_EQ(app.shell.PatternKind, c.kind);
    EXPECT_EQ(app.creation.AppliedKind, c.kind);
    EXPECT_FALSE(app.flags.Busy);
    EXPECT_TRUE(calls.empty()); // the sliders' own changes start no pattern
    EXPECT_EQ(app.creation.PatternPanelTitle,
              c.titleKey ? app.texts.interface(c.titleKey) : QString("before"));

    // Looks the panels up by name in the tool window and checks all eight, so a panel left over
    // from another kind fails as well as a missing one.
    for (const char* name : {"PatPanel1", "PatPanel2", "PatPanel3", "PatPanel4", "PatPanel5", "PatPanel6",
                             "PatPanel7", "PatPanel8"}) {
        const ui::Control* panel = app.form3.find(name);
        ASSERT_NE(panel, nullptr);
        EXPECT_EQ(panel->visible(), QString(name) == c.panel) << name;
    }

    ui::TrackBar* bars[] = {&f.TrackBarP1, &f.TrackBarP2, &f.TrackBarP3,
                            &f.TrackBarP4, &f.TrackBarP5, &f.TrackBarP6};
    for (std::size_t i = 0; i < 6; ++i) {
        // Kind 3 lists three sliders, so for it the bars 4 to 6 get nullopt here and must be
        // hidden.
        const std::optional<Range> want = i < c.sliders.size() ? c.sliders[i] : std::nullopt;
        EXPECT_EQ(bars[i]->visible(), want.has_value()) << "slider " << i + 1;
        if (!want) continue;
        EXPECT_EQ(bars[i]->min(), want->min) << "slider " << i + 1;
        EXPECT_EQ(bars[i]->max(), want->max) << "slider " << i + 1;
        EXPECT_EQ(bars[i]->position(), want->position) << "slider " << i + 1;
    }

    ui::Label* labels[] = {&f.LabelP1, &f.LabelP2, &f.LabelP3, &f.LabelP4, &f.LabelP5, &f.LabelP6};
    ui::Label* values[] = {&f.ValueP1, &f.ValueP2, &f.ValueP3, &f.ValueP4, &f.ValueP5, &f.ValueP6};
    for (int s = 0; s < 6; ++s) {
        // The labels are held against the language texts and not against the slider table: a
        // slider's caption decides whether its label and value show.
        const QString caption = app.texts.KindLabels[std::size_t(c.kind)][std::size_t(s)];
        EXPECT_EQ(labels[s]->caption(), caption);
        // The tube kinds show their shade slider only with "Tube shade" on (off after the switch).
        const bool shown = !caption.isEmpty() && !(TraitsOf(c.kind).tube && s == 2);
        EXPECT_EQ(labels[s]->visible(), shown) << "label " << s + 1;
        EXPECT_EQ(values[s]->visible(), shown) << "value " << s + 1;
    }
}

constexpr std::optional<Range> none = std::nullopt;

// Kinds 17 and 18 are not in the table, since the bricks take their title from their panel's
// caption and not from an interface key. Kinds 19 and 20 have key 0, so the title must stay as it
// was.
INSTANTIATE_TEST_SUITE_P(
    Kinds, SelectKind,
    ::testing::Values(
        KindCase{0, 62, "PatPanel1", {Range{-50, 100, 0}, Range{0, 100, 50}}},
        KindCase{1,
                 51,
                 "PatPanel1",
                 {Range{0, 100, 20}, Range{0, 100, 0}, Range{-100, 100, 0}, Range{-100, 100, 0},
                  Range{0, 100, 0}, Range{-50, 50, 0}}},
        KindCase{2,
                 70,
                 "PatPanel1",
                 {Range{-100, 100, 0}, Range{5, 100, 25}, Range{-100, 100, 0}, Range{-100, 100, 0},
                  Range{5, 50, 20}, Range{0, 10, 0}}},
        KindCase{3, 55, "PatPanel1", {Range{0, 100, 40}, Range{0, 100, 80}, Range{-100, 100, 10}}},
        KindCase{4, 68, "PatPanel1", {Range{-100, 100, 0}, Range{100, 200, 100}, none}},
        KindCase{5, 69, "PatPanel1", {Range{-100, 100, 0}, Range{100, 200, 100}, none}},
        KindCase{
            6, 66, "PatPanel1", {Range{0, 100, 10}, Range{0, 100, 0}, Range{0, 100, 60}, Range{0, 100, 40}}},
        KindCase{7, 108, "PatPanel1", {Range{0, 100, 20}, Range{0, 100, 0}, Range{0, 100, 60}}},
        KindCase{8,
                 67,
                 "PatPanel1",
                 {Range{-100, 100, 90}, Range{-100, 100, 65}, Range{-100, 100, 25}, Range{0, 100, 13},
                  Range{10, 100, 20}, Range{0, 100, 0}}},
        KindCase{9, 56, "PatPanel1", {}}, KindCase{10, 77, "PatPanel1", {}},
        KindCase{11, 146, "PatPanel1", {}}, KindCase{12, 95, "PatPanel3", {}},
        KindCase{13, 109, "PatPanel2", {}}, KindCase{14, 151, "PatPanel4", {}}, KindCase{15, 177, "", {}},
        KindCase{16, 217, "", {}}, KindCase{19, 0, "", {}}, KindCase{20, 0, "", {}},
        KindCase{21, 294, "PatPanel1", {Range{5, 50, 10}, Range{5, 50, 10}, Range{-90, 90, 0}}},
        KindCase{22, 318, "PatPanel6", {}}, KindCase{23, 353, "PatPanel7", {}},
        KindCase{24, 354, "PatPanel8", {}}),
    [](const auto& info) { return "Kind" + std::to_string(info.param.kind); });

// Choosing the goo warp shows its page in code, which runs no page switch: the kind switch lays
// the panel out itself, so the picture, left for the page while it was hidden, is made then and
// fitted to the view.
TEST_F(CreationTest, ChoosingTheGooWarpFitsThePictureToItsView) {
    givePicture(400, 300);
    app.folders.TempDir = t.dir.path();
    app.mesh.GridCellSize = 20;
    app.mesh.GridCols = 20;
    app.mesh.GridRows = 15;
    WireGooPanel(app);
    // A tiny size first and the real one only after the set-up: a fit worked out too early would
    // use 20 x 15 and miss the zoom expected below.
    f.GooImg.reportViewSize(20, 15); // the size of the hidden view
    InitGooMesh(app);
    InitGoo(app);
    EXPECT_TRUE(app.goo.goo1.source.isEmpty()); // no picture work before the page is shown
    f.GooImg.reportViewSize(200, 150);           // laid out while still hidden
    f.PatternBox.select(KindIndex(Kind::Goo));
    EXPECT_EQ(f.PageControl0.activePage(), &f.TabGoo);
    EXPECT_EQ(app.goo.goo1.source.width(), 400);
    // The exact fit would be 200 / 400 = 150 / 300 = 50 percent; the expected zoom is one percent
    // below it.
    EXPECT_EQ(app.goo.FitPercent, 49);
    EXPECT_DOUBLE_EQ(f.GooImg.zoom(), 49);
}

TEST_F(CreationTest, BricksTakeTheirPanelCaptionAsTitle) {
    f.PatternBox.select(17);
    EXPECT_EQ(app.creation.PatternPanelTitle, f.PatPanel5.caption());
    EXPECT_TRUE(f.PatPanel5.visible());
}

// The second slider of a tube kind runs from 100 to 200 and its value is shown less 100, so the
// start position 100 reads "0". Kind 0 shows the plain position, 50, and the switch to it also
// clears the shade box.
TEST_F(CreationTest, TubeKindShowsShadeSliderWithTubeShadeAndP2LessHundred) {
    f.PatternBox.select(4);
    EXPECT_EQ(f.ValueP2.caption(), "0");
    EXPECT_TRUE(f.ApplyShade.enabled());
    f.ApplyShade.setChecked(true);
    EXPECT_TRUE(f.TrackBarP3.visible());
    EXPECT_TRUE(f.ValueP3.visible());
    EXPECT_EQ(f.ValueP3.caption(), "30");
    f.PatternBox.select(0);
    EXPECT_FALSE(f.ApplyShade.checked());
    EXPECT_EQ(f.ValueP2.caption(), "50");
}

TEST_F(CreationTest, EmptyCaptionHidesTheSlidersLabels) {
    // Index 3 is the fourth slider. The text is cleared before the switch because the switch is
    // what applies the captions to the labels.
    app.texts.KindLabels[1][3].clear();
    f.PatternBox.select(1);
    EXPECT_FALSE(f.LabelP4.visible());
    EXPECT_FALSE(f.ValueP4.visible());
    EXPECT_TRUE(f.LabelP5.visible());
}

TEST_F(CreationTest, SomeKindsTurnAutoUpdateOffAndNoneTurnsItBackOn) {
    for (int kind : {6, 7, 9, 10}) {
        // Turned on again for each kind, since the kind before has just turned it off and the
        // check would otherwise pass by itself.
        f.CBAutomatic.setChecked(true);
        f.PatternBox.select(kind);
        EXPECT_FALSE(f.CBAutomatic.checked()) << kind;
        EXPECT_TRUE(app.creation.UpdateOnRelease) << kind;
    }
    // The loop leaves automatic update off, and kind 0, which does not turn it off itself, must
    // not restore it.
    f.PatternBox.select(0);
    EXPECT_FALSE(f.CBAutomatic.checked());
}

// One chain of switches, where each step sets an option that the next kind must clear, so the
// order of the steps matters. Kind 14 brings up the drawing tab, and kind 13 must hide it and
// return to the first page.
TEST_F(CreationTest, KindSwitchResetsKindOptions) {
    f.PatternBox.select(1);
    f.KeepShape.setChecked(true);
    f.PatternBox.select(7);
    EXPECT_TRUE(f.GlassFX.enabled());
    EXPECT_FALSE(f.KeepShape.enabled());
    EXPECT_FALSE(f.KeepShape.checked());
    f.GlassFX.setChecked(true);
    EXPECT_TRUE(f.RBSphereOption1.visible());
    f.PatternBox.select(8);
    EXPECT_FALSE(f.GlassFX.checked());
    EXPECT_FALSE(f.RBSphereOption1.visible());
    EXPECT_TRUE(f.CBSkipCenter.enabled());
    f.PatternBox.select(14);
    EXPECT_TRUE(f.TabDraw.tabVisible());
    EXPECT_EQ(f.PageControl0.activePage(), &f.TabDraw);
    EXPECT_TRUE(f.DrawImg.visible());
    f.PatternBox.select(13);
    EXPECT_FALSE(f.TabDraw.tabVisible());
    EXPECT_EQ(f.PageControl0.activePageIndex(), 0);
}

TEST_F(CreationTest, SelectTypeDoesNothingWhileEncodingOrBusy) {
    f.PatternBox.select(1);
    app.flags.EncodingScript = true;
    f.PatternBox.select(2);
    EXPECT_EQ(app.shell.PatternKind, 1);
    // Still the limit of kind 1; kind 2 would have set it to 50, so the sliders were not touched
    // either.
    EXPECT_EQ(f.TrackBarP5.max(), 100);
    app.flags.EncodingScript = false;
    app.flags.Busy = true;
    // Called directly, so the busy check is met without a new choice in the list.
    SelectType(app, nullptr);
    EXPECT_EQ(app.shell.PatternKind, 1);
}

// The choice made while a run goes is dropped, and the list shows the kind in use again, so the
// next press does what the list says.
TEST_F(CreationTest, KindChosenWhileBusyIsDroppedAndTheListShowsTheRunningKind) {
    f.PatternBox.select(3);
    app.flags.Busy = true;
    f.PatternBox.select(7);
    EXPECT_EQ(app.shell.PatternKind, 3);
    EXPECT_EQ(f.PatternBox.itemIndex(), 3);
    // The flag was raised by hand and there is no run that would lower it.
    app.flags.Busy = false;
}

// The pendulum kinds replace the pattern panel in the tool window with their own and give the
// update button another caption. Going back to kind 1 must undo all of it while the window stays
// open.
TEST_F(CreationTest, SelectingAPendulumHostsItsPanelAndCaption) {
    app.flags.FormActivated = true;
    f.PatternBox.select(16);
    EXPECT_TRUE(app.form3.visible());
    EXPECT_TRUE(f.harm().HarmPanel.visible());
    EXPECT_FALSE(f.PatternPanel.visible());
    EXPECT_EQ(app.toolPanels.HostedPanel, 4);
    EXPECT_TRUE(f.harm().PageControl3.visible());
    EXPECT_FALSE(f.harm().PageControl2.visible());
    EXPECT_EQ(f.UpdateBtn.caption(), app.texts.interface(178));
    f.PatternBox.select(1); // the pattern panel comes back while the tool window shows
    EXPECT_TRUE(f.PatternPanel.visible());
    EXPECT_FALSE(f.harm().HarmPanel.visible());
    EXPECT_EQ(app.form3.caption(), app.texts.interface(51));
    EXPECT_EQ(f.UpdateBtn.caption(), "Update mosaic");
}

// What is left on screen from one kind must not pass for the next kind's.
TEST_F(CreationTest, ANewKindClearsWhatThePreviousKindLeftOnScreen) {
    givePicture(40, 30);
    f.PaperBox.setItemIndex(2);
    // Two different values, so at least one is a change whatever the spin held before; the size
    // line is then written afresh, with the mesh at 20.
    f.MeshSpin.setValue(21);
    f.MeshSpin.setValue(20);
    const QString sizeLine = f.Label13.caption();
    // Both sides grow by the same factor: 40 * 82 = 3280 and 30 * 82 = 2460.
    ASSERT_TRUE(sizeLine.endsWith("40 x 30  >  3280 x 2460")) << sizeLine.toStdString();

    f.PatternBox.select(19); // the goo shows its zoom row
    EXPECT_TRUE(f.GooZoomPanel.visible());
    f.Label13.setCaption("621"); // as the twirl leaves it
    // A small plain grey result, easy to tell from the 40 x 30 source picture if that were shown
    // in its place.
    app.bitmaps.ResultBmp = Bitmap32(8, 6, Pixel32::fromRgb(9, 9, 9));
    Bitmap32ToView(app.bitmaps.ResultBmp, f.Viewer);

    f.PatternBox.select(13);
    EXPECT_FALSE(f.GooZoomPanel.visible()) << "the goo zoom row belongs to the goo kind";
    EXPECT_EQ(f.Label13.caption(), sizeLine);
    // The result view keeps the last result: the plain picture is no result of the new kind.
    EXPECT_EQ(f.Viewer.picture().size(), QSize(8, 6));
    EXPECT_EQ(QColor(f.Viewer.picture().pixel(5, 5)), QColor(9, 9, 9));
    // Running the selection again for the kind already in use must keep the old result in the view
    // too.
    SelectType(app, nullptr);
    EXPECT_EQ(f.Viewer.picture().size(), QSize(8, 6));
}

// Choosing the smart mesh shows its wire frame in the result view, fitted, over whatever the view
// showed at whatever zoom.
TEST_F(CreationTest, ChoosingTheSmartMeshShowsItsWireFrameFitted) {
    givePicture(400, 300);
    f.PaperBox.setItemIndex(0);
    SetBasicSize(app, nullptr);
    f.Viewer.reportViewSize(500, 400);
    // An old result at a zoom of 1000 percent: both must be gone after the switch, or the wire
    // frame would appear at the wrong scale.
    Bitmap32ToView(Bitmap32(8, 6, Pixel32::fromRgb(9, 9, 9)), f.Viewer);
    f.Viewer.setZoom(1000); // the zoom of what was shown before

    f.PatternBox.select(KindIndex(Kind::SmartMesh));
    const QImage shown = f.Viewer.picture();
    ASSERT_GT(shown.width(), 400) << "the grid, not the picture or the old result";
    int black = 0, white = 0;
    // Every second pixel in both directions is enough to tell black lines on a white ground, and
    // each comparison adds 0 or 1 to its count.
    for (int y = 0; y < shown.height(); y += 2)
        for (int x = 0; x < shown.width(); x += 2) {
            const QColor c(shown.pixel(x, y));
            black += c == QColor(0, 0, 0);
            white += c == QColor(255, 255, 255);
        }
    EXPECT_GT(black, 100) << "the grid's lines";
    EXPECT_GT(white, black) << "on white";
    // The smaller ratio wins, so the whole grid fits. No rounding to whole percents is expected
    // here, hence the narrow tolerance.
    const double fit = std::min(500.0 / shown.width(), 400.0 / shown.height()) * 100;
    EXPECT_NEAR(f.Viewer.zoom(), fit, 0.01);
}

TEST_F(CreationTest, AKindWithoutItsGeneratorSaysSoAndMakesNothing) {
    givePicture();
    // The fixture gives each kind a recorder, so the missing generator has to be made by removing
    // it.
    app.creation.generators.generate[17] = nullptr; // the bricks are not part of this build
    app.creation.generators.generate[18] = nullptr;
    f.PatternBox.select(17);
    EXPECT_EQ(f.StatusBar.panelText(1), KindNotAvailableText());
    // Overwrites the message from the selection, so the check after the click proves that the
    // button reports it again by itself.
    f.StatusBar.setPanelText(1, " Ready");
    calls.clear();
    f.UpdateBtn.click();
    EXPECT_TRUE(calls.empty());
    EXPECT_EQ(f.StatusBar.panelText(1), KindNotAvailableText());
    EXPECT_TRUE(t.dialogs.messages().empty());
    EXPECT_FALSE(app.flags.Busy);

    // A built kind says " Ready" again; so does the other kind once its generator is there.
    f.PatternBox.select(13);
    EXPECT_EQ(f.StatusBar.panelText(1), " Ready");
    app.creation.generators.generate[18] = [this] { note("gen18"); };
    f.PatternBox.select(18);
    EXPECT_EQ(f.StatusBar.panelText(1), " Ready");
    f.UpdateBtn.click();
    // The list was cleared before the first click, so this also shows that the switches to 13 and
    // 18 started nothing.
    EXPECT_EQ(calls, std::vector<std::string>{"gen18"});
}

// Starts with an empty set, in which no kind is available, and adds one function at a time to see
// exactly which kinds it unlocks.
TEST(PatternGeneratorsInstalled, EachKindNeedsTheWorkThatMakesIt) {
    PatternGenerators g;
    for (int kind = 0; kind < PatternGenerators::kKinds; ++kind)
        EXPECT_FALSE(g.installedFor(kind)) << kind;
    g.submitBoard = [] {};
    EXPECT_TRUE(g.installedFor(KindIndex(Kind::Kaleidoscope)));
    EXPECT_TRUE(g.installedFor(KindIndex(Kind::FreeDrawing)));
    EXPECT_FALSE(g.installedFor(KindIndex(Kind::GeometryGenerator))) << "its board is generated first";
    // This kind needs both functions; the board function alone, set above, was not enough.
    g.generate[KindIndex(Kind::GeometryGenerator)] = [] {};
    EXPECT_TRUE(g.installedFor(KindIndex(Kind::GeometryGenerator)));
    g.createMesh[KindIndex(Kind::Spheres)] = [] { return true; };
    EXPECT_TRUE(g.installedFor(KindIndex(Kind::Spheres)));
    // A mesh function counts only for its own kind, while the shared curve function below serves
    // both pendulum kinds.
    EXPECT_FALSE(g.installedFor(KindIndex(Kind::SimpleSpheres)));
    g.renderEnlargedCurve = [] {};
    EXPECT_TRUE(g.installedFor(KindIndex(Kind::Harmonograph)));
    EXPECT_TRUE(g.installedFor(KindIndex(Kind::Pantograph)));
    // Indexes on both sides of the valid range 0 to 24 must answer false, as -1 stands for no
    // entry in a list.
    EXPECT_FALSE(g.installedFor(-1));
    EXPECT_FALSE(g.installedFor(25));
}

} // namespace
} // namespace tv::test
