#pragma once
#include <QString>
#include <QStringList>

namespace tv::io {

// A folder of this run only: created with mode 0700 by mkdtemp under the first usable of
// $XDG_RUNTIME_DIR and the system temp folder, never under the current or the root folder. Its
// name says whose it is ("<prefix>-<pid>-<start>-XXXXXX", see RunIdentity), so that a later run
// can remove what a killed run left. The destructor empties and removes it; nothing in it
// outlives the object.
class PrivateTempFolder {
public:
    // An empty base picks the first of bases() in which a folder can be made.
    explicit PrivateTempFolder(const QString& prefix = QStringLiteral("tiravox"), const QString& base = {});
    ~PrivateTempFolder();
    PrivateTempFolder(const PrivateTempFolder&) = delete;
    PrivateTempFolder& operator=(const PrivateTempFolder&) = delete;

    bool isValid() const { return !path_.isEmpty(); }
    // The folder without a trailing separator; empty when it could not be created or was removed.
    const QString& path() const { return path_; }
    // Why the folder could not be created.
    const QString& errorString() const { return error_; }

    // Empties and removes the folder; path() is empty afterwards. True when it is gone.
    bool remove();

    // The folders private folders may be made under, best first: $XDG_RUNTIME_DIR, then the
    // system temp folder as Qt names it (TMPDIR, or /tmp where TMPDIR is unset or names no
    // folder). Only absolute, existing, writable folders other than "/" are listed.
    static QStringList bases();
    // The first of bases(); empty when there is none.
    static QString defaultBase();

    // Removes the private folders of this prefix under base (each of bases() when empty) that
    // belong to this user and to a run that has ended. The number removed.
    static int removeStale(const QString& prefix = QStringLiteral("tiravox"), const QString& base = {});

private:
    QString path_;
    QString error_;
};

} // namespace tv::io
