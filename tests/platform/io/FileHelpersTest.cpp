/*
 * Checks file name handling and file operations against fixed expectations. The name functions
 * work on text alone, so they run over tables that pair an input with its exact result. Copying,
 * deleting and listing run on real files in temporary folders, which QTemporaryDir removes when
 * the test ends. Within such a test the steps build on each other, so a later check relies on the
 * files that earlier steps left.
 */
#include "platform/io/FileHelpers.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using tv::io::FileHelpers;

namespace {

// ASSERT_TRUE returns from this helper only, so after a failed open the calling test is marked
// failed but still runs on. The file is closed when f goes out of scope, before the caller looks
// at it.
void writeFile(const QString& path, const QByteArray& content = "x") {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly)) << path.toStdString();
    f.write(content);
}

// A file that cannot be opened reads as empty, just like an empty file, so compare the result with
// text that is not empty.
QByteArray readFile(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

TEST(FileHelpers, ExtensionsByTheOldRules) {
    // Only a dot after the last slash or backslash starts an extension, so /a/b.c/name has none.
    // Of several dots the last one counts: archive.tar.gz loses .gz alone.
    struct Case {
        const char* name;
        const char* without; // the name without its extension
    } cases[] = {
        {"English.lan", "English"},
        {"archive.tar.gz", "archive.tar"},
        {"/a/b.c/name", "/a/b.c/name"},
        {"C:\\x.y\\name", "C:\\x.y\\name"},
        {"name.", "name"},
        {".lan", ""},
        {"", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FileHelpers::changeFileExt(c.name, QString()), c.without) << c.name;
        EXPECT_EQ(FileHelpers::changeFileExt(c.name, ".png"), QString(c.without) + ".png") << c.name;
    }
    EXPECT_EQ(FileHelpers::changeFileExt("pic.jpeg", ".png"), "pic.png");
    EXPECT_EQ(FileHelpers::changeFileExt("dir.d/pic", ".png"), "dir.d/pic.png");
}

TEST(FileHelpers, BaseNameOnlyCannotLeaveTheFolder) {
    // What follows the last slash or backslash is kept and control characters are dropped, but
    // outer spaces stay. A rest of . or .. gives an empty name.
    struct Case {
        QString name;
        QString base;
    } cases[] = {
        {"Dutch.lan", "Dutch.lan"},
        {"../../etc/passwd", "passwd"},
        {"..\\..\\Windows\\evil.dll", "evil.dll"},
        {"/absolute/path.prj", "path.prj"},
        {"..", ""},
        {"sub/..", ""},
        {".", ""},
        {"folder/", ""},
        {QString("a") + QChar(0) + "b\n", "ab"},
        {"  spaced.txt  ", "spaced.txt"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FileHelpers::baseNameOnly(c.name), c.base) << c.name.toStdString();
}

// A name proposed from outside (an update page) becomes a plain, visible file name.
TEST(FileHelpers, PlainFileNameIsVisibleAndStaysInItsFolder) {
    const QString longStem(300, QChar('a'));
    // Percent escapes are decoded before the folder part is cut: ..%2F..%2F.profile becomes
    // ../../.profile, then .profile, and without its leading dot profile. An over-long name is
    // shortened in its stem: .AppImage takes 9 characters, so kMaxPlainNameLength - 9 remain for
    // the rest.
    struct Case {
        QString proposed;
        QString plain;
    } cases[] = {
        {"Tiravox-5.0.AppImage", "Tiravox-5.0.AppImage"},
        {".bashrc", "bashrc"},
        {"../../.profile", "profile"},
        {"..%2F..%2F.profile", "profile"},
        {"%2E%2E%2F%2Ebashrc", "bashrc"},
        {"..\\..\\.config", "config"},
        {"  ...  ", ""},
        {"..", ""},
        {"dir/", ""},
        {QString("set") + QChar(0x1b) + "up" + QChar(0x202e) + "exe.sh", "setupexe.sh"},
        {"%00setup%0A.bin", "setup.bin"},
        {"name. . ", "name"},
        {longStem + ".AppImage", QString(FileHelpers::kMaxPlainNameLength - 9, QChar('a')) + ".AppImage"},
        {QString(200, QChar('b')), QString(FileHelpers::kMaxPlainNameLength, QChar('b'))},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FileHelpers::plainFileName(c.proposed), c.plain) << c.proposed.toStdString();
}

TEST(FileHelpers, CopyAndDeleteReportSuccess) {
    QTemporaryDir dir;
    const QString a = dir.filePath("a.txt"), b = dir.filePath("b.txt");
    writeFile(a, "first");
    EXPECT_TRUE(FileHelpers::copyFile(a, b));
    EXPECT_EQ(readFile(b), "first");
    writeFile(a, "second");
    // With false as the last argument an existing target is refused, so b still holds the older
    // text.
    EXPECT_FALSE(FileHelpers::copyFile(a, b, false));
    EXPECT_EQ(readFile(b), "first");
    EXPECT_TRUE(FileHelpers::copyFile(a, b, true));
    EXPECT_EQ(readFile(b), "second");
    // Copying a file onto itself must fail and leave it whole; removing the target first would
    // destroy the only copy.
    EXPECT_FALSE(FileHelpers::copyFile(a, a));
    EXPECT_EQ(readFile(a), "second");
    EXPECT_FALSE(FileHelpers::copyFile(dir.filePath("missing"), dir.filePath("c.txt")));
    EXPECT_FALSE(FileHelpers::copyFile(a, dir.filePath("no/such/folder/c.txt")));

    EXPECT_TRUE(FileHelpers::deleteFile(b));
    EXPECT_FALSE(QFile::exists(b));
    EXPECT_FALSE(FileHelpers::deleteFile(b));
    QDir(dir.path()).mkdir("sub");
    EXPECT_FALSE(FileHelpers::deleteFile(dir.filePath("sub")));
    EXPECT_TRUE(QFileInfo(dir.filePath("sub")).isDir());
}

TEST(FileHelpers, DeleteFolderFilesLeavesFoldersHiddenFilesAndLinkTargets) {
    QTemporaryDir dir;
    QTemporaryDir outside;
    const QString target = outside.filePath("target.txt");
    writeFile(target);
    writeFile(dir.filePath("one.bmp"));
    writeFile(dir.filePath("two~.spt"));
    writeFile(dir.filePath(".hidden"));
    QDir(dir.path()).mkdir("sub");
    writeFile(dir.filePath("sub/inner.txt"));
    // The link targets lie in a second temporary folder, so a deletion that followed a link would
    // show there.
    ASSERT_TRUE(QFile::link(target, dir.filePath("link.txt")));
    ASSERT_TRUE(QFile::link(outside.path(), dir.filePath("linkdir")));

    EXPECT_TRUE(FileHelpers::deleteFolderFiles(dir.path()));
    EXPECT_FALSE(QFile::exists(dir.filePath("one.bmp")));
    EXPECT_FALSE(QFile::exists(dir.filePath("two~.spt")));
    EXPECT_TRUE(QFile::exists(dir.filePath(".hidden")));
    EXPECT_TRUE(QFile::exists(dir.filePath("sub/inner.txt")));
    EXPECT_TRUE(QFileInfo(dir.filePath("link.txt")).isSymLink());
    EXPECT_TRUE(QFile::exists(target));
    EXPECT_TRUE(QFile::exists(outside.path()));

    EXPECT_FALSE(FileHelpers::deleteFolderFiles(dir.filePath("missing")));
    // QDir takes an empty path as the working folder, so a null path has to be refused before
    // anything is deleted.
    EXPECT_FALSE(FileHelpers::deleteFolderFiles(QString()));
}

} // namespace

// Entries are matched by the extension after the last dot, in any case, and listed by name.
TEST(FileHelpers, FilesWithExtensionsMatchesTheLastExtensionInAnyCase) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const struct {
        const char* name;
        bool listed;
    } cases[] = {
        {"b.png", true},     {"A.PNG", true},      {"c.Jpg", true},      {"photo.tar.png", true},
        {"png", false},      {"x.png.txt", false}, {"x.pngx", false},    {"noextension", false},
        {".hidden.png", false},
    };
    for (const auto& c : cases)
        writeFile(dir.filePath(QString::fromLatin1(c.name)));
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("folder.png")));
    const QStringList extensions{QStringLiteral("png"), QStringLiteral("jpg")};

    QStringList names;
    for (const QFileInfo& file : FileHelpers::filesWithExtensions(dir.path(), extensions))
        names << file.fileName();
    EXPECT_EQ(names, (QStringList{"A.PNG", "b.png", "c.Jpg", "photo.tar.png"}));

    names.clear();
    for (const QFileInfo& file : FileHelpers::filesWithExtensions(dir.path(), extensions, QDir::Files | QDir::Hidden))
        names << file.fileName();
    EXPECT_TRUE(names.contains(QStringLiteral(".hidden.png")));
    EXPECT_FALSE(names.contains(QStringLiteral("folder.png")));
    // Only the listed names are required here; the others are passed over, because .hidden.png now
    // appears too.
    for (const auto& c : cases)
        EXPECT_TRUE(!c.listed || names.contains(QString::fromLatin1(c.name))) << c.name;

    EXPECT_TRUE(FileHelpers::filesWithExtensions(QString(), extensions).isEmpty());
}
