/*
 * Checks that the pendulum panel's settings go into INI sections and come back unchanged, and that
 * a load acts as one step: it draws once at its end, with the redraw lock released, and stops a
 * running animation. Writing takes the values from the controls and from app.pendulum.Professional
 * into an IniFile; reading takes them back and fills in defaults of its own for missing keys. The
 * tests share the fixture's app and window, and count drawn strokes through app.pendulum.onStroke.
 */
#include "generators/pendulum/PendulumSections.h"
#include "core/panels/HarmPanel.h"
#include "generators/pendulum/ColourPresets.h"
#include "generators/pendulum/PendulumPanel.h"
#include "platform/io/IniFile.h"
#include "tests/generators/pendulum/PendulumFixture.h"

#include <memory>

namespace tv::test {
namespace {

// Every control that the sections carry, as text, in a fixed order.
QStringList pendulumValues(App& app) {
    MainWindow& f = app.form1;
    QStringList v;
    // Entries have the form name=value, so a mismatch after the round trip names the control. A
    // control added to the sections has to be listed here too, or its loss in the file goes
    // unnoticed.
    for (const ui::TrackBar* bar :
         {&f.harm().Ampl1,       &f.harm().Freq1,    &f.harm().Phas1,       &f.harm().Damp1,
          &f.harm().Ampl2,       &f.harm().Freq2,    &f.harm().Phas2,       &f.harm().Damp2,
          &f.harm().Ampl3,       &f.harm().Freq3,    &f.harm().Phas3,       &f.harm().Damp3,
          &f.harm().Ampl4,       &f.harm().Freq4,    &f.harm().Phas4,       &f.harm().Damp4,
          &f.harm().HarmDensBar, &f.harm().DiskDist, &f.harm().OffBar,      &f.harm().PentaLen,
          &f.harm().Radius1,     &f.harm().Radius2,  &f.harm().Radius3,     &f.harm().Radius4,
          &f.harm().Speed1,      &f.harm().Speed3,   &f.harm().ZoomFactBar, &f.harm().HarmRotBar,
          &f.harm().PanBarX,     &f.harm().PanBarY})
        v << bar->name() + "=" + QString::number(bar->position());
    for (const ui::CheckBox* box : {&f.harm().CBAlias, &f.harm().Sync1, &f.harm().Sync2, &f.harm().CB1,
                                    &f.harm().CB2, &f.harm().CB3, &f.harm().CB4, &f.harm().CBInterPol})
        v << box->name() + "=" + QString::number(box->checked());
    for (const ui::RadioButton* rb : {&f.harm().RB1, &f.harm().RB2, &f.harm().RB3})
        v << rb->name() + "=" + QString::number(rb->checked());
    for (const ui::SpinEdit* spin :
         {&f.harm().Offset, &f.harm().Amount, &f.LineSpin, &f.harm().Angl1, &f.harm().Angl2, &f.harm().Angl3})
        v << spin->name() + "=" + QString::number(spin->value());
    v << "Enlargement=" + QString::number(f.harm().Enlargement.value());
    for (const ui::ColorBox* box : {&f.harm().ColPen, &f.harm().ColCanv})
        v << box->name() + "=" + QString::number(box->selected().value);
    for (const ui::HsvColorPicker* p : {&f.harm().HSVBox1, &f.harm().HSVBox2})
        v << p->name() + "=" + QString::number(p->selected().value);
    v << "MultiColor=" + QString::number(f.harm().MultiColorBox.itemIndex());
    v << "PresetColor=" + QString::number(f.harm().PresetBox.itemIndex());
    // These values are taken from the app's own state, not from a control. The colours are joined
    // into one string, so a lost, changed or reordered colour shows as a difference.
    const PendulumProfessional& pro = app.pendulum.Professional;
    v << QString::number(pro.UsedColours) << QString::number(pro.SwitchPoint)
      << QString::number(pro.ManualColours) << QString::number(pro.BezierPoints)
      << QStringList(pro.ShapeColours.begin(), pro.ShapeColours.end()).join(',');
    return v;
}

// Pins the spelling and order of sections and keys as an untouched panel writes them. Spellings
// such as DistDistance and PintoOffset belong to the format: changing one in the writer alone
// would make the reader miss the key and use its default. PaperRotation stands in both [Angles]
// and [Position], so a key is unique only within its section.
TEST_F(PendulumTest, SectionsAreWrittenWithTheKeysAsSpelled) {
    io::IniFile ini;
    WritePendulumSections(app, ini);
    // Colours are decimal numbers with red in the lowest byte: FirstColor 4116009 is 41 + 206 *
    // 256 + 62 * 65536, so red 41, green 206, blue 62. The ShapeColour keys hold hexadecimal text
    // instead.
    const QString expected =
        "[Pendulum1]\nAmplitude=100\nFrequency=4\nPhase=0\nDamping=0\n\n"
        "[Pendulum2]\nAmplitude=100\nFrequency=4\nPhase=0\nDamping=0\n\n"
        "[Pendulum3]\nAmplitude=50\nFrequency=2\nPhase=0\nDamping=3\n\n"
        "[Pendulum4]\nAmplitude=50\nFrequency=2\nPhase=0\nDamping=3\n\n"
        "[Harmonics]\nAntiAlias=1\nLine=0\nBezier=1\nMulti=0\nStartOffset=0\nAmount=1000\n"
        "PenThickness=1\nBackColor=16777215\nLineColor=4737096\nFirstColor=4116009\n"
        "SecondColor=13510982\nSyncPendules=0\nSyncPaper=0\nApplyPenduleA=1\nApplyPenduleB=1\n"
        "ApplyPaperA=1\nApplyPaperB=1\nInterpolate=0\nDensity=20\nAccuracy=5\nMultiColor=0\n"
        "PresetColor=-1\n\n"
        "[Angles]\nPendulesAngle=0\nPaperAngle=0\nPaperRotation=0\n\n"
        "[Panto]\nDistDistance=50\nPintoOffset=10\nPintoLength=150\nRadius1=40\nRadius2=40\n"
        "Radius3=50\nRadius4=100\nSpeed1=10\nSpeed3=0\n\n"
        "[Position]\nZoomfactor=90\nPaperRotation=0\nPaperOffSetHor=0\nPaperOffsetVer=0\n\n"
        "[Professional]\nUsedColours=6\nSwitchPoint=12\nManualColours=1\nBezierPoints=100\n"
        "ShapeColour1=FF00FF\nShapeColour2=0000FF\nShapeColour3=00FFFF\nShapeColour4=00FF00\n"
        "ShapeColour5=FFFF00\nShapeColour6=FF0000\n";
    // Line ends and outer blank space are evened out first, so only the content and the blank
    // lines between sections count.
    EXPECT_EQ(QString::fromUtf8(ini.toBytes()).replace("\r\n", "\n").trimmed(), expected.trimmed());
}

TEST_F(PendulumTest, EveryPendulumControlSurvivesAWriteAndARead) {
    // The values set here differ from those an untouched panel writes (17 against 100 for the
    // first amplitude, for example), so a key that is not carried over cannot pass by luck of an
    // equal start value.
    f.harm().Ampl1.setPosition(17);
    f.harm().Freq2.setPosition(-9);
    f.harm().Phas3.setPosition(33);
    f.harm().Damp4.setPosition(-44);
    f.harm().HarmDensBar.setPosition(7);
    f.harm().Radius3.setPosition(201);
    f.harm().Speed1.setPosition(99);
    f.harm().PanBarY.setPosition(-13);
    f.harm().HarmRotBar.setPosition(-120);
    f.harm().CBAlias.setChecked(false);
    f.harm().CB3.setChecked(false);
    f.harm().CBInterPol.setChecked(true);
    f.harm().RB1.setChecked(true);
    f.harm().Offset.setValue(12);
    f.harm().Amount.setValue(4350);
    f.LineSpin.setValue(4);
    f.harm().Angl1.setValue(30);
    f.harm().Angl3.setValue(-200);
    f.harm().Enlargement.setValue(8);
    f.harm().ColPen.setSelected(Color::fromRgb(1, 2, 3));
    f.harm().ColCanv.setSelected(Color::fromRgb(4, 5, 6));
    f.harm().HSVBox1.setSelected(Color::fromRgb(7, 8, 9));
    f.harm().HSVBox2.setSelected(Color::fromRgb(10, 11, 12));
    f.harm().MultiColorBox.setItemIndex(6);
    // The file holds only the index of the chosen preset, so the list needs at least three entries
    // for index 2, and the reading app below gets the same list.
    f.harm().PresetBox.setItems({"a", "b", "c"});
    f.harm().PresetBox.setItemIndex(2);
    app.pendulum.Professional.BezierPoints = 55;
    app.pendulum.Professional.ShapeColours[3] = "123456";
    io::IniFile ini;
    WritePendulumSections(app, ini);
    EXPECT_EQ(ini.readString("Harmonics", "Amount"), "4350"); // a real without fraction

    // The values are read into a second, fresh app. Reading them back into the first one would
    // prove nothing, as its controls already hold them.
    auto other = std::make_unique<TestApp>();
    LoadBuiltinLanguage(other->app);
    other->app.form1.harm().PresetBox.setItems({"a", "b", "c"});
    ReadPendulumSections(other->app, io::IniFile::fromBytes(ini.toBytes()));
    EXPECT_EQ(pendulumValues(other->app), pendulumValues(app));
}

// An untouched panel writes frequency 4, damping 0 and radius 50 where 2, 20 and 100 are expected
// here. The reader therefore sets its own defaults for absent keys and does not leave the controls
// as they were.
TEST_F(PendulumTest, MissingKeysGiveTheReadersDefaults) {
    ReadPendulumSections(app, io::IniFile::fromBytes("[Harmonics]\nAmount=1000\n"));
    EXPECT_EQ(f.harm().Amount.value(), 1000);
    EXPECT_EQ(f.harm().Enlargement.value(), 6.0); // not the design's 5
    EXPECT_EQ(f.harm().HSVBox1.selected(), Color::fromRgb(41, 206, 62));
    EXPECT_EQ(f.harm().HSVBox2.selected(), Color::fromRgb(70, 41, 206));
    EXPECT_EQ(f.harm().Freq1.position(), 2);
    EXPECT_EQ(f.harm().Damp2.position(), 20);
    EXPECT_EQ(f.harm().Radius3.position(), 100);
    ReadPendulumSections(app, io::IniFile::fromBytes("[Harmonics]\nFirstColor=4116009\nAmount=99999\n"));
    EXPECT_EQ(f.harm().HSVBox1.red(), 41);
    EXPECT_EQ(f.harm().HSVBox1.green(), 206);
    EXPECT_EQ(f.harm().HSVBox1.blue(), 62);
    EXPECT_EQ(f.harm().Amount.value(), 10000); // limited by the control
}

// A project without PenThickness gives the reader's 1; the settings file, whose pen width is its
// own [Settings] key, keeps the width already set.
TEST_F(PendulumTest, MissingPenThicknessOfTheSettingsFileKeepsThePenWidth) {
    struct Case {
        PendulumFile file;
        const char* keys;
        int expected;
    } cases[] = {{PendulumFile::Project, "Amount=1000\n", 1},
                 {PendulumFile::Settings, "Amount=1000\n", 3},
                 {PendulumFile::Project, "PenThickness=5\n", 5},
                 {PendulumFile::Settings, "PenThickness=5\n", 5}};
    for (const Case& c : cases) {
        // Set afresh for each case, as the case before has changed it. 3 is neither the reader's
        // default 1 nor the file's 5, so the result tells which source won.
        f.LineSpin.setValue(3);
        ReadPendulumSections(app, io::IniFile::fromBytes(QByteArray("[Harmonics]\n") + c.keys), c.file);
        EXPECT_EQ(f.LineSpin.value(), c.expected) << c.keys << " settings " << (c.file == PendulumFile::Settings);
    }
}

// The three buttons take their values in turn, so a later true wins; three false select no stroke
// kind, and the drawing that ends the load then draws no strokes.
TEST_F(PendulumTest, StrokeKindFromTheFile) {
    struct Case {
        const char* keys;
        ui::RadioButton* selected; // none
    } cases[] = {{"Line=1\nBezier=1\nMulti=0\n", &f.harm().RB2},
                 {"Line=1\nBezier=0\nMulti=0\n", &f.harm().RB1},
                 {"Line=1\nBezier=1\nMulti=1\n", &f.harm().RB3},
                 {"Line=0\nBezier=0\nMulti=0\n", nullptr}};
    int strokes = 0;
    app.pendulum.onStroke = [&strokes] { ++strokes; };
    // The cases run on one app, so each starts with the button the case before left checked. The
    // last one starts with RB3 checked and has to clear it.
    for (const Case& c : cases) {
        strokes = 0;
        ReadPendulumSections(app, io::IniFile::fromBytes(QByteArray("[Harmonics]\n") + c.keys));
        // Counting the checked buttons catches a second one left on, which looking at the expected
        // button alone would miss.
        const int checked =
            int(f.harm().RB1.checked()) + int(f.harm().RB2.checked()) + int(f.harm().RB3.checked());
        EXPECT_EQ(checked, c.selected ? 1 : 0) << c.keys;
        if (c.selected) {
            EXPECT_TRUE(c.selected->checked()) << c.keys;
            EXPECT_GT(strokes, 0) << c.keys;
        } else {
            EXPECT_EQ(strokes, 0) << c.keys;
        }
    }
}

TEST_F(PendulumTest, ALoadRedrawsOnceAtItsEndAlsoWithSyncOn) {
    WirePendulumPanel(app);
    int strokes = 0;
    // Starts true and is combined with the lock at each stroke, so it turns false once a stroke is
    // drawn with the lock open. With no strokes at all it stays true, and the check below fails.
    bool lockedWhileDrawing = true;
    app.pendulum.onStroke = [&] {
        ++strokes;
        lockedWhileDrawing = lockedWhileDrawing && app.flags.CurveRedrawLock;
    };
    // Radius1 and Zoomfactor differ from the 40 and 90 of an untouched panel, so controls really
    // change during the load while the panel's handlers are wired. None of these changes may cause
    // a drawing of its own.
    ReadPendulumSections(app, io::IniFile::fromBytes("[Harmonics]\nSyncPendules=1\nSyncPaper=1\nAmount=1000\n"
                                                     "[Pendulum1]\nFrequency=4\nDamping=0\n"
                                                     "[Panto]\nRadius1=33\n[Position]\nZoomfactor=91\n"));
    // That is 16649 strokes. The exact count is what proves a single drawing: a second one would
    // add its own strokes to it.
    EXPECT_EQ(strokes, 333 * 50 - 1); // one drawing, after the lock was let go
    EXPECT_FALSE(lockedWhileDrawing);
    EXPECT_FALSE(app.flags.CurveRedrawLock);
    EXPECT_FALSE(f.harm().TabVerA.tabVisible());
    EXPECT_EQ(f.harm().Freq2.position(), 4); // synchronised: pendulum 2 took pendulum 1's values
}

TEST_F(PendulumTest, ALoadStopsARunningAnimation) {
    app.flags.Animating = true;
    // The file is empty, so it is the load itself that stops the animation, not a key in it.
    ReadPendulumSections(app, io::IniFile());
    EXPECT_FALSE(app.flags.Animating);
}

} // namespace
} // namespace tv::test
