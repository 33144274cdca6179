#pragma once
#include <QString>
#include <vector>

namespace tv {

// The three families of key-frame scripts. The pantograph and harmonograph scripts share one
// slot, the harmonics script.
enum class ScriptFamily { Mesh, Panto, Harmo };

// One key of a script file and the control it is written from and read into.
struct ScriptKey {
    const char* key;
    const char* control; // name of the control in the main window's design
    int readDefault;
};

// Everything in which the three families differ: the generic writer, readers, stepper and
// editing commands are driven by this table.
struct ScriptKind {
    ScriptFamily family;
    const char* workingCopy; // file name of the working copy in the private temp folder
    // [Settings] options, in the order they are written and applied; Type comes first, Sets last.
    std::vector<ScriptKey> options;
    // Mesh scripts apply the parameters of the selected key frame after this many options
    // (after KeepShade); -1: never.
    int parametersAfterOption;
    // [Set<k>] parameters, one table row each in this order; Duration follows as the last row.
    std::vector<ScriptKey> parameters;
    const char* durationControl;
    bool durationFirst;   // Duration is written before the parameters (mesh) or after them
    int tableRows;        // rows of the key-frame table (the pantograph table has one spare row)
    int typeDefault;      // Type read when the key is missing
    const char* kindName; // the fixed ending of the pattern-type label (harmonics scripts)

    int durationRow() const { return int(parameters.size()); }
    // Whether a file's Type belongs to this family.
    bool acceptsType(int type) const;
    // Type written for a key frame 0 of the current pattern kind.
    int typeFor(int patternKind) const;
};

inline constexpr int kDurationDefault = 30; // tenths of a second
inline constexpr const char* kSettingsSection = "Settings";

const ScriptKind& ScriptKindOf(ScriptFamily family);
// The family that replays and edits scripts of a pattern kind; false for kinds without scripts.
bool ScriptFamilyOfKind(int patternKind, ScriptFamily& family);

QString SetSectionName(int keyFrame);
// The key-frame number of a section named "Set<n>" (n a plain decimal number), or -1.
int SetSectionNumber(const QString& section);

} // namespace tv
