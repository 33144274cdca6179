#pragma once
#include "core/state/BricksState.h"

#include <QByteArray>
#include <QString>
#include <array>
#include <optional>

namespace tv {

// Reads a bricks library text (XML: root with "library", "set" of "color" elements and "bricks"
// of "stone" elements; children read by position). Nothing is returned when the text is not
// well formed or an element, attribute or number is missing, so a caller keeps what it had.
std::optional<BrickLibrary> ReadBrickLibrary(const QByteArray& text, QString* error = nullptr);

// The recipe codes of the recipes text: character i is "1" when palette colour i takes part.
// A missing key gives an empty code.
struct BrickRecipeCodes {
    std::array<QString, BricksState::kRecipes> lego;
    std::array<QString, BricksState::kRecipes> ministeck;
};
BrickRecipeCodes ReadBrickRecipes(const QByteArray& text);

// The built-in texts shipped with the program.
QByteArray BuiltinLegoLibrary();
QByteArray BuiltinMinisteckLibrary();
QByteArray BuiltinBrickRecipes();

} // namespace tv
