#pragma once
#include <QString>

namespace tv::io {

// The user's well-known folders, without a trailing separator. Documents and pictures come from
// the XDG user folders (an empty text when none can be found); the desktop falls back to the
// home folder when the XDG desktop folder is missing.
struct StandardFolders {
    static QString documents();
    static QString pictures();
    static QString desktop();
    static QString downloads(); // the home folder when the XDG download folder is missing
    static QString home();
    // The folder of the running program file (needs the application object).
    static QString executableFolder();
    // Where the program's shipped data (language files, help pages, colour presets) is, with a
    // trailing "/": share/tiravox/ of an installed program (its executable in lib/tiravox/),
    // otherwise the executable's own folder (a build tree). exeFolder ends with "/".
    static QString shippedData(const QString& exeFolder);
};

} // namespace tv::io
