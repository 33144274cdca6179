/*
 * Works the script panels as a person would and compares the script file, the list on the form and
 * the state in app after each action. The first Add creates a working copy in the temporary
 * folder, and saving moves it to the chosen name. Deleting a row of a saved script goes to a new
 * copy in the temporary folder, so tests read the current name from app.shell. Dialog answers are
 * queued before the click that needs them. With nothing queued, a question is answered Yes and a
 * file dialog is cancelled.
 */
#include "core/App.h"
#include "core/Numbers.h"
#include "core/panels/HarmPanel.h"
#include "platform/io/IniFile.h"
#include "shell/languages/LanguageIO.h"
#include "shell/patterns/PatternWiring.h"
#include "shell/windows/ToolWindowPanels.h"
#include "tests/support/TestApp.h"
#include "video/scripts/ScriptWiring.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <gtest/gtest.h>
#include <sys/stat.h>

using namespace tv;

namespace {

// The script panels wired as in the program, with recorders for pattern creation.
struct ScriptEditing : ::testing::Test, test::TestApp {
    MainWindow& f = app.form1;
    // Kept apart from the temporary folder, so that a saved script and a working copy of the same
    // file name can exist side by side.
    QTemporaryDir scriptDir;

    ScriptEditing() {
        LoadBuiltinLanguage(app);
        app.folders.TempDir = dir.path();
        app.folders.SaveDir = dir.path();
        app.folders.ScriptDir = scriptDir.path();
        WirePatternCreation(app);
        WireToolWindow(app);
        WireScriptPanels(app);
        app.creation.generators = PatternGenerators{};
        app.flags.FormCreated = true;
        f.PatternBox.select(0);
        f.FramerateBox.setItemIndex(3); // 30 fps
    }
    // The name an unsaved mesh script has; it is gone once the script is saved elsewhere or
    // deleted.
    QString working() const { return QDir(dir.path()).filePath("patscr~.spt"); }
    // The raw content, for checks that a file was not touched at all, not even rewritten with
    // equal values.
    static QByteArray bytes(const QString& file) {
        QFile in(file);
        EXPECT_TRUE(in.open(QIODevice::ReadOnly));
        return in.readAll();
    }
    // Takes seconds, while the file stores tenths: add(2.5) writes Duration=25. The key frame
    // takes the other values from the controls as they stand.
    void add(double seconds) {
        f.DurationSpin1.setValue(seconds);
        f.AddScriptBtn1.click();
    }
    // A pendulum control set by code, without its handler's redraw and labels.
    void lockedSet(ui::TrackBar& bar, int position) {
        // The lock has to be on before the position changes, because the change itself is what
        // would set off the handler.
        app.flags.CurveRedrawLock = true;
        bar.setPosition(position);
        app.flags.CurveRedrawLock = false;
    }
    // Reads the file afresh on each call and keeps the order of the sections, so a comparison also
    // catches wrong numbering and leftover key frames.
    static QStringList setSections(const QString& file) {
        QStringList out;
        for (const QString& s : io::IniFile(file).sections())
            if (s != QLatin1String("Settings")) out << s;
        return out;
    }
};

} // namespace

TEST_F(ScriptEditing, ThreeAddsListFramesAndTimes) {
    add(5.0);
    EXPECT_FALSE(f.CreateVideoBtn.enabled());
    add(2.5);
    EXPECT_TRUE(f.CreateVideoBtn.enabled()); // from the second key frame on
    add(1.0);
    // A row holds the number, the frame at which the key frame is reached and its time. The 5 s of
    // the first do not count: 2.5 s at 30 fps is frame 75, and 1 s more is frame 105.
    EXPECT_EQ(f.PatList.items(), (QStringList{"1\t0\t0", "2\t75\t2.5 s", "3\t105\t3.5 s"}));
    EXPECT_EQ(dialogs.messages(),
              (std::vector<QString>{"The script data has been saved in a new file.",
                                    "The script data has been added to the current script file.",
                                    "The script data has been added to the current script file."}));
    EXPECT_EQ(app.video.TotalFrames, 105);
    EXPECT_EQ(app.scripts.MeshSetIndex, 2);
    EXPECT_EQ(f.Label2.caption(), QStringLiteral("Type of pattern: Pinch && blow"));
}

TEST_F(ScriptEditing, TimesUseTheLocaleDecimalSeparator) {
    // The default locale belongs to the whole process, so it is put back before the checks and
    // cannot leak into other tests.
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    add(5.0);
    add(2.5);
    QLocale::setDefault(QLocale::c());
    EXPECT_EQ(f.PatList.items().at(1), QStringLiteral("2\t75\t2,5 s"));
    // The file holds whole tenths, so a decimal comma never gets into a script.
    EXPECT_EQ(io::IniFile(working()).readInteger("Set1", "Duration"), 25);
}

TEST_F(ScriptEditing, AddIsRefusedForKindsWithoutScripts) {
    f.PatternBox.select(6);
    f.AddScriptBtn1.click();
    EXPECT_EQ(dialogs.messages(),
              (std::vector<QString>{"For this type of pattern you cannot create a video script."}));
    // The refusal has to come before the working copy is created.
    EXPECT_FALSE(QFile::exists(working()));
}

TEST_F(ScriptEditing, AddAfterClickingARowAsksAndDropsTheLaterKeyFrames) {
    for (int i = 0; i < 5; ++i)
        add(1.0);
    // The click makes key frame 1 the current one, so the next Add would write key frame 2 and
    // drop the old 2, 3 and 4.
    f.PatList.click(1); // the second row: key frame 1
    dialogs.messageReplies.push_back(ui::DialogResult::No);
    f.AddScriptBtn1.click();
    EXPECT_EQ(io::IniFile(working()).readInteger("Settings", "Sets"), 5); // refused: nothing changed
    dialogs.shown.clear();
    f.PatList.click(1);
    f.AddScriptBtn1.click(); // Yes
    // The question is the first dialog; the message about the added key frame comes after it.
    EXPECT_EQ(dialogs.shown.front().kind, ui::MessageKind::Confirmation);
    // Key frames 0 and 1 stay and the new one follows them.
    EXPECT_EQ(f.PatList.count(), 3);
    EXPECT_EQ(setSections(working()), (QStringList{"Set0", "Set1", "Set2"}));
    // Deleting a row now leaves two key frames: the dropped ones do not come back.
    f.PatList.setItemIndex(0);
    f.PatList.keyDown(ui::Key::Delete);
    EXPECT_EQ(f.PatList.count(), 2);
    EXPECT_EQ(io::IniFile(working()).readInteger("Settings", "Sets"), 2);
    EXPECT_EQ(setSections(working()), (QStringList{"Set0", "Set1"}));
    EXPECT_TRUE(f.Label99.strikeOut());
}

TEST_F(ScriptEditing, DeletingRowTwoOfFourRenumbers) {
    for (double s : {1.0, 2.0, 3.0, 4.0})
        add(s);
    f.PatList.setItemIndex(1);
    f.PatList.keyDown(ui::Key::Delete);
    const io::IniFile ini(working());
    // The key frame of 2 s is gone. Those of 3 s and 4 s move down one place, so the sections stay
    // numbered without a gap.
    EXPECT_EQ(setSections(working()), (QStringList{"Set0", "Set1", "Set2"}));
    EXPECT_EQ(ini.readInteger("Settings", "Sets"), 3);
    EXPECT_EQ(ini.readInteger("Set1", "Duration"), 30);
    EXPECT_EQ(ini.readInteger("Set2", "Duration"), 40);
    // The times are added up anew: 3 s at 30 fps is frame 90, and 4 s more is frame 210.
    EXPECT_EQ(f.PatList.items(), (QStringList{"1\t0\t0", "2\t90\t3.0 s", "3\t210\t7.0 s"}));
    // The selected index was 3 before the delete and must not point past the three key frames
    // left.
    EXPECT_LE(app.scripts.MeshSetIndex, 2);
}

TEST_F(ScriptEditing, ClickOrDeleteWithoutASelectedRowDoesNothing) {
    add(1.0);
    add(1.0);
    const QByteArray before = bytes(working());
    // An index of -1 means that no row is selected; both the key and the click have to leave the
    // file and the current key frame alone.
    f.PatList.setItemIndex(-1);
    f.PatList.keyDown(ui::Key::Delete);
    f.PatList.click(-1);
    EXPECT_EQ(bytes(working()), before);
    EXPECT_EQ(app.scripts.MeshSetIndex, 1);
    EXPECT_EQ(dialogs.count(test::ScriptedDialogHost::Shown::What::Message), 2); // the two Adds only
}

TEST_F(ScriptEditing, SaveMovesTheWorkingCopyAndDeletingKeepsTheSavedFile) {
    add(1.0);
    add(2.0);
    add(3.0);
    const QString saved = QDir(scriptDir.path()).filePath("mine");
    // The reply has no extension, so the program has to append .spt itself.
    dialogs.fileReplies.push_back(saved);
    f.SaveScriptBtn1.click();
    const QString file = saved + ".spt";
    EXPECT_EQ(app.shell.MeshScriptFileName, file);
    // Saving moves the working copy; leaving it behind would give two files for one script.
    EXPECT_FALSE(QFile::exists(working()));
    EXPECT_EQ(f.Label99.caption(), QStringLiteral("Script file: mine.spt"));
    EXPECT_EQ(dialogs.messages().back(), QStringLiteral("Scriptfile saved as \"") + file + "\".");
    // Taken before the row is deleted, to prove that the edit goes to another file.
    const QByteArray savedBytes = bytes(file);

    f.PatList.setItemIndex(2);
    f.PatList.keyDown(ui::Key::Delete);
    EXPECT_EQ(bytes(file), savedBytes);
    // The edit has made a copy under the same file name in the temporary folder, and this copy is
    // now the current script.
    EXPECT_EQ(app.shell.MeshScriptFileName, QDir(dir.path()).filePath("mine.spt"));
    EXPECT_EQ(f.PatList.count(), 2);
    EXPECT_TRUE(f.Label99.strikeOut());

    // Saving onto the same file again is harmless.
    dialogs.fileReplies.push_back(app.shell.MeshScriptFileName);
    // Source and target are the same file here, so a move that first removes its target would lose
    // the script.
    f.SaveScriptBtn1.click();
    EXPECT_TRUE(QFile::exists(app.shell.MeshScriptFileName));
    EXPECT_EQ(io::IniFile(app.shell.MeshScriptFileName).readInteger("Settings", "Sets"), 2);
}

TEST_F(ScriptEditing, SaveDialogProposesNoNameInTheScriptFolder) {
    add(1.0);
    // No file reply is queued, so the dialog comes back cancelled and the current script keeps its
    // name.
    f.SaveScriptBtn1.click(); // cancelled
    ASSERT_EQ(dialogs.count(test::ScriptedDialogHost::Shown::What::SaveFile), 1);
    // A reference into the list of shown dialogs, good only as long as no further dialog is added
    // to it.
    const ui::FileDialogRequest& request = dialogs.shown.back().file;
    EXPECT_EQ(request.fileName, QString());
    EXPECT_EQ(request.folder, scriptDir.path());
    EXPECT_EQ(request.title, app.texts.interface(321)); // "Save script file", in the language in use
    EXPECT_EQ(app.shell.MeshScriptFileName, working());
}

TEST_F(ScriptEditing, FailedSaveKeepsTheOldNameAndLabel) {
    add(1.0);
    const QString before = f.Label99.caption();
    // The folders in this path do not exist, so the target file cannot be written.
    dialogs.fileReplies.push_back(QDir(scriptDir.path()).filePath("no/such/folder/x.spt"));
    f.SaveScriptBtn1.click();
    EXPECT_EQ(app.shell.MeshScriptFileName, working());
    EXPECT_EQ(f.Label99.caption(), before);
    // The working copy may be removed only after the new file is in place, otherwise a failed save
    // would lose the script.
    EXPECT_TRUE(QFile::exists(working()));
    EXPECT_EQ(dialogs.shown.back().kind, ui::MessageKind::Error);
}

TEST_F(ScriptEditing, OpenListsTheScriptAndSelectsItsKind) {
    const QString file = QDir(scriptDir.path()).filePath("o.spt");
    {
        // The inner block closes the file at its end, so the text is on disk before the program
        // opens it.
        QFile out(file);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write("[Settings]\nType=3\nSets=3\n[Set0]\nDuration=5\n[Set1]\nDuration=10\n[Set2]\nDuration=20\n"
                  "[Set3]\nDuration=10\n[Set4]\nDuration=10\n");
    }
    dialogs.fileReplies.push_back(file);
    f.OpenScriptBtn1.click();
    EXPECT_EQ(app.shell.PatternKind, 3);
    EXPECT_EQ(f.PatternBox.itemIndex(), 3);
    EXPECT_EQ(f.PatList.count(), 3); // Sets decides, not the sections
    // The last key frame is selected after opening, so an Add would append instead of asking to
    // drop later ones.
    EXPECT_EQ(app.scripts.MeshSetIndex, 2);
    EXPECT_TRUE(f.CreateVideoBtn.enabled());
    EXPECT_EQ(f.Label99.caption(), QStringLiteral("Script file: o.spt"));
}

// Opening a script sets its kind up afresh, also when that kind is the one applied: the sliders
// take the kind's presets. Adding a key frame keeps the sliders the person is setting.
TEST_F(ScriptEditing, OpenSetsUpTheKindAndAddKeepsTheSliders) {
    f.TrackBarP2.setPosition(80); // pinch and blow presets 50
    add(1.0);
    EXPECT_EQ(f.TrackBarP2.position(), 80);
    const QString file = QDir(scriptDir.path()).filePath("same.spt");
    {
        QFile out(file);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        // Neither 70 nor 90 is the preset, so the 50 expected below shows that opening puts no key
        // frame into the sliders.
        out.write("[Settings]\nType=0\nSets=2\n[Set0]\nParam2=70\n[Set1]\nDuration=10\nParam2=90\n");
    }
    // The precondition of the test: the kind is already applied, so a set-up skipped for an
    // unchanged kind would leave P2 at 80.
    ASSERT_EQ(app.creation.AppliedKind, 0);
    dialogs.fileReplies.push_back(file);
    f.OpenScriptBtn1.click();
    EXPECT_EQ(f.PatList.count(), 2);
    EXPECT_EQ(f.TrackBarP2.position(), 50);
}

// A script of fewer than two key frames cannot be opened while a key frame after the second is
// selected: the warning, and the current script stays as it was.
TEST_F(ScriptEditing, OpenOfTooFewKeyFramesAfterALaterKeyFrameIsRefused) {
    struct Case {
        int adds; // key frames of the current script; the last one is selected
        bool refused;
    };
    // The selected index decides, not the opened file alone: three adds select index 2 and the
    // file is refused, while index 1 or 0 lets the same file through.
    for (const Case c : {Case{3, true}, Case{2, false}, Case{1, false}}) {
        // With no key frame selected, the adds below begin a script of their own instead of
        // continuing the one left by the previous case.
        app.scripts.MeshSetIndex = -1;
        for (int i = 0; i < c.adds; ++i)
            add(1.0);
        const QString label = f.Label99.caption();
        const QString file = QDir(scriptDir.path()).filePath("one.spt");
        {
            QFile out(file);
            ASSERT_TRUE(out.open(QIODevice::WriteOnly));
            out.write("[Settings]\nType=0\nSets=1\n[Set0]\nParam1=5\n");
        }
        dialogs.shown.clear();
        dialogs.fileReplies.push_back(file);
        f.OpenScriptBtn1.click();
        if (c.refused) {
            EXPECT_EQ(dialogs.messages(), (std::vector<QString>{"The selected script has too few datasets.\r"
                                                                "The script cannot be opened."}));
            EXPECT_EQ(app.shell.MeshScriptFileName, working());
            EXPECT_EQ(f.Label99.caption(), label);
            EXPECT_EQ(f.PatList.count(), c.adds);
            EXPECT_EQ(app.scripts.MeshSetIndex, c.adds - 1);
            // The count in the state has to stay with the old script too, not only the list on the
            // form.
            EXPECT_EQ(app.scripts.MeshSetCount, c.adds);
        } else {
            EXPECT_TRUE(dialogs.messages().empty()) << c.adds;
            EXPECT_EQ(app.shell.MeshScriptFileName, file);
            EXPECT_EQ(f.PatList.count(), 1);
            EXPECT_EQ(app.scripts.MeshSetIndex, 0);
        }
    }
}

TEST_F(ScriptEditing, RefusedOpensChangeNothing) {
    add(1.0);
    const QString label = f.Label99.caption();
    struct Case {
        QByteArray text;
        QString message;
    };
    // The third case has no Type at all. It must be refused like a pendulum type and not pass as
    // kind 0.
    const Case cases[] = {
        {"[Settings]\nType=15\nSets=3\n", "From here you can only open Mesh video scripts.\rPlease use the "
                                          "video tab for the Harmonics instead."},
        {"[Settings]\nType=2\nSets=0\n",
         "The selected script has too few datasets.\rThe script cannot be opened."},
        {"[Settings]\nSets=2\n", "From here you can only open Mesh video scripts.\rPlease use the video tab "
                                 "for the Harmonics instead."},
    };
    for (const Case& c : cases) {
        // The same name serves all cases; opening for writing only empties the file each time.
        const QString file = QDir(scriptDir.path()).filePath("bad.spt");
        QFile out(file);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(c.text);
        out.close();
        dialogs.shown.clear();
        dialogs.fileReplies.push_back(file);
        f.OpenScriptBtn1.click();
        EXPECT_EQ(dialogs.messages(), (std::vector<QString>{c.message}));
        EXPECT_EQ(app.shell.MeshScriptFileName, working());
        EXPECT_EQ(app.shell.PatternKind, 0);
        EXPECT_EQ(f.Label99.caption(), label);
        EXPECT_EQ(f.PatList.count(), 1);
    }
}

// What is no key-frame script at all is named so, by either open command, and a pipe never
// holds the program up; nothing of the current script changes.
TEST_F(ScriptEditing, FileThatIsNoKeyFrameScriptIsNamedSo) {
    add(1.0);
    const QString label = f.Label99.caption();
    const QString fifo = QDir(scriptDir.path()).filePath("pipe.spt");
    // Opening a pipe for reading waits until something writes to it, and nothing does here. The
    // program has to look at the kind of file before it opens it, or this test would hang.
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    QByteArray noise(4096, '\0'); // random bytes, NULs among them as in any binary file
    quint32 state = 12345;
    for (char& b : noise) {
        // A fixed start value gives the same bytes in every run. The top byte is used because the
        // low bits of such a generator repeat after a short period.
        state = state * 1103515245u + 12345u;
        b = char(state >> 24);
    }
    const struct {
        QString file;
        QByteArray bytes; // written unless the file is a pipe or a device
        const char* why;
    } cases[] = {
        {fifo, {}, "not a regular file"},
        {"/dev/zero", {}, "not a regular file"},
        {QDir(scriptDir.path()).filePath("empty.spt"), "", "it holds no script settings"},
        {QDir(scriptDir.path()).filePath("random.spt"), noise, "not a text file"},
        {QDir(scriptDir.path()).filePath("text.spt"), "Type=0\nSets=2\n", "it holds no script settings"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file.toStdString());
        // The pipe and the device are not written: opening the pipe for writing would wait for a
        // reader.
        if (c.file.startsWith(scriptDir.path()) && c.file != fifo) {
            QFile out(c.file);
            ASSERT_TRUE(out.open(QIODevice::WriteOnly));
            out.write(c.bytes);
        }
        // The mesh panel and the pendulum panel each have an open command, and both must give the
        // same answer.
        for (ui::Button* open : {&f.OpenScriptBtn1, &f.harm().OpenScriptBtn}) {
            dialogs.shown.clear();
            dialogs.fileReplies.push_back(c.file);
            open->click();
            // The message names the file without its folder, so the device appears just as "zero".
            EXPECT_EQ(dialogs.messages(), (std::vector<QString>{QStringLiteral("\"%1\" is not a key-frame script (%2).")
                                                                    .arg(QFileInfo(c.file).fileName(), c.why)}));
        }
        EXPECT_EQ(app.shell.MeshScriptFileName, working());
        EXPECT_EQ(f.Label99.caption(), label);
        EXPECT_EQ(f.PatList.count(), 1);
    }
}

// A key frame's Duration below zero lasts no time: the list never shows a negative time.
TEST_F(ScriptEditing, NegativeDurationsListAsNoTime) {
    const QString file = QDir(scriptDir.path()).filePath("negative.spt");
    {
        QFile out(file);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write("[Settings]\nType=0\nSets=4\n[Set0]\nDuration=-7\n[Set1]\nDuration=-1\n[Set2]\n"
                  "Duration=-50\n[Set3]\nDuration=15\n");
    }
    dialogs.fileReplies.push_back(file);
    f.OpenScriptBtn1.click();
    // Only the last transition has a length: 1.5 s at 30 fps is frame 45. Summed with their signs,
    // -1, -50 and 15 tenths would put the last row at -3.6 s.
    EXPECT_EQ(f.PatList.items(), (QStringList{"1\t0\t0", "2\t0\t0.0 s", "3\t0\t0.0 s", "4\t45\t1.5 s"}));
    EXPECT_EQ(app.video.TotalFrames, 45);
}

TEST_F(ScriptEditing, PantographKeyFrameIsNotAddedToAHarmonographScript) {
    // Index 15 is the harmonograph and 16 the pantograph; both keep their script under
    // HarmScriptFileName, which is why they could get mixed.
    f.PatternBox.select(15);
    f.harm().DurationSpin.setValue(2.0);
    f.harm().AddScriptBtn.click();
    f.harm().AddScriptBtn.click();
    const QString file = app.shell.HarmScriptFileName;
    EXPECT_EQ(f.harm().HarmoList.count(), 2);
    // Taken after the second key frame, so the refused Add can be compared with the complete file.
    const QByteArray before = bytes(file);
    dialogs.shown.clear();
    f.PatternBox.select(16);
    f.harm().AddScriptBtn.click();
    EXPECT_EQ(dialogs.messages(),
              (std::vector<QString>{"You cannot mix Harmonograph and Pantograph video scripts.\rThe "
                                    "new setpoint has not been added."}));
    EXPECT_EQ(bytes(file), before);
}

TEST_F(ScriptEditing, ShownHarmonographKeyFrameRefreshesLabelsCursorAndPairs) {
    f.PatternBox.select(15);
    lockedSet(f.harm().Ampl1, 150);
    f.harm().AddScriptBtn.click();
    lockedSet(f.harm().Ampl1, 200);
    f.harm().AddScriptBtn.click();
    f.harm().Sync1.setChecked(true); // pendulum 2 follows pendulum 1
    // Any cursor but the default one will do, so that the reset made by showing the key frame can
    // be seen.
    f.Viewer.setCursor(ui::Cursor::SizeAll);
    f.harm().HarmoList.click(0);
    EXPECT_EQ(f.harm().Ampl1.position(), 150);
    // The label shows the position divided by 2.5: 150 gives 60.
    EXPECT_EQ(f.harm().HarmLbl1.caption(), "60");
    EXPECT_EQ(f.harm().Ampl2.position(), 150);
    EXPECT_EQ(f.Viewer.cursor(), ui::Cursor::Default);
    // Showing a key frame must leave the lock off, or later slider changes would no longer redraw.
    EXPECT_FALSE(app.flags.CurveRedrawLock);
    // The same row again shows it again.
    lockedSet(f.harm().Ampl1, 10);
    // Row 0 is still the selected one. A handler that acted only on a change of selection would
    // leave the slider at 10.
    f.harm().HarmoList.click(0);
    EXPECT_EQ(f.harm().Ampl1.position(), 150);
}

TEST_F(ScriptEditing, ShownPantographKeyFrameRefreshesLabels) {
    f.PatternBox.select(16);
    lockedSet(f.harm().DiskDist, 40);
    f.harm().AddScriptBtn.click();
    lockedSet(f.harm().DiskDist, 80);
    f.harm().AddScriptBtn.click();
    // The pantograph has a list of its own, separate from the harmonograph's.
    f.harm().PantoList.click(0);
    EXPECT_EQ(f.harm().DiskDist.position(), 40);
    // This label shows the position itself, without the division used for the amplitude.
    EXPECT_EQ(f.harm().PanLbl5.caption(), "40");
}

TEST_F(ScriptEditing, SimulatedPendulumStepsRefreshLabels) {
    f.PatternBox.select(15);
    lockedSet(f.harm().Ampl1, 100);
    f.harm().DurationSpin.setValue(1.0);
    f.harm().AddScriptBtn.click();
    lockedSet(f.harm().Ampl1, 200);
    f.harm().AddScriptBtn.click();
    // Whenever the window gets to paint, the label shows the amplitude of the frame.
    std::vector<std::pair<int, QString>> seen;
    // Position and label are taken together at each pump, so a label lagging one frame behind its
    // slider is caught.
    app.service.setPump([&] { seen.emplace_back(f.harm().Ampl1.position(), f.harm().HarmLbl1.caption()); });
    f.harm().SimulateBtn.click();
    ASSERT_EQ(app.video.TotalFrames, 30);
    // At least one pump for each of the 30 frames; more are allowed.
    ASSERT_GE(seen.size(), 30u);
    // For example, the first frame moves the amplitude from 100 to 103, and 103 / 2.5 = 41.2 gives
    // the label 41.
    for (const auto& [amplitude, label] : seen)
        EXPECT_EQ(label, QString::number(Round(amplitude / 2.5))) << amplitude;
    EXPECT_EQ(f.harm().Ampl1.position(), 200);
    EXPECT_EQ(f.harm().HarmLbl1.caption(), "80");
}

TEST_F(ScriptEditing, DeleteScriptDiscardsTheWorkingCopy) {
    add(1.0);
    add(1.0);
    // Only the first click gets this No. The queue is empty at the second click, which therefore
    // counts as Yes.
    dialogs.messageReplies.push_back(ui::DialogResult::No);
    f.DelScriptBtn1.click();
    EXPECT_TRUE(QFile::exists(working()));
    f.DelScriptBtn1.click();
    EXPECT_FALSE(QFile::exists(working()));
    EXPECT_EQ(f.PatList.count(), 0);
    // Back to no selected key frame, the state from which the next Add starts a new file.
    EXPECT_EQ(app.scripts.MeshSetIndex, -1);
    EXPECT_EQ(f.Label99.caption(), QStringLiteral("Script file:"));
    add(2.0); // a new working copy
    EXPECT_EQ(f.PatList.count(), 1);
}

TEST_F(ScriptEditing, ClickingARowShowsThatKeyFrame) {
    // The position is set before the Add because the key frame stores the sliders as they are at
    // that moment.
    f.TrackBarP1.setPosition(10);
    add(1.0);
    f.TrackBarP1.setPosition(70);
    add(1.0);
    // Unchecked on purpose: the preview of a clicked row may change the box for a while and has to
    // give it back.
    f.CBMeshOnly.setChecked(false);
    f.PatList.click(0);
    EXPECT_EQ(f.TrackBarP1.position(), 10);
    EXPECT_EQ(app.scripts.MeshSetIndex, 0);
    EXPECT_FALSE(f.CBMeshOnly.checked()); // back after the preview
    EXPECT_FALSE(app.flags.EncodingScript);
    f.PatList.click(1);
    EXPECT_EQ(f.TrackBarP1.position(), 70);
}

// A generated script of thousands of key frames opens with every row, and a key frame deleted
// from its middle renumbers the rest.
TEST_F(ScriptEditing, LongScriptListsEveryKeyFrameAndDeletesFromTheMiddle) {
    const int sets = 5000;
    const QString file = QDir(scriptDir.path()).filePath("long.spt");
    {
        QByteArray text = "[Settings]\nType=1\nSets=" + QByteArray::number(sets) + "\n";
        // Param1 and Param2 together spell out the number of the key frame: 1234 has 34 and 12.
        // Any row or section can thus be told from its neighbours after the renumbering.
        for (int k = 0; k < sets; ++k)
            text += "[Set" + QByteArray::number(k) + "]\nDuration=10\nParam1=" + QByteArray::number(k % 100) +
                    "\nParam2=" + QByteArray::number(k / 100) + "\nBlendAmount=3\nClipAmount=4\n";
        QFile out(file);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(text);
    }
    dialogs.fileReplies.push_back(file);
    f.OpenScriptBtn1.click();
    ASSERT_EQ(f.PatList.count(), sets);
    EXPECT_EQ(app.scripts.MeshSetIndex, sets - 1);
    // One second a transition at 30 fps.
    EXPECT_EQ(f.PatList.items()[2500], QStringLiteral("2501\t75000\t2500.0 s"));
    // Key frame 4999 comes after 4999 transitions of 30 frames, which is frame 149970.
    EXPECT_EQ(f.PatList.items()[sets - 1], QStringLiteral("5000\t149970\t4999.0 s"));

    f.PatList.click(1234);
    EXPECT_EQ(f.TrackBarP1.position(), 34);
    EXPECT_EQ(f.TrackBarP2.position(), 12);

    f.PatList.setItemIndex(2000);
    f.PatList.keyDown(ui::Key::Delete);
    // The name is read again from the state, because the delete has moved the script to a copy in
    // the temporary folder.
    const io::IniFile after(app.shell.MeshScriptFileName);
    EXPECT_EQ(after.readInteger("Settings", "Sets"), sets - 1);
    // Key frames before the deleted one keep their numbers: 1999 still has 1999 % 100 = 99.
    EXPECT_EQ(after.readInteger("Set1999", "Param1"), 99);
    EXPECT_EQ(after.readInteger("Set2000", "Param1"), 1); // the former key frame 2001
    // The former key frame 4999, whose Param2 is 4999 / 100 = 49, now has the last number.
    EXPECT_EQ(after.readInteger("Set4998", "Param2"), 49);
    // The old last section has to be removed, not just left outside the count in Sets.
    EXPECT_FALSE(after.sectionExists("Set4999"));
    EXPECT_EQ(f.PatList.count(), sets - 1);
}
