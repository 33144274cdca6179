#pragma once
#include <QDir>
#include <QFileInfoList>
#include <QString>
#include <QStringList>

namespace tv::io {

// File and folder helpers. Names are handled by the old rules: the extension is the text from
// the last "." after the last folder separator, the dot included.
struct FileHelpers {
    // Copies source to target; an existing target is replaced only when overwrite is set, and only
    // by a whole copy (a failed copy leaves it byte-identical). False with the reason on failure.
    static bool copyFile(const QString& source, const QString& target, bool overwrite = true,
                         QString* error = nullptr);
    // True when the file was deleted.
    static bool deleteFile(const QString& path);

    // The name with its extension replaced by ext (which carries its dot, or is empty).
    static QString changeFileExt(const QString& name, const QString& ext);

    // Deletes the plain files directly in the folder: no subfolders, no hidden files, no
    // symbolic links (so nothing outside the folder is touched). Files that cannot be deleted are
    // skipped; true when every such file was deleted.
    static bool deleteFolderFiles(const QString& folder);

    // The last part of a name from a file or another outside source, with any folder part ("/"
    // or "\") dropped; empty when nothing usable remains ("", ".", "..", control characters
    // only). The result can be joined to a folder without leaving it.
    static QString baseNameOnly(const QString& name);

    // A name an outside source proposes for a new file (a download), reduced to a plain, visible
    // name: percent-encoding decoded first, then only the part after the last "/" or "\" kept,
    // control and format characters dropped, leading dots and blanks dropped (never a hidden
    // file, never "." or ".."), trailing dots and blanks dropped, and the name cut to
    // kMaxPlainNameLength characters with its extension kept. Empty when nothing is left.
    static QString plainFileName(const QString& proposed);
    static constexpr qsizetype kMaxPlainNameLength = 120;

    // The entries of the folder that filters lets through whose extension (after the last dot) is
    // one of extensions (given without the dot), in any case, sorted by name ignoring case. Matched
    // here rather than by QDir's name filters, each of which is compiled as a regular expression
    // (at start-up only for these lists). An empty folder name has no entries.
    static QFileInfoList filesWithExtensions(const QString& folder, const QStringList& extensions,
                                             QDir::Filters filters = QDir::Files);
};

} // namespace tv::io
