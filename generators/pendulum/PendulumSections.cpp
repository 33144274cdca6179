#include "generators/pendulum/PendulumSections.h"

#include "core/App.h"
#include "core/ColorText.h"
#include "core/Numbers.h"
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

struct PendulumKeys {
    const char* section;
    ui::TrackBar MainWindow::*amplitude;
    ui::TrackBar MainWindow::*frequency;
    ui::TrackBar MainWindow::*phase;
    ui::TrackBar MainWindow::*damping;
    int defaults[4]; // amplitude, frequency, phase, damping
};
const PendulumKeys kPendulums[] = {
    {"Pendulum1",
     &MainWindow::Ampl1,
     &MainWindow::Freq1,
     &MainWindow::Phas1,
     &MainWindow::Damp1,
     {100, 2, 0, 10}},
    {"Pendulum2",
     &MainWindow::Ampl2,
     &MainWindow::Freq2,
     &MainWindow::Phas2,
     &MainWindow::Damp2,
     {100, 3, 5, 20}},
    {"Pendulum3",
     &MainWindow::Ampl3,
     &MainWindow::Freq3,
     &MainWindow::Phas3,
     &MainWindow::Damp3,
     {50, 5, 5, 2}},
    {"Pendulum4",
     &MainWindow::Ampl4,
     &MainWindow::Freq4,
     &MainWindow::Phas4,
     &MainWindow::Damp4,
     {50, 5, 5, 2}},
};
const char* const kPendulumKeys[] = {"Amplitude", "Frequency", "Phase", "Damping"};

struct BoolKey {
    const char* key;
    ui::CheckBox MainWindow::*box;
};
const BoolKey kApply[] = {{"ApplyPenduleA", &MainWindow::CB1},
                          {"ApplyPenduleB", &MainWindow::CB2},
                          {"ApplyPaperA", &MainWindow::CB3},
                          {"ApplyPaperB", &MainWindow::CB4}};

struct IntKey {
    const char* section;
    const char* key;
    ui::TrackBar MainWindow::*bar;
    int def;
};
const IntKey kPantoKeys[] = {
    {"Panto", "DistDistance", &MainWindow::DiskDist, 50},
    {"Panto", "PintoOffset", &MainWindow::OffBar, 10},
    {"Panto", "PintoLength", &MainWindow::PentaLen, 150},
    {"Panto", "Radius1", &MainWindow::Radius1, 40},
    {"Panto", "Radius2", &MainWindow::Radius2, 40},
    {"Panto", "Radius3", &MainWindow::Radius3, 100},
    {"Panto", "Radius4", &MainWindow::Radius4, 100},
    {"Panto", "Speed1", &MainWindow::Speed1, 10},
    {"Panto", "Speed3", &MainWindow::Speed3, 0},
    {"Position", "Zoomfactor", &MainWindow::ZoomFactBar, 90},
    {"Position", "PaperRotation", &MainWindow::HarmRotBar, 0},
    {"Position", "PaperOffSetHor", &MainWindow::PanBarX, 0},
    {"Position", "PaperOffsetVer", &MainWindow::PanBarY, 0},
};

struct AngleKey {
    const char* key;
    ui::SpinEdit MainWindow::*spin;
};
const AngleKey kAngleKeys[] = {{"PendulesAngle", &MainWindow::Angl1},
                               {"PaperAngle", &MainWindow::Angl2},
                               {"PaperRotation", &MainWindow::Angl3}};

QString s(const char* text) {
    return QString::fromLatin1(text);
}
Color colourOf(int value) {
    return Color(std::uint32_t(value) & 0xFFFFFFu);
}

} // namespace

void ReadPendulumSections(App& app, const io::IniFile& ini, PendulumFile file) {
    MainWindow& f = app.form1;
    app.flags.Animating = false; // new values end a running animation
    {
        CurveRedrawLock lock(app.flags);
        for (const PendulumKeys& p : kPendulums) {
            ui::TrackBar* bars[] = {&(f.*p.amplitude), &(f.*p.frequency), &(f.*p.phase), &(f.*p.damping)};
            for (int k = 0; k < 4; ++k)
                bars[k]->setPosition(ini.readInteger(s(p.section), s(kPendulumKeys[k]), p.defaults[k]));
        }
        f.CBAlias.setChecked(ini.readBool(kHarmonics, s("AntiAlias"), true));
        // Each button takes its own value in turn: a later true wins, three false leave none.
        f.RB1.setChecked(ini.readBool(kHarmonics, s("Line"), false));
        f.RB2.setChecked(ini.readBool(kHarmonics, s("Bezier"), true));
        f.RB3.setChecked(ini.readBool(kHarmonics, s("Multi"), false));
        f.Offset.setValue(Round(ini.readFloat(kHarmonics, s("StartOffset"), 0.0)));
        f.Amount.setValue(ini.readInteger(kHarmonics, s("Amount"), 1000));
        const int penWidth = file == PendulumFile::Settings ? int(f.LineSpin.value()) : 1;
        f.LineSpin.setValue(ini.readInteger(kHarmonics, s("PenThickness"), penWidth));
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
        app.pendulum.WantedPresetIndex = preset;
        f.PresetBox.setItemIndex(preset);

        PendulumProfessional& pro = app.pendulum.Professional;
        pro.UsedColours = ini.readInteger(kProfessional, s("UsedColours"), 6);
        pro.SwitchPoint = ini.readInteger(kProfessional, s("SwitchPoint"), 12);
        pro.ManualColours = ini.readBool(kProfessional, s("ManualColours"), true);
        pro.BezierPoints = ini.readInteger(kProfessional, s("BezierPoints"), 100);
        const PendulumProfessional defaults;
        for (int k = 0; k < 6; ++k) {
            const QString text = ini.readString(kProfessional, QStringLiteral("ShapeColour%1").arg(k + 1),
                                                defaults.ShapeColours[k]);
            const std::optional<Color> colour = HexToColor(text);
            pro.ShapeColours[std::size_t(k)] = colour ? ColorToHex(*colour) : defaults.ShapeColours[k];
        }
        UpdatePendulumLabels(app);
    }
    UpdatePendulumGraph(app);
}

void WritePendulumSections(const App& app, io::IniFile& ini) {
    const MainWindow& f = app.form1;
    for (const PendulumKeys& p : kPendulums) {
        const ui::TrackBar* bars[] = {&(f.*p.amplitude), &(f.*p.frequency), &(f.*p.phase), &(f.*p.damping)};
        for (int k = 0; k < 4; ++k)
            ini.writeFloat(s(p.section), s(kPendulumKeys[k]), bars[k]->position());
    }
    ini.writeBool(kHarmonics, s("AntiAlias"), f.CBAlias.checked());
    ini.writeBool(kHarmonics, s("Line"), f.RB1.checked());
    ini.writeBool(kHarmonics, s("Bezier"), f.RB2.checked());
    ini.writeBool(kHarmonics, s("Multi"), f.RB3.checked());
    ini.writeFloat(kHarmonics, s("StartOffset"), f.Offset.value());
    ini.writeFloat(kHarmonics, s("Amount"), f.Amount.value());
    ini.writeInteger(kHarmonics, s("PenThickness"), f.LineSpin.value());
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
    for (const IntKey& k : kPantoKeys)
        ini.writeInteger(s(k.section), s(k.key), (f.*k.bar).position());
    ini.writeInteger(kHarmonics, s("MultiColor"), f.MultiColorBox.itemIndex());
    ini.writeInteger(kHarmonics, s("PresetColor"), f.PresetBox.itemIndex());
    const PendulumProfessional& pro = app.pendulum.Professional;
    ini.writeInteger(kProfessional, s("UsedColours"), pro.UsedColours);
    ini.writeInteger(kProfessional, s("SwitchPoint"), pro.SwitchPoint);
    ini.writeBool(kProfessional, s("ManualColours"), pro.ManualColours);
    ini.writeInteger(kProfessional, s("BezierPoints"), pro.BezierPoints);
    for (int k = 0; k < 6; ++k)
        ini.writeString(kProfessional, QStringLiteral("ShapeColour%1").arg(k + 1),
                        pro.ShapeColours[std::size_t(k)]);
}

} // namespace tv
