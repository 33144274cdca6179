// Geometry files (*.geo) under any bytes, opened as "Open geometry" opens them while the geometry
// kind is shown: the rows, the preview and the tiling of the board. The controls must end
// within their ranges, the path inside the preview, and a save of what was read must read back
// the same.
#include "core/App.h"
#include "core/PatternKinds.h"
#include "engine/boards/GeometryControls.h"
#include "engine/boards/GeometryFile.h"
#include "fuzz/FuzzHarness.h"
#include "platform/io/IniFile.h"
#include "shell/boards/GeometryHandlers.h"
#include "shell/languages/LanguageIO.h"

namespace {

void setUp(tv::App& app) {
    tv::MainWindow& f = app.form1;
    for (tv::ui::ComboBox* box : {&f.PatBox1, &f.PatBox2, &f.PatBox3, &f.PatBox4, &f.PatBox5, &f.PatBox6})
        tv::FillShapeCombo(app, *box);
    tv::WireGeometry(app);
    app.shell.PatternKind = tv::KindIndex(tv::Kind::GeometryGenerator);
    app.flags.FormActivated = true;
    app.mesh.GridCols = app.mesh.GridRows = 24;
    app.mesh.GridCellSize = 10;
    f.DrawImg.setSize(200, 150);
    f.Viewer.setSize(200, 150);
    f.CBAutomatic.setChecked(true);
    f.CBMeshOnly.setChecked(true); // the tiling alone, no render
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    tv::App& app = tv::fuzz::FuzzApp();
    static const bool ready = (setUp(app), true);
    (void)ready;
    const QString path = tv::fuzz::WriteInput(QStringLiteral("shape.geo"), data, size);
    const bool complete = tv::LoadGeometryFile(app, path);

    const tv::GeometrySettings read = tv::GeometrySettingsOf(app);
    for (const tv::ShapeRow& row : read.rows)
        if (row.type < 0 || row.type > 4 || row.length < 0 || row.length > 25 || row.intensity < 0 ||
            row.intensity > 25)
            __builtin_trap();
    if (read.fill < 0 || read.fill > 3 || read.density < 4 || read.density > 30) __builtin_trap();
    for (std::size_t k = 1; k < app.boards.ShapePath.size(); ++k) {
        const QPoint p = app.boards.ShapePath[k];
        if (!tv::PointInBitmap(p.x() + 100, p.y() + 75, 200, 150)) __builtin_trap();
    }
    if (!complete) return 0;

    const QString again = tv::fuzz::WriteInput(QStringLiteral("again.geo"), nullptr, 0);
    tv::io::IniFile ini(again);
    tv::WriteGeometrySection(ini, read, true);
    if (!ini.save()) return 0;
    if (!tv::LoadGeometryFile(app, again) || !(tv::GeometrySettingsOf(app).rows == read.rows))
        __builtin_trap();
    return 0;
}
