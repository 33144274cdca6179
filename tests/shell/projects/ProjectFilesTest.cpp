/*
 * Checks that project files are saved, opened and deleted as the user expects, down to the bytes
 * on disk and the dialogs shown. Most tests run on the shared project fixture: they put a program
 * into a known state, call the save, load or delete function or click its menu item, then compare
 * state bytes, messages and the number of patterns made. The dialogs are scripted, so replies have
 * to be queued before the call that asks, and the list of shown dialogs is cleared between steps
 * so that counts belong to one step. The last two tests need no program and check the text helpers
 * alone.
 */
#include "core/panels/HarmPanel.h"
#include "core/state/BoardState.h"
#include "platform/io/IniFile.h"
#include "shell/projects/ProjectFormat.h"
#include "shell/windows/ToolWindowPanels.h"
#include "tests/shell/projects/ProjectFixture.h"
#include "tests/support/SmallFileSystem.h"

#include <QFileInfo>

namespace tv::test {
namespace {

using Shown = ScriptedDialogHost::Shown;

std::vector<QString> messagesOf(const ProjectProgram& p) {
    return p.t.dialogs.messages();
}

// The list of shown dialogs also records file dialogs, so an entry has to be a message box before
// its kind is compared. Without the first test a file dialog could be counted as a message.
int countOf(const ProjectProgram& p, ui::MessageKind kind) {
    int n = 0;
    for (const Shown& s : p.t.dialogs.shown)
        if (s.what == Shown::What::Message && s.kind == kind) ++n;
    return n;
}

// Sets every saved control away from both its window default and its reader default.
void changeEverything(ProjectProgram& p, Kind kind) {
    MainWindow& f = p.f;
    p.selectKind(kind);
    ui::TrackBar* bars[] = {&f.TrackBarP1, &f.TrackBarP2, &f.TrackBarP3,
                            &f.TrackBarP4, &f.TrackBarP5, &f.TrackBarP6};
    // Spreads the bars over 2/11 to 7/11 of their ranges. On a bar from 0 to 100 they stand at 18,
    // 27, 36, 45, 54 and 63: all different, so two swapped parameters show up, and none at 0 or
    // 50, the values a project without keys loads.
    for (int k = 0; k < 6; ++k)
        bars[k]->setPosition(bars[k]->min() + (bars[k]->max() - bars[k]->min()) * (k + 2) / 11);
    f.GridShow.setChecked(true);
    f.CBMeshOnly.setChecked(false);
    // This flag, GlassFX and ApplyShade are each on for one kind only. The kinds run by RoundTrip
    // therefore save each of them both on and off.
    f.KeepShape.setChecked(kind == Kind::Circular);
    f.Blending.setChecked(false);
    f.Edges.setChecked(false);
    f.GlassFX.setChecked(kind == Kind::Spheres);
    f.ApplyShade.setChecked(kind == Kind::HorizontalTube);
    f.AutoAlias.setChecked(true);
    f.BlendBar.setPosition(37);
    f.ClipBar.setPosition(61);
    f.GridShape.setSelected(Color::fromRgb(10, 200, 30));
    f.HorSize.setPosition(77);
    f.DepthSpin.setValue(9);
    f.ShadeEdit.setValue(13);
    f.BrickSize.setValue(40);
    f.CBColorDither.setChecked(true);
    f.CB3D.setChecked(false);
    f.CBMIni1x1.setChecked(false);
    f.CBMiniLshap.setChecked(false);
    // The pendulum sections.
    f.harm().Ampl1.setPosition(f.harm().Ampl1.max() - 3);
    f.harm().Freq2.setPosition(f.harm().Freq2.min() + 1);
    f.harm().Damp4.setPosition(f.harm().Damp4.min() + 2);
    f.harm().RB3.setChecked(true);
    f.harm().Amount.setValue(1234);
    f.LineSpin.setValue(3);
    f.harm().Sync1.setChecked(true);
    f.harm().CB3.setChecked(false);
    f.harm().CBInterPol.setChecked(true);
    f.harm().HarmDensBar.setPosition(f.harm().HarmDensBar.min() + 1);
    f.harm().Enlargement.setValue(2);
    f.harm().Angl2.setValue(7);
    f.harm().Radius3.setPosition(f.harm().Radius3.min() + 5);
    f.harm().PanBarX.setPosition(f.harm().PanBarX.max() - 1);
    f.harm().ColPen.setSelected(Color::fromRgb(1, 2, 3));
    // These two values are set straight in the pendulum state, not through a control as the lines
    // above do.
    p.app.pendulum.Professional.UsedColours = 4;
    p.app.pendulum.Professional.BezierPoints = 77;
}

class RoundTrip : public ProjectTest, public ::testing::WithParamInterface<Kind> {};

// Saves one program, loads the file into a second one and compares the two as bytes. A key that is
// written but not read back, or read into the wrong control, makes the final comparison differ.
TEST_P(RoundTrip, EveryProjectKeyAndPendulumSectionComesBackEqual) {
    const Kind kind = GetParam();
    changeEverything(*program, kind);
    const QByteArray saved = stateOf(*program);
    ASSERT_TRUE(SaveProjectFile(program->app, QStringLiteral("Round")));
    // The state bytes and the file's bytes are expected to be identical, which is what lets
    // stateOf stand for the whole saved project in the other tests.
    EXPECT_EQ(bytesOf(projectFile("Round.prj")), saved);

    // A second program is used so that nothing still in the first one's memory can make the load
    // look complete.
    auto other = fresh();
    const QByteArray before = stateOf(*other);
    // Guards the test itself: if the new program already equalled the saved state, the comparison
    // after loading would prove nothing.
    ASSERT_NE(before, saved);
    ASSERT_TRUE(LoadProjectFile(other->app, projectFile("Round.prj")));
    EXPECT_EQ(stateOf(*other), saved);
    EXPECT_EQ(other->app.shell.PatternKind, KindIndex(kind));
    EXPECT_EQ(other->f.PatternBox.itemIndex(), KindIndex(kind));
    EXPECT_TRUE(other->app.flags.FormCreated);
    EXPECT_EQ(messagesOf(*other).back(), "Project \"Round\" successfully opened.");
    // Pendulum kinds are judged by their curve and the viewer's picture, the others by the count
    // of pattern creations. That count must be exactly 1, since a creation for each restored
    // control would be wasted work on half-loaded settings.
    if (TraitsOf(kind).pendulum) {
        EXPECT_GT(other->app.pendulum.CurveLastIndex, 0); // the drawing was made
        EXPECT_FALSE(other->f.Viewer.isEmpty());
    } else {
        EXPECT_EQ(other->creations, 1); // made once, at the end
        EXPECT_EQ(other->statusAtCreation, " Round");
    }
}

// The test name is the kind's number, so each kind may be listed only once: names within a suite
// have to be unique.
INSTANTIATE_TEST_SUITE_P(Kinds, RoundTrip,
                         ::testing::Values(Kind::Circular, Kind::HorizontalTube, Kind::Spheres,
                                           Kind::Harmonograph, Kind::Pantograph, Kind::LegoBricks),
                         [](const auto& info) { return std::to_string(KindIndex(info.param)); });

// Pins the order of keys and sections as well as their presence. Adding, renaming or moving a key
// changes the file format and has to be matched here.
TEST_F(ProjectTest, ProjectKeysAreWrittenInTheirOrderThenThePendulumSections) {
    program->selectKind(Kind::Circular);
    const io::IniFile ini = BuildProject(program->app);
    EXPECT_EQ(ini.keys("Project"),
              QStringList({"Pattern",       "Param1",      "Param2",     "Param3",      "Param4",
                           "Param5",        "Param6",      "ShowGrid",   "GridColour",  "NoPicture",
                           "KeepShape",     "Blending",    "ClipEdges",  "GlassFX",     "ApplyShade",
                           "AutoAntialias", "BlendAmount", "ClipAmount", "MeshColour",  "BrickAmount",
                           "BrickDepth",    "BrickShade",  "BrickSize",  "BrickDither", "Brick3D",
                           "MinimizeOnes",  "UseLShape"}));
    EXPECT_EQ(ini.sections(), QStringList({"Project", "Pendulum1", "Pendulum2", "Pendulum3", "Pendulum4",
                                           "Harmonics", "Angles", "Panto", "Position", "Professional"}));
    EXPECT_FALSE(ini.sectionExists("Kaleidoscope")); // only for kind 9
    const QByteArray text = ini.toBytes();
    // Lines end in CR LF whatever the platform, and the project section comes first with the kind
    // as its first key.
    EXPECT_TRUE(text.startsWith("[Project]\r\nPattern=1\r\n")) << text.left(40).toStdString();
    EXPECT_TRUE(text.contains("\r\nBrickDepth=5\r\n")); // reals of whole numbers
}

TEST_F(ProjectTest, KaleidoscopeOf120PointsSavesAndReplaysThem) {
    program->selectKind(Kind::Kaleidoscope);
    std::vector<QPoint> points;
    for (int k = 0; k < 120; ++k)
        points.push_back(QPoint(100 + k % 40, 250 - k / 3));
    // The first two points replace generated ones to bring in negative coordinates and numbers of
    // different widths. The third stays as generated: k = 2 gives (100 + 2, 250 - 0), the "3=
    // 102    250" expected below, since keys count from 1.
    points[0] = QPoint(-100, -250);
    points[1] = QPoint(5, 250);
    program->app.boards.strokes.restore(points);
    ASSERT_TRUE(SaveProjectFile(program->app, QStringLiteral("Kaleido.prj")));

    const QByteArray bytes = bytesOf(projectFile("Kaleido.prj"));
    EXPECT_TRUE(bytes.contains(
        "[Kaleidoscope]\r\nPoints=120\r\n1=  -100   -250\r\n2=     5    250\r\n3=   102    250\r\n"))
        << bytes.toStdString();
    const io::IniFile ini = io::IniFile::fromBytes(bytes);
    // One key for the count plus 120 point lines.
    EXPECT_EQ(ini.keys("Kaleidoscope").size(), 121);
    EXPECT_TRUE(ini.valueExists("Kaleidoscope", "120"));
    EXPECT_FALSE(ini.valueExists("Kaleidoscope", "121"));
    EXPECT_EQ(ini.sections().indexOf("Kaleidoscope"), 1); // after Project, before the pendulum

    auto other = fresh();
    ASSERT_TRUE(LoadProjectFile(other->app, projectFile("Kaleido.prj")));
    const StrokeStores& s = other->app.boards.strokes;
    EXPECT_EQ(s.PointCount(), 120);
    EXPECT_EQ(s.StrokeCount(), 120);
    // Compares the points in order, not just their number, because the strokes are replayed in the
    // order they were drawn.
    EXPECT_EQ(s.StrokePoints(), points);
    EXPECT_EQ(other->creations, 1);
    EXPECT_EQ(messagesOf(*other), std::vector<QString>({"Project \"Kaleido\" successfully opened."}));
    // Replayed on the tile bitmap: a point of the drawing is black there.
    const Bitmap32& tile = other->app.bitmaps.TileBmp;
    ASSERT_FALSE(tile.isEmpty());
    // Index 10 gives (100 + 10, 250 - 3) = (110, 247). The bounds are asserted before the pixel is
    // read, so a smaller tile fails the test instead of reading outside the bitmap.
    const QPoint p = points[10];
    ASSERT_TRUE(p.x() >= 0 && p.y() >= 0 && p.x() < tile.width() && p.y() < tile.height());
    EXPECT_EQ(toColor(tile.pixel(p.x(), p.y())), kBlack);
}

TEST_F(ProjectTest, PointLineThatDoesNotReadWarnsOnceAndThePatternIsStillMade) {
    writeFile(projectFile("Broken.prj"), "[Project]\nPattern=9\n[Kaleidoscope]\nPoints=4\n"
                                         "1=   100    250\n2=abc\n3=   1   2\n4=xyz\n");
    ASSERT_TRUE(LoadProjectFile(program->app, projectFile("Broken.prj")));
    EXPECT_EQ(messagesOf(*program), std::vector<QString>({"Project \"Broken\" could not be opened."}));
    EXPECT_EQ(countOf(*program, ui::MessageKind::Warning), 1);
    EXPECT_EQ(program->creations, 1);
    const StrokeStores& s = program->app.boards.strokes;
    EXPECT_EQ(s.PointCount(), 1); // those read before the first bad line
    EXPECT_EQ(s.StrokePoints().front(), QPoint(100, 250));
    EXPECT_TRUE(program->app.flags.FormCreated);
}

// One malformed file with the outcome expected of it. The name becomes the test's name, so it may
// hold only letters, digits and underscores.
struct HostileCase {
    const char* name;
    QByteArray text;
    int kind;
    int points;
    bool warned;
};

class HostileFiles : public ProjectTest, public ::testing::WithParamInterface<HostileCase> {};

// Whatever the file holds, a load that finds the project section returns true, keeps the stroke
// store within its capacity and leaves FormCreated set, so that patterns can be made afterwards.
TEST_P(HostileFiles, LoadWithinTheTables) {
    const HostileCase& c = GetParam();
    program->app.mesh.CellCount = 500; // never taken for a missing count
    writeFile(projectFile("Hostile.prj"), c.text);
    ASSERT_TRUE(LoadProjectFile(program->app, projectFile("Hostile.prj")));
    EXPECT_EQ(program->app.shell.PatternKind, c.kind);
    EXPECT_EQ(program->app.boards.strokes.PointCount(), c.points);
    EXPECT_LE(program->app.boards.strokes.StrokeCount(), StrokeStores::kCapacity);
    EXPECT_EQ(countOf(*program, ui::MessageKind::Warning), c.warned ? 1 : 0);
    EXPECT_TRUE(program->app.flags.FormCreated);
}

QByteArray manyPoints(int announced, int lines) {
    QByteArray text = "[Project]\nPattern=9\n[Kaleidoscope]\nPoints=" + QByteArray::number(announced) + "\n";
    for (int k = 1; k <= lines; ++k)
        text += QByteArray::number(k) + "=" + QByteArray::number(k % 300) + " " +
                QByteArray::number(k % 200) + "\n";
    return text;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, HostileFiles,
    ::testing::Values(HostileCase{"count_past_the_store", manyPoints(30000, 30000), 9, 25000, false},
                      HostileCase{"count_past_the_lines", manyPoints(30000, 10), 9, 10, true},
                      HostileCase{"negative_count", manyPoints(-5, 3), 9, 0, false},
                      HostileCase{"missing_count", "[Project]\nPattern=9\n[Kaleidoscope]\n1=5 5\n", 9, 0,
                                  false},
                      HostileCase{"kind_40", "[Project]\nPattern=40\n", 0, 0, false},
                      HostileCase{"kind_minus_1", "[Project]\nPattern=-1\n", 0, 0, false},
                      HostileCase{"kind_not_a_number", "[Project]\nPattern=nine\n", 0, 0, false},
                      HostileCase{"huge_point",
                                  "[Project]\nPattern=9\n[Kaleidoscope]\nPoints=2\n"
                                  "1=999999 -999999\n2=-2147483648 2147483647\n",
                                  9, 1, true},
                      HostileCase{"binary_after_the_section",
                                  "[Project]\n" + QByteArray("\0\xff[\x01=\n]]==\r\r\0", 14), 0, 0, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ProjectTest, ProjectSectionWithoutKeysLoadsTheDefaults) {
    // Every control is moved first, so the values found afterwards come from the load and not from
    // a window that was never touched.
    changeEverything(*program, Kind::LegoBricks);
    // The section header alone is enough for the file to count as a project; the unknown section
    // beside it is ignored.
    writeFile(projectFile("Empty.prj"), "[Project]\n[Other]\nx=1\n");
    ASSERT_TRUE(LoadProjectFile(program->app, projectFile("Empty.prj")));
    const MainWindow& f = program->f;
    EXPECT_EQ(program->app.shell.PatternKind, 0);
    // The first parameter falls back to 0, the other five to 50, which is why it is checked apart
    // from the loop.
    EXPECT_EQ(f.TrackBarP1.position(), 0);
    for (const ui::TrackBar* bar :
         {&f.TrackBarP2, &f.TrackBarP3, &f.TrackBarP4, &f.TrackBarP5, &f.TrackBarP6})
        EXPECT_EQ(bar->position(), 50) << bar->name().toStdString();
    EXPECT_EQ(f.HorSize.position(), 60);
    EXPECT_EQ(f.BrickSize.value(), 25);
    EXPECT_EQ(f.DepthSpin.value(), 5);
    EXPECT_TRUE(f.CB3D.checked());
    EXPECT_TRUE(f.CBMeshOnly.checked());
    EXPECT_TRUE(f.Blending.checked());
    EXPECT_FALSE(f.GridShow.checked());
    EXPECT_EQ(f.GridShape.selected(), kBlack);
    EXPECT_EQ(f.harm().Amount.value(), 1000); // the pendulum sections' defaults
    EXPECT_TRUE(f.harm().RB2.checked());
}

// Opening a project switches the tool window to the project's kind as choosing the kind in the
// list does: its panel, the tool window's caption and the update button's caption.
TEST_F(ProjectTest, OpeningAProjectShowsItsKindsPanel) {
    struct Case {
        Kind shown;   // the kind in use when the project is opened
        Kind project; // the project's kind
        int hosted;   // the panel the tool window hosts afterwards
        const char* updateButton;
    };
    // Covers the moves from the pattern panel to a docked one, from a docked one back, and from
    // one kind to another with a different panel. Harmonograph and Pantograph share panel 4, so
    // only the caption tells them apart.
    const Case cases[] = {
        {Kind::LineHalftone, Kind::Harmonograph, 4, "HiRes pattern"},
        {Kind::Harmonograph, Kind::LineHalftone, 0, "Update mosaic"},
        {Kind::LineHalftone, Kind::Pantograph, 4, "HiRes pattern"},
        {Kind::Circular, Kind::Goo, 5, "Update mosaic"},
    };
    for (const Case& c : cases) {
        // Each case gets its own program, so a panel left open by the case before cannot satisfy
        // the checks.
        auto p = fresh();
        App& app = p->app;
        WireToolWindow(app);
        app.flags.FormActivated = true;
        p->selectKind(c.project);
        const QString file = projectFile(QStringLiteral("Kind%1.prj").arg(KindIndex(c.project)));
        ASSERT_TRUE(SaveProjectFile(app, file));
        // After saving, the program goes back to the other kind and the tool window is opened.
        // Only then does the load have something to switch.
        p->selectKind(c.shown);
        ChangeTab(app, p->f.PatternsBtn);
        ASSERT_TRUE(app.form3.visible());

        ASSERT_TRUE(LoadProjectFile(app, file));
        const int kind = KindIndex(c.project);
        EXPECT_EQ(app.shell.PatternKind, kind);
        EXPECT_EQ(p->f.PatternBox.itemIndex(), kind);
        EXPECT_TRUE(app.form3.visible());
        EXPECT_EQ(app.toolPanels.HostedPanel, c.hosted) << kind;
        EXPECT_TRUE(p->f.dockedPanels()[std::size_t(c.hosted)]->visible()) << kind;
        // The order of the choices matters: Pantograph has to be asked for before the last branch,
        // because it is also hosted in panel 4 but takes its caption from its button.
        const QString caption = c.hosted == 0                   ? app.creation.PatternPanelTitle
                                : c.project == Kind::Pantograph ? p->f.PantoBtn.caption()
                                : c.hosted == 5                 ? QStringLiteral("Goo settings")
                                                                : p->f.dockedPanels()[4]->caption();
        EXPECT_EQ(app.form3.caption(), caption) << kind;
        EXPECT_EQ(p->f.UpdateBtn.caption(), QLatin1String(c.updateButton)) << kind;
    }
}

// A file without the [Project] section is no project of ours: it is refused and changes nothing.
TEST_F(ProjectTest, FileWithoutProjectSectionIsRefusedAndChangesNothing) {
    changeEverything(*program, Kind::LegoBricks);
    const QByteArray before = stateOf(*program);
    // Preparing the state may itself have made patterns; the count is reset so that the check for
    // 0 covers the refused loads alone.
    program->creations = 0;
    QByteArray random(700, '\0');
    // The bytes look random but are computed from the index, so each run tests the same file: the
    // first two are 17 and 148.
    for (int i = 0; i < random.size(); ++i)
        random[i] = char((i * 131 + 17) ^ (i >> 3)); // no "[Project]" among them
    ASSERT_FALSE(random.contains("[Project]"));
    const struct {
        const char* name;
        QByteArray text;
    } cases[] = {
        {"Other.prj", "[Other]\nx=1\n"},
        {"Random.prj", random},
        {"Empty.prj", ""},
        {"Pendulum.prj", "[Pendulum1]\nAmpl=3\n"},
        {"Binary.prj", QByteArray("\0\xff[\x01=\n]]==\r\r\0", 14)},
    };
    for (const auto& c : cases) {
        // Cleared for each case, since exactly one message is expected from each load.
        program->t.dialogs.shown.clear();
        writeFile(projectFile(c.name), c.text);
        EXPECT_FALSE(LoadProjectFile(program->app, projectFile(c.name))) << c.name;
        ASSERT_EQ(messagesOf(*program).size(), 1u) << c.name;
        EXPECT_EQ(countOf(*program, ui::MessageKind::Warning), 1) << c.name;
        const QString text = messagesOf(*program).front();
        EXPECT_TRUE(text.contains("could not be opened")) << text.toStdString();
        EXPECT_TRUE(text.contains("no [Project] section")) << text.toStdString();
        EXPECT_EQ(stateOf(*program), before) << c.name;
        EXPECT_EQ(program->creations, 0) << c.name;
        EXPECT_TRUE(program->app.flags.FormCreated) << c.name;
    }
}

TEST_F(ProjectTest, FileThatCannotBeReadIsReportedAndChangesNothing) {
    changeEverything(*program, Kind::Circular);
    const QByteArray before = stateOf(*program);
    program->creations = 0;
    // A directory with a project's name: the path exists, yet it cannot be read as a file, so the
    // reason reported has to differ from that of a missing file.
    ASSERT_TRUE(QDir().mkpath(projectFile("Folder.prj")));
    struct Case {
        QString path;
        const char* reason;
    } cases[] = {{projectFile("Missing.prj"), "no such file"},
                 {projectFile("Folder.prj"), "not a regular file"}};
    for (const Case& c : cases) {
        program->t.dialogs.shown.clear();
        EXPECT_FALSE(LoadProjectFile(program->app, c.path));
        ASSERT_EQ(messagesOf(*program).size(), 1u);
        EXPECT_EQ(countOf(*program, ui::MessageKind::Warning), 1);
        const QString text = messagesOf(*program).front();
        // The message opens with the short project name, without folder or extension, and gives
        // the reason after it.
        EXPECT_TRUE(text.startsWith("Project \"" + ProjectName(c.path) + "\" could not be opened."))
            << text.toStdString();
        EXPECT_TRUE(text.contains(c.reason)) << text.toStdString();
        EXPECT_EQ(stateOf(*program), before);
        EXPECT_EQ(program->creations, 0);
        EXPECT_TRUE(program->app.flags.FormCreated);
    }
}

// The same file is loaded twice: while Busy is set the call returns false without a message or a
// change of state, and once it is cleared the load succeeds. The first refusal is thus due to the
// flag and not to the file.
TEST_F(ProjectTest, ProjectOpenedWhileARunIsBusyIsIgnored) {
    writeFile(projectFile("Later.prj"), "[Project]\nPattern=6\nParam1=70\n");
    const QByteArray before = stateOf(*program);
    program->app.flags.Busy = true; // a run that lets the menu through while it works
    EXPECT_FALSE(LoadProjectFile(program->app, projectFile("Later.prj")));
    EXPECT_EQ(stateOf(*program), before);
    EXPECT_TRUE(messagesOf(*program).empty());
    program->app.flags.Busy = false;
    EXPECT_TRUE(LoadProjectFile(program->app, projectFile("Later.prj")));
    EXPECT_EQ(program->app.shell.PatternKind, KindIndex(Kind::Spheres));
}

TEST_F(ProjectTest, TruncatedFilesLoadWhatTheyHoldAndLeaveTheProgramWorking) {
    program->selectKind(Kind::Kaleidoscope);
    std::vector<QPoint> points;
    for (int k = 0; k < 50; ++k)
        points.push_back(QPoint(20 + k, 30 + k));
    program->app.boards.strokes.restore(points);
    ASSERT_TRUE(SaveProjectFile(program->app, QStringLiteral("Whole")));
    const QByteArray whole = bytesOf(projectFile("Whole.prj"));
    const int pointsAt = whole.indexOf("[Kaleidoscope]");
    ASSERT_GT(pointsAt, 0);
    // The cuts fall in different places. At 0 nothing is left; at 9 exactly the header "[Project]"
    // remains, without its line end. Half way to the points some project keys are missing. At 30
    // past the section start the count is whole (16 + 11 = 27 bytes) but the first point line is
    // not; at 400 past it 21 points are whole and the 22nd is broken. The last cut only touches
    // the final section, after all the points.
    for (int cut : {0, 9, pointsAt / 2, pointsAt + 30, pointsAt + 400, int(whole.size()) - 7}) {
        auto p = fresh();
        writeFile(projectFile("Cut.prj"), whole.left(cut));
        // Cut before the [Project] line ends, it is no project: refused with one warning.
        const bool project = whole.left(cut).contains("[Project]");
        EXPECT_EQ(LoadProjectFile(p->app, projectFile("Cut.prj")), project) << cut;
        EXPECT_TRUE(p->app.flags.FormCreated) << cut;
        EXPECT_LE(p->app.boards.strokes.PointCount(), 50) << cut;
        // A cut inside the points leaves some unread: one warning, no success message.
        const bool insidePoints = cut > pointsAt + 20 && cut < whole.indexOf("[Pendulum1]");
        EXPECT_EQ(countOf(*p, ui::MessageKind::Warning), insidePoints || !project ? 1 : 0) << cut;
        EXPECT_EQ(countOf(*p, ui::MessageKind::Information), insidePoints || !project ? 0 : 1) << cut;
        // Pattern creation is allowed again: a click makes a pattern.
        const int made = p->creations;
        p->f.UpdateBtn.click();
        EXPECT_EQ(p->creations, made + 1) << cut;
    }
}

// Only a real project extension, in either case, is kept; any other dotted ending is part of the
// name, so "My.project" gains one. Folder parts are dropped from relative names, with the
// backslash counting as a separator too.
TEST_F(ProjectTest, NamesGetTheirExtensionAndStayInTheProjectsFolder) {
    struct Case {
        const char* typed;
        const char* file; // inside the projects folder
        const char* shown;
    } cases[] = {
        {"Mosaic1", "Mosaic1.prj", "Mosaic1"}, {"Mosaic1.prj", "Mosaic1.prj", "Mosaic1"},
        {"Upper.PRJ", "Upper.PRJ", "Upper"},   {"My.project", "My.project.prj", "My.project"},
        {"../../evil", "evil.prj", "evil"},    {"sub/dir/name.prj", "name.prj", "name"},
        {"..\\..\\win", "win.prj", "win"},
    };
    for (const Case& c : cases) {
        program->t.dialogs.shown.clear();
        ASSERT_TRUE(SaveProjectFile(program->app, QString::fromUtf8(c.typed))) << c.typed;
        const QString path = projectFile(c.file);
        EXPECT_TRUE(QFileInfo::exists(path)) << c.typed;
        EXPECT_EQ(messagesOf(*program).back(), "Project \"" + path + "\" successfully saved.") << c.typed;
        program->t.dialogs.shown.clear();
        // The load gets the typed name with its folder parts, to show that opening reduces a
        // relative name in the same way as saving does.
        ASSERT_TRUE(
            LoadProjectFile(program->app, QString::fromUtf8(c.typed).endsWith(".prj", Qt::CaseInsensitive)
                                              ? QString::fromUtf8(c.typed)
                                              : QString::fromUtf8(c.typed) + ".prj"))
            << c.typed;
        EXPECT_EQ(messagesOf(*program).back(),
                  QStringLiteral("Project \"%1\" successfully opened.").arg(c.shown));
    }
    // Nothing was written beside the projects folder or above it.
    EXPECT_EQ(QDir(dir_.path()).entryList(QDir::Files).size(), 0);
    // Seven names give six files, because "Mosaic1" and "Mosaic1.prj" are the same one.
    EXPECT_EQ(QDir(projectDir).entryList(QDir::Files).size(), 6);
    // Names with nothing usable are refused.
    for (const char* typed : {"", "..", "../", "a/.."}) {
        program->t.dialogs.shown.clear();
        EXPECT_FALSE(SaveProjectFile(program->app, QString::fromUtf8(typed))) << typed;
        EXPECT_EQ(countOf(*program, ui::MessageKind::Error), 1) << typed;
    }
    // A path chosen in the dialog is used as it stands.
    const QString elsewhere = dir_.filePath("Elsewhere.prj");
    EXPECT_TRUE(SaveProjectFile(program->app, elsewhere));
    EXPECT_TRUE(QFileInfo::exists(elsewhere));
}

// The name passed in does not exist, but the one it becomes does. Whoever picked "Old.v2" was
// never asked about "Old.v2.prj", so the save has to ask for itself.
TEST_F(ProjectTest, NameThatGotItsExtensionAsksBeforeReplacingAFile) {
    writeFile(projectFile("Old.v2.prj"), "old");
    program->t.dialogs.messageReplies.push_back(ui::DialogResult::No);
    EXPECT_FALSE(SaveProjectFile(program->app, projectFile("Old.v2")));
    EXPECT_EQ(bytesOf(projectFile("Old.v2.prj")), "old");
    // Declining gives just the question: no error or success box may follow it.
    ASSERT_EQ(program->t.dialogs.shown.size(), 1u);
    EXPECT_EQ(program->t.dialogs.shown[0].kind, ui::MessageKind::Confirmation);
    program->t.dialogs.messageReplies.push_back(ui::DialogResult::Yes);
    EXPECT_TRUE(SaveProjectFile(program->app, projectFile("Old.v2")));
    EXPECT_NE(bytesOf(projectFile("Old.v2.prj")), "old");
}

TEST_F(ProjectTest, ProjectMenuSavesOpensAndDeletes) {
    ScriptedDialogHost& d = program->t.dialogs;
    MainWindow& f = program->f;
    changeEverything(*program, Kind::Circular);
    // Cancelled dialogs change nothing.
    f.Saveproject1.click();
    f.Openproject1.click();
    f.Deleteproject1.click();
    EXPECT_TRUE(d.messages().empty());
    EXPECT_EQ(QDir(projectDir).entryList(QDir::Files).size(), 0);
    ASSERT_EQ(d.shown.size(), 3u);
    EXPECT_EQ(d.shown[0].text, "Save project file");
    EXPECT_EQ(d.shown[1].text, "Open project file");
    EXPECT_EQ(d.shown[2].text, "Delete project");
    for (const Shown& s : d.shown) {
        EXPECT_EQ(s.file.folder, projectDir);
        EXPECT_TRUE(s.file.filter.contains("*.prj"));
    }

    d.shown.clear();
    // The chosen name has no extension; the message below shows that it is added before saving.
    d.fileReplies.push_back(projectFile("Mosaic1"));
    f.Saveproject1.click();
    EXPECT_EQ(d.messages(),
              std::vector<QString>({"Project \"" + projectFile("Mosaic1.prj") + "\" successfully saved."}));

    const QByteArray saved = stateOf(*program);
    // Switching to another kind makes the state differ, so the equality after opening shows that
    // the file was applied.
    program->selectKind(Kind::Spheres);
    d.shown.clear();
    d.fileReplies.push_back(projectFile("Mosaic1.prj"));
    f.Openproject1.click();
    EXPECT_EQ(stateOf(*program), saved);

    // Declining the deletion keeps the file; confirming deletes it. Both boxes name "Mosaic1".
    d.shown.clear();
    d.fileReplies.push_back(projectFile("Mosaic1.prj"));
    d.messageReplies.push_back(ui::DialogResult::No);
    f.Deleteproject1.click();
    EXPECT_TRUE(QFileInfo::exists(projectFile("Mosaic1.prj")));
    d.shown.clear();
    d.fileReplies.push_back(projectFile("Mosaic1.prj"));
    // No message reply is queued this time; the scripted host then answers the question with
    // consent, and the file goes.
    f.Deleteproject1.click();
    EXPECT_FALSE(QFileInfo::exists(projectFile("Mosaic1.prj")));
    EXPECT_EQ(d.messages(), std::vector<QString>({"Confirm deletion of \"Mosaic1\"",
                                                  "Project \"Mosaic1\" has been deleted."}));
    // Entry 0 is the file dialog, so the question is entry 1.
    EXPECT_EQ(d.shown[1].buttons, ui::MessageButtons::YesNo);

    // A file that is not there is reported, nothing is asked.
    d.shown.clear();
    EXPECT_FALSE(DeleteProjectFile(program->app, projectFile("Mosaic1.prj")));
    EXPECT_EQ(countOf(*program, ui::MessageKind::Error), 1);
    EXPECT_EQ(countOf(*program, ui::MessageKind::Confirmation), 0);
    // A relative name deletes only inside the projects folder.
    writeFile(dir_.filePath("Outside.prj"), "keep");
    writeFile(projectFile("Outside.prj"), "inside");
    EXPECT_TRUE(DeleteProjectFile(program->app, "../Outside.prj"));
    EXPECT_TRUE(QFileInfo::exists(dir_.filePath("Outside.prj")));
    EXPECT_FALSE(QFileInfo::exists(projectFile("Outside.prj")));
}

// A tmpfs of its own (full, or read-only): needs the right to mount, else skipped.
class ProjectOnSmallDisk : public ProjectTest {
protected:
    // The base set-up runs first because it prepares the program that the tests use. When the
    // mount is not available the skip leaves this method early, and the test body does not run.
    void SetUp() override {
        ProjectTest::SetUp();
        if (!fs_.mounted()) GTEST_SKIP() << "no right to mount a tmpfs here";
        root_ = fs_.root();
    }
    // 64 KiB holds a small project but not a full stroke store: 25,000 point lines of at least 17
    // bytes come to more than 425,000 bytes.
    SmallFileSystem fs_{64 * 1024};
    QString root_;
};

TEST_F(ProjectOnSmallDisk, SaveThatFailsLeavesTheOldProjectByteIdentical) {
    const QString path = root_ + "/Mosaic1.prj";
    program->selectKind(Kind::Kaleidoscope);
    ASSERT_TRUE(SaveProjectFile(program->app, path));
    const QByteArray old = bytesOf(path);
    ASSERT_FALSE(old.isEmpty());

    // Full disk: 25,000 points do not fit, the write fails midway.
    std::vector<QPoint> points(StrokeStores::kCapacity, QPoint(123, 456));
    program->app.boards.strokes.restore(points);
    program->t.dialogs.shown.clear();
    EXPECT_FALSE(SaveProjectFile(program->app, path));
    EXPECT_EQ(bytesOf(path), old);
    EXPECT_EQ(countOf(*program, ui::MessageKind::Error), 1);
    EXPECT_EQ(countOf(*program, ui::MessageKind::Information), 0); // no success box
    // Hidden files are listed too, so a partly written temporary file left behind would be
    // noticed.
    EXPECT_EQ(QDir(root_).entryList(QDir::Files | QDir::Hidden), QStringList({"Mosaic1.prj"}));

    // Read-only folder.
    program->app.boards.strokes.restore({QPoint(1, 2)});
    ASSERT_TRUE(fs_.remountReadOnly());
    program->t.dialogs.shown.clear();
    EXPECT_FALSE(SaveProjectFile(program->app, path));
    EXPECT_EQ(bytesOf(path), old);
    const std::vector<QString> shown = messagesOf(*program);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_TRUE(shown[0].contains("could not be saved")) << shown[0].toStdString();
}

// A point line holds exactly two whole decimal numbers, each from -999999 to 999999, with free
// spacing between them. One number, three, a fraction or a hexadecimal form is refused.
TEST(ProjectFormat, PointLinesReadAsTwoWholeNumbers) {
    struct Case {
        const char* value;
        bool reads;
        QPoint point;
    } cases[] = {
        {"   100    250", true, {100, 250}},
        {"  -100   -250", true, {-100, -250}},
        {"100    250", true, {100, 250}}, // as the ini reader hands it over, trimmed
        {"5    250", true, {5, 250}},     // a short x: fixed columns would cut "5    2"
        {"-99999 999999", true, {-99999, 999999}},
        {"-999999 0", true, {-999999, 0}},
        {"1000000 0", false, {}}, // no board is that large: the mirror images would overflow
        {"0 -2147483648", false, {}},
        {"abc", false, {}},
        {"", false, {}},
        {"100", false, {}},
        {"1 2 3", false, {}},
        {"1.5 2", false, {}},
        {"0x10 2", false, {}},
        {"99999999999 1", false, {}},
    };
    for (const Case& c : cases) {
        // Starts from a point that is in none of the cases, so a reader that reports success
        // without storing its result is caught. For refused lines the content of the point is left
        // unchecked.
        QPoint p(-7, -7);
        EXPECT_EQ(ParsePointLine(QString::fromUtf8(c.value), &p), c.reads) << c.value;
        if (c.reads) {
            EXPECT_EQ(p, c.point) << c.value;
            // What the writer makes of the point reads back the same.
            QPoint again;
            ASSERT_TRUE(ParsePointLine(FormatPointLine(p), &again));
            EXPECT_EQ(again, p);
        }
    }
    EXPECT_EQ(FormatPointLine(QPoint(100, 250)), "   100    250");
    // Six columns for x and seven for y. A minus sign takes the place of one leading space, so the
    // width stays the same for the negative point below.
    EXPECT_EQ(FormatPointLine(QPoint(100, 250)).size(), 13);
    EXPECT_EQ(FormatPointLine(QPoint(-100, -250)), "  -100   -250");
}

// Only the last project extension is removed, and a name without one is returned whole. In the
// other direction an extension already there keeps its spelling, capitals included.
TEST(ProjectFormat, ShownNameDropsFolderAndRealExtension) {
    EXPECT_EQ(ProjectName("/a/b/Mosaic1.prj"), "Mosaic1");
    EXPECT_EQ(ProjectName("/a/b/My.project.prj"), "My.project");
    EXPECT_EQ(ProjectName("/a/b/noext"), "noext");
    EXPECT_EQ(ProjectFileName("x"), "x.prj");
    EXPECT_EQ(ProjectFileName("x.PRJ"), "x.PRJ");
}

} // namespace
} // namespace tv::test
