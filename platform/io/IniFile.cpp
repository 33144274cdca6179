/*
 * Reads INI text into an ordered list of sections with ordered entries, answers lookups from it
 * and writes it back. Comments and lines without "=" stay as raw entries, so they survive a save.
 * Names match without regard to case, and of equal names the first counts in lookups. Sections are
 * found through a hash index by position; keys by a walk, or by an index that findKey builds for
 * large, often searched sections. Code that removes entries or sections must renew these indexes.
 * Saving writes UTF-8 through an atomic replacement.
 */
#include "platform/io/IniFile.h"
#include "platform/io/SafeFiles.h"

#include "platform/io/Windows1252.h"

#include <QFile>
#include <QSet>
#include <QStringDecoder>
#include <cmath>
#include <limits>
#include <utility>

namespace tv::io {

namespace {

// The one rule for equal names; NameKeyHash must hash alike whatever this calls equal.
bool sameName(QStringView a, QStringView b) {
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

// A line break inside a written name or value would start a new key or section.
QString singleLine(const QString& text) {
    if (!text.contains(QLatin1Char('\r')) && !text.contains(QLatin1Char('\n'))) return text;
    QString out = text;
    out.replace(QLatin1Char('\r'), QLatin1Char(' '));
    out.replace(QLatin1Char('\n'), QLatin1Char(' '));
    return out;
}

// The value as the old rules read it: trimmed, one pair of enclosing quotes removed, cut to
// the maximum length.
QString cookedValue(QStringView raw) {
    QStringView v(raw);
    if (v.size() >= 2) {
        QChar first = v.front();
        if ((first == QLatin1Char('"') || first == QLatin1Char('\'')) && v.back() == first)
            v = v.mid(1, v.size() - 2);
    }
    if (v.size() > IniFile::kMaxValueLength) v = v.left(IniFile::kMaxValueLength);
    return v.toString();
}

int hexDigit(QChar c) {
    char16_t u = c.unicode();
    if (u >= '0' && u <= '9') return u - '0';
    if (u >= 'a' && u <= 'f') return u - 'a' + 10;
    if (u >= 'A' && u <= 'F') return u - 'A' + 10;
    return -1;
}

// Decimal with an optional sign, or "0x"/"$" hexadecimal of at most eight digits (taken as the
// 32-bit pattern, so "$FFFFFFFF" is -1). Anything else, or a decimal out of range, fails.
bool parseInteger(QStringView s, int& result) {
    // result is written only on success. The sign comes before the prefix, so "-$10" is -16.
    s = s.trimmed();
    bool negative = false;
    if (!s.isEmpty() && (s.front() == QLatin1Char('-') || s.front() == QLatin1Char('+'))) {
        negative = s.front() == QLatin1Char('-');
        s = s.mid(1);
    }
    if (s.isEmpty()) return false;
    bool hex = false;
    if (s.front() == QLatin1Char('$')) {
        hex = true;
        s = s.mid(1);
    } else if (s.size() >= 2 && s[0] == QLatin1Char('0') &&
               (s[1] == QLatin1Char('x') || s[1] == QLatin1Char('X'))) {
        hex = true;
        s = s.mid(2);
    }
    if (s.isEmpty()) return false;
    if (hex) {
        if (s.size() > 8) return false;
        std::uint32_t v = 0;
        for (QChar c : s) {
            int d = hexDigit(c);
            if (d < 0) return false;
            v = (v << 4) | std::uint32_t(d);
        }
        // Negated as unsigned, where wrapping is defined: "-$80000000" stays 0x80000000, the
        // lowest int.
        std::uint32_t n = negative ? std::uint32_t(0) - v : v;
        result = int(std::int32_t(n));
        return true;
    }
    std::int64_t v = 0;
    for (QChar c : s) {
        char16_t u = c.unicode();
        if (u < '0' || u > '9') return false;
        v = v * 10 + (u - '0');
        // One more than the largest int is let through for "-2147483648"; without the minus, the
        // test after the loop refuses it. Stopping here also keeps a long row of digits from
        // overflowing v.
        if (v > std::int64_t(std::numeric_limits<int>::max()) + 1) return false;
    }
    if (negative) v = -v;
    if (v > std::numeric_limits<int>::max() || v < std::numeric_limits<int>::min()) return false;
    result = int(v);
    return true;
}

// The lines of a section, counted ahead up to the next section header, so that its lines are
// stored without the vector growing again and again (a hint: blank lines are left out).
qsizetype linesBeforeNextSection(const QChar* data, qsizetype pos, qsizetype size) {
    qsizetype lines = 0;
    // Stays set over leading blanks, so an indented "[" still ends the count, just as parse trims
    // its lines.
    bool lineStart = true;
    for (; pos < size; ++pos) {
        const char16_t c = data[pos].unicode();
        if (c == '\r' || c == '\n') {
            lineStart = true;
        } else if (lineStart && c != ' ' && c != '\t') {
            if (c == '[') break;
            ++lines;
            lineStart = false;
        }
    }
    return lines;
}

} // namespace

// A byte order mark decides first. Without one the bytes are tried as UTF-8, and an invalid
// sequence sends the whole text through Windows-1252: a lone byte E9 fails as UTF-8 and is read as
// é.
QString IniFile::decode(const QByteArray& bytes) {
    auto at = [&](qsizetype i) { return static_cast<unsigned char>(bytes[i]); };
    if (bytes.size() >= 2 && at(0) == 0xFF && at(1) == 0xFE) {
        QStringDecoder d(QStringDecoder::Utf16LE, QStringDecoder::Flag::Stateless);
        return d(QByteArrayView(bytes).sliced(2));
    }
    if (bytes.size() >= 2 && at(0) == 0xFE && at(1) == 0xFF) {
        QStringDecoder d(QStringDecoder::Utf16BE, QStringDecoder::Flag::Stateless);
        return d(QByteArrayView(bytes).sliced(2));
    }
    QByteArrayView body(bytes);
    bool bom = bytes.size() >= 3 && at(0) == 0xEF && at(1) == 0xBB && at(2) == 0xBF;
    if (bom) body = body.sliced(3);
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = utf8(body);
    // hasError() tells something only after the decoding above. With a mark the text counts as
    // UTF-8 even when some bytes are invalid.
    if (!utf8.hasError() || bom) return text;
    return fromWindows1252(bytes);
}

IniFile::IniFile(const QString& path) : path_(path) {
    FileRead read = ReadRegularFile(path, kMaxFileSize);
    outcome_ = read.outcome;
    readError_ = read.error;
    // A file that was not read leaves no sections; the stored reason goes into the refusal in
    // save.
    if (read.outcome != ReadOutcome::Read) return;
    const QString text = decode(read.bytes);
    holdsText_ = !text.contains(QChar(0));
    parse(text);
}

IniFile IniFile::fromBytes(const QByteArray& bytes) {
    IniFile ini;
    ini.parse(decode(bytes));
    return ini;
}

bool IniFile::NameKey::operator==(const NameKey& other) const {
    return sameName(name, other.name);
}

// Consistent with sameName, which folds unit by unit (a surrogate pair as its code point) and
// needs equal lengths: each unit is folded alone, and every surrogate hashes alike because the
// fold of a pair may change both of its units.
std::size_t IniFile::NameKeyHash::operator()(const NameKey& key) const noexcept {
    std::size_t h = 0xcbf29ce484222325ULL + std::size_t(key.name.size());
    for (QChar ch : key.name) {
        char16_t c = ch.unicode();
        if (c < 0x80) {
            // A shortcut for ASCII that gives what toCaseFolded would. The last branch can also
            // end in ASCII: the Kelvin sign folds to k and so hashes like K.
            if (c >= 'A' && c <= 'Z') c = char16_t(c + ('a' - 'A'));
        } else if (ch.isSurrogate()) {
            c = 0xD800;
        } else {
            c = ch.toCaseFolded().unicode();
        }
        h = (h ^ std::size_t(c)) * 0x100000001b3ULL;
    }
    return h;
}

IniFile::Entry IniFile::Entry::pair(QStringView key, QStringView value) {
    QString text;
    text.reserve(key.size() + 1 + value.size());
    text.append(key).append(QLatin1Char('=')).append(value);
    // The key's length marks the "=": for "Size=5" it is 4, and the value begins at 5.
    return Entry{std::move(text), key.size(), false};
}

void IniFile::Entry::setValue(QStringView value) {
    // Keeps the key and its "=" as the file spelled them. value must not view this entry's own
    // text, which is cut first.
    text.truncate(keyLength + 1);
    text.append(value);
}

// An entry added after the index was built must join it here, or findKey would miss it.
// try_emplace leaves an equal, earlier key in place, the one a walk from the front would find.
void IniFile::addEntry(Section& s, Entry entry) {
    s.entries.push_back(std::move(entry));
    if (!s.indexed) return;
    const Entry& e = s.entries.back();
    if (!e.raw) s.keyIndex.try_emplace(NameKey{e.key().toString()}, s.entries.size() - 1);
}

// The section is const because lookups build this cache. Entries are noted by position, so growth
// of the vector does not spoil it.
void IniFile::buildKeyIndex(const Section& s) {
    s.keyIndex.clear();
    s.keyIndex.reserve(s.entries.size());
    for (std::size_t i = 0; i < s.entries.size(); ++i)
        if (!s.entries[i].raw) s.keyIndex.try_emplace(NameKey{s.entries[i].key().toString()}, i);
    s.indexed = true;
}

void IniFile::dropKeyIndex(Section& s) {
    // Removed entries shift the positions behind them, so the whole index is void; scanned starts
    // again so that the next index is earned by new walks.
    s.keyIndex.clear();
    s.indexed = false;
    s.scanned = 0;
}

// A large section is walked until its lookups have walked it about twice; the index then costs
// no more than the walks already made.
const IniFile::Entry* IniFile::findKey(const Section& s, const QString& key) {
    // With 1000 entries, if that exceeds kIndexedSectionSize, two failed lookups bring scanned to
    // 2000 and the third builds the index. Even a const lookup changes these fields, so threads
    // sharing one object need a lock.
    if (!s.indexed && s.entries.size() > kIndexedSectionSize && s.scanned >= 2 * s.entries.size())
        buildKeyIndex(s);
    if (s.indexed) {
        auto it = s.keyIndex.find(NameKey{key});
        return it == s.keyIndex.end() ? nullptr : &s.entries[it->second];
    }
    const Entry* found = nullptr;
    std::size_t walked = 0;
    for (const Entry& e : s.entries) {
        ++walked;
        if (!e.raw && sameName(e.key(), key)) {
            found = &e;
            break;
        }
    }
    s.scanned += walked;
    return found;
}

IniFile::Entry* IniFile::findKey(Section& s, const QString& key) {
    return const_cast<Entry*>(findKey(std::as_const(s), key));
}

IniFile::Section& IniFile::addSection(const QString& name) {
    sections_.push_back(Section{name, {}, {}, false, 0});
    // A repeated name keeps the first section in the index. The later one is still stored and
    // written, but lookups do not see its keys.
    sectionIndex_.try_emplace(NameKey{sections_.back().name}, sections_.size() - 1);
    return sections_.back();
}

void IniFile::rebuildSectionIndex() {
    sectionIndex_.clear();
    for (std::size_t i = 0; i < sections_.size(); ++i)
        sectionIndex_.try_emplace(NameKey{sections_[i].name}, i);
}

void IniFile::parse(const QString& text) {
    const QChar* data = text.constData();
    const qsizetype size = text.size();
    // Null until the first header; lines before it go to the preamble, where no key lookup
    // reaches, and are written back ahead of the sections.
    Section* current = nullptr;
    qsizetype pos = 0;
    while (pos < size) {
        qsizetype end = pos;
        while (end < size && data[end] != QLatin1Char('\r') && data[end] != QLatin1Char('\n'))
            ++end;
        QStringView line = QStringView(data + pos, end - pos).trimmed();
        // CR LF is one line break; a lone CR or LF is one too.
        pos = end;
        if (pos < size && data[pos] == QLatin1Char('\r')) {
            ++pos;
            if (pos < size && data[pos] == QLatin1Char('\n')) ++pos;
        } else if (pos < size) {
            ++pos;
        }
        if (line.isEmpty()) continue;
        if (line.front() == QLatin1Char('[')) {
            qsizetype close = line.indexOf(QLatin1Char(']'));
            // Text after "]" is dropped and a missing "]" is forgiven: "[ Main ] x" and "[Main"
            // both give Main.
            QStringView name = close < 0 ? line.mid(1) : line.mid(1, close - 1);
            current = &addSection(name.trimmed().toString());
            current->entries.reserve(std::size_t(linesBeforeNextSection(data, pos, size)));
            continue;
        }
        if (!current) {
            preamble_.append(line.toString());
            continue;
        }
        qsizetype eq = line.front() == QLatin1Char(';') ? -1 : line.indexOf(QLatin1Char('='));
        if (eq < 0) {
            addEntry(*current, Entry::rawLine(line));
            continue;
        }
        // The first "=" splits: "a = b=c" gives key a and value b=c, saved as "a=b=c".
        addEntry(*current, Entry::pair(line.left(eq).trimmed(), line.mid(eq + 1).trimmed()));
    }
}

const IniFile::Section* IniFile::findSection(const QString& name) const {
    auto it = sectionIndex_.find(NameKey{name});
    return it == sectionIndex_.end() ? nullptr : &sections_[it->second];
}

IniFile::Section* IniFile::findSection(const QString& name) {
    return const_cast<Section*>(std::as_const(*this).findSection(name));
}

const IniFile::Entry* IniFile::findEntry(const QString& section, const QString& key) const {
    const Section* s = findSection(section);
    return s ? findKey(*s, key) : nullptr;
}

QString IniFile::readString(const QString& section, const QString& key, const QString& def) const {
    const Entry* e = findEntry(section, key);
    // def is for a missing key only; a key with an empty value gives an empty text.
    return e ? cookedValue(e->value()) : def;
}

int IniFile::readInteger(const QString& section, const QString& key, int def) const {
    const Entry* e = findEntry(section, key);
    if (!e) return def;
    int v = 0;
    return parseInteger(cookedValue(e->value()), v) ? v : def;
}

bool IniFile::readBool(const QString& section, const QString& key, bool def) const {
    // Numbers other than 0 are true; words such as "true" are no numbers and give def.
    return readInteger(section, key, def ? 1 : 0) != 0;
}

double IniFile::readFloat(const QString& section, const QString& key, double def) const {
    const Entry* e = findEntry(section, key);
    if (!e) return def;
    QString text = cookedValue(e->value()).trimmed();
    // A decimal comma is accepted: "1,5" is 1.5. With a thousands separator, "1,234.5" becomes
    // "1.234.5", which fails and gives def.
    text.replace(QLatin1Char(','), QLatin1Char('.'));
    bool ok = false;
    double v = text.toDouble(&ok);
    return ok && std::isfinite(v) ? v : def;
}

void IniFile::writeString(const QString& section, const QString& key, const QString& value) {
    const QString name = singleLine(section);
    const QString k = singleLine(key);
    Section* s = findSection(name);
    if (!s) s = &addSection(name.trimmed());
    if (Entry* e = findKey(*s, k)) {
        e->setValue(singleLine(value));
        return;
    }
    addEntry(*s, Entry::pair(k.trimmed(), singleLine(value)));
}

QHash<QString, QString> IniFile::sectionValues(const QString& section) const {
    QHash<QString, QString> values;
    const Section* s = findSection(section);
    if (!s) return values;
    for (const Entry& e : s->entries)
        if (!e.raw) {
            // Keys come out case-folded, so a caller must fold the name it looks up. The first of
            // equal keys stays, as in readString.
            const QString key = e.key().toString().toCaseFolded();
            if (!values.contains(key)) values.insert(key, cookedValue(e.value()));
        }
    return values;
}

void IniFile::appendString(const QString& section, const QString& key, const QString& value) {
    const QString name = singleLine(section);
    Section* s = findSection(name);
    if (!s) s = &addSection(name.trimmed());
    // There is no search for the key: repeated calls store repeated lines, of which readString
    // sees the first and toBytes writes each.
    addEntry(*s, Entry::pair(singleLine(key).trimmed(), singleLine(value)));
}

void IniFile::writeInteger(const QString& section, const QString& key, int value) {
    writeString(section, key, QString::number(value));
}

void IniFile::writeBool(const QString& section, const QString& key, bool value) {
    writeString(section, key, value ? QStringLiteral("1") : QStringLiteral("0"));
}

void IniFile::writeFloat(const QString& section, const QString& key, double value) {
    // Fifteen significant digits with a dot in any locale, so 0.1 is written as 0.1 and not with
    // the noise of 17 digits.
    writeString(section, key, QString::number(value, 'g', 15));
}

bool IniFile::sectionExists(const QString& section) const {
    return findSection(section) != nullptr;
}

bool IniFile::valueExists(const QString& section, const QString& key) const {
    return findEntry(section, key) != nullptr;
}

QStringList IniFile::sections() const {
    QStringList names;
    QSet<QString> seen;
    for (const Section& s : sections_) {
        QString folded = s.name.toCaseFolded();
        if (seen.contains(folded)) continue;
        seen.insert(folded);
        names.append(s.name);
    }
    return names;
}

QStringList IniFile::keys(const QString& section) const {
    QStringList names;
    const Section* s = findSection(section);
    if (!s) return names;
    QSet<QString> seen;
    for (const Entry& e : s->entries) {
        if (e.raw) continue;
        const QStringView key = e.key();
        QString folded = key.toString().toCaseFolded();
        if (seen.contains(folded)) continue;
        seen.insert(folded);
        names.append(key.toString());
    }
    return names;
}

void IniFile::eraseSection(const QString& section) {
    if (!findSection(section)) return;
    // Matches each section of this name; were only the first removed, the next would become
    // visible to lookups.
    eraseSections([&](const QString& name) { return sameName(name, section); });
}

void IniFile::deleteKey(const QString& section, const QString& key) {
    if (!findSection(section)) return;
    // Goes through repeated sections and repeated keys alike, so no later copy takes the place of
    // the deleted one.
    for (Section& s : sections_)
        if (sameName(s.name, section) &&
            std::erase_if(s.entries, [&](const Entry& e) { return !e.raw && sameName(e.key(), key); }) > 0)
            dropKeyIndex(s);
}

QByteArray IniFile::toBytes() const {
    QString text;
    // Counted first so that the text is allocated once. Each line takes 2 more for CR LF; a header
    // takes 6: two brackets, its CR LF and the blank line before it.
    qsizetype size = 0;
    for (const QString& line : preamble_)
        size += line.size() + 2;
    for (const Section& s : sections_) {
        size += s.name.size() + 6;
        for (const Entry& e : s.entries)
            size += e.text.size() + 2;
    }
    text.reserve(size);
    const QString crlf = QStringLiteral("\r\n");
    for (const QString& line : preamble_)
        text += line + crlf;
    bool first = true;
    for (const Section& s : sections_) {
        if (!first) text += crlf;
        first = false;
        text += QLatin1Char('[') + s.name + QLatin1Char(']') + crlf;
        for (const Entry& e : s.entries) {
            text += e.text;
            text += crlf;
        }
    }
    return text.toUtf8();
}

bool IniFile::save(QString* error) const {
    auto fail = [&](const QString& why) {
        if (error) *error = why;
        return false;
    };
    if (path_.isEmpty()) return fail(QStringLiteral("No file name"));
    // A failed read leaves this object without the file's content, so saving it would replace the
    // file with little or nothing.
    if (!canOverwrite())
        return fail(
            QStringLiteral("the file could not be read (%1), so it is not overwritten").arg(readError_));
    return SaveBytesAtomically(path_, toBytes(), error);
}

bool IniFile::saveAs(const QString& path, QString* error) {
    // For the path already held setPath is skipped, so save judges it by the state the reading
    // left.
    if (path != path_) setPath(path);
    return save(error);
}

} // namespace tv::io
