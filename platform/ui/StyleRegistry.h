#pragma once
#include "platform/graphics/Color.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

namespace tv::ui {

// A named visual style: a palette of our own, or the plain system look.
struct StyleDef {
    QString name;
    bool systemLook = false; // the toolkit's own default look and palette
    Color window, windowText, base, alternateBase, text, button, buttonText, highlight, highlightedText;
};

// The styles the program knows, by name, and the active one. Toolkit-free: the Qt skin installs
// onApplied to restyle the application and reports the system look's button colour.
class StyleRegistry {
public:
    StyleRegistry();

    QStringList names() const;                       // sorted
    const StyleDef* find(const QString& name) const; // without regard to case
    // Makes the named style active; false (and nothing changes) when the name is unknown.
    bool apply(const QString& name);
    const QString& activeName() const { return active_; }
    // The active style's button-face colour.
    Color buttonFace() const;

    void setSystemButtonFace(Color c) { systemButtonFace_ = c; }
    std::function<void(const StyleDef&)> onApplied;

    static constexpr const char* kSystemStyle = "Windows";
    static constexpr const char* kDefaultStyle = "Onyx Blue";

private:
    std::vector<StyleDef> styles_;
    QString active_ = QString::fromLatin1(kSystemStyle);
    Color systemButtonFace_ = Color::fromRgb(240, 240, 240);
};

} // namespace tv::ui
