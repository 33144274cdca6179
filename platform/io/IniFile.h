#pragma once
#include "platform/io/SafeFiles.h"

#include <QByteArray>
#include <QHash>
#include <QString>
#include <QStringList>
#include <unordered_map>
#include <vector>

namespace tv::io {

// Settings-like files by the old ini rules: sections and keys match without regard to case;
// values are trimmed and one pair of enclosing quotes is removed; a value is at most 2047
// characters; integers read "0x" and "$" as hexadecimal; booleans are written "1"/"0" and any
// non-zero integer reads as true; reals are written with "." and read with "." or ","; a missing
// or unreadable key gives the default. Sections and keys keep their order; unknown ones are kept.
// Text is read as UTF-8 (with or without byte-order mark), UTF-16 with a byte-order mark, or
// Windows-1252 when the bytes are not valid UTF-8; it is written as UTF-8.
class IniFile {
public:
    IniFile() = default;
    // Reads the file when it exists; a missing or unreadable file gives an empty one. A file that
    // exists but could not be read (not a regular file, too large, no rights) is never
    // overwritten by save(): what it holds is not lost for a file of defaults.
    explicit IniFile(const QString& path);
    static IniFile fromBytes(const QByteArray& bytes);

    const QString& path() const { return path_; }
    void setPath(const QString& path) {
        path_ = path;
        outcome_ = ReadOutcome::Missing;
    }
    // How reading the file ended, and why it could not be read.
    ReadOutcome readOutcome() const { return outcome_; }
    const QString& readError() const { return readError_; }
    bool unreadable() const { return outcome_ != ReadOutcome::Read && outcome_ != ReadOutcome::Missing; }
    bool canOverwrite() const { return !unreadable(); }
    // False when the bytes read hold a NUL, which no text does (UTF-16 without its byte-order
    // mark shows one in every other byte). Such a file is still parsed, for readers that take
    // what lies before binary bytes; a reader that must not, checks this.
    bool holdsText() const { return holdsText_; }

    QString readString(const QString& section, const QString& key, const QString& def = {}) const;
    int readInteger(const QString& section, const QString& key, int def = 0) const;
    bool readBool(const QString& section, const QString& key, bool def = false) const;
    double readFloat(const QString& section, const QString& key, double def = 0.0) const;

    void writeString(const QString& section, const QString& key, const QString& value);
    void writeInteger(const QString& section, const QString& key, int value);
    void writeBool(const QString& section, const QString& key, bool value);
    void writeFloat(const QString& section, const QString& key, double value);

    // For sections of many keys (a project's drawn points), where a lookup per key would be
    // quadratic: every value of a section as readString gives it, by case-folded key, the first
    // of duplicates; and a key added at the section's end without looking for an existing one
    // (the caller writes each key once).
    QHash<QString, QString> sectionValues(const QString& section) const;
    void appendString(const QString& section, const QString& key, const QString& value);

    bool sectionExists(const QString& section) const;
    bool valueExists(const QString& section, const QString& key) const;
    QStringList sections() const;
    QStringList keys(const QString& section) const;
    void eraseSection(const QString& section);
    // Erases every section whose name the predicate accepts, in one pass.
    template <typename Predicate>
    void eraseSections(Predicate accepts) {
        const std::size_t before = sections_.size();
        std::erase_if(sections_, [&](const Section& s) { return bool(accepts(s.name)); });
        if (sections_.size() != before) rebuildSectionIndex();
    }
    void deleteKey(const QString& section, const QString& key);

    // Writes to path() through a temporary file in the same folder and a rename after a complete
    // write and flush; false with the reason on failure (the old file then stays as it was).
    bool save(QString* error = nullptr) const;
    bool saveAs(const QString& path, QString* error = nullptr);
    QByteArray toBytes() const;

    static constexpr int kMaxValueLength = 2047;
    // A larger file is treated as unreadable (settings files are a few kilobytes).
    static constexpr qint64 kMaxFileSize = qint64(64) * 1024 * 1024;

    // The text of ini bytes: UTF-8 (with or without byte-order mark), UTF-16 with a byte-order
    // mark, or Windows-1252 when the bytes are not valid UTF-8.
    static QString decode(const QByteArray& bytes);

private:
    // A name matched without regard to case: hashed and compared by its case-folded code
    // points, without making a folded copy.
    struct NameKey {
        QString name;
        bool operator==(const NameKey& other) const;
    };
    struct NameKeyHash {
        std::size_t operator()(const NameKey& key) const noexcept;
    };
    using NameIndex = std::unordered_map<NameKey, std::size_t, NameKeyHash>;

    // A line of a section: a key and its raw value (trimmed, quotes kept), or a line kept as it
    // stands (a comment or a line without "=") when raw is set. Key and value share one string,
    // "key=value", so that a large file costs one allocation a line.
    struct Entry {
        QString text;
        qsizetype keyLength = 0;
        bool raw = false;

        static Entry pair(QStringView key, QStringView value);
        static Entry rawLine(QStringView line) { return Entry{line.toString(), line.size(), true}; }
        QStringView key() const { return QStringView(text).left(keyLength); }
        QStringView value() const { return raw ? QStringView() : QStringView(text).mid(keyLength + 1); }
        void setValue(QStringView value);
    };
    // A section's lines in their order. A large section that is looked up again and again gets
    // an index of the first line of each key, made by the lookup that finds it worth it (so a
    // large section never looked up costs nothing); a small one is searched in place. Because a
    // const lookup may make the index, one IniFile is never read from two threads at once.
    struct Section {
        QString name;
        std::vector<Entry> entries;
        mutable NameIndex keyIndex;
        mutable bool indexed = false;
        mutable std::size_t scanned = 0; // lines walked by lookups while not indexed
    };
    static constexpr std::size_t kIndexedSectionSize = 16;
    static void addEntry(Section& s, Entry entry);
    static void buildKeyIndex(const Section& s);
    static void dropKeyIndex(Section& s);
    static const Entry* findKey(const Section& s, const QString& key);
    static Entry* findKey(Section& s, const QString& key);

    void parse(const QString& text);
    Section& addSection(const QString& name);
    void rebuildSectionIndex();
    const Section* findSection(const QString& name) const;
    Section* findSection(const QString& name);
    const Entry* findEntry(const QString& section, const QString& key) const;

    QString path_;
    ReadOutcome outcome_ = ReadOutcome::Missing;
    QString readError_;
    bool holdsText_ = true;
    QStringList preamble_; // lines before the first section, kept as they stand
    std::vector<Section> sections_;
    NameIndex sectionIndex_; // the first section of each name
};

} // namespace tv::io
