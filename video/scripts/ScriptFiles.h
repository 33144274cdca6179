#pragma once
#include "video/scripts/ScriptKinds.h"

#include <QString>
#include <cstdint>
#include <memory>

namespace tv {

class App;
class KeyFrameTable;
namespace io {
class IniFile;
}

// Most key frames a script may hold; a larger Sets in a file is read as this many.
inline constexpr int kMaxKeyFrames = 32767;

// A number of a script file: an integer, or a real written with "." or "," (rounded); the
// default when the key is missing or unreadable.
int ReadScriptNumber(const io::IniFile& ini, const QString& section, const char* key, int def);
// [Settings] Sets held to 0..kMaxKeyFrames.
int ReadScriptSets(const io::IniFile& ini);
// The Duration of a key frame's section in tenths of a second (default 30); never negative, as a
// transition cannot last less than no time.
int ReadKeyFrameDuration(const io::IniFile& ini, const QString& section);

// The script file as read. The last one read is kept while the file stays that version (the same
// io::FileIdentity), so that opening a script, listing it, showing a key frame and replaying it
// read a large script once. The program's own writes of a script let it go.
std::shared_ptr<const io::IniFile> ReadScriptFile(App& app, const QString& file);

// Why the file is no key-frame script at all: it cannot be read as text (a pipe or a device,
// which are never opened; no rights; binary bytes) or it has no [Settings] section. Empty when it
// may be one, of whichever kind.
QString WhyNotAKeyFrameScript(App& app, const QString& file);

// Reads [Settings] Type (default -1); true when low <= Type <= high, and then type is set.
bool ScriptTypeInRange(App& app, const QString& file, int low, int high, int& type);

// The frames per second of the frame-rate list's item.
int CurrentFrameRate(const App& app);
// Frames of a transition of Duration tenths of a second: Round(Duration / 10 x fps), halves to
// even, held to 0..2^31-1.
std::int32_t SetFramesOf(int durationTenths, int fps);
// Frames of the whole replay: Round(s x fps), s the single-precision sum of Duration / 10 of
// key frames 1 to count - 1.
std::int32_t TotalFramesOf(const io::IniFile& ini, int count, int fps);
// The time in seconds at which each key frame is reached, summed in single precision as above.
float KeyFrameTime(const io::IniFile& ini, int keyFrame);

// Writes the current controls as key frame n of the script file. Key frame 0 starts a new file
// with the kind's options; Sets becomes n + 1 and sections of later key frames are removed.
// n must lie within 0..Sets of the file. False with the reason when it cannot be written.
bool WriteScriptKeyFrame(App& app, ScriptFamily family, const QString& file, int n, QString* error = nullptr);

// Reads key frame n into column n of the table (defaults for missing keys) and returns its
// Duration in tenths of a second. A key frame outside the table is not read (returns 0).
int ReadScriptKeyFrame(const io::IniFile& ini, const ScriptKind& kind, int n, KeyFrameTable& table);

// Puts the [Settings] options into their controls; mesh scripts put the parameters of key frame
// parametersOf into the sliders after KeepShade (none when it lies outside 0..Sets-1).
void ApplyScriptOptions(App& app, const ScriptKind& kind, const io::IniFile& ini, int parametersOf);

// Removes key frame n from the script and renumbers the rest. A file outside the private temp
// folder is first copied there and file names the copy from then on, so a saved script is never
// changed. False with the reason when n is not a key frame or the file cannot be written.
bool DeleteScriptSet(App& app, QString& file, int n, QString* error = nullptr);

// Whether the file lies directly in the private temp folder.
bool IsInTempFolder(const App& app, const QString& file);

} // namespace tv
