// A key-frame script under any bytes, read as the script panels and the replay read it: the
// list with its frame counts, the options, every key frame, a replay of up to 400 frames, and the
// deletion of a key frame in the working copy. The first byte picks the script family.
#include "core/App.h"
#include "core/PatternKinds.h"
#include "fuzz/FuzzHarness.h"
#include "platform/io/IniFile.h"
#include "video/replay/ScriptStepper.h"
#include "video/scripts/ScriptFiles.h"
#include "video/scripts/ScriptKinds.h"
#include "video/scripts/ScriptLists.h"

#include <QFile>
#include <algorithm>

namespace {

using namespace tv;

// The key frames as the replay reads them, straight from the file.
class FileSource : public KeyFrameSource {
public:
    FileSource(const io::IniFile& ini, const ScriptKind& kind, KeyFrameTable& table)
        : ini_(ini), kind_(kind), table_(table) {}
    int readKeyFrame(int n) override { return ReadScriptKeyFrame(ini_, kind_, n, table_); }

private:
    const io::IniFile& ini_;
    const ScriptKind& kind_;
    KeyFrameTable& table_;
};

// Every interpolated value must lie between the two key frames of its transition.
class CheckingSink : public ParameterSink {
public:
    CheckingSink(const KeyFrameTable& table, const int& index) : table_(table), index_(index) {}
    void setParameter(int row, int value) override {
        const int i = index_;
        if (i < 0 || i >= table_.columns()) __builtin_trap();
        const int to = table_.at(row, i), from = i > 0 ? table_.at(row, i - 1) : to;
        if (value < std::min(to, from) || value > std::max(to, from)) __builtin_trap();
    }

private:
    const KeyFrameTable& table_;
    const int& index_;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    App& app = fuzz::FuzzApp();
    const ScriptFamily family = ScriptFamily(data[0] % 3);
    const ScriptKind& kind = ScriptKindOf(family);
    const QString file = fuzz::WriteInput(QStringLiteral("script.spt"), data + 1, size - 1);

    // The same start for every input.
    app.form1.FramerateBox.setItemIndex(int(data[0] / 3) % 4);
    app.shell.PatternKind = family == ScriptFamily::Mesh    ? 0
                            : family == ScriptFamily::Panto ? KindIndex(Kind::Pantograph)
                                                            : KindIndex(Kind::Harmonograph);
    if (family == ScriptFamily::Mesh)
        app.shell.MeshScriptFileName = file;
    else
        app.shell.HarmScriptFileName = file, app.scripts.HarmScriptKind = app.shell.PatternKind;

    int type = 0;
    ScriptTypeInRange(app, file, 0, 24, type);
    LoadScriptList(app, family);

    const io::IniFile ini(file);
    const int count = ReadScriptSets(ini);
    if (count < 0 || count > kMaxKeyFrames) __builtin_trap();
    ApplyScriptOptions(app, kind, ini, 0);

    KeyFrameTable table;
    table.resize(kind.tableRows, count);
    for (int n = -1; n <= std::min(count, 64); ++n)
        ReadScriptKeyFrame(ini, kind, n, table);

    if (count >= 2) {
        int index = 0, total = 0;
        std::int32_t setFrame = 0, setFrames = 0;
        ReplayCursor cursor{
            table, index, count, setFrame, setFrames, kind.durationRow(), CurrentFrameRate(app)};
        FileSource source(ini, kind, table);
        CheckingSink sink(table, index);
        BeginReplay(cursor, source, sink);
        total = std::min<std::int32_t>(TotalFramesOf(ini, count, cursor.fps), 400);
        for (int frame = 0; frame < total; ++frame) {
            StepFrame(cursor, source, sink);
            if (index < 1 || index >= count || setFrame < 0) __builtin_trap();
        }
    }

    // Deleting key frame 0 works on a copy in the temp folder and leaves one key frame fewer.
    if (count >= 1 && count <= 300) {
        QString working = file;
        if (DeleteScriptSet(app, working, 0)) {
            if (ReadScriptSets(io::IniFile(working)) != count - 1) __builtin_trap();
            QFile::remove(working);
        }
    }
    return 0;
}
