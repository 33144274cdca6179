#include "shell/projects/ProjectFiles.h"

#include "core/App.h"
#include "core/PatternKinds.h"
#include "core/TextKeys.h"
#include "engine/boards/KaleidoscopeStroke.h"
#include "generators/pendulum/PendulumDrawing.h"
#include "generators/pendulum/PendulumSections.h"
#include "platform/graphics/canvas/Canvas.h"
#include "shell/boards/DrawingBoardHandlers.h"
#include "shell/boards/SaveFileName.h"
#include "shell/patterns/KindSelection.h"
#include "shell/patterns/PatternCreation.h"
#include "shell/projects/ProjectFormat.h"
#include "shell/windows/ToolWindowPanels.h"

#include <QFile>
#include <QFileInfo>
#include <array>

namespace tv {

namespace {

const QString kProject = QStringLiteral("Project");
const QString kFilter = QStringLiteral("All project files (*.prj)");

// Pattern creation is held off while a project is applied, and allowed again on every way out.
class FormCreatedHold {
public:
    explicit FormCreatedHold(App& app) : app_(app), was_(app.flags.FormCreated) {
        app.flags.FormCreated = false;
    }
    ~FormCreatedHold() { app_.flags.FormCreated = was_; }
    FormCreatedHold(const FormCreatedHold&) = delete;
    FormCreatedHold& operator=(const FormCreatedHold&) = delete;

private:
    App& app_;
    bool was_;
};

QString quoted(const QString& text) {
    return QLatin1Char('"') + text + QLatin1Char('"');
}

// Variables 81, the name in quotes, then the text of key.
QString projectMessage(const App& app, const QString& name, int key) {
    return app.texts.variable(keys::ProjectText) + QLatin1Char(' ') + quoted(name) + QLatin1Char(' ') +
           app.texts.variable(key);
}

std::array<ui::TrackBar*, 6> paramBars(MainWindow& w) {
    return {&w.TrackBarP1, &w.TrackBarP2, &w.TrackBarP3, &w.TrackBarP4, &w.TrackBarP5, &w.TrackBarP6};
}

QString paramKey(int k) {
    return QStringLiteral("Param%1").arg(k + 1);
}

// The keys of [Project] after Pattern, in writing order, with the reader's defaults.
struct BoolKey {
    const char* key;
    ui::CheckBox MainWindow::*box;
    bool def;
};
constexpr BoolKey kOptionKeys[] = {
    {"NoPicture", &MainWindow::CBMeshOnly, true},     {"KeepShape", &MainWindow::KeepShape, false},
    {"Blending", &MainWindow::Blending, true},        {"ClipEdges", &MainWindow::Edges, true},
    {"GlassFX", &MainWindow::GlassFX, false},         {"ApplyShade", &MainWindow::ApplyShade, false},
    {"AutoAntialias", &MainWindow::AutoAlias, false},
};
constexpr BoolKey kBrickBoolKeys[] = {
    {"BrickDither", &MainWindow::CBColorDither, false},
    {"Brick3D", &MainWindow::CB3D, true},
    {"MinimizeOnes", &MainWindow::CBMIni1x1, true},
    {"UseLShape", &MainWindow::CBMiniLshap, true},
};
struct SpinKey {
    const char* key;
    ui::SpinEdit MainWindow::*spin;
    int def;
};
constexpr SpinKey kBrickSpinKeys[] = {
    {"BrickDepth", &MainWindow::DepthSpin, 5},
    {"BrickShade", &MainWindow::ShadeEdit, 5},
    {"BrickSize", &MainWindow::BrickSize, 25},
};

QString s(const char* text) {
    return QString::fromLatin1(text);
}

// Sets the controls of [Project] after the kind was selected, so that the kind's slider ranges
// and presets are in place and do not overwrite the project's values. Each change runs the
// control's own handler.
void applyProjectSection(App& app, const io::IniFile& ini) {
    MainWindow& w = app.form1;
    const auto bars = paramBars(w);
    for (int k = 0; k < 6; ++k)
        bars[std::size_t(k)]->setPosition(ini.readInteger(kProject, paramKey(k), k == 0 ? 0 : 50));
    w.GridShow.setChecked(ini.readBool(kProject, s("ShowGrid"), false));
    for (const BoolKey& b : kOptionKeys)
        (w.*b.box).setChecked(ini.readBool(kProject, s(b.key), b.def));
    w.BlendBar.setPosition(ini.readInteger(kProject, s("BlendAmount"), 0));
    w.ClipBar.setPosition(ini.readInteger(kProject, s("ClipAmount"), 0));
    w.GridShape.setSelected(Color(std::uint32_t(ini.readInteger(kProject, s("MeshColour"), 0)) & 0xFFFFFFu));
    w.HorSize.setPosition(ini.readInteger(kProject, s("BrickAmount"), 60));
    // Written as reals, read as integers: the spin edits hold whole numbers.
    for (const SpinKey& k : kBrickSpinKeys)
        (w.*k.spin).setValue(ini.readInteger(kProject, s(k.key), k.def));
    for (const BoolKey& b : kBrickBoolKeys)
        (w.*b.box).setChecked(ini.readBool(kProject, s(b.key), b.def));
}

// The drawn points of a kaleidoscope project: back in the stroke stores and replayed with the
// current mirrors. False when a point line did not read.
bool restoreKaleidoscope(App& app, const io::IniFile& ini) {
    const KaleidoscopePoints read = ReadKaleidoscopePoints(ini);
    StrokeStores& strokes = app.boards.strokes;
    strokes.restore(read.points);
    if (read.failed) return false;
    if (!app.bitmaps.TileBmp.isEmpty()) Canvas(app.bitmaps.TileBmp).setPenWidth(app.form1.LineSpin.value());
    ReplayDrawnPoints(app);
    return true;
}

// Resolves the chosen name; an error box when nothing usable remains.
QString resolvedPath(App& app, const QString& chosen) {
    const QString path = ProjectPath(app.folders.ProjectDir, chosen);
    if (path.isEmpty()) app.dialogs.error(QStringLiteral("\"%1\" is not a usable project name.").arg(chosen));
    return path;
}

} // namespace

io::IniFile BuildProject(const App& app) {
    const MainWindow& w = app.form1;
    io::IniFile ini;
    ini.writeInteger(kProject, s("Pattern"), app.shell.PatternKind);
    const ui::TrackBar* bars[] = {&w.TrackBarP1, &w.TrackBarP2, &w.TrackBarP3,
                                  &w.TrackBarP4, &w.TrackBarP5, &w.TrackBarP6};
    for (int k = 0; k < 6; ++k)
        ini.writeInteger(kProject, paramKey(k), bars[k]->position());
    ini.writeBool(kProject, s("ShowGrid"), w.GridShow.checked());
    ini.writeInteger(kProject, s("GridColour"), int(w.GridShape.selected().value));
    for (const BoolKey& b : kOptionKeys)
        ini.writeBool(kProject, s(b.key), (w.*b.box).checked());
    ini.writeInteger(kProject, s("BlendAmount"), w.BlendBar.position());
    ini.writeInteger(kProject, s("ClipAmount"), w.ClipBar.position());
    ini.writeInteger(kProject, s("MeshColour"), int(w.GridShape.selected().value));
    ini.writeInteger(kProject, s("BrickAmount"), w.HorSize.position());
    for (const SpinKey& k : kBrickSpinKeys)
        ini.writeFloat(kProject, s(k.key), (w.*k.spin).value());
    for (const BoolKey& b : kBrickBoolKeys)
        ini.writeBool(kProject, s(b.key), (w.*b.box).checked());

    if (app.shell.PatternKind == KindIndex(Kind::Kaleidoscope))
        WriteKaleidoscopePoints(ini, app.boards.strokes.StrokePoints());
    WritePendulumSections(app, ini);
    return ini;
}

bool SaveProjectFile(App& app, const QString& fileName) {
    const QString chosen = resolvedPath(app, fileName);
    if (chosen.isEmpty()) return false;
    const QString path = ProjectFileName(chosen);
    // The dialog asked about the name it returned; a name that got ".prj" here is asked about here.
    if (path != chosen && !MayWriteFile(app, path)) return false;
    io::IniFile ini = BuildProject(app);
    QString why;
    // Through a temporary file and a rename: the old project stays whole until the new one is
    // complete, and the success box shows only after that.
    if (!ini.saveAs(path, &why)) {
        app.dialogs.error(
            QStringLiteral("The project \"%1\" could not be saved (%2). The file was left as it was.")
                .arg(path, why));
        return false;
    }
    app.dialogs.information(app.texts.variable(keys::ProjectText) + QLatin1Char(' ') + quoted(path) +
                            QLatin1Char(' ') + app.texts.variable(keys::SuccessfullySaved));
    return true;
}

bool LoadProjectFile(App& app, const QString& fileName) {
    // A project applied in the middle of a run would change the controls under it.
    if (app.flags.Busy) return false;
    MainWindow& w = app.form1;
    const QString path = resolvedPath(app, fileName);
    if (path.isEmpty()) return false;
    const QString name = ProjectName(path);
    const io::IniFile ini(path);
    if (ini.readOutcome() != io::ReadOutcome::Read) {
        const QString why =
            ini.readOutcome() == io::ReadOutcome::Missing ? QStringLiteral("no such file") : ini.readError();
        app.dialogs.warning(projectMessage(app, name, keys::CouldNotBeOpened) + QStringLiteral(" (") + why +
                            QLatin1Char(')'));
        return false;
    }
    // Every project this program writes starts with it; a file without it (random bytes, another
    // program's ini file) would otherwise reset every control and be reported as opened.
    if (!ini.sectionExists(kProject)) {
        app.dialogs.warning(projectMessage(app, name, keys::CouldNotBeOpened) +
                            QStringLiteral(" (it is not a project file: it has no [Project] section)"));
        return false;
    }
    bool pointsRead = true;
    int kind = 0;
    {
        FormCreatedHold hold(app);
        ReadPendulumSections(app, ini);

        kind = ini.readInteger(kProject, s("Pattern"), 0);
        if (kind < 0 || kind >= kPatternKindCount) kind = 0;
        w.PatternBox.setItemIndex(kind);
        SelectType(app, &w.PatternBox);
        kind = app.shell.PatternKind;
        applyProjectSection(app, ini);
        if (!app.flags.EncodingScript) w.StatusBar.setPanelText(1, QLatin1Char(' ') + name);

        if (kind == KindIndex(Kind::Kaleidoscope)) {
            pointsRead = restoreKaleidoscope(app, ini);
            if (!pointsRead) app.dialogs.warning(projectMessage(app, name, keys::CouldNotBeOpened));
        }
    }
    // The kind switch above ran while FormCreated was held back, which keeps the tool window as it
    // was; the project's kind gets its panel now, as a kind switch gives it.
    ShowKindPanel(app);
    // Made once, with every control in place.
    if (kind == KindIndex(Kind::Harmonograph))
        DrawHarmonograph(app);
    else if (kind == KindIndex(Kind::Pantograph))
        DrawPantograph(app);
    else
        CreateMosaic(app, &w.UpdateBtn);
    if (pointsRead) app.dialogs.information(projectMessage(app, name, keys::SuccessfullyOpened));
    return true;
}

bool DeleteProjectFile(App& app, const QString& fileName) {
    const QString path = resolvedPath(app, fileName);
    if (path.isEmpty()) return false;
    const QString name = ProjectName(path);
    if (!io::IsRegularFile(path)) {
        app.dialogs.error(
            QStringLiteral("The project \"%1\" could not be deleted (no such file).").arg(name));
        return false;
    }
    if (!app.dialogs.confirm(app.texts.variable(keys::ConfirmDeletionOf) + QLatin1Char(' ') + quoted(name)))
        return false;
    QFile file(path);
    if (!file.remove()) {
        app.dialogs.error(
            QStringLiteral("The project \"%1\" could not be deleted (%2).").arg(name, file.errorString()));
        return false;
    }
    app.dialogs.information(projectMessage(app, name, keys::HasBeenDeleted));
    return true;
}

namespace {

ui::FileDialogRequest projectDialog(const App& app, int titleKey) {
    ui::FileDialogRequest request;
    request.title = app.texts.interface(titleKey);
    request.filter = kFilter;
    request.folder = app.folders.ProjectDir;
    return request;
}

} // namespace

void SaveProject(App& app) {
    ui::FileDialogRequest request = projectDialog(app, keys::SaveProjectFile);
    request.defaultExt = QStringLiteral("prj");
    if (const auto chosen = app.dialogs.saveFile(request)) SaveProjectFile(app, *chosen);
}

void LoadProject(App& app) {
    if (const auto chosen = app.dialogs.openFile(projectDialog(app, keys::OpenProjectFile)))
        LoadProjectFile(app, *chosen);
}

void DeleteProject(App& app) {
    if (const auto chosen = app.dialogs.openFile(projectDialog(app, keys::DeleteProject)))
        DeleteProjectFile(app, *chosen);
}

void WireProjectFiles(App& app) {
    MainWindow& w = app.form1;
    w.Saveproject1.OnClick = [&app](ui::MenuItem&) { SaveProject(app); };
    w.Openproject1.OnClick = [&app](ui::MenuItem&) { LoadProject(app); };
    w.Deleteproject1.OnClick = [&app](ui::MenuItem&) { DeleteProject(app); };
}

} // namespace tv
