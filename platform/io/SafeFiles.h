#pragma once
#include <QByteArray>
#include <QString>
#include <functional>

class QFileDevice;
class QIODevice;

namespace tv::io {

// How a read of an outside file ended.
enum class ReadOutcome {
    Read,       // the bytes are there
    Missing,    // no such file
    NotRegular, // a folder, pipe, device or socket: never opened, so a pipe cannot hang the program
    TooLarge,   // over the reader's size limit
    Failed,     // it exists but could not be read (rights, I/O error)
};

struct FileRead {
    ReadOutcome outcome = ReadOutcome::Missing;
    QByteArray bytes;
    QString error; // the reason, for messages; empty when read
    bool exists() const { return outcome != ReadOutcome::Missing; }
};

// Reads a regular file of at most maxBytes whole. Every reader of outside files comes through
// here, so none blocks on a pipe or allocates what a file's size asks for.
FileRead ReadRegularFile(const QString& path, qint64 maxBytes);

// True when the path names a regular file (symbolic links followed).
bool IsRegularFile(const QString& path);

// What a save does when the path is a symbolic link.
enum class LinkRule {
    WriteThrough, // the file the link names is replaced; the link stays
    Replace,      // the link itself is replaced by the new file; what it named is left alone
};

// Writes a file crash-safely: write() fills a temporary file in the same folder, which is
// flushed, synced and checked before it is renamed over the old file; on any failure the
// temporary is removed and the old file stays byte-identical. Temporaries of the same target that
// a killed run left behind are removed first. False with the reason on failure
// (the system's words, such as "No space left on device").
bool SaveFileAtomically(const QString& path, const std::function<bool(QIODevice&)>& write,
                        QString* error = nullptr, LinkRule links = LinkRule::WriteThrough);
// Makes a new empty file beside target (hidden, named after it) for a writer that cannot write
// through a QIODevice and renames it over target once it is whole; empty with the reason when
// none can be made.
QString CreateTemporaryBeside(const QString& target, QString* error = nullptr);

// Syncs a whole temporary file to the disk and renames it over target; false with the reason
// (the temporary is then still there, for the caller to remove).
bool SyncAndRename(const QString& temporary, const QString& target, QString* error = nullptr);

// Why a write to an open file failed, in the system's words. A write that stopped short leaves
// Qt without an error number ("Unknown error"); the file system then says why: full, or read-only.
QString FileWriteError(const QFileDevice& file);

bool SaveBytesAtomically(const QString& path, const QByteArray& bytes, QString* error = nullptr);

} // namespace tv::io
