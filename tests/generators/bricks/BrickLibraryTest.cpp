/*
 * Checks how library and recipe texts are read and what the brick panel does with them. The first
 * half calls the readers directly, on the built-in texts and on short ones put together by
 * libraryText, and compares the resulting tables. The second half goes through the panel: the
 * pattern kind chooses a library, loading it fills the checked colour list, and a recipe then sets
 * the check marks by palette position. A text that cannot be read has to leave the loaded library
 * and the list as they were.
 */
#include "core/PatternKinds.h"
#include "generators/bricks/BrickLibraryReader.h"
#include "generators/bricks/BricksPanel.h"
#include "tests/support/TestApp.h"

#include <gtest/gtest.h>

namespace tv {
namespace {

// Looks a type up by its ID so that the tests do not depend on its position. An unknown ID gives
// -1, so an ID used to index BrickTypes must exist in the library.
int typeIndex(const BrickLibrary& lib, const char* id) {
    return int(lib.BrickTypeNames.indexOf(QString::fromLatin1(id)));
}

TEST(BrickLibraryTest, MinisteckTables) {
    const std::optional<BrickLibrary> lib = ReadBrickLibrary(BuiltinMinisteckLibrary());
    ASSERT_TRUE(lib);
    EXPECT_EQ(lib->LibraryName, "Ministeck");
    EXPECT_EQ(lib->ColourCount(), 24);
    EXPECT_EQ(lib->BrickTypeCount(), 5);
    EXPECT_EQ(lib->LShapeTypeIndex, 4);
    // A stone that lists a colour gets availability 10 for it, and 0 otherwise. In this library
    // each of the 5 types comes in all 24 colours.
    for (int t = 0; t < 5; ++t)
        for (int c = 0; c < 24; ++c)
            EXPECT_EQ(lib->availability(t, c), 10) << t << " " << c;
    EXPECT_EQ(lib->ColourNames[19], "Dark BLue");
    EXPECT_EQ(lib->ColourNumbers[19], 31604);
    EXPECT_EQ(lib->PaletteRGB[4], Color::fromRgb(227, 151, 127));
    EXPECT_EQ(lib->PaletteColor32[4], Pixel32::fromRgb(227, 151, 127));
    // The pair holds the first and second size of the type: type 2 is 1 x 3 and type 3 is 2 x 2.
    EXPECT_EQ(lib->BrickTypes[2].first, 1);
    EXPECT_EQ(lib->BrickTypes[2].second, 3);
    EXPECT_EQ(lib->BrickTypes[3].first, 2);
    EXPECT_EQ(lib->BrickTypes[3].second, 2);
}

TEST(BrickLibraryTest, LegoTables) {
    const std::optional<BrickLibrary> lib = ReadBrickLibrary(BuiltinLegoLibrary());
    ASSERT_TRUE(lib);
    EXPECT_EQ(lib->ColourCount(), 32);
    EXPECT_EQ(lib->BrickTypeCount(), 16);
    // No type of this library is an L-shape, which the reader marks with -1 instead of an index.
    EXPECT_EQ(lib->LShapeTypeIndex, -1);
    EXPECT_EQ(lib->ColourNames[25], "Dark Purple");
    EXPECT_EQ(lib->PaletteRGB[31], Color::fromRgb(106, 14, 21));

    // This type is listed in six colours only, so the loop checks the zeros as well as the tens.
    const int t772 = typeIndex(*lib, "772");
    for (int c = 0; c < 32; ++c) {
        const bool listed = c == 0 || c == 1 || c == 4 || c == 7 || c == 11 || c == 20;
        EXPECT_EQ(lib->availability(t772, c), listed ? 10 : 0) << c;
    }
    // The same table read the other way: colour 25 belongs to a single type, and the other 15 must
    // show 0 for it.
    for (int t = 0; t < 16; ++t)
        EXPECT_EQ(lib->availability(t, 25), t == typeIndex(*lib, "3004") ? 10 : 0)
            << lib->BrickTypeNames[t].toStdString();
    const int t3009 = typeIndex(*lib, "3009");
    for (int c : {25, 29, 30})
        EXPECT_EQ(lib->availability(t3009, c), 0);
    // Colour 28 lies between the missing 25 and 29, so a row shifted by one place would fail here.
    EXPECT_EQ(lib->availability(t3009, 28), 10);
    EXPECT_EQ(lib->BrickTypes[std::size_t(typeIndex(*lib, "2465"))].second, 16);
    EXPECT_EQ(lib->BrickTypes[std::size_t(typeIndex(*lib, "3006"))].first, 2);
}

// A small library text; `set` and `bricks` are spliced in.
QByteArray libraryText(const QByteArray& set, const QByteArray& bricks, bool withBricks = true) {
    QByteArray t =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<dataset><library>Test</library><set>" + set + "</set>";
    // Leaving the element out is a different case from an empty one: passing empty text for
    // `bricks` still writes the element, and NoBricks needs it gone.
    if (withBricks) t += "<bricks>" + bricks + "</bricks>";
    return t + "</dataset>";
}

// Colour numbers 7 and 9 take palette indexes 0 and 1. The comment and the note between them must
// not use up an index, or B would move to 2.
const QByteArray kTwoColours =
    "<color number=\"7\"><name>A</name><red>1</red><green>2</green><blue>3</blue></color>"
    "<!-- a comment --><note>skipped</note>"
    "<color number=\"9\"><name>B</name><red>4</red><green>5</green><blue>6</blue></color>";

TEST(BrickLibraryTest, OnlyColourChildrenArePaletteColours) {
    // Stone colours refer to the palette by number, not by position: number 9 is B at index 1. A
    // is not listed, so its availability stays 0.
    const QByteArray bricks =
        "<stone ID=\"x\"><color number=\"9\"><name>B</name><width>1</width><height>2</height>"
        "</color><color number=\"42\"><name>?</name><width>1</width><height>2</height></color>"
        "</stone><stone ID=\"L-shape\"/>";
    const std::optional<BrickLibrary> lib = ReadBrickLibrary(libraryText(kTwoColours, bricks));
    ASSERT_TRUE(lib);
    ASSERT_EQ(lib->ColourCount(), 2);
    EXPECT_EQ(lib->ColourNames, QStringList({"A", "B"}));
    EXPECT_EQ(lib->PaletteRGB[1], Color::fromRgb(4, 5, 6));
    // Colour number 42 is not in the palette and is ignored.
    EXPECT_EQ(lib->availability(0, 0), 0);
    EXPECT_EQ(lib->availability(0, 1), 10);
    // A stone without colours keeps sizes 0 and 0.
    EXPECT_EQ(lib->BrickTypes[1].first, 0);
    EXPECT_EQ(lib->BrickTypes[1].second, 0);
    // The ID "L-shape" is what sets the index; the stone is the second one, so it is 1.
    EXPECT_EQ(lib->LShapeTypeIndex, 1);
}

struct BadText {
    // Becomes the last part of the test's name, so it has to be unique and use characters that
    // googletest accepts there, which excludes spaces and hyphens.
    const char* name;
    QByteArray text;
};

class BrickLibraryFailureTest : public ::testing::TestWithParam<BadText> {};

TEST_P(BrickLibraryFailureTest, GivesNothing) {
    QString error;
    // Failure has two signs that go together, an empty result and a filled error text.
    EXPECT_FALSE(ReadBrickLibrary(GetParam().text, &error));
    EXPECT_FALSE(error.isEmpty());
}

// The texts cover a missing element, a colour with one child too few, a colour without its number,
// a channel one past 255, a stone colour without its height, elements left open and no text at
// all. Passing empty bricks in the colour cases keeps the element present, so the colour is what
// is wrong.
INSTANTIATE_TEST_SUITE_P(
    Texts, BrickLibraryFailureTest,
    ::testing::Values(
        BadText{"NoBricks", libraryText(kTwoColours, {}, false)},
        BadText{"ColourWithThreeChildren",
                libraryText("<color number=\"1\"><name>A</name><red>1</red><green>2</green></color>", {})},
        BadText{"ColourWithoutNumber",
                libraryText("<color><name>A</name><red>1</red><green>2</green><blue>3</blue>"
                            "</color>",
                            {})},
        BadText{"RedOutOfRange",
                libraryText(
                    "<color number=\"1\"><name>A</name><red>256</red><green>2</green><blue>3</blue></color>",
                    {})},
        BadText{"StoneColourWithoutHeight",
                libraryText(kTwoColours, "<stone ID=\"x\"><color number=\"7\"><name>A</name><width>1</width>"
                                         "</color></stone>")},
        BadText{"NotXml", QByteArray("<dataset><set>")}, BadText{"Empty", QByteArray()}),
    [](const ::testing::TestParamInfo<BadText>& info) { return std::string(info.param.name); });

TEST(BrickRecipesTest, CodesOfBothSystems) {
    const BrickRecipeCodes codes = ReadBrickRecipes(BuiltinBrickRecipes());
    // A code has one digit for each palette colour, so its length must equal the colour count of
    // its library, 24 or 32.
    for (int i = 0; i < 18; ++i) {
        EXPECT_EQ(codes.ministeck[std::size_t(i)].size(), 24) << i;
        EXPECT_EQ(codes.lego[std::size_t(i)].size(), 32) << i;
    }
    EXPECT_EQ(codes.ministeck[5], "111000000100100000000000");
    EXPECT_EQ(codes.lego[17], "00000001111110010000000000000000");
    // A text with just the first section leaves the codes of the other system empty.
    EXPECT_TRUE(ReadBrickRecipes("[M_Codes]\n0=1\n").lego[0].isEmpty());
}

class BricksPanelLibraryTest : public ::testing::Test {
protected:
    test::TestApp t;
    // Bound to the member above, so `t` has to stay declared first.
    App& app = t.app;
    void SetUp() override {
        // The 18 recipe names and the error message are put in place before the panel is set up,
        // since later checks compare the box items and the dialog with them.
        for (int i = 0; i < 18; ++i)
            app.texts.InterfaceTexts[std::size_t(333 + i)] = QStringLiteral("recipe %1").arg(i);
        app.texts.VariableTexts[100] = QStringLiteral("Error in reading project file. Please try again");
        InitBricks(app);
        WireBricksPanel(app);
    }
    // Gives the checked positions in rising order, so they can be compared directly with the
    // places of the 1 digits in a recipe code.
    std::vector<int> checkedItems() const {
        std::vector<int> out;
        for (int i = 0; i < app.form1.ColorsList.count(); ++i)
            if (app.form1.ColorsList.checked(i)) out.push_back(i);
        return out;
    }
};

TEST_F(BricksPanelLibraryTest, LoadFillsTheCheckedColourList) {
    app.shell.PatternKind = KindIndex(Kind::Ministeck);
    LoadKindLibrary(app);
    EXPECT_EQ(app.form1.ColorsList.count(), 24);
    EXPECT_EQ(app.form1.ColorsList.checkedCount(), 24);
    EXPECT_EQ(app.form1.ColorsList.items()[0], "Light Gray");
    // Painted in the palette colour, black text on light colours and white on dark ones.
    EXPECT_EQ(app.form1.ColorsList.itemColors(0)->background, Color::fromRgb(180, 180, 180));
    // The light grey of item 0 gets black text, while item 1 is dark enough to need white.
    EXPECT_EQ(app.form1.ColorsList.itemColors(0)->text, kBlack);
    EXPECT_EQ(app.form1.ColorsList.itemColors(1)->text, kWhite);
    EXPECT_EQ(app.form1.RecipeBox.count(), 18);
    EXPECT_EQ(app.form1.RecipeBox.itemIndex(), 0);
    EXPECT_EQ(app.form1.RecipeBox.items()[5], "recipe 5");
}

TEST_F(BricksPanelLibraryTest, RecipeChecksItsColours) {
    // Without this flag a chosen recipe changes no check marks, as
    // RecipeWaitsForTheFirstActivation shows.
    app.flags.FormActivated = true;
    app.shell.PatternKind = KindIndex(Kind::Ministeck);
    LoadKindLibrary(app);
    app.form1.RecipeBox.select(5);
    // Code 5 is 111000000100100000000000, with its 1 digits at places 0, 1, 2, 9 and 12.
    EXPECT_EQ(checkedItems(), std::vector<int>({0, 1, 2, 9, 12}));

    app.shell.PatternKind = KindIndex(Kind::LegoBricks);
    LoadKindLibrary(app);
    app.form1.RecipeBox.select(1); // 00000100111000000000000000001001
    EXPECT_EQ(checkedItems(), std::vector<int>({5, 8, 9, 10, 28, 31}));
    // Recipe 0 checks the whole palette again, whatever was chosen before.
    app.form1.RecipeBox.select(0);
    EXPECT_EQ(app.form1.ColorsList.checkedCount(), 32);
}

TEST_F(BricksPanelLibraryTest, RecipeWaitsForTheFirstActivation) {
    app.shell.PatternKind = KindIndex(Kind::Ministeck);
    LoadKindLibrary(app);
    app.form1.RecipeBox.select(5);
    // FormActivated was not set, so the selection leaves all 24 colours checked as loading did.
    EXPECT_EQ(app.form1.ColorsList.checkedCount(), 24);
}

TEST_F(BricksPanelLibraryTest, SelectingTheKindAppliesTheRecipeShown) {
    app.flags.FormActivated = true;
    app.shell.PatternKind = KindIndex(Kind::Ministeck);
    // The recipe is on show before the kind is selected. SelectBrickKind has to load the library
    // and then apply recipe 5 to it; in the other order, loading would check everything again.
    app.form1.RecipeBox.setItemIndex(5);
    SelectBrickKind(app);
    EXPECT_EQ(checkedItems(), std::vector<int>({0, 1, 2, 9, 12}));
}

TEST_F(BricksPanelLibraryTest, BadTextKeepsTheLibraryAndShowsTheErrorBox) {
    app.shell.PatternKind = KindIndex(Kind::LegoBricks);
    LoadKindLibrary(app);
    // Serves as a marker: loading checks every colour, so item 3 would be checked again if a
    // failed load had refilled the list.
    app.form1.ColorsList.setChecked(3, false);
    for (const QByteArray& bad :
         {libraryText(kTwoColours, {}, false),
          libraryText("<color number=\"1\"><name>A</name><red>1</red><green>2</green></color>", {})}) {
        // The loop runs twice on the same app, so the count is taken each time to show that each
        // bad text opens exactly one box.
        const std::size_t before = t.dialogs.shown.size();
        LoadBrickLibrary(app, bad);
        ASSERT_EQ(t.dialogs.shown.size(), before + 1);
        EXPECT_EQ(t.dialogs.shown.back().kind, ui::MessageKind::Error);
        EXPECT_EQ(t.dialogs.shown.back().text, "Error in reading project file. Please try again");
        EXPECT_EQ(app.bricks.library.ColourCount(), 32);
        EXPECT_EQ(app.bricks.library.BrickTypeCount(), 16);
        EXPECT_EQ(app.form1.ColorsList.count(), 32);
        EXPECT_FALSE(app.form1.ColorsList.checked(3));
    }
}

} // namespace
} // namespace tv
