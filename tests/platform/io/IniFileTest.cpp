/*
 * Checks reading, changing and writing of INI text, mostly in memory: fromBytes parses a byte
 * array, the read functions look values up without regard to case, and toBytes gives the text that
 * would be saved. Many tests parse the output of toBytes again, because a fault in the written
 * text shows only on that second reading. A few tests use real files for loading, saving and
 * failed saves. The tests at the end run the same rules on small and on large sections, so that
 * both ways of looking up a key must agree.
 */
#include "platform/io/IniFile.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using tv::io::IniFile;

namespace {

// Encodes the text as UTF-16 behind a byte order mark, one 16-bit unit at a time. The euro sign
// U+20AC has the high byte 20 and the low byte AC, so it is written as 20 AC in big-endian order
// and as AC 20 in little-endian order.
QByteArray utf16(const QString& text, bool bigEndian) {
    QByteArray out = bigEndian ? QByteArray("\xFE\xFF", 2) : QByteArray("\xFF\xFE", 2);
    for (QChar c : text) {
        char hi = char(c.unicode() >> 8), lo = char(c.unicode() & 0xFF);
        out.append(bigEndian ? hi : lo);
        out.append(bigEndian ? lo : hi);
    }
    return out;
}

// One parse and one lookup. The bytes are kept as a QByteArray so that a case can hold NULs and
// text in different encodings.
struct ReadCase {
    const char* name;
    QByteArray bytes;
    QString section;
    QString key;
    QString expected; // expected string value; "<default>" for a missing key
};

// GoogleTest finds this overload by its name and argument type and uses it to show the parameter;
// without it a failure would print the raw bytes of the struct.
void PrintTo(const ReadCase& c, std::ostream* os) {
    *os << c.name;
}

class IniReadStrings : public ::testing::TestWithParam<ReadCase> {};

// The default is a text that no case stores, so a missing key can be told from a key with an empty
// value: EmptyValue expects an empty string, MissingKey expects <default>.
TEST_P(IniReadStrings, GivesTheValueByTheOldRules) {
    const ReadCase& c = GetParam();
    IniFile ini = IniFile::fromBytes(c.bytes);
    EXPECT_EQ(ini.readString(c.section, c.key, QStringLiteral("<default>")), c.expected);
}

// Without a byte order mark, bytes that are not valid UTF-8 are read as Windows-1252: in the first
// case E9 before a space cannot be UTF-8, so it becomes é, and 80 becomes the euro sign. Valid
// UTF-8 such as C3 A9 is read as UTF-8. Trimming comes before unquoting, so spaces inside the
// quotes stay. NulBytesSurvive passes its length because the constructor would otherwise stop at
// the NUL; 9 bytes reach up to the b, so its last line has no line end.
INSTANTIATE_TEST_SUITE_P(
    Cases, IniReadStrings,
    ::testing::Values(
        ReadCase{"WindowsFileCrLf1252",
                 QByteArray("[Settings]\r\nName=Caf\xE9 \x80 \x93x\x94\r\nPen width=3\r\n"), "Settings",
                 "Name", QString::fromUtf8("Caf\u00E9 \u20AC \u201Cx\u201D")},
        ReadCase{"Unassigned1252BytesAreControlCodes", QByteArray("[S]\nk=\x81\x8D\xE9\n"), "S", "k",
                 QString::fromUtf8("\u0081\u008D\u00E9")},
        ReadCase{"Utf8WithoutBom", QByteArray("[S]\nk=Caf\xC3\xA9\n"), "S", "k",
                 QString::fromUtf8("Caf\u00E9")},
        ReadCase{"Utf8WithBom", QByteArray("\xEF\xBB\xBF[S]\nk=\xE2\x82\xAC\n"), "S", "k",
                 QString::fromUtf8("\u20AC")},
        ReadCase{"Utf16LittleEndian", utf16(QString::fromUtf8("[S]\r\nk=\u00E9\u20AC\r\n"), false), "S", "k",
                 QString::fromUtf8("\u00E9\u20AC")},
        ReadCase{"Utf16BigEndian", utf16(QString::fromUtf8("[S]\r\nk=\u00E9\u20AC\r\n"), true), "S", "k",
                 QString::fromUtf8("\u00E9\u20AC")},
        ReadCase{"CrOnlyLineEnds", QByteArray("[A]\rx=1\r[B]\ry=2\r"), "B", "y", "2"},
        ReadCase{"MixedLineEnds", QByteArray("[A]\nx=1\r\n\r\n[B]\ry=2"), "B", "y", "2"},
        ReadCase{"ValuesTrimmed", QByteArray("[S]\n  k  =   spaced out  \t\n"), "S", "k", "spaced out"},
        ReadCase{"DoubleQuotesRemoved", QByteArray("[S]\nk=\"  keep inner  \"\n"), "S", "k",
                 "  keep inner  "},
        ReadCase{"SingleQuotesRemoved", QByteArray("[S]\nk='x'\n"), "S", "k", "x"},
        ReadCase{"OnlyOnePairRemoved", QByteArray("[S]\nk=\"\"x\"\"\n"), "S", "k", "\"x\""},
        ReadCase{"UnmatchedQuoteKept", QByteArray("[S]\nk=\"x'\n"), "S", "k", "\"x'"},
        ReadCase{"SectionWithoutCase", QByteArray("[Settings]\nLanguage=Dutch\n"), "SETTINGS", "language",
                 "Dutch"},
        ReadCase{"FirstOfDuplicateKeys", QByteArray("[S]\nk=1\nK=2\n"), "S", "k", "1"},
        ReadCase{"EqualsInValue", QByteArray("[S]\nk=a=b\n"), "S", "k", "a=b"},
        ReadCase{"EmptyValue", QByteArray("[S]\nk=\n"), "S", "k", ""},
        ReadCase{"MissingSection", QByteArray("[S]\nk=1\n"), "Other", "k", "<default>"},
        ReadCase{"MissingKey", QByteArray("[S]\nk=1\n"), "S", "j", "<default>"},
        ReadCase{"CommentIsNoKey", QByteArray("[S]\n;k=1\n"), "S", ";k", "<default>"},
        ReadCase{"KeyBeforeAnySectionIgnored", QByteArray("k=1\n[S]\n"), "", "k", "<default>"},
        ReadCase{"NulBytesSurvive", QByteArray("[S]\nk=a\0b\n", 9), "S", "k",
                 QString(QStringLiteral("a") + QChar(0) + "b")},
        ReadCase{"EmptyInput", QByteArray(), "S", "k", "<default>"}));

// The 3000 characters are more than kMaxValueLength, so readString returns only the permitted
// length.
TEST(IniFile, LongValueIsCutWhenRead) {
    QByteArray bytes = "[S]\nk=" + QByteArray(3000, 'v') + "\n";
    IniFile ini = IniFile::fromBytes(bytes);
    EXPECT_EQ(ini.readString("S", "k").size(), IniFile::kMaxValueLength);
    // The stored text itself is kept whole.
    EXPECT_TRUE(IniFile::fromBytes(ini.toBytes()).toBytes().contains(QByteArray(3000, 'v')));
}

struct IntegerCase {
    const char* text;
    int expected;
};

// The whole text must be a number once the quotes are off, otherwise the default comes back; -99
// is the expected value only where that happens. Hexadecimal digits are taken as a 32-bit pattern,
// so $FFFFFFFF is -1, while decimal 2147483648 is one above the largest int and gives the default.
// $123456789 needs more than 32 bits and is refused too.
TEST(IniFile, IntegersDecimalAndHexadecimal) {
    // The smallest int is written as -2147483647 - 1 because the literal 2147483648 does not fit
    // an int before the minus sign is applied.
    const IntegerCase cases[] = {
        {"12", 12},
        {"-7", -7},
        {"+5", 5},
        {"$FF", 255},
        {"0xff", 255},
        {"0X10", 16},
        {"$FFFFFFFF", -1},
        {"-$10", -16},
        {"\"42\"", 42},
        {"2147483647", 2147483647},
        {"-2147483648", -2147483647 - 1},
        {"2147483648", -99},
        {"$123456789", -99},
        {"12abc", -99},
        {"", -99},
        {"$", -99},
        {"0x", -99},
        {"1.5", -99},
        {"- 1", -99},
        {"abc", -99},
        {"99999999999999999999", -99},
    };
    for (const IntegerCase& c : cases) {
        IniFile ini = IniFile::fromBytes(QByteArray("[S]\nk=") + c.text + "\n");
        EXPECT_EQ(ini.readInteger("S", "k", -99), c.expected) << c.text;
    }
}

// The literals are split after \xE7 because a hexadecimal escape takes in every hexadecimal digit
// that follows, and the a of "ais" is one. Backslashes in the stored path are plain text to the
// reader, not escapes.
TEST(IniFile, WindowsSettingsFile) {
    // As an old version wrote it: CR LF, Windows-1252 text, a hexadecimal colour.
    const QByteArray bytes = "[Settings]\r\nLanguage=Fran\xE7"
                             "ais\r\nMeshColour=$FF\r\nAutoUpdate=0\r\n"
                             "[Directories]\r\nglassFX File=C:\\Users\\J\xF6rg\\glass.jpg\r\n";
    IniFile ini = IniFile::fromBytes(bytes);
    EXPECT_EQ(ini.readString("Settings", "Language"), QString::fromUtf8("Fran\u00E7ais"));
    EXPECT_EQ(ini.readInteger("Settings", "MeshColour", 0), 255);
    EXPECT_FALSE(ini.readBool("Settings", "AutoUpdate", true));
    EXPECT_EQ(ini.readString("directories", "GLASSFX FILE"),
              QString::fromUtf8("C:\\Users\\J\u00F6rg\\glass.jpg"));
    EXPECT_EQ(ini.readInteger("Settings", "Pen width", 1), 1);
}

// A value is read as an integer first and any number but zero is true, so 7, -1 and $10 all count
// as true. The word true is not a number and is therefore not understood as a boolean.
TEST(IniFile, BooleansAreIntegers) {
    IniFile ini = IniFile::fromBytes("[S]\na=1\nb=0\nc=7\nd=-1\ne=true\nf=$10\n");
    EXPECT_TRUE(ini.readBool("S", "a", false));
    EXPECT_FALSE(ini.readBool("S", "b", true));
    EXPECT_TRUE(ini.readBool("S", "c", false));
    EXPECT_TRUE(ini.readBool("S", "d", false));
    // Not a number: the default, whichever it is.
    EXPECT_TRUE(ini.readBool("S", "e", true));
    // Asking for the same key with both defaults shows that the result comes from the default and
    // not from the text.
    EXPECT_FALSE(ini.readBool("S", "e", false));
    EXPECT_TRUE(ini.readBool("S", "f", false));
    EXPECT_TRUE(ini.readBool("S", "missing", true));

    ini.writeBool("S", "a", false);
    ini.writeBool("S", "new", true);
    // Booleans are stored as the digits 0 and 1, which readBool can read back as integers.
    EXPECT_EQ(ini.readString("S", "a"), "0");
    EXPECT_EQ(ini.readString("S", "new"), "1");
}

// The default 9 differs from each stored number, so a refused text is easy to tell from one that
// was read. As with integers the whole text must fit: 1,5x gives 9 and not 1.5. The text nan is
// refused as well.
TEST(IniFile, RealsReadWithDotOrComma) {
    IniFile ini = IniFile::fromBytes("[S]\ncomma=1,5\ndot=1.5\nneg=-0,25\nbad=1,5x\nexp=2e3\nnan=nan\n");
    EXPECT_DOUBLE_EQ(ini.readFloat("S", "comma", 9), 1.5);
    EXPECT_DOUBLE_EQ(ini.readFloat("S", "dot", 9), 1.5);
    EXPECT_DOUBLE_EQ(ini.readFloat("S", "neg", 9), -0.25);
    EXPECT_DOUBLE_EQ(ini.readFloat("S", "bad", 9), 9);
    EXPECT_DOUBLE_EQ(ini.readFloat("S", "exp", 9), 2000);
    EXPECT_DOUBLE_EQ(ini.readFloat("S", "nan", 9), 9);
    EXPECT_DOUBLE_EQ(ini.readFloat("S", "missing", 9), 9);

    ini.writeFloat("S", "w", 0.125);
    // 0.125 is a power of two and so is held exactly, which lets the written text be compared as
    // it is; it has a dot, not a comma.
    EXPECT_EQ(ini.readString("S", "w"), "0.125");
    ini.writeFloat("S", "third", 1.0 / 3.0);
    // One third has no exact decimal form, so the value may lose its last digits on the way
    // through text and is compared with a tolerance.
    EXPECT_NEAR(ini.readFloat("S", "third"), 1.0 / 3.0, 1e-14);
}

// A replaced value keeps the spelling that the section and key already had, so LANGUAGE changes
// the line Language. New keys go to the end of their section and new sections to the end of the
// text after an empty line. Output has CR LF ends even though the input had LF.
TEST(IniFile, WritesReplaceWithoutCaseAndAppendInOrder) {
    IniFile ini = IniFile::fromBytes("[Settings]\nLanguage=English\n");
    ini.writeString("SETTINGS", "LANGUAGE", "Dutch");
    ini.writeInteger("Settings", "Pen width", 3);
    ini.writeString("Project", "ShowDir", "1");
    EXPECT_EQ(ini.sections(), QStringList({"Settings", "Project"}));
    EXPECT_EQ(ini.keys("settings"), QStringList({"Language", "Pen width"}));
    EXPECT_EQ(ini.toBytes(),
              QByteArray("[Settings]\r\nLanguage=Dutch\r\nPen width=3\r\n\r\n[Project]\r\nShowDir=1\r\n"));
}

// A line break inside a value would start a new line in the saved text, and the rest could then be
// read as a section or key. The check has to go through toBytes and fromBytes, because only a new
// parse would bring such lines to light.
TEST(IniFile, WrittenLineBreaksCannotAddKeys) {
    IniFile ini;
    ini.writeString("S", "k", "a\r\n[Evil]\nx=1");
    IniFile back = IniFile::fromBytes(ini.toBytes());
    EXPECT_FALSE(back.sectionExists("Evil"));
    EXPECT_EQ(back.keys("S"), QStringList({"k"}));
}

// sectionValues must give for each key what readString gives: the first of duplicates, trimmed and
// without quotes. Its hash is keyed by the lower-case name, so the key A is found as a.
TEST(IniFile, SectionValuesReadAsSingleReadsAndAppendsKeepTheirOrder) {
    IniFile ini = IniFile::fromBytes("[Pts]\nA=  'quoted'  \na=second\n; note\n2=   5    7\n[Other]\nb=1\n");
    const QHash<QString, QString> values = ini.sectionValues("pts");
    EXPECT_EQ(values.size(), 2);
    EXPECT_EQ(values.value("a"), ini.readString("Pts", "A")); // the first of duplicates, quotes off
    EXPECT_EQ(values.value("a"), "quoted");
    EXPECT_EQ(values.value("2"), "5    7");
    EXPECT_TRUE(ini.sectionValues("Missing").isEmpty());
    // appendString stores the text as given, so the leading spaces are still in the bytes below;
    // they are trimmed only on reading. A line break in the value becomes a space.
    ini.appendString("Pts", "3", "  8 9");
    ini.appendString("New", "x", "line\nbreak");
    EXPECT_EQ(ini.keys("Pts"), QStringList({"A", "2", "3"}));
    EXPECT_TRUE(ini.toBytes().contains("\r\n3=  8 9\r\n"));
    EXPECT_EQ(IniFile::fromBytes(ini.toBytes()).readString("New", "x"), "line break");
}

// The text holds [A] and, after [B], a second section [a] of the same name. Erasing must take
// both, otherwise the later one would come into view as soon as the first was gone.
TEST(IniFile, EraseSectionAndDeleteKey) {
    IniFile ini = IniFile::fromBytes("[A]\nx=1\ny=2\n[B]\nz=3\n[a]\nw=4\n");
    ini.deleteKey("a", "X");
    EXPECT_FALSE(ini.valueExists("A", "x"));
    EXPECT_EQ(ini.readString("A", "y"), "2");
    ini.eraseSection("A");
    EXPECT_FALSE(ini.sectionExists("a"));
    EXPECT_EQ(ini.sections(), QStringList({"B"}));
    EXPECT_EQ(ini.readString("B", "z"), "3");
}

// Lines that are neither a section nor a pair are kept in their places, and so are the quotes
// around a value. The input already has CR LF ends and the empty lines that the writer puts
// between sections, so an unchanged file comes back byte for byte.
TEST(IniFile, RoundTripKeepsUnknownSectionsCommentsAndOrder) {
    const QByteArray original = "; written by hand\r\n"
                                "[Zeta]\r\nb=2\r\na=1\r\n\r\n"
                                "[Settings]\r\n; the language\r\nLanguage=English\r\nnot a pair\r\n\r\n"
                                "[Alpha]\r\nq=\"quoted \"\r\n";
    IniFile ini = IniFile::fromBytes(original);
    EXPECT_EQ(ini.toBytes(), original);

    ini.writeString("Settings", "Language", "Dutch");
    IniFile back = IniFile::fromBytes(ini.toBytes());
    EXPECT_EQ(back.sections(), QStringList({"Zeta", "Settings", "Alpha"}));
    EXPECT_EQ(back.keys("Zeta"), QStringList({"b", "a"}));
    EXPECT_EQ(back.readString("Settings", "Language"), "Dutch");
    // The quotes protect the trailing space: it would be trimmed away if they had been lost in
    // writing.
    EXPECT_EQ(back.readString("Alpha", "q"), "quoted ");
    EXPECT_TRUE(ini.toBytes().contains("; the language\r\nLanguage=Dutch\r\n"));
    EXPECT_TRUE(ini.toBytes().startsWith("; written by hand\r\n"));
}

// A path without a file gives an empty object that still remembers where to save. The saved bytes
// start straight with the bracket, without a byte order mark, and ç is stored as C3 A7. The last
// check loads the file into a new object, so it reads from disk and not from memory.
TEST(IniFile, SavesUtf8WithCrLfAndReadsBack) {
    QTemporaryDir dir;
    const QString path = dir.filePath("Tiravox.ini");
    IniFile ini(path); // missing file: empty
    EXPECT_TRUE(ini.sections().isEmpty());
    ini.writeString("Settings", "Language", QString::fromUtf8("Fran\u00E7ais"));
    QString error;
    ASSERT_TRUE(ini.save(&error)) << error.toStdString();

    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), QByteArray("[Settings]\r\nLanguage=Fran\xC3\xA7"
                                         "ais\r\n"));
    EXPECT_EQ(IniFile(path).readString("settings", "language"), QString::fromUtf8("Fran\u00E7ais"));
}

TEST(IniFile, SaveFailureIsReported) {
    QTemporaryDir dir;
    QFile blocker(dir.filePath("plain-file"));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    // Three ways for a save to fail: a folder that does not exist, a path that leads through a
    // plain file, and a target that is itself a folder. Each must return false and fill in the
    // error text.
    const QString targets[] = {dir.filePath("missing/folder/Tiravox.ini"),
                               dir.filePath("plain-file/Tiravox.ini"), dir.path()};
    for (const QString& target : targets) {
        IniFile ini;
        ini.writeString("S", "k", "v");
        QString error;
        EXPECT_FALSE(ini.saveAs(target, &error)) << target.toStdString();
        EXPECT_FALSE(error.isEmpty()) << target.toStdString();
    }
    // An object made without a path has nowhere to save to, and save may be called without an
    // error string.
    IniFile unnamed;
    EXPECT_FALSE(unnamed.save());
}

// A folder cannot be read as a file, so the object stays empty and reads return the caller's
// default, as for a missing file.
TEST(IniFile, UnreadableFileGivesDefaults) {
    QTemporaryDir dir;
    IniFile asFolder(dir.path());
    EXPECT_TRUE(asFolder.sections().isEmpty());
    EXPECT_EQ(asFolder.readInteger("S", "k", 5), 5);
}

TEST(IniFile, SurvivesAnyBytes) {
    // A 10 MB line, binary noise with NULs and brackets, and many tiny lines: each parses in
    // linear time and gives defaults for what is not there.
    QByteArray longLine = "[S]\nk=" + QByteArray(10 * 1024 * 1024, 'x');
    IniFile big = IniFile::fromBytes(longLine);
    EXPECT_EQ(big.readString("S", "k").size(), IniFile::kMaxValueLength);

    QByteArray noise;
    noise.reserve(1024 * 1024);
    // The seed is fixed, so each run parses the same noise and a failure can be repeated. Unsigned
    // arithmetic wraps at 32 bits by definition, and the top byte is used because the low bits of
    // such a generator repeat after a short while.
    std::uint32_t state = 12345;
    for (int i = 0; i < 1024 * 1024; ++i) {
        state = state * 1664525u + 1013904223u;
        noise.append(char(state >> 24));
    }
    IniFile junk = IniFile::fromBytes(noise);
    EXPECT_EQ(junk.readInteger("Settings", "Pen width", 1), 1);
    (void)junk.toBytes();

    QByteArray manyLines;
    for (int i = 0; i < 200000; ++i)
        manyLines += "[s]\n=\n[\n]\n";
    IniFile many = IniFile::fromBytes(manyLines);
    EXPECT_EQ(many.readString("nothing", "k", "d"), "d");
    // The name s occurs 200000 times but is listed once. The lines after it also give a section
    // with an empty name.
    EXPECT_EQ(many.sections(), QStringList({"s", ""}));

    // The 9 bytes are the two of the byte order mark, six for [S] and a single one for the line
    // end, so the last 16-bit unit is only half there. The section before it must still be found.
    IniFile oddUtf16 = IniFile::fromBytes(QByteArray("\xFF\xFE[\0S\0]\0\n", 9));
    EXPECT_TRUE(oddUtf16.sectionExists("S"));
}

} // namespace

namespace {

// A section of `filler` generated keys around the lines a case needs, so that the same rules can
// be checked on a small section and on one large enough to be looked up through its index.
QByteArray sectionWith(const char* name, int filler, const QByteArray& lines) {
    QByteArray text = "[" + QByteArray(name) + "]\n";
    // Filler stands on both sides, so in a large section the lines of the case are neither first
    // nor last. With a filler of 0 only the header and those lines remain.
    for (int i = 0; i < filler; ++i)
        text += "before" + QByteArray::number(i) + "=" + QByteArray::number(i) + "\n";
    text += lines;
    for (int i = 0; i < filler; ++i)
        text += "after" + QByteArray::number(i) + "=" + QByteArray::number(-i) + "\n";
    return text;
}

// The parameter is the number of filler keys put before and again after the lines of a case.
class IniLargeSections : public ::testing::TestWithParam<int> {};

} // namespace

// One object is carried through reading, writing, deleting and erasing, so each step starts from
// what the last one left and the order matters. [Big] occurs twice with [Small] between, which
// shows whether an operation touches the first section of a name or all of them.
TEST_P(IniLargeSections, DuplicatesCaseCommentsAndErasesFollowTheRules) {
    const int filler = GetParam();
    IniFile ini = IniFile::fromBytes(sectionWith("Big", filler,
                                                 "Key=first\n"
                                                 "; Key=comment\n"
                                                 "KEY=second\n"
                                                 "plain line\n"
                                                 "Other=o\n") +
                                     "[Small]\nx=1\n" + sectionWith("big", filler, "Key=third section\nOnly=here\n"));
    // Reads take the first section and its first key, whatever the case.
    EXPECT_EQ(ini.readString("BIG", "key"), "first");
    EXPECT_EQ(ini.readString("big", "before0", "none"), filler > 0 ? "0" : "none");
    EXPECT_EQ(ini.readString("Big", "Only", "none"), "none"); // only in the second [big]
    EXPECT_FALSE(ini.valueExists("Big", "; Key"));
    EXPECT_FALSE(ini.valueExists("Big", "plain line"));
    // keys lists a duplicate once, in its first spelling: Key is there and the later KEY is not.
    EXPECT_EQ(ini.keys("Big").count(QStringLiteral("Key")), 1);

    // A write replaces the first key; a new key goes to the end of the first section.
    ini.writeString("big", "KEY", "written");
    ini.writeString("Big", "New", "n");
    EXPECT_EQ(ini.readString("Big", "Key"), "written");
    EXPECT_EQ(ini.keys("Big").last(), "New");

    // deleteKey removes every line of the key in every section of the name; the comment and
    // the plain line stay.
    ini.deleteKey("BIG", "key");
    EXPECT_FALSE(ini.valueExists("Big", "Key"));
    EXPECT_EQ(ini.readString("Big", "Other"), "o");
    EXPECT_EQ(ini.readString("Big", "New"), "n");
    const QByteArray bytes = ini.toBytes();
    EXPECT_TRUE(bytes.contains("; Key=comment\r\nplain line\r\n"));
    // This text was the value of Key in the second [big], so it is gone only if the delete went
    // past the first section.
    EXPECT_FALSE(bytes.contains("third section"));
    ini.writeString("Big", "Key", "again");
    EXPECT_EQ(ini.readString("Big", "Key"), "again");
    // The old place of the key is forgotten after the delete, so writing it again puts it at the
    // end, behind New.
    EXPECT_EQ(ini.keys("Big").last(), "Key");

    // eraseSection removes every section of the name; the others keep their places and reads.
    ini.eraseSection("BIG");
    EXPECT_FALSE(ini.sectionExists("Big"));
    EXPECT_EQ(ini.sections(), QStringList({"Small"}));
    EXPECT_EQ(ini.readString("Small", "x"), "1");
    ini.writeString("Big", "Key", "new section");
    // The name is free again after the erase, so the write makes a new section behind Small
    // instead of reviving the old place.
    EXPECT_EQ(ini.sections(), QStringList({"Small", "Big"}));
    EXPECT_EQ(ini.readString("big", "key"), "new section");
}

TEST_P(IniLargeSections, NamesMatchWithoutCaseBeyondAscii) {
    const int filler = GetParam();
    struct Pair {
        const char16_t* written;
        const char16_t* read;
        bool same;
    };
    const Pair pairs[] = {
        {u"\u00C4rger", u"\u00E4RGER", true},       // Latin-1 letters
        {u"\u03A3igma", u"\u03C2IGMA", true},       // capital and final sigma fold alike
        {u"\u212Aelvin", u"kelvin", true},          // the Kelvin sign folds to k
        {u"\U00010400x", u"\U00010428X", true},     // a letter outside the basic plane
        {u"Stra\u00DFe", u"STRASSE", false},        // no fold of one letter to two
        {u"\U00010400", u"\U00010401", false},      // two different letters outside the plane
    };
    for (const Pair& p : pairs) {
        const QString written = QString::fromUtf16(p.written);
        const QString read = QString::fromUtf16(p.read);
        // Checks the table against QString's own comparison first, so that the lookups below are
        // held to the same rule as Qt. An index that folded names differently would then fail only
        // for the large section.
        ASSERT_EQ(written.compare(read, Qt::CaseInsensitive) == 0, p.same) << read.toStdString();
        // The written name serves both as a key in [S] and as the name of a second section, so key
        // and section lookup are tested with the same pair.
        IniFile ini = IniFile::fromBytes(sectionWith("S", filler, written.toUtf8() + "=v\n") + "[" +
                                         written.toUtf8() + "]\nk=w\n");
        for (int i = 0; i < 3; ++i) // lookups enough for a large section to be indexed
            EXPECT_FALSE(ini.valueExists("S", "missing"));
        EXPECT_EQ(ini.readString("S", read, "none"), p.same ? "v" : "none") << read.toStdString();
        EXPECT_EQ(ini.readString(read, "K", "none"), p.same ? "w" : "none") << read.toStdString();
    }
}

// With 0 a section holds just the few lines of its case; with 40 it gains 80 more keys.
INSTANTIATE_TEST_SUITE_P(SmallAndIndexed, IniLargeSections, ::testing::Values(0, 40));

TEST(IniFile, EraseSectionsByNameInOnePass) {
    QByteArray text;
    for (int i = 0; i < 300; ++i)
        text += "[Set" + QByteArray::number(i) + "]\nDuration=" + QByteArray::number(i) + "\n";
    text += "[Settings]\nSets=300\n[set7]\nDuration=dup\n";
    IniFile ini = IniFile::fromBytes(text);
    ini.eraseSections([](const QString& name) {
        // For Set7 mid(3) is 7, so the section is erased, and so is the later set7. toInt gives 0
        // for text that is no number, so Settings with its rest tings would stay even without the
        // comparison by name.
        return name.startsWith(QLatin1String("set"), Qt::CaseInsensitive) && name.mid(3).toInt() >= 5 &&
               name.compare(QLatin1String("Settings"), Qt::CaseInsensitive) != 0;
    });
    EXPECT_EQ(ini.sections(), QStringList({"Set0", "Set1", "Set2", "Set3", "Set4", "Settings"}));
    EXPECT_EQ(ini.readInteger("SET4", "Duration"), 4);
    EXPECT_FALSE(ini.sectionExists("Set7"));
    EXPECT_EQ(ini.readInteger("Settings", "Sets"), 300);
    // Set5 was erased above, so this write must create it anew at the end, behind Settings; a
    // stale entry for the name would send it to the wrong place.
    ini.writeInteger("Set5", "Duration", 55);
    EXPECT_EQ(ini.sections().last(), "Set5");
    EXPECT_EQ(ini.readInteger("set5", "duration"), 55);
}
