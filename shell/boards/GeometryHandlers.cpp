/*
 * Runs the geometry generator's panel: six shape rows and a layout are previewed, turned into a
 * pattern, randomized, and saved to or loaded from the Geometry section of an ini file. A change
 * of a control leads to UpdateGeometry, which previews and then, with automatic update on, creates
 * the pattern. Code that sets many controls at once first raises Busy or GeometryLoading, so that
 * the change handlers return early. It then lowers the flag and calls UpdateGeometry itself, which
 * gives one update in place of many.
 */
#include "shell/boards/GeometryHandlers.h"

#include "core/App.h"
#include "core/FlagGuard.h"
#include "core/PatternKinds.h"
#include "engine/boards/GeometryControls.h"
#include "engine/boards/GeometryFile.h"
#include "platform/io/IniFile.h"
#include "shell/boards/SaveFileName.h"
#include "shell/patterns/PatternCreation.h"

#include <QFileInfo>

namespace tv {

namespace {

constexpr int kOpenTitle = 152; // Interface: "Open geometry"
constexpr int kSaveTitle = 153; // Interface: "Save geometry"
constexpr int kReadError = 101; // Variables: "ERROR in reading the geometry file"
const QString kGeometry = QStringLiteral("Geometry");
const QString kFilter = QStringLiteral("All geometry files (*.geo)");

// Index k means the same shape row in all four arrays. The pointers refer to controls of the main
// window and own nothing.
struct Rows {
    std::array<ui::CheckBox*, 6> active;
    std::array<ui::ComboBox*, 6> types;
    std::array<ui::TrackBar*, 6> lengths;
    std::array<ui::TrackBar*, 6> intensities;
};
Rows rowsOf(MainWindow& f) {
    return {{&f.CBPat1, &f.CBPat2, &f.CBPat3, &f.CBPat4, &f.CBPat5, &f.CBPat6},
            {&f.PatBox1, &f.PatBox2, &f.PatBox3, &f.PatBox4, &f.PatBox5, &f.PatBox6},
            {&f.LenBar1, &f.LenBar2, &f.LenBar3, &f.LenBar4, &f.LenBar5, &f.LenBar6},
            {&f.IntBar1, &f.IntBar2, &f.IntBar3, &f.IntBar4, &f.IntBar5, &f.IntBar6}};
}

// Also turns down -1 and any index for an empty list.
bool inList(const ui::ComboBox& box, int index) {
    return index >= 0 && index < box.count();
}

// The error box of a geometry file, or of the settings file's section, in the language's words
// and naming the file (the settings file by its whole path), the key and what is wrong with it.
void readError(App& app, const QString& fileName, GeometrySource source, const QString& what) {
    const QString file = source == GeometrySource::Settings ? fileName : QFileInfo(fileName).fileName();
    app.dialogs.error(app.texts.variable(kReadError) + QStringLiteral(" (") + file + QStringLiteral(": ") + what +
                      QLatin1Char(')'));
}

// Rows are applied as they are read, so a bad Value3 leaves rows 1 and 2 changed, and the layout,
// density and active boxes untouched. A missing key takes its default and does not count as an
// error.
bool readSection(App& app, const io::IniFile& ini, const QString& fileName, GeometrySource source) {
    MainWindow& f = app.form1;
    const Rows rows = rowsOf(f);
    for (std::size_t k = 0; k < 6; ++k) {
        const QString key = QStringLiteral("Value%1").arg(k + 1);
        const QString value = ini.readString(kGeometry, key, QStringLiteral("001010"));
        QString error;
        const std::optional<ShapeValue> v = ParseShapeRowValue(value, &error);
        if (!v) {
            // The value is cut to 40 characters to keep the message short. One arg call fills all
            // three places, so a "%1" inside the file's text is not replaced in its turn.
            readError(app, fileName, source,
                      QStringLiteral("[Geometry] %1=%2: %3").arg(key, value.left(40), error));
            return false;
        }
        // A type the list does not hold would leave the row without a selection, which a save
        // writes back garbled: it reads as "None".
        rows.types[k]->setItemIndex(inList(*rows.types[k], v->type) ? v->type : 0);
        rows.lengths[k]->setPosition(v->length);
        rows.intensities[k]->setPosition(v->intensity);
    }
    const int fill = ini.readInteger(kGeometry, QStringLiteral("Fill"), 0);
    // A layout number outside the list falls back to the first entry.
    f.GeomBox.setItemIndex(inList(f.GeomBox, fill) ? fill : 0);
    f.DensBar.setPosition(ini.readInteger(kGeometry, QStringLiteral("Density"), 8));
    // The active boxes come last, after every row value has parsed; a missing key switches its row
    // off.
    for (std::size_t k = 0; k < 6; ++k)
        rows.active[k]->setChecked(ini.readBool(kGeometry, QStringLiteral("Active%1").arg(k + 1), false));
    return true;
}

} // namespace

// A null sender stands for an update that no single control caused, as after loading.
void UpdateGeometry(App& app, const ui::Control* sender) {
    ProgramFlags& fl = app.flags;
    if (fl.Busy || !fl.FormActivated || app.boards.GeometryLoading) return;
    MainWindow& f = app.form1;
    {
        // Busy covers the preview and the switches below, so change handlers they set off return
        // at the test above. It ends with this block, before any pattern is created.
        FlagGuard busy(fl.Busy);
        PreviewGeometry(app);
        // Moving the density bar in mesh-only mode turns automatic update on and brings the viewer
        // forward, so the test of CBAutomatic further down passes and the mesh is drawn at once.
        if (sender == &f.DensBar && f.CBMeshOnly.checked()) {
            f.CBAutomatic.setChecked(true);
            f.PageControl0.setActivePage(f.TabViewer);
        }
    }
    const int layout = f.GeomBox.itemIndex();
    // The bar is enabled for layouts 2 and 3 only, and this is refreshed even when no pattern
    // follows.
    f.RandBar2.setEnabled(layout == 2 || layout == 3);
    // With another kind of pattern selected, geometry changes stop at the preview and leave the
    // current pattern alone.
    if (!f.CBAutomatic.checked() || app.shell.PatternKind != KindIndex(Kind::GeometryGenerator)) return;
    if (f.CBMeshOnly.checked())
        CreateGeometryPattern(app);
    else
        CreateMosaic(app, sender);
}

void RandomizeGeometry(App& app) {
    MainWindow& f = app.form1;
    const Rows rows = rowsOf(f);
    Random& random = app.random;
    {
        FlagGuard busy(app.flags.Busy);
        for (std::size_t k = 0; k < 6; ++k) {
            // Adding 1 skips entry 0, "None", so every row gets a real shape.
            const int type = random(4) + 1;
            // If random(n) runs from 0 to n - 1, types 1 and 2 get lengths and intensities from 5
            // to 24, and types 3 and 4 only from 5 to 8.
            const int range = type <= 2 ? 20 : 4; // Angle and Curve, or Sine and Tooth
            rows.types[k]->setItemIndex(type);
            rows.lengths[k]->setPosition(random(range) + 5);
            rows.intensities[k]->setPosition(random(range) + 5);
            rows.active[k]->setChecked(true);
        }
        f.GeomBox.setItemIndex(random(3));
    }
    // Must come after the guard's block: with Busy still set, UpdateGeometry would return without
    // doing anything.
    UpdateGeometry(app, &f.LuckyBtn);
}

void SaveTheGeometry(App& app) {
    ui::FileDialogRequest request;
    request.title = app.texts.interface(kSaveTitle);
    request.filter = kFilter;
    request.folder = app.folders.GeometryDir;
    request.defaultExt = QStringLiteral("geo");
    const std::optional<QString> chosen = app.dialogs.saveFile(request);
    if (!chosen) return;
    // The extension is forced to "geo"; no name comes back when the user declines to replace a
    // file, and nothing is written.
    const std::optional<QString> path = ConfirmedSaveName(app, *chosen, QStringLiteral("geo"));
    if (!path) return;
    io::IniFile ini(*path);
    // Clearing the section first keeps keys of an earlier save from lingering among the new ones.
    ini.eraseSection(kGeometry);
    WriteGeometrySection(ini, GeometrySettingsOf(app), true);
    QString error;
    if (!ini.save(&error))
        app.dialogs.error(QLatin1Char('"') + QFileInfo(*path).fileName() +
                          QStringLiteral("\" could not be saved. (") + error + QLatin1Char(')'));
}

void OpenGeometryFile(App& app) {
    ui::FileDialogRequest request;
    request.title = app.texts.interface(kOpenTitle);
    request.filter = kFilter;
    request.folder = app.folders.GeometryDir;
    const std::optional<QString> chosen = app.dialogs.openFile(request);
    if (!chosen || chosen->isEmpty()) return;
    app.form1.StatusBar.setPanelText(2, QStringLiteral(" ") + QFileInfo(*chosen).completeBaseName());
    LoadGeometryFile(app, *chosen);
}

// False means either that the file was refused before any control changed, or that reading stopped
// at a bad value with the earlier rows already set.
bool LoadGeometryFile(App& app, const QString& fileName, GeometrySource source) {
    // The settings file's reading is shared with the other start-up steps.
    const std::shared_ptr<const io::IniFile> read = source == GeometrySource::Settings
                                                        ? app.shell.SettingsReading.read(fileName)
                                                        : std::make_shared<const io::IniFile>(fileName);
    const io::IniFile& ini = *read;
    // A geometry file chosen by hand that is no geometry file changes nothing; the settings file
    // without the section (a first start) gives the defaults, and its read errors are told at
    // start-up.
    if (source == GeometrySource::File) {
        // The tests run from the most basic cause to the most specific and the first that applies
        // gives the message. An empty file can count as read, so its size is tested before the
        // section is looked for.
        QString why;
        if (ini.readOutcome() == io::ReadOutcome::Missing)
            why = QStringLiteral("no such file");
        else if (ini.readOutcome() != io::ReadOutcome::Read)
            why = ini.readError();
        else if (QFileInfo(fileName).size() == 0)
            why = QStringLiteral("the file is empty");
        else if (!ini.sectionExists(kGeometry))
            why = QStringLiteral("it is not a geometry file: it has no [Geometry] section");
        if (!why.isEmpty()) {
            readError(app, fileName, source, why);
            return false;
        }
    }
    bool complete = false;
    {
        // Setting the controls fires their change handlers; this flag makes each of those calls
        // return at once.
        FlagGuard loading(app.boards.GeometryLoading);
        complete = readSection(app, ini, fileName, source);
    }
    // Runs after a stopped reading too, so the preview follows the rows that were set. Before the
    // form is activated the call returns without drawing.
    UpdateGeometry(app, nullptr);
    return complete;
}

void WireGeometry(App& app) {
    MainWindow& f = app.form1;
    const Rows rows = rowsOf(f);
    // Each control gets its own copy of this handler and passes itself as the sender, which is how
    // UpdateGeometry recognizes the density bar.
    auto update = [&app](ui::Control& sender) { UpdateGeometry(app, &sender); };
    for (std::size_t k = 0; k < 6; ++k) {
        rows.active[k]->OnClick = update;
        rows.types[k]->OnChange = update;
        rows.lengths[k]->OnChange = update;
        rows.intensities[k]->OnChange = update;
    }
    f.DensBar.OnChange = update;
    f.GeomBox.OnChange = update;
    f.RandBar2.OnChange = update;
    f.SubmitBtn3.OnClick = update;
    f.LuckyBtn.OnClick = [&app](ui::Control&) { RandomizeGeometry(app); };
    f.Savegeometry1.OnClick = [&app](ui::MenuItem&) { SaveTheGeometry(app); };
    f.Opengeometry1.OnClick = [&app](ui::MenuItem&) { OpenGeometryFile(app); };
    PatternGenerators& gen = app.creation.generators;
    gen.generate[std::size_t(KindIndex(Kind::GeometryGenerator))] = [&app] { CreateGeometryPattern(app); };
    // Selecting the kind only previews; the pattern itself comes from the generate entry.
    gen.selectKind[std::size_t(KindIndex(Kind::GeometryGenerator))] = [&app] {
        if (app.flags.FormActivated) PreviewGeometry(app);
    };
}

} // namespace tv
