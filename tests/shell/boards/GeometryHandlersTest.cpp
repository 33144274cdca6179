/*
 * Tests the six shape rows of the geometry generator: their way to and from geometry files and the
 * settings file, the random choice, and the preview on the drawing board. The tests set controls,
 * save or load, and compare the controls, the file text and the dialogs. A row is stored as six
 * characters, two each for type, length and intensity, and loading applies the rows in order.
 * Opened files and the settings file share the loader, which treats a lacking section as an error
 * for the first and as a first start for the second.
 */
#include "shell/boards/GeometryHandlers.h"
#include "engine/boards/GeometryControls.h"
#include "engine/boards/GeometryFile.h"
#include "platform/io/IniFile.h"
#include "shell/patterns/PatternWiring.h"
#include "shell/startup/Settings.h"
#include "tests/shell/boards/BoardFixture.h"

#include <QFile>
#include <QFileInfo>
#include <sys/stat.h>
#include <set>

namespace tv {
namespace {

// Starts with six rows of type "None" and automatic rendering off, so that a test sees only the
// updates it causes itself. FormActivated is set because the controls are meant to react as in a
// running program.
struct GeometryFixture : test::BoardFixture {
    GeometryFixture() {
        WireGeometry(app);
        app.flags.FormActivated = true;
        f.DrawImg.setSize(400, 400);
        for (ui::ComboBox* box : {&f.PatBox1, &f.PatBox2, &f.PatBox3, &f.PatBox4, &f.PatBox5, &f.PatBox6}) {
            // The position in the list is the type number in the files: 3 is written as 03 and
            // means "Sine".
            box->setItems({"None", "Angle", "Curve", "Sine", "Tooth"});
            box->setItemIndex(0);
        }
        f.CBAutomatic.setChecked(false);
    }
    // Distinct pictures shown on the drawing view: one per preview.
    std::set<qint64> previews;
    // Counts by the key of the picture's data, so showing the same picture twice adds nothing.
    // Only changes after this call are counted; call it when the controls are set up.
    void countPreviews() {
        f.DrawImg.changed.connect([this] {
            if (!f.DrawImg.isEmpty()) previews.insert(f.DrawImg.picture().cacheKey());
        });
    }
    // A geometry file of the given text in the test folder.
    QString writeGeometryFile(const char* name, const char* text) {
        // The file is closed when the function returns, so its text is on disk before a caller
        // loads it.
        const QString path = t.dir.filePath(QString::fromLatin1(name));
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text);
        return path;
    }
    QString readFile(const QString& path) {
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::ReadOnly));
        return QString::fromUtf8(file.readAll());
    }
};

TEST_F(GeometryFixture, AGeometryFileRoundTripsItsRows) {
    f.PatBox1.setItemIndex(3);
    f.LenBar1.setPosition(15);
    f.IntBar1.setPosition(10);
    f.CBPat1.setChecked(true);
    f.PatBox2.setItemIndex(1);
    f.LenBar2.setPosition(0);
    f.CBPat2.setChecked(false);
    f.GeomBox.setItemIndex(1);
    f.DensBar.setPosition(12);
    app.folders.GeometryDir = t.dir.path();
    // Given as .txt; the save has to turn it into shape.geo.
    t.dialogs.fileReplies.push_back(t.dir.filePath(QStringLiteral("shape.txt")));
    SaveTheGeometry(app);
    const QString path = t.dir.filePath(QStringLiteral("shape.geo"));
    ASSERT_TRUE(QFile::exists(path));
    const QString text = readFile(path);
    // Type 3, length 15 and intensity 10 with two digits each. Row 2 keeps its length of 0 as 00,
    // and its intensity is the slider's untouched 10.
    EXPECT_TRUE(text.contains(QStringLiteral("Value1=031510")));
    EXPECT_TRUE(text.contains(QStringLiteral("Value2=010010")));
    // Key order: values, switches, fill, density.
    EXPECT_LT(text.indexOf(QStringLiteral("Value6=")), text.indexOf(QStringLiteral("Active1=1")));
    EXPECT_LT(text.indexOf(QStringLiteral("Active6=0")), text.indexOf(QStringLiteral("Fill=1")));
    EXPECT_LT(text.indexOf(QStringLiteral("Fill=1")), text.indexOf(QStringLiteral("Density=12")));
    EXPECT_EQ(t.dialogs.shown.back().file.title, app.texts.interface(153));

    // Moves the controls away from what was saved, so that the checks after loading cannot pass on
    // leftover values.
    f.PatBox1.setItemIndex(0);
    f.LenBar1.setPosition(3);
    f.CBPat1.setChecked(false);
    f.CBPat2.setChecked(true);
    f.GeomBox.setItemIndex(0);
    f.DensBar.setPosition(20);
    t.dialogs.fileReplies.push_back(path);
    OpenGeometryFile(app);
    EXPECT_EQ(f.PatBox1.itemIndex(), 3);
    EXPECT_EQ(f.LenBar1.position(), 15);
    EXPECT_EQ(f.IntBar1.position(), 10);
    EXPECT_TRUE(f.CBPat1.checked());
    EXPECT_EQ(f.PatBox2.itemIndex(), 1);
    EXPECT_EQ(f.LenBar2.position(), 0);
    EXPECT_FALSE(f.CBPat2.checked());
    EXPECT_EQ(f.GeomBox.itemIndex(), 1);
    EXPECT_EQ(f.DensBar.position(), 12);
    EXPECT_EQ(f.StatusBar.panelText(2), QStringLiteral(" shape"));
}

TEST_F(GeometryFixture, OpeningAFileUpdatesOnceAndMissingKeysTakeTheirDefaults) {
    const QString path =
        writeGeometryFile("partial.geo", "[Geometry]\nValue1=011005\nValue2=021210\nActive1=1\nActive2=1\n");
    f.DensBar.setPosition(20);
    countPreviews();
    EXPECT_TRUE(LoadGeometryFile(app, path));
    // The file has no Density, so the slider goes from 20 to the default of 8 instead of staying
    // where it was. Row 3 likewise gets type 0 and length 10.
    EXPECT_EQ(f.DensBar.position(), 8);
    EXPECT_EQ(f.PatBox3.itemIndex(), 0);
    EXPECT_EQ(f.LenBar3.position(), 10);
    // Loading changes many controls, yet they must lead to a single redraw at the end.
    EXPECT_EQ(previews.size(), 1u);
    EXPECT_EQ(app.boards.PathCount(), 11); // an angle and a curve
}

TEST_F(GeometryFixture, AValueThatDoesNotReadStopsTheReadingAndKeepsThatRow) {
    const QString path =
        writeGeometryFile("bad.geo", "[Geometry]\nValue1=020507\nValue2=xx1010\nValue3=041212\nDensity=15\n");
    // Neither the default nor anything in the file, so finding these values later shows that row 2
    // was left alone.
    f.PatBox2.setItemIndex(4);
    f.LenBar2.setPosition(22);
    EXPECT_FALSE(LoadGeometryFile(app, path));
    ASSERT_EQ(t.dialogs.messages().size(), 1u);
    EXPECT_TRUE(t.dialogs.messages()[0].startsWith(app.texts.variable(101) + QStringLiteral(" (")));
    EXPECT_EQ(t.dialogs.shown.back().kind, ui::MessageKind::Error);
    EXPECT_EQ(f.PatBox1.itemIndex(), 2); // read before the error
    // From Value1=020507: type 2, length 5.
    EXPECT_EQ(f.LenBar1.position(), 5);
    EXPECT_EQ(f.PatBox2.itemIndex(), 4); // kept
    EXPECT_EQ(f.LenBar2.position(), 22);
    EXPECT_EQ(f.PatBox3.itemIndex(), 0); // not reached
    // Density stands after the bad value and is not reached: the slider shows 8, not the file's
    // 15.
    EXPECT_EQ(f.DensBar.position(), 8);
}

// A file chosen by hand that is no geometry file says what is wrong with it and changes nothing;
// a pipe is never opened, so it cannot block.
TEST_F(GeometryFixture, AFileThatIsNoGeometryFileIsRefusedWithItsReason) {
    // Noise from a fixed formula, the same on each run, so the check that it lacks the section
    // name cannot fail by chance. It contains zero bytes and others that are no text.
    QByteArray random(600, '\0');
    for (int i = 0; i < random.size(); ++i)
        random[i] = char((i * 97 + 13) ^ (i >> 2));
    ASSERT_FALSE(random.contains("[Geometry]"));
    const QString fifo = t.dir.filePath(QStringLiteral("pipe.geo"));
    // Opening a pipe for reading waits until someone writes to it, so a loader that did not look
    // at the file type first would hang here.
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    const QString empty = writeGeometryFile("empty.geo", "");
    const QString noise = t.dir.filePath(QStringLiteral("noise.geo"));
    {
        QFile file(noise);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(random);
    }
    const QString other = writeGeometryFile("other.geo", "[Project]\nPattern=3\n");
    const struct {
        QString path;
        const char* reason;
    } cases[] = {
        {empty, "the file is empty"},
        {noise, "no [Geometry] section"},
        {other, "no [Geometry] section"},
        {fifo, "not a regular file"},
        {t.dir.path(), "not a regular file"},
        {t.dir.filePath(QStringLiteral("missing.geo")), "no such file"},
    };
    // Settings that differ from the defaults, so that a refused file that reset the controls would
    // be noticed.
    f.PatBox2.setItemIndex(4);
    f.LenBar2.setPosition(22);
    f.CBPat2.setChecked(true);
    f.DensBar.setPosition(20);
    const GeometrySettings before = GeometrySettingsOf(app);
    // Connected after the controls are set, so that their own redraws do not count.
    countPreviews();
    for (const auto& c : cases) {
        // Cleared for each case, so that exactly one message can be expected from it.
        t.dialogs.shown.clear();
        EXPECT_FALSE(LoadGeometryFile(app, c.path)) << c.reason;
        ASSERT_EQ(t.dialogs.messages().size(), 1u) << c.reason;
        const QString text = t.dialogs.messages()[0];
        EXPECT_EQ(t.dialogs.shown.back().kind, ui::MessageKind::Error);
        EXPECT_TRUE(text.startsWith(app.texts.variable(101) + QStringLiteral(" ("))) << text.toStdString();
        EXPECT_TRUE(text.contains(QFileInfo(c.path).fileName())) << text.toStdString();
        EXPECT_TRUE(text.contains(QString::fromLatin1(c.reason))) << text.toStdString();
        const GeometrySettings after = GeometrySettingsOf(app);
        EXPECT_TRUE(after.rows == before.rows) << c.reason;
        EXPECT_EQ(after.density, before.density) << c.reason;
        EXPECT_TRUE(f.CBPat2.checked()) << c.reason;
    }
    EXPECT_TRUE(previews.empty()); // nothing redrawn
}

// A bad value in the settings file's section: the language's read error, then the settings
// file's path and the key.
TEST_F(GeometryFixture, ABadValueInTheSettingsFileNamesTheFileAndTheKey) {
    const QString settings = writeGeometryFile("Tiravox.ini", "[Settings]\nLanguage=English\n"
                                                              "[Geometry]\nValue1=020507\nValue2=12ab34\n");
    // Replaces the text in the table, which shows that the message is built from the current
    // language and not from a fixed string.
    app.texts.VariableTexts[101] = QStringLiteral("FEHLER beim Lesen der Geometriedatei");
    EXPECT_FALSE(LoadGeometryFile(app, settings, GeometrySource::Settings));
    ASSERT_EQ(t.dialogs.messages().size(), 1u);
    const QString text = t.dialogs.messages()[0];
    EXPECT_TRUE(text.startsWith(QStringLiteral("FEHLER beim Lesen der Geometriedatei (") + settings + ": "))
        << text.toStdString();
    // 12ab34 splits into 12, ab and 34. The message has to name the key with its whole value and
    // also the part that is no number.
    for (const QString& part : {QStringLiteral("[Geometry] Value2=12ab34"), QStringLiteral("'ab'")})
        EXPECT_TRUE(text.contains(part)) << text.toStdString() << " lacks " << part.toStdString();
    EXPECT_TRUE(text.endsWith(QLatin1Char(')'))) << text.toStdString();
    EXPECT_EQ(f.PatBox1.itemIndex(), 2); // read before the error
    // Without the section (a first start) the rows take their defaults without a word.
    t.dialogs.shown.clear();
    const QString first = writeGeometryFile("First.ini", "[Settings]\nLanguage=English\n");
    // The same lack of a section makes an opened geometry file fail; as settings it succeeds.
    EXPECT_TRUE(LoadGeometryFile(app, first, GeometrySource::Settings));
    EXPECT_TRUE(t.dialogs.messages().empty());
    EXPECT_EQ(f.PatBox1.itemIndex(), 0);
}

TEST_F(GeometryFixture, ValuesOutsideTheListsReadAsTheirDefaultsAndSlidersKeepTheirRange) {
    // Value1 splits into 09, 99 and 40, and both sliders stop at 25. Value2 splits into -1, -5 and
    // 10: the type becomes 0 and the length stops at 0. Fill falls back to 0, while Density stops
    // at the slider's end of 30.
    const QString path = writeGeometryFile(
        "odd.geo", "[Geometry]\nValue1=099940\nValue2=-1-510\nFill=9\nDensity=99\nActive1=1\n");
    EXPECT_TRUE(LoadGeometryFile(app, path));
    EXPECT_TRUE(t.dialogs.messages().empty());
    EXPECT_EQ(f.PatBox1.itemIndex(), 0); // type 9 is no shape
    EXPECT_EQ(f.LenBar1.position(), 25);
    EXPECT_EQ(f.IntBar1.position(), 25);
    EXPECT_EQ(f.PatBox2.itemIndex(), 0);
    EXPECT_EQ(f.LenBar2.position(), 0);
    EXPECT_EQ(f.GeomBox.itemIndex(), 0);
    EXPECT_EQ(f.DensBar.position(), 30);
    // Saved again, the file holds what the controls show.
    EXPECT_EQ(ShapeRowValue(ShapeRowsOf(app)[0]), QStringLiteral("002525"));
}

TEST_F(GeometryFixture, TheSettingsFileKeepsRowsWithoutTheirSwitches) {
    app.folders.SettingsDir = t.dir.path();
    app.flags.FormCreated = true;
    f.PatBox4.setItemIndex(2);
    f.LenBar4.setPosition(7);
    f.CBPat4.setChecked(true);
    f.DensBar.setPosition(17);
    ASSERT_TRUE(SaveSettings(app));
    const QString text = readFile(app.folders.settingsFile());
    // Type 2, length 7 and the untouched intensity of 10.
    EXPECT_TRUE(text.contains(QStringLiteral("Value4=020710")));
    EXPECT_FALSE(text.contains(QStringLiteral("Active")));

    f.PatBox4.setItemIndex(0);
    f.DensBar.setPosition(8);
    LoadGeometryFile(app, app.folders.settingsFile(), GeometrySource::Settings);
    EXPECT_EQ(f.PatBox4.itemIndex(), 2);
    EXPECT_EQ(f.LenBar4.position(), 7);
    // The box was still checked before the load, so a missing switch key turns the row off instead
    // of leaving it as it was.
    EXPECT_FALSE(f.CBPat4.checked());
    EXPECT_EQ(f.DensBar.position(), 17);
}

TEST_F(GeometryFixture, FeelingLuckyMakesSixActiveRowsInTheirRangesAndPreviewsOnce) {
    countPreviews();
    RandomizeGeometry(app);
    // The values are random, so only their limits can be checked.
    const ShapeRows rows = ShapeRowsOf(app);
    for (const ShapeRow& row : rows) {
        EXPECT_TRUE(row.active);
        ASSERT_GE(row.type, 1);
        ASSERT_LE(row.type, 4);
        // The upper limit depends on the type: 24 for types 1 and 2, but 8 for types 3 and 4.
        const int high = row.type <= 2 ? 24 : 8;
        EXPECT_GE(row.length, 5);
        EXPECT_LE(row.length, high);
        EXPECT_GE(row.intensity, 5);
        EXPECT_LE(row.intensity, high);
    }
    EXPECT_GE(f.GeomBox.itemIndex(), 0);
    EXPECT_LE(f.GeomBox.itemIndex(), 2);
    // Six rows and the fill change together but are drawn once.
    EXPECT_EQ(previews.size(), 1u);
    EXPECT_FALSE(app.flags.Busy);
}

TEST_F(GeometryFixture, ChoosingTheKindShowsTheShapeOnTheBoard) {
    f.CBPat1.setChecked(true);
    f.PatBox1.setItemIndex(1);
    // Path and view are emptied so that what is found afterwards must come from choosing the kind.
    app.boards.ShapePath.clear();
    f.DrawImg.clear();
    // Calls the function registered for this kind in the table, as a choice in the pattern list
    // would.
    app.creation.generators.selectKind[KindIndex(Kind::GeometryGenerator)]();
    EXPECT_EQ(app.boards.PathCount(), 1);
    EXPECT_EQ(f.DrawImg.picture().size(), QSize(400, 400));
}

TEST_F(GeometryFixture, RandomnessIsOnlyForTheRandomLayouts) {
    for (int layout : {0, 1, 2, 3}) {
        f.GeomBox.select(layout);
        // Checked on the way up from 0 to 3: off for the layouts 0 and 1, on for 2 and 3.
        EXPECT_EQ(f.RandBar2.enabled(), layout >= 2) << layout;
    }
}

TEST_F(GeometryFixture, WireFrameOnlyTilesTheShapeAndAutoUpdateRendersIt) {
    // The fixture wires only the controls; rendering also needs the generators and a loaded
    // picture.
    InstallPatternGenerators(app);
    loadPicture();
    app.shell.PatternKind = KindIndex(Kind::GeometryGenerator);
    app.mesh.GridCols = 30;
    app.mesh.GridRows = 20;
    app.mesh.GridCellSize = 10;
    f.CBPat1.setChecked(true);
    f.PatBox1.setItemIndex(1);
    f.CBMeshOnly.setChecked(true);
    f.CBAutomatic.setChecked(true);
    // Nothing calls the rendering here: with CBAutomatic checked, the change of the slider starts
    // it.
    f.DensBar.setPosition(6);
    // 30 columns of 10 pixels. The tile is a square of that width, so the 20 rows do not cut the
    // viewer's picture to 200.
    EXPECT_EQ(app.bitmaps.TileBmp.width(), 300);
    EXPECT_EQ(f.Viewer.picture().size(), QSize(300, 300));
    EXPECT_EQ(f.PageControl0.activePage(), &f.TabViewer);
}

} // namespace
} // namespace tv
