/*
 * Connects the bricks controls to the loaded library, the recipes and the size estimate. A
 * library, read from text or built from the picture's own colours, replaces app.bricks.library,
 * and the colour list is then refilled from it with the same indices, so a recipe or a check mark
 * refers to a palette index. Choosing a recipe only changes check marks. PlanRunning and
 * PanelLocked keep handlers from changing this state while a plan is built or while code sets a
 * control.
 */
#include "generators/bricks/BricksPanel.h"

#include "core/App.h"
#include "core/Format.h"
#include "core/PatternKinds.h"
#include "core/TextKeys.h"
#include "generators/bricks/BrickColourGrid.h"
#include "generators/bricks/BrickDrawing.h"
#include "generators/bricks/BrickLibraryReader.h"
#include "generators/bricks/CreateBrickPatterns.h"
#include "platform/io/PictureFiles.h"

#include <QImage>

namespace tv {

namespace {

// Two-way choice: any kind other than LEGO gets the Ministeck library and recipes.
bool isLego(const App& app) {
    return app.shell.PatternKind == KindIndex(Kind::LegoBricks);
}

// Code that sets the panel's controls, and a plan that lets messages run, keep the handlers out.
bool handlersLocked(const App& app) {
    return app.bricks.PlanRunning || app.bricks.PanelLocked;
}

void showGridWidthCaption(App& app) {
    MainWindow& f = app.form1;
    f.Label68.setCaption(
        Format(QStringLiteral("%s: %d"), {app.texts.interface(keys::Amount), f.HorSize.position()}));
}

// Run this after each change of the library: list and palette share their indices, and the old
// check marks would belong to other colours. Painting comes last because it colours the items just
// set.
void fillColorsList(App& app) {
    ui::CheckListBox& list = app.form1.ColorsList;
    list.setItems(app.bricks.library.ColourNames);
    for (int i = 0; i < list.count(); ++i)
        list.setChecked(i, true);
    PaintColorsList(app);
}

} // namespace

void InitBricks(App& app) {
    BricksState& bs = app.bricks;
    MainWindow& f = app.form1;
    bs.ColourGrid = Bitmap32();
    bs.CoverageMap = Bitmap32();
    const BrickRecipeCodes codes = ReadBrickRecipes(BuiltinBrickRecipes());
    bs.LegoRecipeCodes = codes.lego;
    bs.MinisteckRecipeCodes = codes.ministeck;
    QStringList names;
    for (int i = 0; i < BricksState::kRecipes; ++i) {
        bs.RecipeNames[std::size_t(i)] = app.texts.interface(keys::FirstBrickRecipe + i);
        names.append(bs.RecipeNames[std::size_t(i)]);
    }
    f.RecipeBox.setItems(names);
    f.RecipeBox.setItemIndex(0);
    bs.Nop = Bitmap32::fromImage(io::readOwnPicture(QStringLiteral(":/builtin/Nop.png"), "png"));
    showGridWidthCaption(app);
}

void LoadBrickLibrary(App& app, const QByteArray& text) {
    QString reason;
    std::optional<BrickLibrary> lib = ReadBrickLibrary(text, &reason);
    if (!lib) {
        app.form1.Dump.append(QStringLiteral("Bricks library not read: ") + reason);
        app.dialogs.error(app.texts.variable(keys::ErrorReadingFile));
        return;
    }
    // The old library is replaced only here, after a complete read, so the list and the palette
    // stay matched when the text is refused.
    app.bricks.library = std::move(*lib);
    fillColorsList(app);
}

void LoadKindLibrary(App& app) {
    LoadBrickLibrary(app, isLego(app) ? BuiltinLegoLibrary() : BuiltinMinisteckLibrary());
}

void SelectBrickKind(App& app) {
    LoadKindLibrary(app);
    // Loading has just checked every colour, which is what recipe 0 means, so only a higher recipe
    // has to be applied again.
    if (app.form1.RecipeBox.itemIndex() > 0) SelectBrickRecipe(app);
}

// Sets every check mark from the code, so marks made by hand are lost. With recipe 2 and code
// "101", colours 0 and 2 are checked, 1 is cleared, and so is each colour from 3 on, past the end
// of the code.
void SelectBrickRecipe(App& app) {
    if (!app.flags.FormActivated || app.bricks.PlanRunning) return;
    MainWindow& f = app.form1;
    const int recipe = f.RecipeBox.itemIndex();
    if (recipe < 0 || recipe >= BricksState::kRecipes) return;
    const BricksState& bs = app.bricks;
    const QString& code =
        isLego(app) ? bs.LegoRecipeCodes[std::size_t(recipe)] : bs.MinisteckRecipeCodes[std::size_t(recipe)];
    // Recipe 0 is every colour of whatever palette is loaded.
    for (int i = 0; i < f.ColorsList.count(); ++i)
        f.ColorsList.setChecked(i, recipe == 0 || (i < code.size() && code[i] == QLatin1Char('1')));
}

// Serves both the check box and the colour count. With source colours on, the palette is built
// anew from the picture; with them off, the built-in library of the kind returns. Recipes refer to
// built-in palette indices, so their box is disabled while the picture supplies the colours.
void LegoColsChange(App& app) {
    if (handlersLocked(app)) return;
    MainWindow& f = app.form1;
    const bool source = f.CBSourceCols.checked();
    f.RecipeBox.setEnabled(!source);
    if (source) {
        if (!app.flags.PictureLoaded || app.bitmaps.SourceBmp.isEmpty()) {
            app.dialogs.information(app.texts.variable(keys::OpenAnImageFirst));
            // Clearing the box from code can raise its click handler again; the lock makes that
            // nested call return at once instead of loading a library.
            app.bricks.PanelLocked = true;
            f.CBSourceCols.setChecked(false);
            app.bricks.PanelLocked = false;
            f.RecipeBox.setEnabled(true);
            return;
        }
        f.RecipeBox.setItemIndex(0);
        // The palette is built for the same grid size that ReadBrickPlanParams works out, so both
        // places must derive width and height alike.
        const int w = std::max(1, f.HorSize.position());
        const int h = BrickGridHeight(w, app.mesh.GridCols, app.mesh.GridRows);
        app.bricks.library = BuildFreePalette(app.bitmaps.SourceBmp, w, h, f.LegoCols.value());
        fillColorsList(app);
        return;
    }
    if (TraitsOf(app.shell.PatternKind).bricks) LoadKindLibrary(app);
}

void HorSizeChange(App& app) {
    if (app.bricks.PlanRunning) return;
    MainWindow& f = app.form1;
    showGridWidthCaption(app);
    app.mesh.EstimatedMB =
        BrickEstimatedMB(f.BrickSize.value(), f.HorSize.position(), app.mesh.GridCols, app.mesh.GridRows);
    if (app.hooks.showSizeInfo) app.hooks.showSizeInfo();
}

void PaintColorsList(App& app) {
    ui::CheckListBox& list = app.form1.ColorsList;
    const BrickLibrary& lib = app.bricks.library;
    // Both bounds are needed because the list and the library are separate objects and may differ
    // in length for a moment.
    for (int i = 0; i < list.count() && i < lib.ColourCount(); ++i) {
        const Color c = lib.PaletteRGB[std::size_t(i)];
        // The test is strict: a lightness of exactly 0.5, as pure red has, gets white text.
        list.setItemColors(i, {c, RgbToHsl(c).l > 0.5 ? kBlack : kWhite});
    }
}

// The handlers hold app by reference, so app must outlive every control event.
void WireBricksPanel(App& app) {
    MainWindow& f = app.form1;
    f.RecipeBox.OnChange = [&app](ui::Control&) { SelectBrickRecipe(app); };
    f.CBSourceCols.OnClick = [&app](ui::Control&) { LegoColsChange(app); };
    f.LegoCols.OnChange = [&app](ui::Control&) { LegoColsChange(app); };
    f.HorSize.OnChange = [&app](ui::Control&) { HorSizeChange(app); };
    f.BrickSize.OnChange = [&app](ui::Control&) { HorSizeChange(app); };
}

} // namespace tv
