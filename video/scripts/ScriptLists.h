#pragma once
#include "video/scripts/ScriptKinds.h"

#include <QString>

namespace tv {

class App;
namespace ui {
class ListView;
}

// The key-frame list of a family: PatList, PantoList or HarmoList.
ui::ListView& ScriptListOf(App& app, ScriptFamily family);

// The pattern-type label's name of a kind: "Ministeck" for 18, the kind list's text otherwise.
QString ScriptKindName(const App& app, int kind);
// A key frame's time as the lists show it: "%2.1f s" with the locale's decimal separator.
QString ScriptTimeText(float seconds);

// What reading a mesh script's list does with its kind: Apply sets the kind up afresh (an opened
// script); KeepApplied leaves a kind already applied as it is (a key frame added or deleted).
enum class KindOnList { Apply, KeepApplied };
// Reads the current script of the family into its list: one row per key frame with its frame
// number and time, TotalFrames, the set count and the key-frame table's size; the pattern-type
// label names its kind. A mesh script's kind becomes the current kind (the panel shows it). A
// missing file or one without key frames leaves the list as it was (false); so does a script of
// fewer than two key frames while a later key frame than the second is selected, with a warning.
bool LoadScriptList(App& app, ScriptFamily family, KindOnList kindOnList = KindOnList::KeepApplied);
// The Frame column of the listed scripts counted again at the current frame rate.
void RecountScriptListFrames(App& app);

} // namespace tv
