// The language files that ship beside the program: every text the program shows from English.lan
// must exist in each translation, with the same format placeholders, and the English file must
// repeat the built-in English texts word for word.
#include "platform/io/IniFile.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStringDecoder>
#include <gtest/gtest.h>

using tv::io::IniFile;

namespace {

const QString kLanguageDir = QStringLiteral(TIRAVOX_SOURCE_DIR "/resources/Languages");
const QString kBuiltinEnglish = QStringLiteral(TIRAVOX_SOURCE_DIR "/resources/builtin/English.lan");

// The three tables as the program reads them: the key range it reads and the part of it that
// the built-in English file covers.
struct Table {
    const char* section;
    int lastKey;
    int lastBuiltinKey;
};
constexpr Table kTables[] = {
    {"Interface", 400, 352},
    {"Variables", 150, 111},
    {"Information", 50, 33},
};

// The menu lists the files by name, so the names are what a speaker of the language looks for.
const char* const kTranslations[] = {"Deutsch", "Nederlands"};

QString languagePath(const QString& name) {
    return kLanguageDir + QLatin1Char('/') + name + QStringLiteral(".lan");
}

// The numbers of the keys in a section, or -1 for a key the program would never read (not a
// decimal number in range, or written with a leading zero).
std::vector<int> keyNumbers(const IniFile& file, const Table& table) {
    std::vector<int> numbers;
    for (const QString& key : file.keys(QString::fromLatin1(table.section))) {
        bool ok = false;
        int n = key.toInt(&ok);
        bool canonical = ok && key == QString::number(n) && n >= 1 && n <= table.lastKey;
        numbers.push_back(canonical ? n : -1);
    }
    return numbers;
}

// Printf-style placeholders in order ("%d", "%s", "%2.1f", ...), with "%%" left out.
QStringList placeholders(const QString& text) {
    static const QRegularExpression re(QStringLiteral("%%|%[-+ #0]*[0-9]*(?:\\.[0-9]+)?[a-zA-Z]"));
    QStringList found;
    for (auto it = re.globalMatch(text); it.hasNext();) {
        QString p = it.next().captured();
        if (p != QStringLiteral("%%")) found << p;
    }
    return found;
}

// Other markup that code or the help viewer relies on: "#13" line breaks and the HTML tags.
QStringList markup(const QString& text) {
    static const QRegularExpression re(QStringLiteral("#13|</?[a-zA-Z][a-zA-Z0-9]*"));
    QStringList found;
    for (auto it = re.globalMatch(text); it.hasNext();)
        found << it.next().captured().toLower();
    return found;
}

std::string joined(const QStringList& list) {
    return list.join(QLatin1Char(' ')).toStdString();
}

bool isValidUtf8(const QByteArray& bytes) {
    QStringDecoder decoder(QStringDecoder::Utf8);
    QString text = decoder.decode(bytes);
    (void)text;
    return !decoder.hasError();
}

class LanguageFiles : public ::testing::Test {
protected:
    static void SetUpTestSuite() { english_ = new IniFile(languagePath(QStringLiteral("English"))); }
    static void TearDownTestSuite() {
        delete english_;
        english_ = nullptr;
    }
    static const IniFile& english() { return *english_; }

private:
    static IniFile* english_;
};
IniFile* LanguageFiles::english_ = nullptr;

TEST_F(LanguageFiles, FilesExistAsUtf8WithTheThreeSections) {
    QStringList names{QStringLiteral("English")};
    for (const char* t : kTranslations)
        names << QString::fromLatin1(t);
    for (const QString& name : names) {
        SCOPED_TRACE(name.toStdString());
        QFile file(languagePath(name));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << "missing " << languagePath(name).toStdString();
        EXPECT_TRUE(isValidUtf8(file.readAll()));
        IniFile ini(languagePath(name));
        for (const Table& table : kTables)
            EXPECT_TRUE(ini.sectionExists(QString::fromLatin1(table.section))) << table.section;
    }
}

TEST_F(LanguageFiles, EnglishKeysAreReadableNumbersWithTexts) {
    for (const Table& table : kTables) {
        const QString section = QString::fromLatin1(table.section);
        std::vector<int> numbers = keyNumbers(english(), table);
        EXPECT_FALSE(numbers.empty()) << table.section;
        QStringList keys = english().keys(section);
        for (size_t i = 0; i < numbers.size(); ++i) {
            EXPECT_NE(numbers[i], -1)
                << table.section << " key \"" << keys[int(i)].toStdString() << "\" is never read";
            QString text = english().readString(section, keys[int(i)]);
            EXPECT_FALSE(text.isEmpty()) << table.section << " " << keys[int(i)].toStdString();
            // A longer value would arrive cut.
            EXPECT_LT(text.size(), IniFile::kMaxValueLength)
                << table.section << " " << keys[int(i)].toStdString();
        }
    }
}

// The keys above the built-in ranges that controls and messages show must be in the shipped
// English file, or those captions stay empty in every language.
TEST_F(LanguageFiles, EnglishHasTheTextsBeyondTheBuiltinRanges) {
    struct Range {
        const char* section;
        int first;
        int last;
    };
    const Range used[] = {
        {"Interface", 353, 392}, // kind names, Truchet, Cubist, extractor and sphere captions, disk names
        {"Variables", 112, 117}, // paper-size note, pattern extractor status texts
        {"Information", 34, 37}, // help of the Truchet, Cubist, free-drawing and extractor groups
    };
    for (const Range& r : used)
        for (int k = r.first; k <= r.last; ++k)
            EXPECT_FALSE(english().readString(QString::fromLatin1(r.section), QString::number(k)).isEmpty())
                << r.section << " " << k;
}

TEST_F(LanguageFiles, TranslationsCoverEveryEnglishKeyWithMatchingPlaceholders) {
    for (const char* language : kTranslations) {
        SCOPED_TRACE(language);
        IniFile translation(languagePath(QString::fromLatin1(language)));
        for (const Table& table : kTables) {
            const QString section = QString::fromLatin1(table.section);
            QStringList englishKeys = english().keys(section);
            for (const QString& key : englishKeys) {
                SCOPED_TRACE((section + QLatin1Char(' ') + key).toStdString());
                QString source = english().readString(section, key);
                QString text = translation.readString(section, key);
                EXPECT_FALSE(text.isEmpty());
                EXPECT_LT(text.size(), IniFile::kMaxValueLength);
                EXPECT_EQ(joined(placeholders(text)), joined(placeholders(source))) << text.toStdString();
                EXPECT_EQ(joined(markup(text)), joined(markup(source))) << text.toStdString();
            }
            // A key that English lacks is a mistyped number: its text would never be shown.
            for (const QString& key : translation.keys(section))
                EXPECT_TRUE(english().valueExists(section, key))
                    << "stray key " << section.toStdString() << " " << key.toStdString();
        }
    }
}

TEST_F(LanguageFiles, EnglishRepeatsTheBuiltinTexts) {
    ASSERT_TRUE(QFileInfo::exists(kBuiltinEnglish)) << kBuiltinEnglish.toStdString();
    IniFile builtin(kBuiltinEnglish);
    for (const Table& table : kTables) {
        const QString section = QString::fromLatin1(table.section);
        for (int k = 1; k <= table.lastBuiltinKey; ++k) {
            const QString key = QString::number(k);
            EXPECT_EQ(english().readString(section, key), builtin.readString(section, key))
                << table.section << " " << k;
        }
    }
}

TEST(PlaceholderScan, FindsFormatsInOrderAndSkipsLiteralPercent) {
    EXPECT_EQ(placeholders(QStringLiteral("%s: %d x %d pixels")), (QStringList{"%s", "%d", "%d"}));
    EXPECT_EQ(placeholders(QStringLiteral("Ratio %2.1f at 100%% and %3.1f Mb")),
              (QStringList{"%2.1f", "%3.1f"}));
    EXPECT_EQ(placeholders(QStringLiteral("No format here")), QStringList{});
    EXPECT_NE(placeholders(QStringLiteral("%d of %s")), placeholders(QStringLiteral("%s of %d")));
}

} // namespace
