/*
 * Turns numbered texts from ini data into the captions, lists and help texts of the windows.
 * BuildLanguageMenu lists the language files and loads the current one, and SelectLanguage loads
 * another on a menu click. Both go through LoadLanguage, which fills the tables in app.texts and
 * then pushes them out with applyTables. The tables are the shared state that the other routines
 * read, so they must be filled before anything is applied. Applying puts some captions back to
 * fixed start values, so a change at run time has to end with restateWindow.
 */
#include "shell/languages/LanguageIO.h"
#include "core/TextKeys.h"

#include "core/App.h"
#include "core/PatternKinds.h"
#include "core/panels/ExtractPanel.h"
#include "core/panels/GooPanels.h"
#include "core/panels/HarmPanel.h"
#include "generators/pendulum/ColourPresets.h"
#include "platform/io/FileHelpers.h"
#include "platform/io/IniFile.h"
#include "platform/io/SafeFiles.h"
#include "shell/languages/LanguageCaptions.h"
#include "shell/patterns/KindSelection.h"
#include "shell/windows/ShowSizeInfo.h"
#include "shell/windows/ToolWindowPanels.h"
#include "video/scripts/ScriptEditing.h"

#include <QDir>
#include <QFileInfo>
#include <algorithm>
#include <unordered_map>

namespace tv {
namespace {

const QString kCrLf = QStringLiteral("\r\n");

// The name goes into the path unchecked, so callers pass only names found in LanguageNames:
// "Dutch" gives LanguageDir + "/Dutch.lan".
QString languagePath(const App& app, const QString& name) {
    return app.folders.LanguageDir + QLatin1Char('/') + name + QStringLiteral(".lan");
}

// Parses the ini text held by the English control of the main window, so the fallback needs no
// file on disk. Each call parses it again.
io::IniFile builtinLanguage(const App& app) {
    return io::IniFile::fromBytes(app.form1.English.text().toUtf8());
}

// The three tables from the file; a key the file lacks takes the fallback's text (the built-in
// English), so a file of only some keys blanks no caption.
void readTables(App& app, const io::IniFile& file, const io::IniFile& fallback) {
    LanguageTables& t = app.texts;
    // The choice depends on whether the key exists, not on whether its text is empty.
    auto read = [&](const QString& section, int k) {
        const QString key = QString::number(k);
        return file.valueExists(section, key) ? file.readString(section, key)
                                              : fallback.readString(section, key);
    };
    const QString interface = QStringLiteral("Interface");
    const QString variables = QStringLiteral("Variables");
    const QString information = QStringLiteral("Information");
    // Keys count from 1 and the upper bound is included, so each table needs one entry more than
    // its key count. Entry 0 is not written here.
    for (int k = 1; k <= LanguageTables::kInterfaceKeys; ++k)
        t.InterfaceTexts[k] = read(interface, k);
    for (int k = 1; k <= LanguageTables::kVariableKeys; ++k)
        t.VariableTexts[k] = read(variables, k);
    for (int k = 1; k <= LanguageTables::kInformationKeys; ++k)
        t.InformationTexts[k] = read(information, k);
}

// Every control of the main window by name, wherever it is docked now.
std::unordered_map<QString, ui::Control*> mainWindowControls(App& app) {
    std::unordered_map<QString, ui::Control*> byName;
    // emplace keeps the first entry of a name, so a later control with the same name does not
    // replace it. The map holds plain pointers and is built anew for each use rather than stored.
    auto add = [&](ui::Control& c) { byName.emplace(c.name(), &c); };
    app.form1.forEachDescendant(add);
    for (ui::Panel* panel : app.form1.dockedPanels()) {
        byName.emplace(panel->name(), panel);
        panel->forEachDescendant(add);
    }
    return byName;
}

// Captions from the key list go first and the composed ones after them, so a composed caption wins
// if a control gets both.
void applyCaptions(App& app) {
    MainWindow& w = app.form1;
    const LanguageTables& t = app.texts;
    auto controls = mainWindowControls(app);
    for (const CaptionKey& ck : MainWindowCaptionKeys()) {
        const QString name = QString::fromLatin1(ck.name);
        QString text = t.interface(ck.key);
        // Padding goes by the control's name, not by the text key, so one text can show padded on
        // a tab and plain elsewhere.
        if (UsesTabPadding(name))
            text = PadTabCaption(text);
        else if (UsesGroupPadding(name))
            text = PadGroupCaption(text);
        // Controls are searched before menu items. A name found in neither is skipped without a
        // message.
        if (auto it = controls.find(name); it != controls.end())
            it->second->setCaption(text);
        else if (ui::MenuItem* item = w.MainMenu.find(name))
            item->setCaption(text);
    }
    // The four menus of the window frame. A menu without a title cannot be found or opened (the
    // built-in texts have no "Project"), so an empty title takes the menu's English name.
    auto menuTitle = [&](int key, const char* english) {
        // Trimming serves the test only: a title of blanks counts as empty, while a real title
        // keeps its own blanks inside the padding.
        const QString text = t.interface(key);
        return PadTabCaption(text.trimmed().isEmpty() ? QString::fromLatin1(english) : text);
    };
    w.PopupTools.setCaption(menuTitle(keys::ToolsMenu, "Tools"));
    w.PopupWindows.setCaption(menuTitle(keys::WindowsMenu, "Windows"));
    w.PopupFile.setCaption(menuTitle(keys::FileMenu, "File"));
    w.PopupProject.setCaption(menuTitle(keys::ProjectMenu, "Project"));
    // Composed captions.
    w.NoRim.setCaption(t.interface(keys::WhiteRim) + QStringLiteral(": 25"));
    // The 60 is fixed text, not the slider's value; restateWindow later writes the position of
    // HorSize in its place.
    w.Label68.setCaption(t.interface(keys::Amount) + QStringLiteral(": 60"));
    w.PantoProgLbl.setCaption(t.interface(keys::Progress) + QLatin1Char(':'));
    // The script-file labels keep naming the script that their lists hold.
    SetScriptFileLabel(app, false, app.shell.HarmScriptFileName, app.scripts.HarmLabelStruck);
    SetScriptFileLabel(app, true, app.shell.MeshScriptFileName, app.scripts.MeshLabelStruck);
    // Joins two texts as "a (b)". The labels below combine 210 and 211 with 388 and 389, so four
    // captions need only four keys.
    auto pair = [&](int a, int b) {
        return t.interface(a) + QStringLiteral(" (") + t.interface(b) + QLatin1Char(')');
    };
    w.harm().Label94.setCaption(pair(210, 388));
    w.harm().Label95.setCaption(pair(210, 389));
    w.harm().Label42.setCaption(pair(211, 388));
    w.harm().Label44.setCaption(pair(211, 389));
    w.Label97.setCaption(t.variable(keys::Randomness));
    w.goo().GooRandLbl.setCaption(t.variable(keys::Randomness));
    w.StatusBar.setPanelText(2, t.interface(keys::DefaultSettings));
}

// A list gets its entries in the new language. A list that held as many entries before keeps
// its choice (a language change changes no value: the pattern list keeps the kind in use, the
// geometry rows their shapes); a list filled for the first time selects `first`.
void refill(ui::ComboBox& box, const QStringList& items, int first) {
    // Has to be worked out before setItems replaces the entries. With five old and five new
    // entries and index 3 chosen, 3 stays; an empty list or an index of -1 gives `first`.
    const int kept = box.count() == items.size() && box.itemIndex() >= 0 ? box.itemIndex() : first;
    box.setItems(items);
    box.setItemIndex(kept);
}

// refill carries over an index, not a text, so the order of the keys below fixes what each entry
// means and has to be the same for every language.
void refillLists(App& app) {
    MainWindow& w = app.form1;
    const LanguageTables& t = app.texts;
    QStringList shapes;
    for (int k = 247; k <= 251; ++k)
        shapes << t.interface(k);
    for (ui::ComboBox* box : {&w.PatBox1, &w.PatBox2, &w.PatBox3, &w.PatBox4, &w.PatBox5, &w.PatBox6})
        refill(*box, shapes, 0);

    QStringList layouts;
    for (int k = 147; k <= 150; ++k)
        layouts << t.interface(k);
    refill(w.GeomBox, layouts, 0);
    // Same four texts as GeomBox, but a first fill selects the second entry.
    refill(w.FreeGeomBox, layouts, 1);

    QStringList modes;
    // Two key ranges make one list: 223 to 230 become entries 0 to 7, and 157 to 159 become
    // entries 8 to 10.
    for (int k = 223; k <= 230; ++k)
        modes << t.interface(k);
    for (int k = 157; k <= 159; ++k)
        modes << t.interface(k);
    refill(w.harm().MultiColorBox, modes, 0);

    // The position in this array is the entry's index in PatternBox, so a key may not be moved or
    // left out. A 0 marks a name that is not translated: index 18 shows "Ministeck".
    static constexpr int kKindNameKeys[] = {74,  51,  70, 55,  68,  69, 66,  108, 67,  56,  77,  203, 95,
                                            289, 151, 7,  217, 264, 0,  255, 277, 118, 318, 353, 354};
    QStringList kinds;
    for (int key : kKindNameKeys)
        kinds << (key ? t.interface(key) : QStringLiteral("Ministeck"));
    refill(w.PatternBox, kinds, 0);

    for (ui::ListView* list : {&w.harm().HarmoList, &w.harm().PantoList, &w.PatList})
        for (int c = 0; c < 3; ++c)
            list->setColumnCaption(c, t.interface(325 + c));

    // Rewrites at most the first 18 entries in place, with keys 333 to 350. A shorter list ends
    // the loop early, and entries from index 18 on keep their names.
    for (int i = 0; i < 18 && i < w.RecipeBox.count(); ++i)
        w.RecipeBox.setItem(i, t.interface(333 + i));
}

// Run this once after each readTables: the last step appends to entry 11, so a second run on the
// same tables would add the path twice. GetInformationText gives that entry for GroupBox12.
void applyTables(App& app) {
    LocalizeVariableTexts(app);
    applyCaptions(app);
    refillLists(app);
    // The help text of the general settings names the automatic-save file; the table was just
    // read again, so the addition never accumulates.
    app.texts.InformationTexts[11] +=
        QStringLiteral(" \"") + app.folders.SaveDir + QStringLiteral("/Result.jpg\".");
}

// After a language change the window agrees with itself: the captions that show a state (the
// kind's panel title, the tool window, the update button of the pendulum kinds, the sizes and
// the values in composed captions) show it in the new language.
void restateWindow(App& app) {
    MainWindow& w = app.form1;
    const LanguageTables& t = app.texts;
    // Without a source picture the height is 0, and the "0 x 0" written by LocalizeVariableTexts
    // stays.
    if (app.bitmaps.WorkSourceBmp.height() > 0) ShowSizeInfo(app);
    // The hook may be unset, so it is tested before the call.
    if (app.hooks.updateTrackBarLabels) app.hooks.updateTrackBarLabels();
    // Replaces the fixed 60 from applyCaptions: with HorSize at 45 the caption ends in ": 45".
    w.Label68.setCaption(t.interface(keys::Amount) + QStringLiteral(": ") +
                         QString::number(w.HorSize.position()));
    const int kind = app.shell.PatternKind;
    if (TraitsOf(kind).pendulum) w.UpdateBtn.setCaption(t.interface(keys::HiResPattern));
    RetitlePatternPanel(app);
    RetitleToolWindow(app);
}

} // namespace

// Stops at the first usable entry, since one is enough and readTables fills the gaps from English.
// "12=Open" counts; "0=Open" is out of range, "abc=Open" has no number and "12=" has no text.
bool HasInterfaceTexts(const io::IniFile& ini) {
    for (const QString& key : ini.keys(QStringLiteral("Interface"))) {
        bool number = false;
        const int k = key.toInt(&number);
        if (number && k >= 1 && k <= LanguageTables::kInterfaceKeys &&
            !ini.readString(QStringLiteral("Interface"), key).isEmpty())
            return true;
    }
    return false;
}

// A path that is no regular file, the empty path included, gives an empty IniFile. That fails the
// test below, so missing and unusable files share one branch.
bool LoadLanguage(App& app, const QString& path) {
    const io::IniFile ini = io::IsRegularFile(path) ? io::IniFile(path) : io::IniFile();
    // A file from which no caption reads (garbage, empty, no sections) would blank every caption,
    // the menu bar included: it is refused like a missing one.
    if (!HasInterfaceTexts(ini)) {
        // The warning is literal text and does not depend on the tables having been filled before.
        app.dialogs.warning(QStringLiteral("Warning: language file not found.") + kCrLf +
                            QStringLiteral("Switching to English (default)"));
        LoadBuiltinLanguage(app);
        return false;
    }
    readTables(app, ini, builtinLanguage(app));
    applyTables(app);
    return true;
}

// English is both file and fallback here, so a key it lacks has no second source.
void LoadBuiltinLanguage(App& app) {
    const io::IniFile english = builtinLanguage(app);
    readTables(app, english, english);
    applyTables(app);
}

// Needs the Variables table filled. It also sets Label2 and Label13 back to their start texts, so
// code that shows the current state must run after it. Repeated calls give the same result,
// because KindLabels is rebuilt from nothing each time.
void LocalizeVariableTexts(App& app) {
    MainWindow& w = app.form1;
    LanguageTables& t = app.texts;
    w.CreateVideoBtn.setCaption(t.variable(keys::CreateVideo));
    w.StatusBar.setPanelText(1, QStringLiteral(" ") + t.variable(keys::Ready));
    w.Label2.setCaption(t.variable(keys::TypeOfPattern) + QStringLiteral(": <") + t.variable(keys::NoneText) +
                        QLatin1Char('>'));
    w.Label13.setCaption(t.variable(keys::SizeText) + QStringLiteral(": 0 x 0"));

    struct Row {
        int kind;
        int keys[LanguageTables::kSliders]; // 0: no caption
    };
    // Each row gives a pattern kind and the text keys of its six sliders. Kind 3 shows texts 9, 37
    // and 38 and leaves the last three captions empty. The kind indexes KindLabels without a
    // check, so it must stay below kKinds.
    static constexpr Row kRows[] = {
        {0, {30, 39, 0, 0, 0, 0}},      {1, {9, 31, 32, 33, 34, 49}}, {2, {30, 35, 32, 33, 36, 34}},
        {3, {9, 37, 38, 0, 0, 0}},      {4, {30, 39, 40, 0, 0, 0}},   {5, {30, 39, 40, 0, 0, 0}},
        {6, {9, 41, 42, 43, 0, 0}},     {7, {9, 41, 42, 0, 0, 0}},    {8, {44, 45, 46, 47, 48, 9}},
        {12, {44, 44, 44, 44, 44, 44}}, {21, {49, 50, 51, 0, 0, 0}},
    };
    // Clears every kind first, so that one without a row above, such as 9, ends with empty
    // captions whatever the table held.
    for (auto& row : t.KindLabels)
        row.fill(QString());
    for (const Row& row : kRows)
        for (int s = 0; s < LanguageTables::kSliders; ++s)
            t.KindLabels[row.kind][s] = row.keys[s] ? t.variable(row.keys[s]) : QString();

    // Clamped because it indexes KindLabels: a PatternKind of -1 shows the captions of kind 0.
    const int kind = std::clamp(app.shell.PatternKind, 0, LanguageTables::kKinds - 1);
    ui::Label* labels[] = {&w.LabelP1, &w.LabelP2, &w.LabelP3, &w.LabelP4, &w.LabelP5, &w.LabelP6};
    for (int s = 0; s < LanguageTables::kSliders; ++s)
        labels[s]->setCaption(t.KindLabels[kind][s]);
}

void LocalizePresetNames(App& app) {
    // Only the presets that came with the program have names in the language files.
    LocalizeShippedPresetNames(app);
}

// applyTables does not touch this window, so this needs its own call once the tables are loaded,
// as in SelectLanguage.
void LocalizeInfoDialog(App& app) {
    InfoWindow& f = app.form2;
    const LanguageTables& t = app.texts;
    f.DownBtn.setCaption(t.interface(keys::Download));
    f.ProdLbl.setCaption(t.interface(keys::ProductName));
    f.FileLbl.setCaption(t.interface(keys::DownloadFileName));
    f.OldLbl.setCaption(t.interface(keys::YourVersion));
    f.NewLbl.setCaption(t.interface(keys::VersionOnTheWeb));
    f.CancelBtn.setCaption(t.interface(keys::Close));
}

void LayoutMeshControls(App& app) {
    MainWindow& w = app.form1;
    ui::Control* chain[] = {&w.Label63,  &w.PaperBox,    &w.Label1,  &w.MeshSpin,  &w.Label8,
                            &w.LineSpin, &w.CBAutomatic, &w.Label93, &w.CBMeshOnly};
    const auto& row = w.MeshPanel.children();
    // A control that is not in the row gets row.size(), one past the last valid position.
    auto position = [&](ui::Control* c) { return std::find(row.begin(), row.end(), c) - row.begin(); };
    bool inOrder = true;
    // Positions must rise strictly along the chain. Other children may stand between its members
    // without counting as disorder.
    for (std::size_t i = 1; i < std::size(chain); ++i)
        if (position(chain[i - 1]) >= position(chain[i])) inOrder = false;
    // A row already in order is left alone, and `changed` is not emitted for it.
    if (inOrder) return;
    // All nine controls leave the row before the first one returns, so they rejoin in chain order.
    // Moving them one at a time would mix them with those still in place.
    for (ui::Control* c : chain)
        c->setParent(nullptr);
    for (ui::Control* c : chain)
        c->setParent(&w.MeshPanel);
    // Emitted after the last control is back, so that listeners work on the complete row.
    w.MeshPanel.changed.emit();
}

// Unlike refill, this drops the earlier choice. Its key range is the one refillLists uses for the
// shape boxes, so a change to one belongs in the other.
void FillShapeCombo(App& app, ui::ComboBox& box) {
    QStringList items;
    for (int k = 247; k <= 251; ++k)
        items << app.texts.interface(k);
    box.setItems(items);
    box.setItemIndex(0);
}

QString PadTabCaption(const QString& s) {
    return QStringLiteral("  ") + s + QStringLiteral("  ");
}

QString PadGroupCaption(const QString& s) {
    return QLatin1Char(' ') + s;
}

QString GetInformationText(const App& app, const ui::Control& control) {
    const MainWindow& w = app.form1;
    const panels::HarmPanelControls& h = w.harm();
    // Pairs each Information key with its control; key 10 has no control here.
    const std::pair<int, const ui::Control*> keys[] = {
        {1, &w.CommonBox},
        {2, &w.DeformBox},
        {3, &w.GlassBox},
        {4, &w.goo().GooBox},
        {5, &w.goo().GooBox2},
        {6, &w.goo().GooDistortBox},
        {7, &w.goo().GooDistortBox2},
        {8, &w.goo().GooSetBox},
        {9, &w.BrushGroup},
        {11, &w.GroupBox12},
        {12, &w.GroupBox2},
        {13, &w.GroupBox7},
        {14, &w.BrushGroup2},
        {15, &w.KaleidoGroup},
        {16, &w.ManualBox},
        {17, &w.MaskBox},
        {18, &w.MathBox},
        {19, &w.TabOptions},
        {20, &w.SmartBox},
        {21, &h.TabColor},
        {22, &h.TabHorB},
        {23, &h.TabHorP},
        {24, &h.TabInter},
        {25, &h.TabOption},
        {26, &h.TabPintA},
        {27, &h.TabPinto},
        {28, &h.TabPintRot},
        {29, &h.TabVerA},
        {30, &h.TabVerP},
        {31, &h.TabVideo},
        {32, &w.TabScript},
        {33, &w.EncodeGroup},
        {34, &w.TruchetGroup},
        {35, &w.CubistGroup},
        {36, &w.FreeDrawGroup},
        {37, &w.extract().ExtractGroup},
    };
    // Compares addresses, so only the listed box or sheet itself matches, not a control inside it.
    for (const auto& [key, c] : keys)
        if (c == &control) return app.texts.information(key);
    return {};
}

// Names are collected before the items are made, because item i must stand for LanguageNames[i]:
// SelectLanguage finds the language by the item's position.
void BuildLanguageMenu(App& app) {
    LanguageTables& t = app.texts;
    const QFileInfoList files = io::FileHelpers::filesWithExtensions(
        app.folders.LanguageDir, {QStringLiteral("lan")}, QDir::Files | QDir::Hidden | QDir::System);
    t.LanguageNames.clear();
    for (const QFileInfo& file : files) {
        // Files beyond kMaxLanguages are left out of both the list and the menu.
        if (t.LanguageCount() == LanguageTables::kMaxLanguages) break;
        // completeBaseName drops only the last suffix, so "My.Own.lan" is listed as "My.Own" and
        // languagePath can build the same file name again.
        t.LanguageNames << file.completeBaseName();
    }

    // The handlers hold `app` by reference, so it must outlive the menu items.
    app.form1.Otherlanguages1.OnClick = [&app](ui::MenuItem&) { MakeOwnLanguage(app); };
    ui::MenuItem& menu = app.form1.Language1;
    menu.clear();
    for (int i = 0; i < t.LanguageCount(); ++i) {
        const QString& name = t.LanguageNames[i];
        // Names and numbers shown count from 1 while the index counts from 0: the first item is
        // LanguageItem1 and its caption starts with "1.  ".
        ui::MenuItem& item = menu.add(QStringLiteral("LanguageItem%1").arg(i + 1),
                                      QString::number(i + 1) + QStringLiteral(".  ") + name);
        item.setRadioItem(true);
        item.OnClick = [&app](ui::MenuItem& sender) { SelectLanguage(app, sender); };
        if (name == t.CurrentLanguage) item.setChecked(true);
    }

    // Only a listed name leads to a path; any other name (from the settings file) loads as a
    // missing file does.
    if (t.LanguageNames.contains(t.CurrentLanguage))
        LoadLanguage(app, languagePath(app, t.CurrentLanguage));
    else
        LoadLanguage(app, QString());
}

// The item is identified by its address within Language1, and its position is then the index into
// LanguageNames.
void SelectLanguage(App& app, ui::MenuItem& sender) {
    LanguageTables& t = app.texts;
    ui::MenuItem& menu = app.form1.Language1;
    int index = -1;
    for (int i = 0; i < menu.count(); ++i)
        if (&menu.item(i) == &sender) index = i;
    // An item from another menu leaves the index at -1, and nothing changes. The upper bound
    // protects the access to LanguageNames.
    if (index < 0 || index >= t.LanguageCount()) return;

    t.CurrentLanguage = t.LanguageNames[index];
    const QString path = languagePath(app, t.CurrentLanguage);
    // The file is checked again because it may have gone since the menu was built.
    if (QFileInfo(path).isFile()) {
        // False means that the built-in English texts were applied, so the stored name follows
        // them. The steps after it read only the filled tables and so run in both cases.
        if (!LoadLanguage(app, path)) t.CurrentLanguage = QStringLiteral("English");
        LocalizePresetNames(app);
        LocalizeVariableTexts(app);
        LocalizeInfoDialog(app);
        LayoutMeshControls(app);
        // Has to follow LocalizeVariableTexts, which has just written start texts over captions
        // that show the current state.
        restateWindow(app);
        sender.setChecked(true);
    } else {
        app.dialogs.warning(t.variable(keys::LanguageFileNotFound) + kCrLf +
                            t.variable(keys::SwitchingToEnglish));
        t.CurrentLanguage = QStringLiteral("English");
    }
}

void MakeOwnLanguage(App& app) {
    const QStringList lines = {
        QStringLiteral("Hi."),
        QString(),
        QStringLiteral("Would you like to have Tiravox in your own language?"),
        QStringLiteral(
            "Tiravox is already multi-lingual: currently English, German and Dutch are available."),
        QStringLiteral("We are looking for people who can support us to translate the interface."),
        QStringLiteral("In the subfolder \"Languages\" you find the translation files. Just have a look."),
        QString(),
        QStringLiteral("If you are available to support us, please let us know."),
        QString(),
        QStringLiteral("Thank you !"),
    };
    // The empty entries turn into blank lines when joined. The text comes from no table, so it is
    // English in every language.
    app.dialogs.information(lines.join(kCrLf));
}

} // namespace tv
