#include "video/scripts/ScriptLists.h"

#include "core/App.h"
#include "core/Format.h"
#include "core/Numbers.h"
#include "core/PatternKinds.h"
#include "core/TextKeys.h"
#include "core/panels/HarmPanel.h"
#include "platform/io/IniFile.h"
#include "video/replay/ReplayAdapters.h"
#include "video/scripts/ScriptFiles.h"

#include <QFileInfo>
#include <QLocale>
#include <array>

namespace tv {

namespace {

// Interface keys of the kind names 0 to 21 (-1: kind 18 has a fixed name).
constexpr std::array<int, 22> kKindNameKeys{74,  51, 70,  55,  68,  69,  66,  108, 67,  56,  77,
                                            146, 95, 289, 151, 177, 217, 264, -1,  255, 277, 118};

// EncodingScript is set while the list is read and cleared on every way out.
struct ListReadGuard {
    App& app;
    ListReadGuard(App& a) : app(a) { app.flags.EncodingScript = true; }
    ~ListReadGuard() { app.flags.EncodingScript = false; }
};

} // namespace

ui::ListView& ScriptListOf(App& app, ScriptFamily family) {
    MainWindow& f = app.form1;
    switch (family) {
    case ScriptFamily::Panto:
        return f.harm().PantoList;
    case ScriptFamily::Harmo:
        return f.harm().HarmoList;
    case ScriptFamily::Mesh:
        break;
    }
    return f.PatList;
}

QString ScriptKindName(const App& app, int kind) {
    if (kind == KindIndex(Kind::Ministeck)) return QStringLiteral("Ministeck");
    if (kind < 0 || kind >= int(kKindNameKeys.size())) return {};
    return app.texts.interface(kKindNameKeys[std::size_t(kind)]);
}

QString ScriptTimeText(float seconds) {
    QString text = Format(QStringLiteral("%2.1f s"), {double(seconds)});
    const QString point = QLocale().decimalPoint();
    if (point != QLatin1String(".")) text.replace(QLatin1Char('.'), point);
    return text;
}

namespace {

// The list's rows of a script of count key frames at fps frames a second: Set, Frame and Time;
// total is the frame at which the last key frame is reached.
QStringList listRows(const io::IniFile& ini, int count, int fps, std::int32_t& total) {
    total = 0;
    QStringList rows{QStringLiteral("1\t0\t0")};
    float seconds = 0.0f;
    for (int i = 2; i <= count; ++i) {
        seconds = float(double(seconds) + double(ReadKeyFrameDuration(ini, SetSectionName(i - 1))) / 10.0);
        const double frames = double(seconds) * double(fps);
        total = frames > 0 ? (frames < 2147483647.0 ? Round(frames) : 2147483647) : 0;
        rows << QStringLiteral("%1\t%2\t%3").arg(i).arg(total).arg(ScriptTimeText(seconds));
    }
    return rows;
}

} // namespace

bool LoadScriptList(App& app, ScriptFamily family, KindOnList kindOnList) {
    const QString& file = ScriptFileOf(app, family);
    if (file.isEmpty() || !QFileInfo::exists(file)) return false;
    ScriptState& s = app.scripts;
    MainWindow& f = app.form1;
    const ScriptKind& kind = ScriptKindOf(family);
    const bool mesh = family == ScriptFamily::Mesh;
    bool listed = false;
    int listedKind = app.shell.PatternKind;
    {
        ListReadGuard guard(app);
        const std::shared_ptr<const io::IniFile> read = ReadScriptFile(app, file);
        const io::IniFile& ini = *read;
        const int count = ReadScriptSets(ini);
        // A script replayed from a later key frame cannot be one of fewer than two: refused
        // before anything of the current script changes.
        if ((mesh ? s.MeshSetIndex : s.HarmSetIndex) > 1 && count < 2) {
            app.dialogs.warning(app.texts.variable(keys::TooFewDatasets) + QStringLiteral("\r") +
                                app.texts.variable(keys::ScriptCannotBeOpened));
            return false;
        }
        app.video.TotalFrames = 0;
        (mesh ? s.MeshSetCount : s.HarmSetCount) = count;
        if (mesh) {
            const int type = ReadScriptNumber(ini, QString::fromLatin1(kSettingsSection), "Type", 0);
            if (type >= 0 && type < kPatternKindCount) listedKind = app.shell.PatternKind = type;
            // A caption's "&" marks a shortcut key; the kind name's own "&" is doubled to show it.
            f.Label2.setCaption(
                app.texts.variable(keys::TypeOfPattern) + QStringLiteral(": ") +
                ScriptKindName(app, listedKind).replace(QLatin1Char('&'), QStringLiteral("&&")));
        } else {
            f.Label2.setCaption(app.texts.variable(keys::TypeOfPattern) + QString::fromLatin1(kind.kindName));
        }
        s.ScriptTable.resize(kind.tableRows, count);
        if (count >= 1) {
            ScriptListOf(app, family).setItems(listRows(ini, count, CurrentFrameRate(app), app.video.TotalFrames));
            listed = true;
        }
    }
    // The panel shows the script's kind, set up afresh for an opened script; while a script is
    // built, a kind already applied keeps the sliders the person is setting.
    if (mesh && (kindOnList == KindOnList::Apply || listedKind != app.creation.AppliedKind)) {
        f.PatternBox.setItemIndex(listedKind);
        if (app.hooks.selectType) app.hooks.selectType(&f.PatternBox);
        if (app.hooks.setBasicSize) app.hooks.setBasicSize();
    }
    if (listed) app.service.processMessages();
    return listed;
}

void RecountScriptListFrames(App& app) {
    for (ScriptFamily family : {ScriptFamily::Mesh, ScriptFamily::Panto, ScriptFamily::Harmo}) {
        ui::ListView& list = ScriptListOf(app, family);
        const QString& file = ScriptFileOf(app, family);
        if (list.count() == 0 || file.isEmpty() || !QFileInfo::exists(file)) continue;
        const std::shared_ptr<const io::IniFile> read = ReadScriptFile(app, file);
        const int count = ReadScriptSets(*read);
        if (count != list.count()) continue; // the list shows another script
        std::int32_t total = 0;
        const int selected = list.itemIndex();
        list.setItems(listRows(*read, count, CurrentFrameRate(app), total));
        list.setItemIndex(selected);
    }
}

} // namespace tv
