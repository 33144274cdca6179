/*
 * Builds a fixed list of colour styles and tracks which one is active. The active style is kept by
 * name, so apply() and buttonFace() both go through find(). The registry restyles nothing itself:
 * apply() records the choice and hands the definition to onApplied.
 */
#include "platform/ui/StyleRegistry.h"

#include <algorithm>

namespace tv::ui {

namespace {

Color rgb(int r, int g, int b) {
    return Color::fromRgb(r, g, b);
}

// One text colour serves for window, base and button text, and highlighted text is white in each
// palette.
StyleDef palette(const char* name, Color window, Color windowText, Color base, Color alternateBase,
                 Color button, Color highlight) {
    StyleDef s;
    s.name = QString::fromLatin1(name);
    s.window = window;
    s.windowText = windowText;
    s.base = base;
    s.alternateBase = alternateBase;
    s.text = windowText;
    s.button = button;
    s.buttonText = windowText;
    s.highlight = highlight;
    s.highlightedText = rgb(255, 255, 255);
    return s;
}

} // namespace

StyleRegistry::StyleRegistry() {
    // No colours are set here; systemLook makes buttonFace() use the reported system colour
    // instead.
    StyleDef system;
    system.name = QString::fromLatin1(kSystemStyle);
    system.systemLook = true;
    styles_.push_back(system);
    styles_.push_back(palette(kDefaultStyle, rgb(38, 44, 56), rgb(222, 228, 238), rgb(28, 33, 43),
                              rgb(44, 51, 64), rgb(48, 56, 72), rgb(52, 120, 198)));
    styles_.push_back(palette("Graphite", rgb(50, 50, 50), rgb(230, 230, 230), rgb(36, 36, 36),
                              rgb(58, 58, 58), rgb(64, 64, 64), rgb(0, 122, 204)));
    styles_.push_back(palette("Sea Breeze", rgb(226, 238, 244), rgb(20, 40, 56), rgb(250, 253, 255),
                              rgb(234, 243, 248), rgb(208, 226, 236), rgb(0, 120, 160)));
    styles_.push_back(palette("Sandstone", rgb(240, 232, 218), rgb(60, 44, 30), rgb(252, 248, 240),
                              rgb(244, 238, 226), rgb(226, 212, 190), rgb(176, 102, 48)));
}

QStringList StyleRegistry::names() const {
    QStringList list;
    for (const StyleDef& s : styles_)
        list << s.name;
    list.sort(Qt::CaseInsensitive);
    return list;
}

// The result points into styles_, which is filled in the constructor alone, so it holds as long as
// the registry does.
const StyleDef* StyleRegistry::find(const QString& name) const {
    for (const StyleDef& s : styles_)
        if (s.name.compare(name, Qt::CaseInsensitive) == 0) return &s;
    return nullptr;
}

bool StyleRegistry::apply(const QString& name) {
    const StyleDef* style = find(name);
    if (!style) return false;
    // Takes the list's spelling, so "graphite" becomes "Graphite", and is set before onApplied so
    // that the handler reads the new name.
    active_ = style->name;
    if (onApplied) onApplied(*style);
    return true;
}

Color StyleRegistry::buttonFace() const {
    const StyleDef* style = find(active_);
    return !style || style->systemLook ? systemButtonFace_ : style->button;
}

} // namespace tv::ui
