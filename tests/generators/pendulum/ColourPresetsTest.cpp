/*
 * Tests the presets that an ini file supplies to the harm panel. A test writes the file first,
 * then LoadColorPresets fills the colour list and the pantograph slider, and choosing an entry
 * sets the controls. SaveNewPreset goes the other way: it asks for a name and stores the current
 * colours in a free section. Dialogs are answered from a queue of scripted replies, so a reply has
 * to be queued before the call that asks.
 */
#include "generators/pendulum/ColourPresets.h"
#include "core/panels/HarmPanel.h"
#include "generators/pendulum/PendulumPanel.h"
#include "platform/io/IniFile.h"
#include "tests/generators/pendulum/PendulumFixture.h"

#include <QFile>
#include <QFileInfo>

namespace tv::test {
namespace {

class PresetsTest : public PendulumTest {
protected:
    void SetUp() override {
        PendulumTest::SetUp();
        // The base SetUp has to come first; the wiring then connects the handlers that make
        // select() and click() act.
        WirePendulumPanel(app);
    }
    // Opening with WriteOnly replaces the whole file, and the QFile closes at the end of the
    // function, so the text is on disk before a load reads it. A failed ASSERT_TRUE leaves only
    // this helper, not the test that called it.
    void writePresets(const QByteArray& text) {
        QFile file(ColorPresetFile(app.folders));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text);
    }
};

TEST_F(PresetsTest, EveryEntryReadsItsOwnSectionAlsoWithGaps) {
    writePresets("[Color_00]\nName=Zero\nPen=1\nCanvas=2\n"
                 "[Color_01]\nName=One\nPen=3\nCanvas=4\n"
                 "[Color_03]\nName=Three\nPen=255\nCanvas=65280\n");
    LoadColorPresets(app);
    EXPECT_EQ(f.harm().PresetBox.items(), QStringList({"Zero", "One", "Three"}));
    EXPECT_EQ(f.harm().PresetBox.itemIndex(), 0);
    EXPECT_EQ(f.harm().ColPen.selected(), Color(0x484848)); // listing applies nothing
    // List index 2 belongs to section Color_03, as there is no Color_02. Using the index as the
    // section number would miss it.
    f.harm().PresetBox.select(2);
    // Colours are stored with red in the lowest byte: 255 is pure red, and 65280 (255 * 256) is
    // pure green.
    EXPECT_EQ(f.harm().ColPen.selected(), Color::fromRgb(255, 0, 0));
    EXPECT_EQ(f.harm().ColCanv.selected(), Color::fromRgb(0, 255, 0));
    EXPECT_FALSE(f.Viewer.isEmpty()); // and the drawing follows
}

TEST_F(PresetsTest, SettingTheListFromCodeKeepsTheColours) {
    writePresets("[Color_00]\nName=Zero\nPen=1\nCanvas=2\n[Color_01]\nName=One\nPen=3\nCanvas=4\n");
    app.pendulum.WantedPresetIndex = 1; // as a settings load asks
    // Neither preset holds this colour, so it can only survive if the load applies nothing, even
    // with entry 1 preselected.
    f.harm().ColPen.setSelected(Color::fromRgb(7, 7, 7));
    LoadColorPresets(app);
    EXPECT_EQ(f.harm().PresetBox.itemIndex(), 1);
    EXPECT_EQ(f.harm().ColPen.selected(), Color::fromRgb(7, 7, 7));
}

TEST_F(PresetsTest, NewPresetGoesToTheFirstFreeSection) {
    QByteArray text;
    // Numbers are padded to two digits, giving Color_00 to Color_04 and leaving Color_05 as the
    // first free section.
    for (int i = 0; i < 5; ++i)
        text += QStringLiteral("[Color_%1]\nName=P%2\n").arg(i, 2, 10, QLatin1Char('0')).arg(i).toLatin1();
    writePresets(text);
    LoadColorPresets(app);
    ASSERT_EQ(f.harm().PresetBox.count(), 5);
    f.harm().ColPen.setSelected(Color::fromRgb(1, 2, 3));
    // One reply for two clicks: the first click uses it up, and the second finds none and counts
    // as cancelled.
    t.dialogs.inputReplies.push_back(QStringLiteral("Mine"));
    f.harm().ProjectBtn.click();
    ASSERT_EQ(t.dialogs.count(ScriptedDialogHost::Shown::What::Input), 1);
    EXPECT_TRUE(t.dialogs.shown.back().text.contains("New colour name")); // Variables 72
    const io::IniFile ini(ColorPresetFile(app.folders));
    EXPECT_EQ(ini.readString("Color_05", "Name"), "Mine");
    // With red lowest, this is 1 + 2 * 256 + 3 * 65536 = 197121.
    EXPECT_EQ(ini.readInteger("Color_05", "Pen"), int(Color::fromRgb(1, 2, 3).value));
    EXPECT_EQ(f.harm().PresetBox.items().last(), "Mine");
    // A cancelled name writes nothing.
    f.harm().ProjectBtn.click();
    EXPECT_FALSE(io::IniFile(ColorPresetFile(app.folders)).sectionExists("Color_06"));
}

TEST_F(PresetsTest, SavingFillsAGapAndNeverOverwrites) {
    writePresets("[Color_00]\nName=Zero\n[Color_02]\nName=Two\n");
    LoadColorPresets(app);
    t.dialogs.inputReplies.push_back(QStringLiteral("Gap"));
    SaveNewPreset(app);
    const io::IniFile ini(ColorPresetFile(app.folders));
    EXPECT_EQ(ini.readString("Color_01", "Name"), "Gap");
    EXPECT_EQ(ini.readString("Color_02", "Name"), "Two");
    // The list follows the section numbers, so the new entry lands in the middle and not at the
    // end.
    EXPECT_EQ(f.harm().PresetBox.items(), QStringList({"Zero", "Gap", "Two"}));
    // "Two" has moved from index 1 to index 2.
    f.harm().PresetBox.select(2);
    EXPECT_EQ(f.harm().PresetBox.text(), "Two");
}

TEST_F(PresetsTest, AllSectionsTakenRefusesWithAMessage) {
    QByteArray text;
    // Up to and including 50, which takes all 51 sections from Color_00 to Color_50.
    for (int i = 0; i <= 50; ++i)
        text += QStringLiteral("[Color_%1]\nName=P%2\n").arg(i, 2, 10, QLatin1Char('0')).arg(i).toLatin1();
    writePresets(text);
    LoadColorPresets(app);
    EXPECT_EQ(f.harm().PresetBox.count(), 51);
    const QByteArray before = io::IniFile(ColorPresetFile(app.folders)).toBytes();
    // A reply is waiting, so the refusal cannot be mistaken for a cancelled dialog.
    t.dialogs.inputReplies.push_back(QStringLiteral("One more"));
    SaveNewPreset(app);
    ASSERT_EQ(t.dialogs.messages().size(), 1u);
    EXPECT_TRUE(t.dialogs.messages()[0].contains("51"));
    // Comparing the bytes shows that a refusal leaves the file wholly untouched, not just without
    // a new section.
    EXPECT_EQ(io::IniFile(ColorPresetFile(app.folders)).toBytes(), before);
    EXPECT_EQ(f.harm().PresetBox.count(), 51);
}

TEST_F(PresetsTest, WithoutTheFileSavingCreatesIt) {
    // No file has been written here: loading without one gives an empty list, and the save then
    // starts at Color_00.
    LoadColorPresets(app);
    EXPECT_EQ(f.harm().PresetBox.count(), 0);
    t.dialogs.inputReplies.push_back(QStringLiteral("First"));
    SaveNewPreset(app);
    EXPECT_EQ(io::IniFile(ColorPresetFile(app.folders)).readString("Color_00", "Name"), "First");
    EXPECT_EQ(f.harm().PresetBox.items(), QStringList({"First"}));
}

TEST_F(PresetsTest, OnlyShippedEntriesTakeTheLanguagesNames) {
    writePresets("[Color_00]\nName=Boring default\nShipped=1\n[Color_01]\nName=Mine\n"
                 "[Color_02]\nName=Yellow strikes back\nShipped=1\n[Color_30]\nName=Later\nShipped=1\n");
    // Text 17 goes with Color_00 and text 24 with Color_02. "Mine" keeps its name because it lacks
    // the Shipped mark, and "Later" keeps its own although it has the mark.
    app.texts.InterfaceTexts[17] = "Langweilig";
    app.texts.InterfaceTexts[24] = "Gelb schlaegt zurueck";
    LoadColorPresets(app);
    EXPECT_EQ(f.harm().PresetBox.items(),
              QStringList({"Langweilig", "Mine", "Gelb schlaegt zurueck", "Later"}));
}

TEST_F(PresetsTest, PantographPresetsSetTheirThirteenControlsInOrder) {
    QByteArray text;
    // Sections 00 to 03 are only fillers that make Preset_04 the fifth row, which the slider
    // reaches at 4.
    for (int j = 0; j < 4; ++j)
        text += QStringLiteral("[Preset_%1]\nDistDistance=%2\n")
                    .arg(j, 2, 10, QLatin1Char('0'))
                    .arg(10 + j)
                    .toLatin1();
    text +=
        "[Preset_04]\nDistDistance=61\nPintoOffset=62\nPintoLength=63\nRadius1=64\nRadius2=65\nRadius3=66\n"
        "Radius4=67\nSpeed1=68\nSpeed3=69\nZoomfactor=70\nPaperRotation=-71\nPanning=-12\nFillToFit=13\n";
    writePresets(text);
    LoadColorPresets(app);
    EXPECT_EQ(f.harm().PantPresetBox.min(), 0);
    EXPECT_EQ(f.harm().PantPresetBox.max(), 4);

    std::vector<QString> order;
    // The order matters: it matches the keys of Preset_04 and the expected values below, and it is
    // the order in which the sliders must change.
    ui::TrackBar* bars[] = {
        &f.harm().DiskDist,   &f.harm().OffBar,  &f.harm().PentaLen, &f.harm().Radius1, &f.harm().Radius2,
        &f.harm().Radius3,    &f.harm().Radius4, &f.harm().Speed1,   &f.harm().Speed3,  &f.harm().ZoomFactBar,
        &f.harm().HarmRotBar, &f.harm().PanBarX, &f.harm().PanBarY};
    // The recorders take the place of the sliders' own handlers. They are set after the load and
    // just before the choice, so only the changes made by the preset are recorded.
    for (ui::TrackBar* bar : bars)
        bar->OnChange = [&order](ui::Control& c) { order.push_back(c.name()); };
    f.harm().PantPresetBox.setValue(4);
    const int expected[] = {61, 62, 63, 64, 65, 66, 67, 68, 69, 70, -71, -12, 13};
    std::vector<QString> names;
    for (int i = 0; i < 13; ++i) {
        EXPECT_EQ(bars[i]->position(), expected[i]) << bars[i]->name().toStdString();
        names.push_back(bars[i]->name());
    }
    // Equal lists mean that each slider reported exactly one change, in the order of bars.
    EXPECT_EQ(order, names);
}

TEST_F(PresetsTest, ARowNeverReadLimitsEverySliderToItsMinimum) {
    writePresets("[Preset_00]\nDistDistance=20\n[Preset_02]\nDistDistance=30\n");
    LoadColorPresets(app);
    // Row 1 has no section but lies between two that do, so the slider can still stop on it.
    f.harm().PantPresetBox.setValue(1);
    EXPECT_EQ(f.harm().Radius3.position(), f.harm().Radius3.min());
    EXPECT_EQ(f.harm().Speed1.position(), 1);
    EXPECT_EQ(f.harm().ZoomFactBar.position(), 40);
    // The missing row acts as a row of zeros fitted to each slider's range. Rotation also takes
    // negative values, as the -71 above shows, so it stays at 0, while Speed1 is raised to 1 and
    // the zoom to 40.
    EXPECT_EQ(f.harm().HarmRotBar.position(), 0);
}

TEST_F(PresetsTest, TheShippedFileIsInstalledOnceAndListsItsPresets) {
    // Points at the source tree, so the test checks the real shipped file and fails if its first
    // names or its number of colours change.
    app.folders.DataDir = QStringLiteral(TIRAVOX_SOURCE_DIR "/resources/");
    InstallShippedColorPresets(app);
    ASSERT_TRUE(QFileInfo::exists(ColorPresetFile(app.folders)));
    LoadColorPresets(app);
    ASSERT_EQ(f.harm().PresetBox.count(), 21);
    EXPECT_EQ(f.harm().PresetBox.items()[0], "Boring default");
    EXPECT_EQ(f.harm().PresetBox.items()[1], "Pinky and no brain");
    EXPECT_EQ(f.harm().PresetBox.items()[2], "Yellow strikes back");
    // A lower bound, so further pantograph presets may be added without touching this test.
    EXPECT_GE(f.harm().PantPresetBox.max(), 4);
    // Choosing one changes the drawing.
    app.form1.PatternBox.setItemIndex(15);
    UpdateGraph(app);
    // Taken before the choice. UpdateGraph is not called again, so a different picture afterwards
    // shows that selecting an entry redraws by itself.
    const QImage before = f.Viewer.picture();
    f.harm().PresetBox.select(2);
    EXPECT_NE(f.harm().ColPen.selected(), Color(0x484848));
    EXPECT_NE(f.Viewer.picture(), before);
    // The user's file is never overwritten.
    writePresets("[Color_00]\nName=Mine\n");
    // A second install over an existing file: if it copied again, Color_00 would read "Boring
    // default" instead of "Mine".
    InstallShippedColorPresets(app);
    EXPECT_EQ(io::IniFile(ColorPresetFile(app.folders)).readString("Color_00", "Name"), "Mine");
}

} // namespace
} // namespace tv::test
