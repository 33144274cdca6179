/*
 * Reads, writes and edits key-frame scripts, ini files with one settings section (Type, Sets and
 * the options) and one numbered section for each key frame, counted from 0. Script numbers are
 * read through ReadScriptNumber, so a damaged entry falls back to a default. Whole files are read
 * through the app.scripts.lastRead cache, which both writing functions clear before they save.
 * Those functions change an ini object in memory and save it as the last step. The timing
 * functions turn Durations in tenths of a second into seconds and frames.
 */
#include "video/scripts/ScriptFiles.h"

#include "core/App.h"
#include "core/Numbers.h"
#include "core/Tables.h"
#include "platform/io/FileHelpers.h"
#include "platform/io/IniFile.h"
#include "video/scripts/ScriptControls.h"

#include <QDir>
#include <QFileInfo>
#include <algorithm>
#include <climits>
#include <cmath>
#include <utility>

namespace tv {

namespace {

const QString kSettings = QString::fromLatin1(kSettingsSection);

std::int32_t roundToFrames(double frames) {
    if (!(frames > 0)) return 0; // also NaN
    // Tested before rounding, since a double beyond the range of int has no defined conversion.
    if (frames >= double(INT_MAX)) return INT_MAX;
    return Round(frames);
}

void writeValue(io::IniFile& ini, const QString& section, const char* key, const ui::Control* control) {
    // A missing control writes no key; readers then use the key's default.
    if (!control) return;
    if (StoresBoolean(*control))
        ini.writeBool(section, QString::fromLatin1(key), StoredValueOf(*control) != 0);
    else
        ini.writeInteger(section, QString::fromLatin1(key), StoredValueOf(*control));
}

} // namespace

// Tries the strictest reading first: " 12 " is taken by toInt, while "2.5" fails there and in the
// integer reading and comes out of the real one as 2, as halves go to even.
int ReadScriptNumber(const io::IniFile& ini, const QString& section, const char* key, int def) {
    const QString k = QString::fromLatin1(key);
    if (!ini.valueExists(section, k)) return def;
    bool ok = false;
    const int v = ini.readString(section, k).trimmed().toInt(&ok);
    if (ok) return v;
    // The hexadecimal forms the ini rules know.
    const int a = ini.readInteger(section, k, 0);
    // Two different defaults reveal whether the text was understood: a readable value gives the
    // same result twice, an unreadable one gives 0 and then 1.
    if (a == ini.readInteger(section, k, 1)) return a;
    // NaN as the default marks a text that is no number either, and the finite test turns it into
    // def.
    const double d = ini.readFloat(section, k, std::nan(""));
    if (!std::isfinite(d)) return def;
    if (d >= double(INT_MAX)) return INT_MAX;
    if (d <= double(INT_MIN)) return INT_MIN;
    return Round(d);
}

int ReadScriptSets(const io::IniFile& ini) {
    return std::clamp(ReadScriptNumber(ini, kSettings, "Sets", 0), 0, kMaxKeyFrames);
}

int ReadKeyFrameDuration(const io::IniFile& ini, const QString& section) {
    return std::max(0, ReadScriptNumber(ini, section, "Duration", kDurationDefault));
}

// The result is shared and const; code that wants to edit takes its own copy, as
// WriteScriptKeyFrame does.
std::shared_ptr<const io::IniFile> ReadScriptFile(App& app, const QString& file) {
    return app.scripts.lastRead.read(file);
}

QString WhyNotAKeyFrameScript(App& app, const QString& file) {
    const std::shared_ptr<const io::IniFile> read = ReadScriptFile(app, file);
    if (read->readOutcome() == io::ReadOutcome::Missing) return QStringLiteral("the file does not exist");
    if (read->unreadable()) return read->readError();
    // holdsText only selects the wording; without the settings section the file is refused either
    // way.
    if (!read->sectionExists(kSettings))
        return read->holdsText() ? QStringLiteral("it holds no script settings") : QStringLiteral("not a text file");
    return {};
}

bool ScriptTypeInRange(App& app, const QString& file, int low, int high, int& type) {
    if (!QFileInfo::exists(file)) return false;
    const std::shared_ptr<const io::IniFile> read = ReadScriptFile(app, file);
    const int t = ReadScriptNumber(*read, kSettings, "Type", -1);
    if (t < low || t > high) return false;
    // Assigned only on success, so a refused file leaves the caller's value alone.
    type = t;
    return true;
}

int CurrentFrameRate(const App& app) {
    // With nothing selected the index is -1 and the first rate is used.
    const int item = std::clamp(app.form1.FramerateBox.itemIndex(), 0, int(FrameRates.size()) - 1);
    return FrameRates[std::size_t(item)];
}

std::int32_t SetFramesOf(int durationTenths, int fps) {
    return roundToFrames(double(durationTenths) / 10.0 * double(fps));
}

// A Duration belongs to the transition that leads to its key frame, so that of key frame 0 is not
// counted. Durations 30, 20 and 15 put key frame 2 at 2.0 + 1.5 = 3.5 seconds. Each step is cut
// back to float; a sum kept in double could round to another frame count.
float KeyFrameTime(const io::IniFile& ini, int keyFrame) {
    float s = 0.0f;
    for (int k = 1; k <= keyFrame; ++k)
        s = float(double(s) +
                  double(ReadKeyFrameDuration(ini, SetSectionName(k))) / 10.0);
    return s;
}

std::int32_t TotalFramesOf(const io::IniFile& ini, int count, int fps) {
    // Three key frames ending at 3.5 seconds give 105 frames at 30 per second; a count of 0 or 1
    // gives none.
    return roundToFrames(double(KeyFrameTime(ini, count - 1)) * double(fps));
}

bool WriteScriptKeyFrame(App& app, ScriptFamily family, const QString& file, int n, QString* error) {
    const ScriptKind& kind = ScriptKindOf(family);
    auto fail = [error](const QString& why) {
        if (error) *error = why;
        return false;
    };
    if (file.isEmpty()) return fail(QStringLiteral("no script file"));
    if (n < 0 || n >= kMaxKeyFrames) return fail(QStringLiteral("key frame %1 is outside the script").arg(n));
    // A first key frame starts a new script: the old file is not read, and is replaced only once
    // the new one is written whole.
    io::IniFile ini = n == 0 ? io::IniFile() : *ReadScriptFile(app, file);
    // n equal to Sets is allowed and appends: with Sets 3, n may be 0 to 3. Key frame 0 is exempt
    // because its ini starts empty.
    if (n > 0 && n > ReadScriptSets(ini))
        return fail(QStringLiteral("key frame %1 is outside the script").arg(n));
    // Options are taken from the controls with the first key frame only; later ones leave the
    // settings section as it is, apart from Sets.
    if (n == 0) {
        ini.writeInteger(kSettings, QStringLiteral("Type"), kind.typeFor(app.shell.PatternKind));
        for (const ScriptKey& key : kind.options)
            writeValue(ini, kSettings, key.key, ScriptControl(app, key.control));
    }
    // Section n itself is erased below too, so no key of an overwritten key frame survives in the
    // new one.
    ini.writeInteger(kSettings, QStringLiteral("Sets"), n + 1);
    // Sections past the new end would come back through a later renumbering.
    ini.eraseSections([n](const QString& section) { return SetSectionNumber(section) >= n; });

    const QString section = SetSectionName(n);
    const ui::Control* spin = ScriptControl(app, kind.durationControl);
    // The kind is checked before the cast; a missing or different control gives a Duration of 0. A
    // spin value of 3.0 seconds is written as 30.
    const double seconds = spin && spin->kind() == ui::ControlKind::FloatSpinEdit
                               ? static_cast<const ui::FloatSpinEdit*>(spin)->value()
                               : 0;
    const int duration = Round(seconds * 10.0);
    if (kind.durationFirst) ini.writeInteger(section, QStringLiteral("Duration"), duration);
    for (const ScriptKey& key : kind.parameters)
        writeValue(ini, section, key.key, ScriptControl(app, key.control));
    if (!kind.durationFirst) ini.writeInteger(section, QStringLiteral("Duration"), duration);

    // Cleared before the save, so the old content is not reused whether the save succeeds or
    // fails.
    app.scripts.lastRead.forget();
    QString why;
    if (!ini.saveAs(file, &why)) return fail(why);
    return true;
}

int ReadScriptKeyFrame(const io::IniFile& ini, const ScriptKind& kind, int n, KeyFrameTable& table) {
    // Checks the Duration row in column n before anything is stored, so a key frame beyond the
    // table leaves it unchanged.
    if (!table.contains(kind.durationRow(), n)) return 0;
    const QString section = SetSectionName(n);
    for (int r = 0; r < int(kind.parameters.size()); ++r) {
        const ScriptKey& key = kind.parameters[std::size_t(r)];
        table.set(r, n, ReadScriptNumber(ini, section, key.key, key.readDefault));
    }
    const int duration = ReadKeyFrameDuration(ini, section);
    table.set(kind.durationRow(), n, duration);
    return duration;
}

void ApplyScriptOptions(App& app, const ScriptKind& kind, const io::IniFile& ini, int parametersOf) {
    auto applyParameters = [&] {
        // A negative number is how a caller asks for the options alone.
        if (parametersOf < 0 || parametersOf >= ReadScriptSets(ini)) return;
        const QString section = SetSectionName(parametersOf);
        for (const ScriptKey& key : kind.parameters)
            if (ui::Control* c = ScriptControl(app, key.control))
                RestoreStoredValue(*c, ReadScriptNumber(ini, section, key.key, key.readDefault));
    };
    for (int i = 0; i < int(kind.options.size()); ++i) {
        // The parameters go in just before option parametersAfterOption: with 1 they follow option
        // 0 and precede option 1. The order counts because restoring a control runs its change
        // handler. A value outside the option indexes leaves the parameters out.
        if (i == kind.parametersAfterOption) applyParameters();
        const ScriptKey& key = kind.options[std::size_t(i)];
        if (ui::Control* c = ScriptControl(app, key.control))
            RestoreStoredValue(*c, ReadScriptNumber(ini, kSettings, key.key, key.readDefault));
    }
}

bool IsInTempFolder(const App& app, const QString& file) {
    if (app.folders.TempDir.isEmpty()) return false;
    const QFileInfo info(file);
    // Compares the file's own folder, so a file in a subfolder does not count. A folder that does
    // not exist has an empty canonical path, which is excluded so that two empty paths cannot
    // match.
    const QString folder = QFileInfo(info.absolutePath()).canonicalFilePath();
    const QString temp = QFileInfo(app.folders.TempDir).canonicalFilePath();
    return !folder.isEmpty() && folder == temp;
}

bool DeleteScriptSet(App& app, QString& file, int n, QString* error) {
    auto fail = [error](const QString& why) {
        if (error) *error = why;
        return false;
    };
    if (!QFileInfo::exists(file)) return fail(QStringLiteral("the script file does not exist"));
    QString target = file;
    if (!IsInTempFolder(app, file)) {
        if (app.folders.TempDir.isEmpty()) return fail(QStringLiteral("no temp folder"));
        target = QDir(app.folders.TempDir).filePath(QFileInfo(file).fileName());
        QString why;
        if (!io::FileHelpers::copyFile(file, target, true, &why))
            return fail(QStringLiteral("the script could not be copied to the temp folder: %1").arg(why));
    }
    // The caller's name changes before the checks and the save below, so it refers to the copy
    // even when one of those fails.
    file = target;

    // Opened directly rather than through the cache, because this object is changed and saved.
    io::IniFile ini(file);
    const int sets = ReadScriptSets(ini);
    if (n < 0 || n >= sets) return fail(QStringLiteral("key frame %1 is outside the script").arg(n));

    // The key frames that stay, in their order, then written back as Set0, Set1, ...
    std::vector<std::vector<std::pair<QString, QString>>> kept;
    // With 4 key frames and n = 1, sections 0, 2 and 3 are kept and become 0, 1 and 2. Values are
    // carried over as strings, so none is rounded or replaced by a default.
    for (int m = 0; m < sets; ++m) {
        if (m == n) continue;
        std::vector<std::pair<QString, QString>> values;
        const QString section = SetSectionName(m);
        for (const QString& key : ini.keys(section))
            values.emplace_back(key, ini.readString(section, key));
        kept.push_back(std::move(values));
    }
    // Every numbered section is removed before rewriting; otherwise the old last one would remain
    // beyond the new end. The settings section is kept.
    ini.eraseSections([](const QString& section) { return SetSectionNumber(section) >= 0; });
    for (int k = 0; k < int(kept.size()); ++k) {
        const QString section = SetSectionName(k);
        for (const auto& [key, value] : kept[std::size_t(k)])
            ini.writeString(section, key, value);
    }
    // Becomes 0 when the only key frame is deleted; such a file can no longer be opened as a
    // script.
    ini.writeInteger(kSettings, QStringLiteral("Sets"), int(kept.size()));

    app.scripts.lastRead.forget();
    QString why;
    if (!ini.save(&why)) return fail(why);
    return true;
}

} // namespace tv
