/*
 * Loads language files into a test application and checks what reaches the text tables, the window
 * captions, the lists and the language menu. Each test writes its files into a temporary folder,
 * except one that reads the shipped translations. It then calls LoadBuiltinLanguage, LoadLanguage
 * or BuildLanguageMenu, or clicks a menu item, and reads the results from the shared App object.
 * Files must be written before the menu is built, because the menu lists what the folder holds at
 * that moment. Values such as "de 52" carry their key number, so a caption shows which key it was
 * filled from.
 */
#include "core/panels/GooPanels.h"
#include "core/panels/HarmPanel.h"
#include "shell/languages/LanguageIO.h"
#include "tests/support/TestApp.h"

#include <QDir>
#include <QFile>
#include <QStringEncoder>
#include <gtest/gtest.h>
#include <map>

namespace tv {
namespace {

// Turns a QString into UTF-8 bytes, so that a failed comparison prints readable text and a plain
// string literal with accented letters can be compared directly.
std::string s(const QString& q) {
    return q.toStdString();
}

// A language folder of its own per test, with files written from text.
class LanguageLoad : public ::testing::Test {
protected:
    // Must stay above app: members are initialised in the order of declaration, and app is a
    // reference into this object.
    test::TestApp t;
    App& app = t.app;

    void SetUp() override {
        // The language folder is moved into the test's own directory before anything is loaded, so
        // the languages installed on the machine play no part.
        app.folders.LanguageDir = t.dir.path() + QStringLiteral("/Languages");
        // A fixed save folder makes the path that the loader appends to Information text 11
        // predictable. The folder itself is not created here.
        app.folders.SaveDir = QStringLiteral("/home/user/Pictures");
        QDir().mkpath(app.folders.LanguageDir);
    }
    // The name goes into the path unchanged, so "../Outside" gives a file one level above the
    // language folder. One test depends on that.
    QString pathOf(const QString& name) const {
        return app.folders.LanguageDir + '/' + name + QStringLiteral(".lan");
    }
    // The ASSERT needs a function that returns void, and on failure it leaves only this helper,
    // not the calling test. The file is flushed and closed when f goes out of scope, so a load
    // right after the call sees all of it.
    void writeBytes(const QString& path, const QByteArray& bytes) const {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    // The text is written as UTF-8 without a byte order mark. Tests of other encodings use
    // writeBytes with bytes of their own.
    void writeLanguage(const QString& name, const QString& text) const {
        writeBytes(pathOf(name), text.toUtf8());
    }
    // A small language: every Interface key reads "<tag> <key>", Variables likewise.
    void writeTaggedLanguage(const QString& name, const QString& tag) const {
        // Both places marked %1 take the key and %2 takes the tag, so key 52 with tag "de" becomes
        // the line "52=de 52", and Variables key 9 becomes "9=de v9". Of the Information section
        // only key 11 is written.
        QString text = QStringLiteral("[Interface]\r\n");
        for (int k = 1; k <= 400; ++k)
            text += QStringLiteral("%1=%2 %1\r\n").arg(k).arg(tag);
        text += QStringLiteral("[Variables]\r\n");
        for (int k = 1; k <= 150; ++k)
            text += QStringLiteral("%1=%2 v%1\r\n").arg(k).arg(tag);
        text += QStringLiteral("[Information]\r\n11=%1 help\r\n").arg(tag);
        writeLanguage(name, text);
    }
    // The index is the zero-based place in the menu, so item 0 is the one captioned "1.". It is
    // valid only after BuildLanguageMenu has filled the menu.
    ui::MenuItem& languageItem(int i) { return app.form1.Language1.item(i); }
};

// Checks both sides of each limit: the last built-in key (352, 111 and 33) has a text, and the key
// after it reads as empty instead of failing.
TEST_F(LanguageLoad, BuiltinTextsLeaveKeysAboveTheirRangesEmpty) {
    LoadBuiltinLanguage(app);
    const LanguageTables& tx = app.texts;
    EXPECT_EQ(tx.interface(352), "Ri");
    EXPECT_TRUE(tx.interface(353).isEmpty());
    EXPECT_TRUE(tx.interface(400).isEmpty());
    EXPECT_EQ(tx.variable(111), "Warning: this script cannot be used for a video simulation");
    EXPECT_TRUE(tx.variable(112).isEmpty());
    EXPECT_FALSE(tx.information(33).isEmpty());
    EXPECT_TRUE(tx.information(34).isEmpty());
    // The list keeps all its 25 entries even where a name is missing, because an entry's position
    // is the pattern kind. Entry 23, for example, is named by Interface key 353, which is just
    // past the built-in range.
    ASSERT_EQ(app.form1.PatternBox.count(), 25);
    EXPECT_TRUE(app.form1.PatternBox.items()[23].isEmpty());
    EXPECT_TRUE(app.form1.PatternBox.items()[24].isEmpty());
    // Only the padding blanks are left when there is no text to put between them.
    EXPECT_EQ(app.form1.harm().TabPos.caption(), "    ");
    // Trailing blanks of the built-in values are dropped by the reader.
    EXPECT_EQ(tx.interface(84), "Video scripts");
    EXPECT_EQ(tx.interface(137), "Masks");
}

TEST_F(LanguageLoad, BuiltinFileHasItsSectionsInOrderWithOneLinePerKey) {
    // Here the built-in file is checked as raw lines, not through the reader, so a missing,
    // doubled or misplaced key shows up at its exact line.
    const QStringList lines = app.form1.English.lines();
    struct Section {
        const char* header;
        int keys;
    };
    // The header spelling is compared exactly, including the small "i" of the last one. Reading
    // that section still works, since section names are matched without regard to case.
    const Section sections[] = {{"[Interface]", 352}, {"[Variables]", 111}, {"[information]", 33}};
    int at = 0;
    for (const Section& sec : sections) {
        ASSERT_LT(at, lines.size());
        EXPECT_EQ(lines[at], QString::fromLatin1(sec.header));
        for (int k = 1; k <= sec.keys; ++k)
            EXPECT_TRUE(lines[at + k].startsWith(QString::number(k) + '=')) << sec.header << " " << k;
        at += sec.keys + 1;
        if (at < lines.size() && lines[at].isEmpty()) ++at;
    }
    // After the last section at most one more line may follow.
    EXPECT_GE(at, lines.size() - 1);
}

TEST_F(LanguageLoad, KindLabelRowsFollowTheVariableTexts) {
    LoadBuiltinLanguage(app);
    // The first index is the pattern kind and the second the slider, counted from 0 to 5.
    const auto& row1 = app.texts.KindLabels[1];
    const char* expected[] = {"Size",           "Pattern",  "Horizontal shift",
                              "Vertical shift", "Symmetry", "Line distance"};
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(row1[i], QString::fromLatin1(expected[i])) << i;
    EXPECT_EQ(app.texts.KindLabels[12][5], "Outer radius");
    EXPECT_EQ(app.texts.KindLabels[21][2], "Rotation");
    EXPECT_TRUE(app.texts.KindLabels[0][2].isEmpty());
    // These kinds have no slider captions at all, so each text in their rows must be empty rather
    // than left over from another kind.
    for (int kind : {9, 10, 11, 13, 20, 22, 24})
        for (const QString& caption : app.texts.KindLabels[kind])
            EXPECT_TRUE(caption.isEmpty()) << kind;
}

TEST_F(LanguageLoad, MissingFileAtStartWarnsAndUsesTheBuiltinTexts) {
    // A usable file is present but is not the one asked for. The "Font" expected below, instead of
    // "de 1", shows that the fallback is the built-in text and not the first file found.
    writeTaggedLanguage(QStringLiteral("Deutsch"), QStringLiteral("de"));
    app.texts.CurrentLanguage = QStringLiteral("Klingon");
    BuildLanguageMenu(app);
    ASSERT_EQ(t.dialogs.messages().size(), 1u);
    EXPECT_EQ(t.dialogs.messages()[0], "Warning: language file not found.\r\nSwitching to English (default)");
    EXPECT_EQ(t.dialogs.shown[0].kind, ui::MessageKind::Warning);
    EXPECT_EQ(app.texts.interface(1), "Font");
    EXPECT_EQ(app.form1.FontBtn.caption(), "Font");
    // The name that was asked for is kept although it could not be loaded, and therefore no menu
    // item is checked.
    EXPECT_EQ(app.texts.CurrentLanguage, "Klingon");
    ASSERT_EQ(app.form1.Language1.count(), 1);
    EXPECT_FALSE(languageItem(0).checked());
}

TEST_F(LanguageLoad, NameFromTheSettingsFileIsUsedOnlyWhenListed) {
    // A file outside the language folder that a crafted name would reach.
    writeTaggedLanguage(QStringLiteral("../Outside"), QStringLiteral("out"));
    app.texts.CurrentLanguage = QStringLiteral("../Outside");
    BuildLanguageMenu(app);
    // The file exists at the path this name leads to, so "Font" instead of "out 1" shows that the
    // name was looked up in the list and not simply turned into a path.
    EXPECT_EQ(app.texts.interface(1), "Font");
    EXPECT_EQ(t.dialogs.messages().size(), 1u);
    EXPECT_EQ(app.form1.Language1.count(), 0);
}

TEST_F(LanguageLoad, MenuListsTheFilesNumberedAndChecksTheCurrentOne) {
    writeTaggedLanguage(QStringLiteral("Deutsch"), QStringLiteral("de"));
    writeTaggedLanguage(QStringLiteral("English"), QStringLiteral("en"));
    // The content is a valid language text, so only the file's extension can keep it out of the
    // menu.
    writeBytes(app.folders.LanguageDir + QStringLiteral("/notes.txt"),
               "[Interface]\r\n1=x\r\n"); // not listed
    app.texts.CurrentLanguage = QStringLiteral("English");
    BuildLanguageMenu(app);
    ASSERT_EQ(app.texts.LanguageNames, QStringList({"Deutsch", "English"}));
    ASSERT_EQ(app.form1.Language1.count(), 2);
    EXPECT_EQ(languageItem(0).caption(), "1.  Deutsch");
    EXPECT_EQ(languageItem(1).caption(), "2.  English");
    EXPECT_TRUE(languageItem(0).radioItem());
    EXPECT_FALSE(languageItem(0).checked());
    EXPECT_TRUE(languageItem(1).checked());
    EXPECT_TRUE(t.dialogs.messages().empty());
    EXPECT_EQ(app.texts.interface(1), "en 1");
}

TEST_F(LanguageLoad, ChoosingALanguageReappliesEveryText) {
    writeTaggedLanguage(QStringLiteral("Deutsch"), QStringLiteral("de"));
    writeTaggedLanguage(QStringLiteral("English"), QStringLiteral("en"));
    app.texts.CurrentLanguage = QStringLiteral("English");
    BuildLanguageMenu(app);
    MainWindow& w = app.form1;
    // Two presets that came with the program and one of the user's own, which keeps its name.
    w.harm().PresetBox.setItems({"a", "b", "mine"});
    app.pendulum.PresetSections = {0, 1, 2};
    app.pendulum.PresetShipped = {true, true, false};
    w.RecipeBox.setItems({"r0", "r1", "r2"});
    w.PatternBox.setItemIndex(5);
    w.GeomBox.setItemIndex(3);
    w.FreeGeomBox.setItemIndex(3);
    w.harm().MultiColorBox.setItemIndex(4);
    w.PatBox2.setItemIndex(2);
    // Deliberately different from the list index 5 set above: the slider captions expected at the
    // end are those of kind 8, so they follow this value and not the list.
    app.shell.PatternKind = 8;

    // The click runs the same path as a user's choice: it loads the file, refills the lists and
    // moves the check mark.
    languageItem(0).click();
    EXPECT_EQ(app.texts.CurrentLanguage, "Deutsch");
    EXPECT_TRUE(languageItem(0).checked());
    EXPECT_FALSE(languageItem(1).checked());
    EXPECT_EQ(w.FontBtn.caption(), "de 1");
    // The blanks around some captions are added by the program and are not part of the file's
    // text, which is "de 3" here.
    EXPECT_EQ(w.TabViewer.caption(), "  de 3  ");
    EXPECT_EQ(w.DeformBox.caption(), " de 36");
    EXPECT_EQ(w.PopupTools.caption(), "  de 52  ");
    // The lists are in the new language and keep every choice.
    EXPECT_EQ(w.PatternBox.itemIndex(), 5);
    // A name that is not translated: the file has a text for every Interface key, yet this entry
    // shows no "de".
    EXPECT_EQ(w.PatternBox.items()[18], "Ministeck");
    EXPECT_EQ(w.PatternBox.items()[23], "de 353");
    EXPECT_EQ(w.GeomBox.itemIndex(), 3);
    EXPECT_EQ(w.FreeGeomBox.itemIndex(), 3);
    EXPECT_EQ(w.harm().MultiColorBox.itemIndex(), 4);
    EXPECT_EQ(w.PatBox2.itemIndex(), 2);
    EXPECT_EQ(w.PatBox2.items()[2], "de 249");
    EXPECT_EQ(w.harm().PresetBox.items(), QStringList({"de 17", "de 18", "mine"}));
    EXPECT_EQ(w.RecipeBox.items(), QStringList({"de 333", "de 334", "de 335"}));
    EXPECT_EQ(app.form2.CancelBtn.caption(), "de 239");
    // The slider captions show the row of the current kind (8: spirograph).
    const char* row8[] = {"de v44", "de v45", "de v46", "de v47", "de v48", "de v9"};
    // The first five captions are Variables texts 44 to 48, but the sixth is text 9, so the row
    // cannot be computed by counting up from its first key.
    ui::Label* labels[] = {&w.LabelP1, &w.LabelP2, &w.LabelP3, &w.LabelP4, &w.LabelP5, &w.LabelP6};
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(labels[i]->caption(), QString::fromLatin1(row8[i])) << i;
}

// The first load fills the lists and selects their first entries (the second one of the free
// geometry list); only a later change keeps what was chosen.
TEST_F(LanguageLoad, FirstLoadSelectsTheFirstEntries) {
    MainWindow& w = app.form1;
    // Emptied lists stand for the state before the first load. With entries present, the earlier
    // choice would be kept, as the test before this one expects.
    w.GeomBox.setItems({});
    w.FreeGeomBox.setItems({});
    w.PatBox1.setItems({});
    LoadBuiltinLanguage(app);
    EXPECT_EQ(w.GeomBox.itemIndex(), 0);
    EXPECT_EQ(w.FreeGeomBox.itemIndex(), 1);
    EXPECT_EQ(w.PatBox1.itemIndex(), 0);
    EXPECT_EQ(w.PatternBox.itemIndex(), 0);
}

// What shows a state keeps showing it in the new language: the tool window's caption, the
// pattern panel's title, the picture and result sizes, the update button of a pendulum kind.
TEST_F(LanguageLoad, ChoosingALanguageKeepsTheWindowInAgreement) {
    writeTaggedLanguage(QStringLiteral("Deutsch"), QStringLiteral("de"));
    // No English file is written, so building the menu falls back on the built-in texts and lists
    // Deutsch alone. The first click below is then a real change of language.
    app.texts.CurrentLanguage = QStringLiteral("English");
    BuildLanguageMenu(app);
    MainWindow& w = app.form1;
    struct Case {
        int kind;
        int hosted; // the panel in the tool window
        // Empty means that the expected caption is taken from the hosted panel itself.
        QString caption;
        QString updateButton;
    };
    const Case cases[] = {
        {11, 0, "de 146", "de 4"}, // manual drawing: the pattern panel's title
        {21, 0, "de 294", "de 4"}, // line halftone
        {15, 4, "", "de 178"},     // harmonograph: its panel's caption, "HiRes pattern"
        {3, 1, "", "de 4"},        // the preferences panel
    };
    app.bitmaps.WorkSourceBmp = Bitmap32(300, 200);
    // The result size is the grid times the cell size: 40 x 20 = 800 wide and 30 x 20 = 600 high.
    // With the 300 x 200 source this gives the "300 x 200  >  800 x 600" expected below.
    app.mesh.GridCols = 40, app.mesh.GridRows = 30, app.mesh.GridCellSize = 20;
    // The application is not reset between cases. From the second case on Deutsch is already the
    // current language, so choosing it again must still apply every caption to the new state.
    for (const Case& c : cases) {
        w.PatternBox.setItemIndex(c.kind);
        app.shell.PatternKind = app.creation.AppliedKind = c.kind;
        app.toolPanels.HostedPanel = c.hosted;
        app.toolPanels.LastPanelSender = c.hosted == 4 ? static_cast<const void*>(&w.HarmBtn) : nullptr;
        // A position other than the start value, so that a language change which reset the sliders
        // would be noticed.
        w.TrackBarP1.setPosition(7);
        // The item is found by its name, because its place in the menu depends on which files the
        // folder holds.
        for (int i = 0; i < w.Language1.count(); ++i)
            if (app.texts.LanguageNames[i] == "Deutsch") languageItem(i).click();
        EXPECT_EQ(w.PatternBox.itemIndex(), c.kind);
        EXPECT_EQ(app.shell.PatternKind, c.kind);
        EXPECT_EQ(w.TrackBarP1.position(), 7);
        // Read after the click, so the panel's caption is already in the new language when the
        // tool window is compared with it.
        const QString expected =
            c.caption.isEmpty() ? w.dockedPanels()[std::size_t(c.hosted)]->caption() : c.caption;
        EXPECT_EQ(app.form3.caption(), expected) << c.kind;
        EXPECT_EQ(w.UpdateBtn.caption(), c.updateButton) << c.kind;
        EXPECT_EQ(w.Label13.caption(), "de v9: 300 x 200  >  800 x 600") << c.kind;
    }
}

// The script-file labels keep the script their lists hold (and its strike-through) in the new
// language; without a script they read the caption alone.
TEST_F(LanguageLoad, ScriptFileLabelsKeepTheirScriptAfterALanguageChange) {
    writeTaggedLanguage(QStringLiteral("Deutsch"), QStringLiteral("de"));
    app.texts.CurrentLanguage = QStringLiteral("English");
    BuildLanguageMenu(app);
    MainWindow& w = app.form1;
    // The full path is stored, but the label is expected to show only the file name after its
    // caption.
    app.shell.HarmScriptFileName = t.dir.filePath(QStringLiteral("swing.spt"));
    app.scripts.HarmLabelStruck = true;
    // The other script label has no script. Its caption must end at the colon, without a trailing
    // blank or a strike-through.
    app.shell.MeshScriptFileName.clear();
    for (int i = 0; i < w.Language1.count(); ++i)
        if (app.texts.LanguageNames[i] == "Deutsch") languageItem(i).click();
    EXPECT_EQ(w.harm().Label79.caption(), QStringLiteral("de 278: swing.spt"));
    EXPECT_TRUE(w.harm().Label79.strikeOut());
    EXPECT_EQ(w.Label99.caption(), QStringLiteral("de 278:"));
    EXPECT_FALSE(w.Label99.strikeOut());
}

TEST_F(LanguageLoad, MissingFileChosenFromTheMenuWarnsAndKeepsTheTexts) {
    writeTaggedLanguage(QStringLiteral("Deutsch"), QStringLiteral("de"));
    writeTaggedLanguage(QStringLiteral("English"), QStringLiteral("en"));
    app.texts.CurrentLanguage = QStringLiteral("Deutsch");
    BuildLanguageMenu(app);
    // Removed only after the menu was built, so the item is still there to be clicked while its
    // file is gone.
    ASSERT_TRUE(QFile::remove(pathOf(QStringLiteral("English"))));

    languageItem(1).click();
    ASSERT_EQ(t.dialogs.messages().size(), 1u);
    // The warning comes in the language still loaded, from Variables texts 79 and 80. At program
    // start the same situation gives the English warning and the built-in texts instead.
    EXPECT_EQ(t.dialogs.messages()[0], "de v79\r\nde v80");
    // The chosen name is stored although its file could not be read, while the texts and the check
    // mark stay with Deutsch. The name and the shown language therefore differ after a failed
    // choice.
    EXPECT_EQ(app.texts.CurrentLanguage, "English");
    EXPECT_EQ(app.form1.FontBtn.caption(), "de 1");
    EXPECT_TRUE(languageItem(0).checked());
    EXPECT_FALSE(languageItem(1).checked());
}

TEST_F(LanguageLoad, LongValuesAreCutTo2047Characters) {
    // The Interface line is needed as well: a file without any Interface text is refused as a
    // whole, and the long value would then not be read.
    writeLanguage(QStringLiteral("Long"), QStringLiteral("[Interface]\r\n1=Font\r\n[Information]\r\n5=") +
                                              QString(3000, 'x') + QStringLiteral("\r\n"));
    LoadLanguage(app, pathOf(QStringLiteral("Long")));
    EXPECT_EQ(app.texts.information(5).size(), 2047);
    EXPECT_EQ(app.texts.interface(1), "Font");
    EXPECT_EQ(app.texts.interface(2), "Load mask"); // not in the file: the built-in text
}

// A file of only some keys keeps the built-in English text for every key it lacks; a key it has
// keeps the file's text, also an empty one, except that no menu title is left empty.
TEST_F(LanguageLoad, KeysTheFileLacksKeepTheBuiltinTexts) {
    LoadBuiltinLanguage(app);
    // A copy, not a reference: the loads below overwrite app.texts, and the comparison needs the
    // built-in values as they were.
    const LanguageTables builtin = app.texts;
    // Without a built-in text for key 4, the "empty value" case could not tell an empty text kept
    // from the file from a key that was never filled.
    ASSERT_FALSE(builtin.interface(4).isEmpty());

    // The first tenth of the built-in Interface keys, each with a text of its own.
    QString tenth = QStringLiteral("[Interface]\r\n");
    std::vector<std::pair<int, QString>> tenthKeys;
    // Stops at 35 of the 352 built-in keys, below key 51 (the second pattern name) and key 52 (the
    // Tools title), so the captions checked at the end must still be the built-in ones.
    for (int k = 1; k <= 35; ++k) {
        tenth += QStringLiteral("%1=own %1\r\n").arg(k);
        tenthKeys.emplace_back(k, QStringLiteral("own %1").arg(k));
    }
    struct Case {
        const char* name;
        QString text;
        std::vector<std::pair<int, QString>> own; // Interface keys the file sets
    };
    const Case cases[] = {
        {"one key", QStringLiteral("[Interface]\r\n1=Only\r\n"), {{1, "Only"}}},
        {"empty value", QStringLiteral("[Interface]\r\n1=Only\r\n4=\r\n"), {{1, "Only"}, {4, ""}}},
        {"first tenth", tenth, tenthKeys},
    };
    MainWindow& w = app.form1;
    for (const Case& c : cases) {
        writeLanguage(QStringLiteral("Part"), c.text);
        t.dialogs.shown.clear();
        EXPECT_TRUE(LoadLanguage(app, pathOf(QStringLiteral("Part")))) << c.name;
        EXPECT_TRUE(t.dialogs.messages().empty()) << c.name;
        std::map<int, QString> own(c.own.begin(), c.own.end());
        // Runs to the end of the table and not just to 352, so keys that are empty in the built-in
        // texts must also stay empty.
        for (int k = 1; k <= LanguageTables::kInterfaceKeys; ++k) {
            if (own.count(k)) continue;
            EXPECT_EQ(s(app.texts.interface(k)), s(builtin.interface(k))) << c.name << " " << k;
        }
        // For the "empty value" case this expects key 4 to be empty: a key that is present but has
        // no value counts as set and is not replaced by the built-in text.
        for (const auto& [k, text] : own)
            EXPECT_EQ(s(app.texts.interface(k)), s(text)) << c.name << " " << k;
        for (int k = 1; k <= LanguageTables::kVariableKeys; ++k)
            EXPECT_EQ(s(app.texts.variable(k)), s(builtin.variable(k))) << c.name << " " << k;
        for (int k = 1; k <= LanguageTables::kInformationKeys; ++k)
            EXPECT_EQ(s(app.texts.information(k)), s(builtin.information(k))) << c.name << " " << k;
        EXPECT_EQ(w.StatusBar.panelText(1), " Ready") << c.name;
        EXPECT_EQ(w.PatternBox.items()[1], builtin.interface(51)) << c.name;
        EXPECT_EQ(w.PopupTools.caption(), "  Tools  ") << c.name;
        EXPECT_EQ(w.PopupWindows.caption(), "  Windows  ") << c.name;
        EXPECT_EQ(w.PopupFile.caption(), "  File  ") << c.name;
        EXPECT_EQ(w.PopupProject.caption(), "  Project  ") << c.name;
    }
}

// The captions of the goo pattern's panel and button in the shipped translations: the design's
// own keys, the randomness caption from its Variables text.
TEST_F(LanguageLoad, ShippedTranslationsCaptionTheGooPattern) {
    MainWindow& w = app.form1;
    const struct {
        const char* language;
        const char* button;     // GooBtn2
        const char* randomness; // GooRandLbl
        const char* divisions;  // Label84
    } cases[] = {
        {"Deutsch", "Goo-Muster", "Zufälligkeit", "Anzahl der Teilungen"},
        {"Nederlands", "Goo-patroon", "Willekeur", "Aantal verdelingen"},
    };
    for (const auto& c : cases) {
        // Read from the source tree and not from the test's folder, so this test fails when a
        // shipped translation changes one of these captions.
        const QString file = QStringLiteral(TIRAVOX_SOURCE_DIR "/resources/Languages/") + c.language + ".lan";
        ASSERT_TRUE(LoadLanguage(app, file)) << c.language;
        EXPECT_EQ(s(w.GooBtn2.caption()), c.button);
        EXPECT_EQ(s(w.goo().GooRandLbl.caption()), c.randomness);
        EXPECT_EQ(s(w.goo().Label84.caption()), c.divisions);
    }
}

TEST_F(LanguageLoad, MenuTitlesAreNeverEmpty) {
    // The cases run in this order on one window, so "Extras" from the first must give way to
    // "Tools" in the second rather than stay. The last two rows set key 1 so that the file has an
    // Interface text and is accepted.
    const struct {
        const char* text;
        const char* tools;
        const char* project;
    } cases[] = {
        {"[Interface]\r\n52=Extras\r\n377=Projekt\r\n", "  Extras  ", "  Projekt  "},
        {"[Interface]\r\n1=Font\r\n52=\r\n377=\r\n", "  Tools  ", "  Project  "},
        {"[Interface]\r\n1=Font\r\n52=   \r\n377=\"\"\r\n", "  Tools  ", "  Project  "},
    };
    for (const auto& c : cases) {
        writeLanguage(QStringLiteral("Menus"), QString::fromLatin1(c.text));
        ASSERT_TRUE(LoadLanguage(app, pathOf(QStringLiteral("Menus")))) << c.text;
        EXPECT_EQ(app.form1.PopupTools.caption(), c.tools) << c.text;
        // Interface key 377 lies past the built-in range, which ends at 352, so "Project" cannot
        // come from the built-in table and needs a source of its own.
        EXPECT_EQ(app.form1.PopupProject.caption(), c.project) << c.text;
    }
}

TEST_F(LanguageLoad, AutomaticSaveSuffixIsAddedOnceAlsoAfterTwoLoads) {
    // Built from the SaveDir given in SetUp. The path is the program's addition, since the
    // language file holds only the sentence before it.
    const QString suffix = QStringLiteral(" \"/home/user/Pictures/Result.jpg\".");
    LoadBuiltinLanguage(app);
    // The second load must start again from the plain text. Appending to the text already in the
    // table would name the file twice.
    LoadBuiltinLanguage(app);
    EXPECT_TRUE(app.texts.information(11).endsWith(suffix));
    EXPECT_EQ(app.texts.information(11).count(QStringLiteral("Result.jpg")), 1);

    writeTaggedLanguage(QStringLiteral("Deutsch"), QStringLiteral("de"));
    LoadLanguage(app, pathOf(QStringLiteral("Deutsch")));
    LoadLanguage(app, pathOf(QStringLiteral("Deutsch")));
    EXPECT_EQ(app.texts.information(11), QStringLiteral("de help") + suffix);
}

TEST_F(LanguageLoad, FileEncodingsAreRecognised) {
    // Also covers the reader's tolerance: a section name in small letters, blanks around the
    // equals sign, and quotes that are not part of the value.
    const QString text = QStringLiteral("[interface]\r\n1 = \"Schrift \u00e4\u00df\"\r\n");
    // The length is given because these two bytes are the byte order mark, which the encoder below
    // does not write by itself.
    QByteArray utf16 = QByteArray("\xff\xfe", 2);
    auto toUtf16 = QStringEncoder(QStringEncoder::Utf16LE);
    // The encoder's call gives only a pending conversion; building a QByteArray from it is what
    // produces the bytes.
    utf16 += QByteArray(toUtf16(text));
    // In this form the two letters are the bytes E4 DF. That is not valid UTF-8, because E4 must
    // be followed by a byte from 80 to BF, so the file can be told apart from the UTF-8 cases.
    QByteArray cp1252 = text.toLatin1(); // the two letters are the same bytes in Windows-1252
    const std::pair<const char*, QByteArray> cases[] = {
        {"utf8", text.toUtf8()},
        {"utf8-bom", QByteArray("\xef\xbb\xbf") + text.toUtf8()},
        {"utf16-bom", utf16},
        {"cp1252", cp1252},
    };
    for (const auto& [name, bytes] : cases) {
        writeBytes(pathOf(QString::fromLatin1(name)), bytes);
        LoadLanguage(app, pathOf(QString::fromLatin1(name)));
        EXPECT_EQ(s(app.texts.interface(1)), s(QStringLiteral("Schrift \u00e4\u00df"))) << name;
    }
}

// A file from which no caption reads would blank every caption, the menu bar included.
TEST_F(LanguageLoad, FileWithoutInterfaceTextsIsRefusedAndEnglishStays) {
    QByteArray junk;
    // Gives the same bytes on every run: 0, 239, 222 and so on. As 7919 is odd, each run of 256
    // bytes contains every byte value once, zero included.
    for (int i = 0; i < 5000; ++i)
        junk.append(char((i * 7919) % 256));
    // Each case lacks a non-empty Interface text under a key from 1 to 400, though for a different
    // reason. Keys 0, 401 and "abc" are outside that range, and a key without a value does not
    // count as a text.
    const std::pair<const char*, QByteArray> cases[] = {
        {"garbage", junk},
        {"empty", QByteArray()},
        {"no sections", QByteArray("1=Font\r\n2=Help\r\n")},
        {"only other sections", QByteArray("[Variables]\r\n10=Bereit\r\n")},
        {"empty texts", QByteArray("[Interface]\r\n1=\r\n4=\r\n")},
        {"keys out of range", QByteArray("[Interface]\r\n0=x\r\n401=y\r\nabc=z\r\n")},
    };
    for (const auto& [name, bytes] : cases) {
        // The messages are counted from this record, so it is cleared to let each case expect
        // exactly one.
        t.dialogs.shown.clear();
        // Blanked first, so that a caption found afterwards must have been set by this load and
        // not by an earlier case.
        app.form1.PopupFile.setCaption(QString());
        writeBytes(pathOf(QString::fromLatin1(name)), bytes);
        // False means only that the file was not used. The built-in texts are still applied to the
        // tables and the window, which the checks below rely on.
        EXPECT_FALSE(LoadLanguage(app, pathOf(QString::fromLatin1(name)))) << name;
        ASSERT_EQ(t.dialogs.messages().size(), 1u) << name;
        EXPECT_EQ(t.dialogs.messages()[0],
                  "Warning: language file not found.\r\nSwitching to English (default)")
            << name;
        EXPECT_EQ(app.texts.interface(4), "Update mosaic") << name;
        EXPECT_FALSE(app.form1.PopupFile.caption().trimmed().isEmpty()) << name;
        EXPECT_EQ(app.form1.PatternBox.count(), 25) << name;
    }
}

TEST_F(LanguageLoad, OwnLanguageInvitationHasTenLines) {
    MakeOwnLanguage(app);
    ASSERT_EQ(t.dialogs.messages().size(), 1u);
    // The invitation is a single message whose lines are joined by CR LF, so splitting on that
    // pair gives the lines as they are shown.
    const QStringList lines = t.dialogs.messages()[0].split(QStringLiteral("\r\n"));
    ASSERT_EQ(lines.size(), 10);
    EXPECT_EQ(lines[0], "Hi.");
    EXPECT_EQ(lines[5], "In the subfolder \"Languages\" you find the translation files. Just have a look.");
    EXPECT_EQ(lines[9], "Thank you !");
    EXPECT_EQ(t.dialogs.shown[0].kind, ui::MessageKind::Information);
}

} // namespace
} // namespace tv
