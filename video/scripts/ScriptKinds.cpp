/*
 * Holds one constant table per script family, with the small functions that pick a table, match
 * pattern kinds to families and turn key-frame numbers into section names and back. Code that
 * starts from a pattern kind gets its family from ScriptFamilyOfKind, then the table from
 * ScriptKindOf, and takes keys, controls, defaults and row counts from there. The tables contain
 * vectors and are built during static initialization, so a static initializer in another source
 * file must not rely on them.
 */
#include "video/scripts/ScriptKinds.h"

#include "core/PatternKinds.h"

namespace tv {

namespace {

// The first six options, Blend to KeepShade, come before the point where parameters are applied,
// so inserting an option among them means raising the 6 too. The eight parameters take table rows
// 0 to 7 and Duration row 8, which makes the 9 rows; another parameter needs another row.
const ScriptKind kMesh{
    ScriptFamily::Mesh,
    "patscr~.spt",
    {
        {"Blend", "Blending", 0},
        {"Edges", "Edges", 0},
        {"GlassEffect", "GlassFX", 0},
        {"SkipCenter", "CBSkipCenter", 0},
        {"ApplyShade", "ApplyShade", 0},
        {"KeepShade", "KeepShape", 0},
        {"SphereOutline", "CBSphereOutline", 0},
        {"TransparentSphere", "RBSphereOption1", 1},
        {"OpaqueSphere", "RBSphereOption2", 0},
    },
    6,
    {
        {"Param1", "TrackBarP1", 0},
        {"Param2", "TrackBarP2", 0},
        {"Param3", "TrackBarP3", 0},
        {"Param4", "TrackBarP4", 0},
        {"Param5", "TrackBarP5", 0},
        {"Param6", "TrackBarP6", 0},
        {"BlendAmount", "BlendBar", 0},
        {"ClipAmount", "ClipBar", 0},
    },
    "DurationSpin1",
    true,
    9,
    0,
    "",
};

// The zoom and the density are options of the whole video: each writer stores them and its
// reader restores them; files without them read the defaults.
const ScriptKind kPanto{
    ScriptFamily::Panto,
    "harmscr~.spt",
    {
        {"ColorType1", "RB1", 0},
        {"ColorType2", "RB2", 0},
        {"ColorType3", "RB3", 1},
        {"ColorBox", "MultiColorBox", 8},
        {"StartColor", "HSVBox1", 8388736},
        {"EndColor", "HSVBox2", 65535},
        {"CanvasColor", "ColCanv", 0},
        {"PenColor", "ColPen", 16777215},
        {"Amount", "Amount", 2300},
        {"AntiAlias", "CBAlias", 1},
        {"Interpolate", "CBInterPol", 0},
        {"Enlarge", "Enlargement", 5},
        {"Thickness", "LineSpin", 1},
        {"OffSetStart", "Offset", 0},
        {"Density", "HarmDensBar", 20},
        {"Zoomfactor", "ZoomFactBar", 90},
    },
    -1,
    {
        {"Distance", "DiskDist", 50},
        {"Length", "PentaLen", 150},
        {"Radius1", "Radius1", 60},
        {"Radius2", "Radius2", 70},
        {"Radius3", "Radius3", 130},
        {"Radius4", "Radius4", 150},
        {"Speed1", "Speed1", 15},
        {"Speed3", "Speed3", 15},
        {"OffSetBar", "OffBar", 25},
    },
    "DurationSpin",
    false,
    11,
    -1,
    ": Pantograph",
};

// Twenty parameters fill rows 0 to 19 and Duration takes row 20, hence 21 rows. Density is a
// parameter here, held per key frame, while the pantograph table has it among the options.
const ScriptKind kHarmo{
    ScriptFamily::Harmo,
    "harmscr~.spt",
    {
        {"Synchronisation1", "Sync1", 0},
        {"Synchronisation2", "Sync2", 0},
        {"UseLeft", "CB1", 1},
        {"UseRight", "CB2", 1},
        {"UseHor", "CB3", 1},
        {"UseVer", "CB4", 1},
        {"OffSetStart", "Offset", 0},
        {"Amount", "Amount", 2300},
        {"AntiAlias", "CBAlias", 1},
        {"Interpolate", "CBInterPol", 0},
        {"Thickness", "LineSpin", 1},
        {"Enlarge", "Enlargement", 5},
        {"PenColor", "ColPen", 16777215},
        {"CanvasColor", "ColCanv", 0},
        {"StartColor", "HSVBox1", 8388736},
        {"EndCcolor", "HSVBox2", 65535}, // spelled so in harmonograph scripts
        {"ColorBox", "MultiColorBox", 8},
        {"ColorType1", "RB1", 0},
        {"ColorType2", "RB2", 0},
        {"ColorType3", "RB3", 1},
        {"Zoomfactor", "ZoomFactBar", 90},
    },
    -1,
    {
        {"Amplitude1", "Ampl1", 50}, {"Amplitude2", "Ampl2", 50},    {"Amplitude3", "Ampl3", 75},
        {"Amplitude4", "Ampl4", 20}, {"Phase1", "Phas1", 0},         {"Phase2", "Phas2", 10},
        {"Phase3", "Phas3", 50},     {"Phase4", "Phas4", -10},       {"Damping1", "Damp1", -5},
        {"Damping2", "Damp2", 1},    {"Damping3", "Damp3", 1},       {"Damping4", "Damp4", -10},
        {"Frequency1", "Freq1", 2},  {"Frequency2", "Freq2", 4},     {"Frequency3", "Freq3", 5},
        {"Frequency4", "Freq4", 5},  {"Density", "HarmDensBar", 20}, {"Angle1", "Angl1", 0},
        {"Angle2", "Angl2", 0},      {"Angle3", "Angl3", 0},
    },
    "DurationSpin",
    false,
    21,
    -1,
    ": Harmonograph",
};

} // namespace

// Mesh takes the range 0 to 8, each harmonics family exactly one kind. Those two share a working
// copy name, so Type is what tells their files apart.
bool ScriptKind::acceptsType(int type) const {
    switch (family) {
    case ScriptFamily::Mesh:
        return type >= 0 && type < 9;
    case ScriptFamily::Panto:
        return type == KindIndex(Kind::Pantograph);
    case ScriptFamily::Harmo:
        return type == KindIndex(Kind::Harmonograph);
    }
    return false;
}

// The harmonics families ignore patternKind and give their own fixed kind, which acceptsType then
// accepts. Mesh passes patternKind through unchecked, so the caller must supply 0 to 8 for the
// same to hold.
int ScriptKind::typeFor(int patternKind) const {
    switch (family) {
    case ScriptFamily::Mesh:
        return patternKind;
    case ScriptFamily::Panto:
        return KindIndex(Kind::Pantograph);
    case ScriptFamily::Harmo:
        return KindIndex(Kind::Harmonograph);
    }
    return patternKind;
}

// The result refers to a constant with static lifetime, so callers may keep the reference.
const ScriptKind& ScriptKindOf(ScriptFamily family) {
    switch (family) {
    case ScriptFamily::Panto:
        return kPanto;
    case ScriptFamily::Harmo:
        return kHarmo;
    case ScriptFamily::Mesh:
        break;
    }
    return kMesh;
}

// On false, family keeps the value the caller gave it, so the result must be tested before family
// is used.
bool ScriptFamilyOfKind(int patternKind, ScriptFamily& family) {
    if (TraitsOf(patternKind).meshScript && patternKind >= 0 && patternKind < kPatternKindCount)
        family = ScriptFamily::Mesh;
    else if (patternKind == KindIndex(Kind::Harmonograph))
        family = ScriptFamily::Harmo;
    else if (patternKind == KindIndex(Kind::Pantograph))
        family = ScriptFamily::Panto;
    else
        return false;
    return true;
}

QString SetSectionName(int keyFrame) {
    return QStringLiteral("Set%1").arg(keyFrame);
}

int SetSectionNumber(const QString& section) {
    // Three letters plus one to nine digits: "Set" alone is too short, and "Set1234567890" with
    // its 13 characters is too long.
    if (section.size() < 4 || section.size() > 12 ||
        !section.startsWith(QLatin1String("set"), Qt::CaseInsensitive))
        return -1;
    const QStringView digits = QStringView(section).mid(3);
    // toInt would also take a sign or surrounding spaces, so "Set+5" and "Set 5" are turned away
    // here. Leading zeros pass: "set007" gives 7.
    for (QChar c : digits)
        if (c < QLatin1Char('0') || c > QLatin1Char('9')) return -1;
    bool ok = false;
    // Nine digits give at most 999999999, which fits an int.
    const int n = digits.toInt(&ok);
    return ok ? n : -1;
}

} // namespace tv
