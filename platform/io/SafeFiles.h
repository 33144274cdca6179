#pragma once
#include <QByteArray>
#include <QString>
#include <functional>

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

// Writes a file crash-safely: write() fills a temporary file in the same folder, which replaces
// the old file only after a complete write and flush; on any failure the old file stays as it
// was. False with the reason on failure.
bool SaveFileAtomically(const QString& path, const std::function<bool(QIODevice&)>& write,
                        QString* error = nullptr);
bool SaveBytesAtomically(const QString& path, const QByteArray& bytes, QString* error = nullptr);

} // namespace tv::io
