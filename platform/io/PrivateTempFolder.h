#pragma once
#include <QString>

namespace tv::io {

// A folder of this run only: created with mode 0700 by mkdtemp under $XDG_RUNTIME_DIR when that
// is a writable folder, else under the system temp folder. The destructor empties and removes
// it; nothing in it outlives the object.
class PrivateTempFolder {
public:
    // prefix names the folder: "<prefix>-XXXXXX". An empty base picks the runtime or temp folder.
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

    // The folder new private folders are created under.
    static QString defaultBase();

private:
    QString path_;
    QString error_;
};

} // namespace tv::io
