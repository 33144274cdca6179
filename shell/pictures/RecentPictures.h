#pragma once
#include <QString>

namespace tv {

class App;
namespace ui {
class MenuItem;
}

// The recent source pictures, most recent first, kept in the settings file's section [Files]
// (keys Picture1 to Picture8) and offered in the File menu's "Load source picture".

// Start-up: reads the section, drops files that are gone (and their keys) and pictures listed
// twice, falls back to the built-in start picture, and builds the sub-menu.
void LoadRecentPictures(App& app);
// A click on an entry: loads it and moves it to the top. A file that cannot be read is
// reported and keeps its place; the previous picture stays.
void LoadExistingPicture(App& app, ui::MenuItem& sender);
// The open dialog; a chosen picture goes to the top of the list and is loaded.
void AddNewPicture(App& app);
// Moves the entry being loaded to the top and rewrites the section.
void PromoteRecentPicture(App& app);

// Start-up with "Load picture at start": loads SourceFileName, or the built-in start picture
// when it cannot be read. The file's name stands in the settings file ([Files] Loading) while it
// is read, so a start picture that did not finish loading last time (the program was killed or
// crashed meanwhile) is not loaded again: the person is told and can open it by hand.
void LoadStartPicture(App& app);
inline const QString kLoadingKey = QStringLiteral("Loading");

// Writes the built-in start picture (a JPEG among the program's resources) into the private temp
// folder; its path, or empty when it could not be written.
QString WriteBuiltinStartPicture(App& app);
inline const QString kBuiltinPictureName = QStringLiteral("Tiravox_E.jpg");

} // namespace tv
