#pragma once
#include <QByteArray>

namespace tv {

class App;

// Start-up: the recipe tables and names, the recipe box at "All colours", the stud picture.
void InitBricks(App& app);
// Reads a library text into the palette and brick tables and fills the colour list, every
// colour checked. A text that cannot be read shows the error box and keeps the library as it
// was.
void LoadBrickLibrary(App& app, const QByteArray& text);
// The built-in library of the current kind (LEGO for kind 17, Ministeck otherwise).
void LoadKindLibrary(App& app);
// What selecting kind 17 or 18 does: the kind's library and, unless it is "All colours", the
// recipe shown.
void SelectBrickKind(App& app);
// The recipe box's handler: checks the colours of the chosen recipe.
void SelectBrickRecipe(App& app);
// "Use source colours" and the number of picture colours.
void LegoColsChange(App& app);
// Grid width and brick size: the caption and the size estimate.
void HorSizeChange(App& app);
// The colour list's items painted in their palette colour, the text black on light colours.
void PaintColorsList(App& app);
// Connects the bricks panel's handlers.
void WireBricksPanel(App& app);

} // namespace tv
