/*
 * Builds the caption lines by appending formatted pieces that pair translated texts with values
 * read from the panel's controls at that moment. A piece that continues a line begins with " - ",
 * so the pieces join without further separators. Each template and its argument list must agree in
 * number, order and type, because they are matched by position alone. The harmonograph's option
 * line and the pantograph's line share optionsPiece and interpolationPiece, so a change there
 * shows in both.
 */
#include "generators/pendulum/CurveCaptions.h"

#include "core/Format.h"
#include "core/LanguageTables.h"
#include "core/Numbers.h"
#include "core/panels/HarmPanel.h"

namespace tv {

namespace {

// Printed as fixed English words, not through the language tables.
QString state(bool on) {
    return on ? QStringLiteral("True") : QStringLiteral("False");
}

// One pendulum: its name, then four pairs of label and number. The first three characters are the
// separator, which the line's first pendulum drops with mid(3).
const QString kPiece = QStringLiteral(" - %s: %s %d - %s %d - %s %d - %s %d");

// The last piece of both option lines. "Fill-out" captions the vertical pan on the panel, so it
// prints that slider's value.
QString interpolationPiece(const LanguageTables& t, const panels::HarmPanelControls& f) {
    return Format(QStringLiteral(" - %s %s - %s %s - %s %d"),
                  {t.interface(176), state(f.CBInterPol.checked()), t.interface(222),
                   QString::number(f.PanBarY.position()), t.interface(188), f.HarmRotBar.position()});
}

// templ takes seven arguments: a heading, then three pairs of label and whole number. The caller
// passes it so that the piece can open a line or, with the separator in front, continue one.
// Enlargement is rounded to fit %d.
QString optionsPiece(const LanguageTables& t, const panels::HarmPanelControls& f, const QString& templ) {
    return Format(templ, {t.interface(186), t.interface(197), f.Offset.value(), t.interface(134),
                          f.Amount.value(), t.interface(135), Round(f.Enlargement.value())});
}

} // namespace

QString HarmonographSettingsText(const LanguageTables& t, const panels::HarmPanelControls& f, int line) {
    if (line == 0) {
        // The five arrays share the index k, so the order of labels decides under which name a
        // pendulum's sliders are printed.
        const int labels[] = {205, 191, 187, 209};
        const ui::TrackBar* ampl[] = {&f.Ampl1, &f.Ampl2, &f.Ampl3, &f.Ampl4};
        const ui::TrackBar* freq[] = {&f.Freq1, &f.Freq2, &f.Freq3, &f.Freq4};
        const ui::TrackBar* phas[] = {&f.Phas1, &f.Phas2, &f.Phas3, &f.Phas4};
        const ui::TrackBar* damp[] = {&f.Damp1, &f.Damp2, &f.Damp3, &f.Damp4};
        QString text;
        for (int k = 0; k < 4; ++k)
            text += Format(k == 0 ? kPiece.mid(3) : kPiece,
                           {t.interface(labels[k]), t.interface(160), ampl[k]->position(), t.interface(175),
                            freq[k]->position(), t.interface(192), phas[k]->position(), t.interface(170),
                            damp[k]->position()});
        return text;
    }
    QString text = optionsPiece(t, f, QStringLiteral("%s: %s %d - %s %d - %s %d"));
    text += Format(QStringLiteral(" - %s: L %s - R %s - %s %s - %s %s"),
                   {t.interface(181), state(f.CB1.checked()), state(f.CB2.checked()), t.interface(179),
                    state(f.CB3.checked()), t.interface(204), state(f.CB4.checked())});
    text += Format(QStringLiteral(" - %s %s %d - %s %s %d %s %d"),
                   {t.interface(179), t.interface(161), f.Angl1.value(), t.interface(204), t.interface(161),
                    f.Angl2.value(), t.interface(188), f.Angl3.value()});
    text += Format(QStringLiteral(" - %s %s - %s %s "),
                   {t.interface(199), state(f.Sync1.checked()), t.interface(200), state(f.Sync2.checked())});
    return text + interpolationPiece(t, f);
}

QString PantographSettingsText(const LanguageTables& t, const panels::HarmPanelControls& f) {
    // Radius3 is printed with Radius1 here, and Radius4 with Radius2 in the next piece.
    QString text =
        Format(QStringLiteral("%s: %s %d - %s %d"), {t.interface(205), t.interface(211), f.Radius3.position(),
                                                     t.interface(210), f.Radius1.position()});
    text += Format(
        QStringLiteral(" - %s: %s %d - %s %d"),
        {t.interface(191), t.interface(211), f.Radius4.position(), t.interface(210), f.Radius2.position()});
    const QString three = QStringLiteral(" - %s: %s %d - %s %d - %s %d");
    text += Format(three, {t.interface(220), t.interface(212), f.DiskDist.position(), t.interface(208),
                           f.ZoomFactBar.position(), t.interface(213), f.PentaLen.position()});
    text += Format(three, {t.interface(127), t.interface(214), f.Speed1.position(), t.interface(215),
                           f.OffBar.position(), t.interface(216), f.Speed3.position()});
    text += optionsPiece(t, f, three);
    return text + interpolationPiece(t, f);
}

} // namespace tv
