/*
 * Moves the pendulum settings between the panel's controls and an INI file. Tables pair key names
 * with pointers to members of the panel, and both directions walk the same tables, so a row added
 * there is read and written alike. Reading fills the controls under the redraw lock, refreshes the
 * labels and then asks for one redraw. Settings outside the tables have their own line in each
 * function, and the two must be kept in step. The professional values have no control here and
 * live in app.pendulum.Professional.
 */
#include "generators/pendulum/PendulumSections.h"

#include "core/App.h"
#include "core/ColorText.h"
#include "core/Numbers.h"
#include "core/panels/HarmPanel.h"
#include "generators/pendulum/CurveRedrawLock.h"
#include "generators/pendulum/PendulumDrawing.h"
#include "generators/pendulum/PendulumPanel.h"
#include "platform/io/IniFile.h"

namespace tv {

namespace {

const QString kHarmonics = QStringLiteral("Harmonics");
const QString kAngles = QStringLiteral("Angles");
const QString kPanto = QStringLiteral("Panto");
const QString kPosition = QStringLiteral("Position");
const QString kProfessional = QStringLiteral("Professional");

// One row describes one pendulum's section. The members are pointers to members, not to controls,
// so the constant table needs no panel to exist; f.*p.amplitude finds the slider once a panel f is
// at hand.
struct PendulumKeys {
    const char* section;
    ui::TrackBar panels::HarmPanelControls::*amplitude;
    ui::TrackBar panels::HarmPanelControls::*frequency;
    ui::TrackBar panels::HarmPanelControls::*phase;
    ui::TrackBar panels::HarmPanelControls::*damping;
    int defaults[4]; // amplitude, frequency, phase, damping
};
// The last list of a row holds the positions used when a key is missing: without a Frequency key,
// Pendulum2 gets 3 and Pendulum3 gets 5.
const PendulumKeys kPendulums[] = {
    {"Pendulum1",
     &panels::HarmPanelControls::Ampl1,
     &panels::HarmPanelControls::Freq1,
     &panels::HarmPanelControls::Phas1,
     &panels::HarmPanelControls::Damp1,
     {100, 2, 0, 10}},
    {"Pendulum2",
     &panels::HarmPanelControls::Ampl2,
     &panels::HarmPanelControls::Freq2,
     &panels::HarmPanelControls::Phas2,
     &panels::HarmPanelControls::Damp2,
     {100, 3, 5, 20}},
    {"Pendulum3",
     &panels::HarmPanelControls::Ampl3,
     &panels::HarmPanelControls::Freq3,
     &panels::HarmPanelControls::Phas3,
     &panels::HarmPanelControls::Damp3,
     {50, 5, 5, 2}},
    {"Pendulum4",
     &panels::HarmPanelControls::Ampl4,
     &panels::HarmPanelControls::Freq4,
     &panels::HarmPanelControls::Phas4,
     &panels::HarmPanelControls::Damp4,
     {50, 5, 5, 2}},
};
// The order must match defaults in PendulumKeys and the bars arrays of the reader and the writer,
// since index k links all of them. Swapping two names here would load one slider's value into
// another.
const char* const kPendulumKeys[] = {"Amplitude", "Frequency", "Phase", "Damping"};

struct BoolKey {
    const char* key;
    ui::CheckBox panels::HarmPanelControls::*box;
};
const BoolKey kApply[] = {{"ApplyPenduleA", &panels::HarmPanelControls::CB1},
                          {"ApplyPenduleB", &panels::HarmPanelControls::CB2},
                          {"ApplyPaperA", &panels::HarmPanelControls::CB3},
                          {"ApplyPaperB", &panels::HarmPanelControls::CB4}};

// The section is part of the row because one table serves both [Panto] and [Position].
struct IntKey {
    const char* section;
    const char* key;
    ui::TrackBar panels::HarmPanelControls::*bar;
    int def;
};
// The key spellings are part of the file format and must stay as they are, odd ones included. A
// renamed key would not be found in files already saved, and its slider would fall back to the
// default in the last column.
const IntKey kPantoKeys[] = {
    {"Panto", "DistDistance", &panels::HarmPanelControls::DiskDist, 50},
    {"Panto", "PintoOffset", &panels::HarmPanelControls::OffBar, 10},
    {"Panto", "PintoLength", &panels::HarmPanelControls::PentaLen, 150},
    {"Panto", "Radius1", &panels::HarmPanelControls::Radius1, 40},
    {"Panto", "Radius2", &panels::HarmPanelControls::Radius2, 40},
    {"Panto", "Radius3", &panels::HarmPanelControls::Radius3, 100},
    {"Panto", "Radius4", &panels::HarmPanelControls::Radius4, 100},
    {"Panto", "Speed1", &panels::HarmPanelControls::Speed1, 10},
    {"Panto", "Speed3", &panels::HarmPanelControls::Speed3, 0},
    {"Position", "Zoomfactor", &panels::HarmPanelControls::ZoomFactBar, 90},
    {"Position", "PaperRotation", &panels::HarmPanelControls::HarmRotBar, 0},
    {"Position", "PaperOffSetHor", &panels::HarmPanelControls::PanBarX, 0},
    {"Position", "PaperOffsetVer", &panels::HarmPanelControls::PanBarY, 0},
};

struct AngleKey {
    const char* key;
    ui::SpinEdit panels::HarmPanelControls::*spin;
};
// PaperRotation also occurs in [Position], where it belongs to the HarmRotBar slider. The section
// keeps the two apart: this one is read from [Angles] into a spin edit.
const AngleKey kAngleKeys[] = {{"PendulesAngle", &panels::HarmPanelControls::Angl1},
                               {"PaperAngle", &panels::HarmPanelControls::Angl2},
                               {"PaperRotation", &panels::HarmPanelControls::Angl3}};

QString s(const char* text) {
    return QString::fromLatin1(text);
}
// Only the low 24 bits are kept. The conversion to unsigned comes first, so a negative number is
// usable too: -1 becomes 0xFFFFFF.
Color colourOf(int value) {
    return Color(std::uint32_t(value) & 0xFFFFFFu);
}

} // namespace

void ReadPendulumSections(App& app, const io::IniFile& ini, PendulumFile file) {
    panels::HarmPanelControls& f = app.form1.harm();
    app.flags.Animating = false; // new values end a running animation
    {
        // The lock covers the whole block, because nearly every line sets a control whose handler
        // could start a drawing from a mixture of old and new values.
        CurveRedrawLock lock(app.flags);
        for (const PendulumKeys& p : kPendulums) {
            // The array lines the four sliders up with kPendulumKeys and defaults: k = 0 reads
            // Amplitude into the amplitude slider, k = 3 Damping into the damping slider.
            ui::TrackBar* bars[] = {&(f.*p.amplitude), &(f.*p.frequency), &(f.*p.phase), &(f.*p.damping)};
            for (int k = 0; k < 4; ++k)
                bars[k]->setPosition(ini.readInteger(s(p.section), s(kPendulumKeys[k]), p.defaults[k]));
        }
        f.CBAlias.setChecked(ini.readBool(kHarmonics, s("AntiAlias"), true));
        // Each button takes its own value in turn: a later true wins, three false leave none.
        f.RB1.setChecked(ini.readBool(kHarmonics, s("Line"), false));
        // This is the one button with true as its default, so a file without any of the three keys
        // selects RB2.
        f.RB2.setChecked(ini.readBool(kHarmonics, s("Bezier"), true));
        f.RB3.setChecked(ini.readBool(kHarmonics, s("Multi"), false));
        // The offset is read as a floating-point number, matching writeFloat on the other side,
        // and rounded for the spin edit.
        f.Offset.setValue(Round(ini.readFloat(kHarmonics, s("StartOffset"), 0.0)));
        f.Amount.setValue(ini.readInteger(kHarmonics, s("Amount"), 1000));
        // With a width of 3 set and no PenThickness key, reading the settings file leaves 3, while
        // a project gets 1 and so does not inherit the width of the drawing before it.
        const int penWidth = file == PendulumFile::Settings ? int(app.form1.LineSpin.value()) : 1;
        app.form1.LineSpin.setValue(ini.readInteger(kHarmonics, s("PenThickness"), penWidth));
        // The defaults are decimal forms of 24-bit colours: 16777215 is 0xFFFFFF and 4737096 is
        // 0x484848, a dark grey.
        f.ColCanv.setSelected(colourOf(ini.readInteger(kHarmonics, s("BackColor"), 16777215)));
        f.ColPen.setSelected(colourOf(ini.readInteger(kHarmonics, s("LineColor"), 4737096)));
        f.HSVBox1.setSelected(colourOf(ini.readInteger(kHarmonics, s("FirstColor"), 4116009)));
        f.HSVBox2.setSelected(colourOf(ini.readInteger(kHarmonics, s("SecondColor"), 13510982)));
        f.Sync1.setChecked(ini.readBool(kHarmonics, s("SyncPendules"), false));
        f.Sync2.setChecked(ini.readBool(kHarmonics, s("SyncPaper"), false));
        for (const BoolKey& b : kApply)
            (f.*b.box).setChecked(ini.readBool(kHarmonics, s(b.key), true));
        f.CBInterPol.setChecked(ini.readBool(kHarmonics, s("Interpolate"), false));
        f.HarmDensBar.setPosition(ini.readInteger(kHarmonics, s("Density"), 20));
        f.Enlargement.setValue(ini.readInteger(kHarmonics, s("Accuracy"), 6));
        for (const AngleKey& a : kAngleKeys)
            (f.*a.spin).setValue(ini.readInteger(kAngles, s(a.key), 0));
        for (const IntKey& k : kPantoKeys)
            (f.*k.bar).setPosition(ini.readInteger(s(k.section), s(k.key), k.def));
        f.MultiColorBox.setItemIndex(ini.readInteger(kHarmonics, s("MultiColor"), 0));
        // Setting the list from code applies nothing: the colours just read stay.
        const int preset = ini.readInteger(kHarmonics, s("PresetColor"), 0);
        // The index is also kept here as the file gave it, whatever entry the box ends up showing.
        app.pendulum.WantedPresetIndex = preset;
        f.PresetBox.setItemIndex(preset);

        PendulumProfessional& pro = app.pendulum.Professional;
        pro.UsedColours = ini.readInteger(kProfessional, s("UsedColours"), 6);
        pro.SwitchPoint = ini.readInteger(kProfessional, s("SwitchPoint"), 12);
        pro.ManualColours = ini.readBool(kProfessional, s("ManualColours"), true);
        pro.BezierPoints = ini.readInteger(kProfessional, s("BezierPoints"), 100);
        // A freshly constructed object supplies the fallback colours, so they are stated in one
        // place, the struct itself.
        const PendulumProfessional defaults;
        for (int k = 0; k < 6; ++k) {
            // Keys count from 1 and the array from 0: ShapeColour1 fills element 0 and
            // ShapeColour6 element 5.
            const QString text = ini.readString(kProfessional, QStringLiteral("ShapeColour%1").arg(k + 1),
                                                defaults.ShapeColours[k]);
            const std::optional<Color> colour = HexToColor(text);
            // Text that HexToColor cannot read is replaced by the default of the same index.
            // Readable text is converted to a colour and back, so the stored string has the form
            // ColorToHex gives, however it was typed in the file.
            pro.ShapeColours[std::size_t(k)] = colour ? ColorToHex(*colour) : defaults.ShapeColours[k];
        }
        // The change handlers that normally refresh the labels return early under the lock, so the
        // labels are brought up to date explicitly.
        UpdatePendulumLabels(app);
    }
    // The drawing is asked for after the block has released the lock, when all values are in
    // place.
    UpdatePendulumGraph(app);
}

// Mirrors ReadPendulumSections key by key. A key changed on one side only would be written but
// never read back, and the reader would silently use its default.
void WritePendulumSections(const App& app, io::IniFile& ini) {
    const panels::HarmPanelControls& f = app.form1.harm();
    for (const PendulumKeys& p : kPendulums) {
        // The order has to be the one used in the reader, because kPendulumKeys[k] names the key
        // for bars[k].
        const ui::TrackBar* bars[] = {&(f.*p.amplitude), &(f.*p.frequency), &(f.*p.phase), &(f.*p.damping)};
        for (int k = 0; k < 4; ++k)
            ini.writeFloat(s(p.section), s(kPendulumKeys[k]), bars[k]->position());
    }
    ini.writeBool(kHarmonics, s("AntiAlias"), f.CBAlias.checked());
    // The three buttons are stored as separate values. The reader applies them in this order, and
    // the last true one wins.
    ini.writeBool(kHarmonics, s("Line"), f.RB1.checked());
    ini.writeBool(kHarmonics, s("Bezier"), f.RB2.checked());
    ini.writeBool(kHarmonics, s("Multi"), f.RB3.checked());
    ini.writeFloat(kHarmonics, s("StartOffset"), f.Offset.value());
    ini.writeFloat(kHarmonics, s("Amount"), f.Amount.value());
    ini.writeInteger(kHarmonics, s("PenThickness"), app.form1.LineSpin.value());
    // Colours are written as decimal integers, and colourOf cuts them to 24 bits on the way back
    // in.
    ini.writeInteger(kHarmonics, s("BackColor"), int(f.ColCanv.selected().value));
    ini.writeInteger(kHarmonics, s("LineColor"), int(f.ColPen.selected().value));
    ini.writeInteger(kHarmonics, s("FirstColor"), int(f.HSVBox1.selected().value));
    ini.writeInteger(kHarmonics, s("SecondColor"), int(f.HSVBox2.selected().value));
    ini.writeBool(kHarmonics, s("SyncPendules"), f.Sync1.checked());
    ini.writeBool(kHarmonics, s("SyncPaper"), f.Sync2.checked());
    for (const BoolKey& b : kApply)
        ini.writeBool(kHarmonics, s(b.key), (f.*b.box).checked());
    ini.writeBool(kHarmonics, s("Interpolate"), f.CBInterPol.checked());
    ini.writeInteger(kHarmonics, s("Density"), f.HarmDensBar.position());
    ini.writeFloat(kHarmonics, s("Accuracy"), f.Enlargement.value());
    for (const AngleKey& a : kAngleKeys)
        ini.writeFloat(kAngles, s(a.key), (f.*a.spin).value());
    // Each row brings its own section, so this loop fills both [Panto] and [Position].
    for (const IntKey& k : kPantoKeys)
        ini.writeInteger(s(k.section), s(k.key), (f.*k.bar).position());
    ini.writeInteger(kHarmonics, s("MultiColor"), f.MultiColorBox.itemIndex());
    ini.writeInteger(kHarmonics, s("PresetColor"), f.PresetBox.itemIndex());
    const PendulumProfessional& pro = app.pendulum.Professional;
    ini.writeInteger(kProfessional, s("UsedColours"), pro.UsedColours);
    ini.writeInteger(kProfessional, s("SwitchPoint"), pro.SwitchPoint);
    ini.writeBool(kProfessional, s("ManualColours"), pro.ManualColours);
    ini.writeInteger(kProfessional, s("BezierPoints"), pro.BezierPoints);
    // The colour strings go out as they are held, under the same one-based key names that the
    // reader builds.
    for (int k = 0; k < 6; ++k)
        ini.writeString(kProfessional, QStringLiteral("ShapeColour%1").arg(k + 1),
                        pro.ShapeColours[std::size_t(k)]);
}

} // namespace tv
