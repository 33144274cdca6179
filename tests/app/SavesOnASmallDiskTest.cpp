// Every save of the program on a full disk and in a read-only folder, through the handlers a
// person uses, with files of the size the program really writes: the old file stays
// byte-identical, the person is told once and the message names the cause.
#include "core/App.h"
#include "core/PatternKinds.h"
#include "generators/pendulum/ColourPresets.h"
#include "platform/ui/ListControls.h"
#include "shell/boards/DrawingBoardHandlers.h"
#include "shell/boards/GeometryHandlers.h"
#include "shell/pictures/RecentPictures.h"
#include "shell/pictures/ResultFiles.h"
#include "shell/projects/ProjectFiles.h"
#include "shell/startup/ProgramLife.h"
#include "shell/startup/Settings.h"
#include "tests/support/ComposedProgram.h"
#include "tests/support/SmallFileSystem.h"
#include "video/scripts/ScriptEditing.h"
#include "video/scripts/ScriptFiles.h"
#include "video/scripts/ScriptLists.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <gtest/gtest.h>

#include <functional>

namespace tv::test {
namespace {

using Shown = ScriptedDialogHost::Shown;

// An unreadable or absent file reads as empty, the same as an empty one, so the test first asserts
// that the old bytes are not empty. After that, a file that vanished during a save also fails the
// comparison.
QByteArray bytesOf(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Each channel follows its own formula, so neighbouring pixels differ and the picture does not
// shrink to almost nothing when it is compressed. The pixel at (10, 20) becomes red 50, green 200,
// blue 60.
QImage patterned(int w, int h) {
    QImage picture(w, h, QImage::Format_RGB32);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            picture.setPixel(x, y, qRgb((x * 5) % 256, (x * y) % 256, (y * 3) % 256));
    return picture;
}

enum class Trouble { FullDisk, ReadOnlyFolder };

// Runs the whole list of writers once per kind of trouble. Each writer acts twice: first while
// there is room, to make the old file, then under the trouble, to show that the file survives.
class SavesOnASmallDisk : public ComposedProgram, public ::testing::WithParamInterface<Trouble> {
protected:
    // One writer of the program: the file it replaces, and the person's action that saves it.
    struct Writer {
        const char* name;
        QString file;
        std::function<void()> save;
        std::function<void()> prepare; // makes the old file; the save itself when empty
    };

    // Skipping here keeps the test body from running at all where mounting is not permitted. The
    // temp folder has to exist before the test points TempDir at it.
    void SetUp() override {
        compose(200);
        app_->shell.StatusPanelsSized = false;
        if (!fs_.mounted()) GTEST_SKIP() << "no right to mount a tmpfs here";
        ASSERT_TRUE(QDir().mkpath(fs_.file("temp")));
    }

    // Writes key frames 0 to frames - 1. A failed ASSERT leaves only this helper, not its caller,
    // so the test checks afterwards that the file exists.
    void addKeyFrames(const QString& file, int frames) {
        for (int n = 0; n < frames; ++n) {
            QString why;
            ASSERT_TRUE(WriteScriptKeyFrame(*app_, ScriptFamily::Mesh, file, n, &why)) << why.toStdString();
        }
    }
    // The index is set after the list is loaded, so it holds whatever the load leaves there. It
    // has to name a key frame that the writer's prepare step has written.
    void openMeshScript(const QString& file, int index) {
        app_->shell.MeshScriptFileName = file;
        ASSERT_TRUE(LoadScriptList(*app_, ScriptFamily::Mesh));
        app_->scripts.MeshSetIndex = index;
    }

    // A new source picture through File > Load source picture > New, from outside the small disk.
    void addSourcePicture(const QString& name) {
        const QString file = home_.filePath(name);
        if (!QFileInfo::exists(file)) {
            ASSERT_TRUE(patterned(40, 30).save(file));
        }
        dialogs_.fileReplies.push_back(file);
        AddNewPicture(*app_);
    }

    // Called once per pass, so a lambda must not rely on state from an earlier call. app and f are
    // references, so capturing them by reference stays valid after the return; working is a local
    // string and must be captured by value. The close writer prepares with SaveSettings because a
    // real close would empty the temp folder, which holds a script the second pass needs.
    std::vector<Writer> writers() {
        App& app = *app_;
        MainWindow& f = app.form1;
        const QString working = home_.filePath("working.spt"); // a 5 kB working copy
        std::vector<Writer> w;
        w.push_back({"project", fs_.file("Mosaic1.prj"),
                     [this, &app] { SaveProjectFile(app, fs_.file("Mosaic1.prj")); }, {}});
        w.push_back({"script: Add key frame", fs_.file("mine.spt"),
                     [this, &f] {
                         openMeshScript(fs_.file("mine.spt"), 1);
                         AddToScript(*app_, f.AddScriptBtn1);
                     },
                     [this] { addKeyFrames(fs_.file("mine.spt"), 2); }});
        // The script being copied lies outside the small disk, so the trouble can only strike the
        // target. It has ten key frames against the target's two, so a save that got through would
        // change the bytes.
        w.push_back({"script: Save as", fs_.file("saved.spt"),
                     [this, &f, working] {
                         openMeshScript(working, 0);
                         dialogs_.fileReplies.push_back(fs_.file("saved.spt"));
                         SaveAsScript(*app_, f.SaveScriptBtn1);
                     },
                     [this, working] {
                         addKeyFrames(working, 10);
                         addKeyFrames(fs_.file("saved.spt"), 2);
                     }});
        // Selects item 1, the middle one of the three prepared key frames, and deletes it through
        // the list's key handler.
        w.push_back({"script: delete key frame", fs_.file("temp/MeshScript.spt"),
                     [this, &f] {
                         openMeshScript(fs_.file("temp/MeshScript.spt"), 2);
                         f.PatList.setItemIndex(1);
                         PatListKeyDown(*app_, ui::Key::Delete);
                     },
                     [this] { addKeyFrames(fs_.file("temp/MeshScript.spt"), 3); }});
        w.push_back({"colour preset", ColorPresetFile(app.folders),
                     [this] {
                         dialogs_.inputReplies.push_back(QStringLiteral("Dusk"));
                         SaveNewPreset(*app_);
                     },
                     {}});
        w.push_back({"geometry file", fs_.file("shape.geo"),
                     [this] {
                         dialogs_.fileReplies.push_back(fs_.file("shape.geo"));
                         SaveTheGeometry(*app_);
                     },
                     {}});
        w.push_back({"result picture", fs_.file("result.jpg"),
                     [this, &f] {
                         f.Viewer.setPicture(patterned(120, 90));
                         dialogs_.fileReplies.push_back(fs_.file("result.jpg"));
                         SaveResult(*app_);
                     },
                     {}});
        w.push_back({"drawn lines", fs_.file("lines.jpg"),
                     [this, &app] {
                         app.bitmaps.TileBmp = Bitmap32(64, 48, Pixel32::fromRgb(255, 255, 255));
                         // Draws one black pixel per column on white, wrapping at the bottom edge:
                         // column 20 gets row 60 % 48 = 12.
                         for (int x = 0; x < 64; ++x)
                             app.bitmaps.TileBmp.setPixel(x, (x * 3) % 48, Pixel32::fromRgb(0, 0, 0));
                         dialogs_.fileReplies.push_back(fs_.file("lines.jpg"));
                         SaveDrawnLines(*app_);
                     },
                     {}});
        // Shares its file with the settings writer below, so the old bytes have to be read again
        // just before each save.
        w.push_back({"recent pictures", app.folders.settingsFile(),
                     [this] { addSourcePicture("second.png"); },
                     [this] { addSourcePicture("first.png"); }});
        // Last: the close also empties the temp folder.
        w.push_back({"settings at close", app.folders.settingsFile(), [&app] { FormCloseQuery(app); },
                     [&app] { ASSERT_TRUE(SaveSettings(app)); }});
        return w;
    }

    SmallFileSystem fs_{256 * 1024};
};

TEST_P(SavesOnASmallDisk, OldFilesStayWholeAndThePersonIsToldWhy) {
    App& app = *app_;
    // Must come before writers() is called: the preset and settings paths are worked out from
    // these folders while the list is built, not when a save runs.
    app.folders.SettingsDir = fs_.root();
    app.folders.TempDir = fs_.file("temp");
    app.form1.PatternBox.select(KindIndex(Kind::Circular));
    app.form1.CBFolder.setChecked(false); // no folder opened after a save

    // The old files, written by the program itself while there is room.
    for (const Writer& w : writers()) {
        dialogs_.shown.clear();
        (w.prepare ? w.prepare : w.save)();
        // Without an old file in place the second pass would prove nothing, so a preparation that
        // failed or reported an error ends the test here.
        ASSERT_TRUE(QFileInfo(w.file).isFile()) << w.name;
        for (const Shown& s : dialogs_.shown)
            ASSERT_NE(s.kind, ui::MessageKind::Error) << w.name << ": " << s.text.toStdString();
    }
    // Something to save that differs from what is on the disk.
    app.form1.TrackBarP2.setPosition(app.form1.TrackBarP2.position() + 7);
    app.form1.DensBar.setPosition(app.form1.DensBar.position() + 3);

    const bool full = GetParam() == Trouble::FullDisk;
    // These are the system's own texts for ENOSPC and EROFS; a message has to carry the matching
    // one, not just say that saving failed.
    const QString reason = full ? QStringLiteral("No space left on device") : QStringLiteral("Read-only file system");
    const QStringList before = fs_.files();
    ASSERT_TRUE(full ? fs_.fillUp() : fs_.remountReadOnly());
    for (const Writer& w : writers()) {
        // Read inside the loop because an earlier writer may share the file.
        const QByteArray old = bytesOf(w.file);
        ASSERT_FALSE(old.isEmpty()) << w.name;
        dialogs_.shown.clear();
        w.save();
        EXPECT_EQ(bytesOf(w.file), old) << w.name;
        int told = 0;
        for (const Shown& s : dialogs_.shown) {
            // File and input dialogs are recorded in the same list, and a confirmation is a
            // question rather than a report, so neither counts as telling the person. Whatever
            // remains must name the cause and must not look like mere information.
            if (s.what != Shown::What::Message || s.kind == ui::MessageKind::Confirmation) continue;
            EXPECT_NE(s.kind, ui::MessageKind::Information) << w.name << ": " << s.text.toStdString();
            EXPECT_TRUE(s.text.contains(reason)) << w.name << ": " << s.text.toStdString();
            ++told;
        }
        // Zero would mean a silent failure, and two would mean the same failure was reported at
        // more than one level.
        EXPECT_EQ(told, 1) << w.name;
    }
    EXPECT_EQ(fs_.files(), before); // no temporary left beside the files
}

// The lambda supplies the last part of the test name, which GoogleTest requires to be unique and
// free of spaces and punctuation.
INSTANTIATE_TEST_SUITE_P(Troubles, SavesOnASmallDisk,
                         ::testing::Values(Trouble::FullDisk, Trouble::ReadOnlyFolder),
                         [](const auto& info) {
                             return std::string(info.param == Trouble::FullDisk ? "FullDisk" : "ReadOnlyFolder");
                         });

} // namespace
} // namespace tv::test
