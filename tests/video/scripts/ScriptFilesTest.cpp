/*
 * Checks how key-frame scripts are written, read back and edited as ini files. A [Settings]
 * section holds the type, the family's options and the count in Sets, and the sections Set0, Set1
 * and so on hold the parameters and duration of one key frame apiece. Writing takes its values
 * from the controls of the test application, and applying a script puts its options back into
 * them, so those controls are the state that the steps of a test share. Key frames are built from
 * 0 upwards without gaps, and the tests pin what happens to the count and the later sections when
 * one is rewritten or deleted.
 */
#include "video/scripts/ScriptFiles.h"
#include "core/panels/HarmPanel.h"
#include "platform/io/IniFile.h"
#include "tests/support/TestApp.h"
#include "video/scripts/ScriptControls.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QThread>
#include <functional>
#include <memory>
#include <optional>
#include <gtest/gtest.h>

using namespace tv;

namespace {

// The application comes from the base class, so it exists before the reference f is bound to its
// main window. Its TempDir is pointed at the test's own directory because DeleteScriptSet treats a
// script inside that folder differently from one outside it.
struct ScriptFiles : ::testing::Test, test::TestApp {
    MainWindow& f = app.form1;
    ScriptFiles() { app.folders.TempDir = dir.path(); }
    QString path(const QString& name) const { return QDir(dir.path()).filePath(name); }
    // ASSERT_TRUE returns from the enclosing function, so it needs a void one. A failed open ends
    // only this helper: the test is marked as failed but runs on.
    static void writeText(const QString& file, const QByteArray& text) {
        QFile out(file);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(text);
    }
    // EXPECT_TRUE is used because ASSERT_TRUE cannot compile in a function that returns a value.
    // If the open fails, the failure is recorded and the result is empty.
    static QByteArray readBytes(const QString& file) {
        QFile in(file);
        EXPECT_TRUE(in.open(QIODevice::ReadOnly));
        return in.readAll();
    }
    // Keeps the order that sections() gives, so a comparison with the result checks the numbering
    // of the sets as well as their number.
    static QStringList setSections(const io::IniFile& ini) {
        QStringList out;
        for (const QString& s : ini.sections())
            if (s != QLatin1String("Settings")) out << s;
        return out;
    }
};

} // namespace

// Options and parameters are joined into one list, since both name their control by text. A
// misspelt name would show up only at run time, as a null control here.
TEST_F(ScriptFiles, EveryKeyOfTheKindTableNamesAControlThatStoresAValue) {
    for (ScriptFamily family : {ScriptFamily::Mesh, ScriptFamily::Panto, ScriptFamily::Harmo}) {
        const ScriptKind& kind = ScriptKindOf(family);
        std::vector<ScriptKey> keys = kind.options;
        keys.insert(keys.end(), kind.parameters.begin(), kind.parameters.end());
        for (const ScriptKey& key : keys) {
            const ui::Control* c = ScriptControl(app, key.control);
            ASSERT_NE(c, nullptr) << key.control;
            EXPECT_NE(c->kind(), ui::ControlKind::Label) << key.control;
            EXPECT_NE(c->kind(), ui::ControlKind::Button) << key.control;
        }
        const ui::Control* d = ScriptControl(app, kind.durationControl);
        ASSERT_NE(d, nullptr);
        EXPECT_EQ(d->kind(), ui::ControlKind::FloatSpinEdit);
        // Rows count from 0, so a duration in row 20 needs a table of at least 21 rows.
        EXPECT_GE(kind.tableRows, kind.durationRow() + 1);
    }
}

// A key frame of the pendulum families keeps the family's options: written, changed, applied
// back. The harmonograph stores its end colour under the old misspelt key "EndCcolor", the
// pantograph under "EndColor".
TEST_F(ScriptFiles, PendulumOptionsComeBackAndTheEndColourKeepsItsFamilysKey) {
    // Every case runs through the same steps: set the controls, write key frame 0, change the
    // controls, apply the file, check. The change in between matters: without it the check would
    // pass even if applying did nothing. Both cases share one application, so the pantograph
    // starts with the values the harmonograph left.
    const struct {
        const char* name;
        ScriptFamily family;
        // Left empty for the harmonograph, whose file must carry type 15 without a pattern kind
        // being chosen first.
        std::optional<int> patternKind; // the kind chosen while the frame is written
        int type;
        std::function<void(MainWindow&)> set, change, check;
        // The leading line break ties the key to the start of a line, so a longer key with the
        // same ending would not match.
        const char* endColourKey;
        const char* otherKey;
    } cases[] = {
        {"harmonograph", ScriptFamily::Harmo, std::nullopt, 15,
         [](MainWindow& f) {
             f.harm().Sync1.setChecked(true);
             f.harm().Sync2.setChecked(false);
             f.harm().CB3.setChecked(false);
             f.harm().ZoomFactBar.setPosition(150);
             f.harm().Ampl2.setPosition(123);
         },
         [](MainWindow& f) {
             f.harm().Sync1.setChecked(false);
             f.harm().Sync2.setChecked(true);
             f.harm().CB3.setChecked(true);
             f.harm().ZoomFactBar.setPosition(90);
         },
         [](MainWindow& f) {
             EXPECT_TRUE(f.harm().Sync1.checked());
             EXPECT_FALSE(f.harm().Sync2.checked());
             EXPECT_FALSE(f.harm().CB3.checked());
             EXPECT_EQ(f.harm().ZoomFactBar.position(), 150);
         },
         "\nEndCcolor=", "EndColor="},
        {"pantograph", ScriptFamily::Panto, 16, 16,
         [](MainWindow& f) {
             f.harm().HSVBox1.setSelected(Color(255));
             f.harm().ZoomFactBar.setPosition(200);
             f.harm().HarmDensBar.setPosition(7);
         },
         [](MainWindow& f) {
             f.harm().HSVBox1.setSelected(kWhite);
             f.harm().ZoomFactBar.setPosition(90);
             f.harm().HarmDensBar.setPosition(20);
         },
         [](MainWindow& f) {
             // The plain number 255 chosen above fills the lowest byte, which holds red, so it
             // must come back as (255, 0, 0).
             EXPECT_EQ(f.harm().HSVBox1.selected(), Color::fromRgb(255, 0, 0));
             EXPECT_EQ(f.harm().ZoomFactBar.position(), 200);
             EXPECT_EQ(f.harm().HarmDensBar.position(), 7);
         },
         "\nEndColor=", "EndCcolor"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString file = path(QString::fromLatin1(c.name) + ".spt");
        if (c.patternKind) app.shell.PatternKind = *c.patternKind;
        c.set(f);
        ASSERT_TRUE(WriteScriptKeyFrame(app, c.family, file, 0));
        c.change(f);
        const io::IniFile ini(file);
        ApplyScriptOptions(app, ScriptKindOf(c.family), ini, 0);
        c.check(f);
        EXPECT_EQ(ini.readInteger("Settings", "Type"), c.type);
        const QString text = QString::fromUtf8(readBytes(file));
        EXPECT_TRUE(text.contains(QLatin1String(c.endColourKey)));
        EXPECT_FALSE(text.contains(QLatin1String(c.otherKey)));
    }
}

// The harmonograph's parameters go into the key frame's set.
TEST_F(ScriptFiles, HarmonographParametersGoIntoTheSet) {
    const QString file = path("harmo.spt");
    f.harm().Ampl2.setPosition(123);
    ASSERT_TRUE(WriteScriptKeyFrame(app, ScriptFamily::Harmo, file, 0));
    EXPECT_EQ(io::IniFile(file).readInteger("Set0", "Amplitude2"), 123);
}

// The comparison is of ordered lists, so moving an entry in a kind's table changes the file layout
// and fails here. Duration comes first in a mesh set but last in a harmonograph set.
TEST_F(ScriptFiles, KeysAreWrittenInTheirOrder) {
    const QString file = path("mesh.spt");
    app.shell.PatternKind = 2;
    ASSERT_TRUE(WriteScriptKeyFrame(app, ScriptFamily::Mesh, file, 0));
    const io::IniFile ini(file);
    EXPECT_EQ(ini.keys("Settings"),
              (QStringList{"Type", "Blend", "Edges", "GlassEffect", "SkipCenter", "ApplyShade", "KeepShade",
                           "SphereOutline", "TransparentSphere", "OpaqueSphere", "Sets"}));
    EXPECT_EQ(ini.keys("Set0"), (QStringList{"Duration", "Param1", "Param2", "Param3", "Param4", "Param5",
                                             "Param6", "BlendAmount", "ClipAmount"}));
    EXPECT_EQ(ini.readInteger("Settings", "Type"), 2);

    const QString harmo = path("h.spt");
    ASSERT_TRUE(WriteScriptKeyFrame(app, ScriptFamily::Harmo, harmo, 0));
    const QStringList set = io::IniFile(harmo).keys("Set0");
    EXPECT_EQ(set.first(), QLatin1String("Amplitude1"));
    EXPECT_EQ(set.last(), QLatin1String("Duration"));
    EXPECT_EQ(set.size(), 21);
}

TEST_F(ScriptFiles, KeyFrameZeroStartsANewFile) {
    const QString file = path("patscr~.spt");
    app.shell.PatternKind = 0;
    for (int n = 0; n < 3; ++n)
        ASSERT_TRUE(WriteScriptKeyFrame(app, ScriptFamily::Mesh, file, n));
    EXPECT_EQ(io::IniFile(file).readInteger("Settings", "Sets"), 3);
    // The file holds three sets by now. Writing number 0 again must leave a single one, not
    // replace Set0 and keep the other two.
    ASSERT_TRUE(WriteScriptKeyFrame(app, ScriptFamily::Mesh, file, 0));
    const io::IniFile ini(file);
    EXPECT_EQ(ini.sections(), (QStringList{"Settings", "Set0"}));
    EXPECT_EQ(ini.readInteger("Settings", "Sets"), 1);
}

TEST_F(ScriptFiles, WritingInsideAScriptDropsTheLaterKeyFrames) {
    const QString file = path("s.spt");
    for (int n = 0; n < 5; ++n)
        ASSERT_TRUE(WriteScriptKeyFrame(app, ScriptFamily::Mesh, file, n));
    // Five sets exist, 0 to 4. Writing number 2 makes it the last one, so Set3 and Set4 go and
    // Sets becomes 2 + 1 = 3.
    ASSERT_TRUE(WriteScriptKeyFrame(app, ScriptFamily::Mesh, file, 2));
    const io::IniFile ini(file);
    EXPECT_EQ(setSections(ini), (QStringList{"Set0", "Set1", "Set2"}));
    EXPECT_EQ(ini.readInteger("Settings", "Sets"), 3);
    // A key frame past the end would leave a gap.
    QString why;
    // With sets 0 to 2 in the file, the next number that can be written is 3. Accepting 5 would
    // leave Set3 and Set4 missing. A refusal also fills in the reason when a string is passed for
    // it.
    EXPECT_FALSE(WriteScriptKeyFrame(app, ScriptFamily::Mesh, file, 5, &why));
    EXPECT_FALSE(why.isEmpty());
    EXPECT_FALSE(WriteScriptKeyFrame(app, ScriptFamily::Mesh, file, -1));
}

TEST_F(ScriptFiles, MissingKeysReadTheirDefaults) {
    const QString file = path("empty.spt");
    writeText(file, "[Settings]\r\nSets=1\r\n[Set0]\r\n");
    const io::IniFile ini(file);
    KeyFrameTable harmo;
    // One row per parameter and one column per key frame. The harmonograph needs 21 rows, the
    // pantograph 11.
    harmo.resize(21, 1);
    // The returned value is the duration, the same 30 that ends up in row 20.
    EXPECT_EQ(ReadScriptKeyFrame(ini, ScriptKindOf(ScriptFamily::Harmo), 0, harmo), 30);
    EXPECT_EQ(harmo.at(8, 0), -5);  // Damping1
    EXPECT_EQ(harmo.at(7, 0), -10); // Phase4
    EXPECT_EQ(harmo.at(20, 0), 30); // Duration
    KeyFrameTable panto;
    panto.resize(11, 1);
    ReadScriptKeyFrame(ini, ScriptKindOf(ScriptFamily::Panto), 0, panto);
    EXPECT_EQ(panto.at(4, 0), 130); // Radius3
    int type = 99;
    // A missing type counts as -1 here, outside 0 to 9, so the call fails and must leave the
    // caller's variable at 99. Reading the same key with the mesh family's own default gives 0
    // instead.
    EXPECT_FALSE(ScriptTypeInRange(app, file, 0, 9, type)); // no Type: -1
    EXPECT_EQ(type, 99);
    EXPECT_EQ(ReadScriptNumber(ini, "Settings", "Type", ScriptKindOf(ScriptFamily::Mesh).typeDefault), 0);

    // Options without keys: the defaults of the table.
    f.RBSphereOption2.setChecked(true);
    f.Blending.setChecked(true);
    ApplyScriptOptions(app, ScriptKindOf(ScriptFamily::Mesh), ini, 0);
    EXPECT_TRUE(f.RBSphereOption1.checked());
    EXPECT_FALSE(f.RBSphereOption2.checked());
    EXPECT_FALSE(f.Blending.checked());
}

TEST_F(ScriptFiles, NumbersReadDecimalCommasAndHexadecimal) {
    // Fractions are rounded, so 12,6 gives 13 and 7.5 gives 8, and $10 is hexadecimal for 16.
    // Spaces around -4 are ignored. Text that is no number (D) and a key that is absent (F) both
    // give the default passed in.
    const io::IniFile ini = io::IniFile::fromBytes("[Set0]\nA=12,6\nB=7.5\nC=$10\nD=abc\nE= -4 \n");
    EXPECT_EQ(ReadScriptNumber(ini, "Set0", "A", 0), 13);
    EXPECT_EQ(ReadScriptNumber(ini, "Set0", "B", 0), 8);
    EXPECT_EQ(ReadScriptNumber(ini, "Set0", "C", 0), 16);
    EXPECT_EQ(ReadScriptNumber(ini, "Set0", "D", 3), 3);
    EXPECT_EQ(ReadScriptNumber(ini, "Set0", "E", 0), -4);
    EXPECT_EQ(ReadScriptNumber(ini, "Set0", "F", 9), 9);
}

TEST_F(ScriptFiles, SetsOutsideItsRangeIsHeld) {
    EXPECT_EQ(ReadScriptSets(io::IniFile::fromBytes("[Settings]\nSets=-4\n")), 0);
    // 2000000000 still fits a 32-bit integer, so this tests the upper limit and not a failed
    // conversion.
    EXPECT_EQ(ReadScriptSets(io::IniFile::fromBytes("[Settings]\nSets=2000000000\n")), kMaxKeyFrames);
}

// Durations count in tenths of a second: 9 transitions of 1 at 25 frames per second make 0.9 s, or
// 22.5 frames, expected as 23. Likewise 7 at 15 make 10.5, expected as 11. These halves are where
// the precision of the sum decides the result: a sum that lands slightly below the half would
// round down.
TEST_F(ScriptFiles, TotalFramesSumsTheDurationsInSinglePrecision) {
    struct Case {
        int transitions, duration, fps, total;
    };
    for (const Case c :
         {Case{9, 1, 25, 23}, {7, 1, 15, 11}, {1, 50, 30, 150}, {2, 10, 25, 50}, {3, 5, 24, 36}}) {
        // Set0 has no transition leading to it, so its duration of 77 must not be counted. That is
        // also why Sets is one more than the number of transitions.
        QByteArray text =
            "[Settings]\nSets=" + QByteArray::number(c.transitions + 1) + "\n[Set0]\nDuration=77\n";
        for (int k = 1; k <= c.transitions; ++k)
            text += "[Set" + QByteArray::number(k) + "]\nDuration=" + QByteArray::number(c.duration) + "\n";
        const io::IniFile ini = io::IniFile::fromBytes(text);
        EXPECT_EQ(TotalFramesOf(ini, ReadScriptSets(ini), c.fps), c.total)
            << c.transitions << " x " << c.duration;
    }
}

TEST_F(ScriptFiles, DeletingAKeyFrameRenumbersTheRest) {
    const QString file = path("d.spt");
    // Sets=4 covers Set0 to Set3, so Set4 lies beyond the count and is no key frame of the script.
    writeText(file, "[Settings]\nType=1\nSets=4\n[Set0]\nDuration=10\n[Set1]\nDuration=11\n"
                    "[Set2]\nDuration=12\n[Set3]\nDuration=13\n[Set4]\nDuration=99\n");
    // The name is passed as a variable because the call may change it to the file that was
    // actually edited.
    QString name = file;
    ASSERT_TRUE(DeleteScriptSet(app, name, 1));
    EXPECT_EQ(name, file); // in the temp folder: changed in place
    const io::IniFile ini(file);
    EXPECT_EQ(setSections(ini), (QStringList{"Set0", "Set1", "Set2"}));
    EXPECT_EQ(ini.readInteger("Settings", "Sets"), 3);
    EXPECT_EQ(ini.readInteger("Set1", "Duration"), 12);
    EXPECT_EQ(ini.readInteger("Set2", "Duration"), 13); // the stale [Set4] is gone
    EXPECT_EQ(ini.readInteger("Settings", "Type"), 1);
    // Three sets remain, so 2 is the last valid number and 3 is refused.
    EXPECT_FALSE(DeleteScriptSet(app, name, 3));
    EXPECT_FALSE(DeleteScriptSet(app, name, -1));
}

TEST_F(ScriptFiles, DeletingFromASavedScriptWorksOnACopy) {
    // A second directory, outside the application's TempDir, stands for the place where a user
    // keeps scripts.
    QTemporaryDir saved;
    const QString file = QDir(saved.path()).filePath("mine.spt");
    const QByteArray text =
        "[Settings]\nType=0\nSets=3\n[Set0]\nDuration=10\n[Set1]\nDuration=11\n[Set2]\nDuration=12\n";
    writeText(file, text);
    QString name = file;
    ASSERT_TRUE(DeleteScriptSet(app, name, 0));
    // The caller's name now points to the copy in the temp folder, so later edits go there. The
    // saved file must stay the same byte for byte.
    EXPECT_EQ(name, path("mine.spt"));
    EXPECT_EQ(readBytes(file), text);
    EXPECT_EQ(io::IniFile(name).readInteger("Settings", "Sets"), 2);
    EXPECT_EQ(io::IniFile(name).readInteger("Set0", "Duration"), 11);
}

// A script's reading is shared while its file stays the same (io::IniFileCache); the program's
// own write of a key frame is read back.
TEST_F(ScriptFiles, AScriptsReadingIsSharedUntilTheProgramWritesIt) {
    const QString file = path("kept.spt");
    writeText(file, "[Settings]\r\nType=0\r\nSets=3\r\n");
    // This f hides the fixture's main window for the rest of the test. The file has to be open for
    // its time to be set, and is closed again before the first reading.
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    // With a time one minute back, the later write of the key frame gives the file a clearly
    // different one.
    ASSERT_TRUE(f.setFileTime(QDateTime::currentDateTime().addSecs(-60), QFileDevice::FileModificationTime));
    f.close();
    QThread::msleep(80); // past the tick in which the time was set
    const std::shared_ptr<const io::IniFile> first = ReadScriptFile(app, file);
    // This compares pointers, so it asks for the very same object and not just equal content.
    // Holding first keeps that object alive, so its address cannot be reused by a new reading.
    EXPECT_EQ(ReadScriptFile(app, file), first);
    // The file has Sets=3 but no set sections. Number 3 is accepted because it follows the count,
    // which then becomes 4.
    ASSERT_TRUE(WriteScriptKeyFrame(app, ScriptFamily::Mesh, file, 3));
    EXPECT_EQ(ReadScriptSets(*ReadScriptFile(app, file)), 4);
}
