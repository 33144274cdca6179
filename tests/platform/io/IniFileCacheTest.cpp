#include "platform/io/IniFileCache.h"

#include <QDateTime>
#include <QFile>
#include <QTemporaryDir>
#include <QThread>
#include <gtest/gtest.h>

using tv::io::IniFileCache;

namespace {

void write(const QString& file, const QByteArray& text) {
    QFile out(file);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    out.write(text);
}

// Sets the modification time an hour back and waits out the tick in which the status-change
// time moved on with it.
void age(const QString& file) {
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    ASSERT_TRUE(
        f.setFileTime(QDateTime::currentDateTime().addSecs(-3600), QFileDevice::FileModificationTime));
    f.close();
    QThread::msleep(static_cast<unsigned long>(2 * IniFileCache::kFileClockTickNs / 1000000));
}

} // namespace

// A reading is handed out again only while the file is that version: an in-place rewrite of the
// same size with its old modification time put back is read again, and so is a file written in
// the tick of the read, another file, or a missing one.
TEST(IniFileCache, AReadingIsSharedOnlyWhileTheFileStaysTheSame) {
    QTemporaryDir dir;
    const QString file = dir.filePath("a.ini");
    IniFileCache cache;
    write(file, "[S]\r\nk=1\r\n");
    const auto fresh = cache.read(file);
    EXPECT_NE(cache.read(file), fresh) << "written in the tick of the read";

    age(file);
    const auto first = cache.read(file);
    EXPECT_EQ(cache.read(file), first);
    EXPECT_EQ(first->readInteger("S", "k"), 1);

    write(file, "[S]\r\nk=2\r\n");
    age(file);
    const auto rewritten = cache.read(file);
    EXPECT_NE(rewritten, first);
    EXPECT_EQ(rewritten->readInteger("S", "k"), 2);

    const QString other = dir.filePath("b.ini");
    write(other, "[S]\r\nk=3\r\n");
    age(other);
    EXPECT_EQ(cache.read(other)->readInteger("S", "k"), 3);
    EXPECT_EQ(cache.read(file)->readInteger("S", "k"), 2);

    QFile::remove(file);
    EXPECT_FALSE(cache.read(file)->sectionExists("S"));
}
