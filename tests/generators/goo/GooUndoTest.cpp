/*
 * Tests undo for a goo map whose snapshots live in numbered files. SaveGooUndoMesh pushes the map
 * and may still be writing when it returns, FinishGooUndoMesh settles that write, and
 * ReverseGooMesh takes back the newest level. They share goo.undoLevel, so a test finishes the
 * pending write before it trusts a file. HeldWriter replaces the file writer where a test must
 * look at the state in the middle of a write.
 */
#include "generators/goo/GooUndo.h"
#include "platform/graphics/vectormap/VectorMapFile.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <chrono>
#include <future>
#include <gtest/gtest.h>
#include <thread>

namespace tv {
namespace {

class GooUndoTest : public ::testing::Test {
protected:
    // Must stay above files, whose initialiser reads dir.path(): members are initialised in the
    // order of their declaration.
    QTemporaryDir dir;
    GooUndoFiles files{dir.path(), QStringLiteral("goomesh")};
    GooInstance goo;
    void SetUp() override { goo.map.setSize(6, 4); }
    // Marks the map as "snapshot n".
    void mark(int n) { goo.map.set(0, 0, {n, -n}); }
    // EXPECT_TRUE and not ASSERT_TRUE, because the ASSERT macros return without a value and so do
    // not compile in a function that returns int.
    int markOfFile(int level) const {
        VectorMap m;
        EXPECT_TRUE(LoadVectorMap(m, files.path(level)));
        return m.at(0, 0).x;
    }
};

TEST_F(GooUndoTest, FileNamesCarryTheLevel) {
    EXPECT_EQ(files.path(3), dir.path() + "/goomesh_3~.msh");
}

TEST_F(GooUndoTest, RingKeepsTheLastFiveSnapshots) {
    for (int n = 1; n <= 6; ++n) {
        mark(n);
        // No finish between the pushes, so a push may meet the previous snapshot still being
        // written and must not lose it.
        ASSERT_TRUE(SaveGooUndoMesh(goo, files, nullptr));
    }
    ASSERT_TRUE(FinishGooUndoMesh(goo, nullptr));
    EXPECT_EQ(goo.undoLevel, 5);
    // Six pushes into five levels drop snapshot 1 and move the others down: level 1 holds mark 2,
    // level 5 holds mark 6.
    for (int level = 1; level <= 5; ++level)
        EXPECT_EQ(markOfFile(level), level + 1);
    EXPECT_FALSE(QFile::exists(files.path(6)));

    // Mark 99 is never saved, so the first reverse has to bring 6 from the file.
    mark(99);
    for (int expected = 6; expected >= 2; --expected) {
        EXPECT_EQ(ReverseGooMesh(goo, files, nullptr), GooReverse::Restored);
        EXPECT_EQ(goo.map.at(0, 0).x, expected);
    }
    EXPECT_EQ(goo.undoLevel, 0);
    EXPECT_EQ(ReverseGooMesh(goo, files, nullptr), GooReverse::Nothing);
    EXPECT_EQ(goo.map.at(0, 0).x, 2);
}

TEST_F(GooUndoTest, UnreadSnapshotKeepsTheMapAndStillLowersTheLevel) {
    for (int n = 1; n <= 3; ++n) {
        mark(n);
        ASSERT_TRUE(SaveGooUndoMesh(goo, files, nullptr));
    }
    ASSERT_TRUE(FinishGooUndoMesh(goo, nullptr));
    // Mark 4 is in no snapshot, so finding it after a reverse proves that the map was left alone.
    mark(4);
    // Level 3's file replaced by a map of another size, level 2's removed.
    ASSERT_TRUE(SaveVectorMap(VectorMap(5, 4), files.path(3)));
    ASSERT_TRUE(QFile::remove(files.path(2)));
    QString error;
    // The file loads but is 5 x 4 against a map of 6 x 4. The level still falls from 3 to 2,
    // otherwise each further undo would stop at the same bad file.
    EXPECT_EQ(ReverseGooMesh(goo, files, &error), GooReverse::Unread);
    EXPECT_TRUE(error.contains("5 x 4")) << error.toStdString();
    EXPECT_EQ(goo.undoLevel, 2);
    EXPECT_EQ(goo.map.at(0, 0).x, 4);
    EXPECT_EQ(ReverseGooMesh(goo, files, &error), GooReverse::Unread);
    EXPECT_EQ(goo.undoLevel, 1);
    EXPECT_EQ(goo.map.at(0, 0).x, 4);
    // The snapshot below the lost ones is still reached.
    EXPECT_EQ(ReverseGooMesh(goo, files, &error), GooReverse::Restored);
    EXPECT_EQ(goo.undoLevel, 0);
    EXPECT_EQ(goo.map.at(0, 0).x, 1);
}

TEST_F(GooUndoTest, SnapshotThatCannotBeWrittenDoesNotCount) {
    struct Case {
        const char* name;
        QString folder;
    };
    const Case cases[] = {{"no temporary folder", QString()}, {"a folder that is gone", dir.path() + "/missing"}};
    for (const Case& c : cases) {
        GooInstance g;
        g.map.setSize(6, 4);
        GooUndoFiles nowhere{c.folder, QStringLiteral("goomesh")};
        QString error;
        const bool started = SaveGooUndoMesh(g, nowhere, &error);
        // Called whatever the push returned, so that a failure inside the writer is also settled
        // before the level is read.
        const bool written = FinishGooUndoMesh(g, &error);
        // The failure may show at the push or only at the finish; the test accepts either, but not
        // two successes.
        EXPECT_FALSE(started && written) << c.name;
        EXPECT_EQ(g.undoLevel, 0) << c.name;
        EXPECT_FALSE(error.isEmpty()) << c.name;
    }
}

// A writer held until the test lets it go (or a few seconds pass), so that what happens while
// a snapshot is being written can be seen.
struct HeldWriter {
    std::promise<void> release;
    std::shared_future<void> released = release.get_future().share();
    // Atomic because the writer sets it while the test may be reading it from another thread.
    std::atomic<bool> finished{false};
    // The returned function keeps a pointer to this object, so the HeldWriter must outlive the
    // write. The tests finish or drop the snapshot before it goes out of scope.
    GooSnapshotWriter writer() {
        return [this](const VectorMap& map, const QString& path, QString* error, const std::atomic<bool>* stop) {
            // 500 waits of 10 ms give up after about five seconds, and the short slices let a stop
            // be noticed quickly.
            for (int k = 0; k < 500 && !stop->load(); ++k)
                if (released.wait_for(std::chrono::milliseconds(10)) == std::future_status::ready) break;
            const bool ok = !stop->load() && SaveVectorMap(map, path, error, stop);
            finished = true;
            return ok;
        };
    }
};

TEST_F(GooUndoTest, ThePushReturnsWhileTheSnapshotIsWrittenAndKeepsTheMapOfItsMoment) {
    HeldWriter held;
    files.write = held.writer();
    mark(7);
    ASSERT_TRUE(SaveGooUndoMesh(goo, files, nullptr));
    EXPECT_FALSE(held.finished); // the push did not wait for the file
    EXPECT_EQ(goo.undoLevel, 1);
    EXPECT_FALSE(GooUndoMeshWritten(goo));
    // The file must still hold 7 afterwards, which shows that the writer works on the map as it
    // was at the push.
    mark(8); // the stroke goes on meanwhile
    held.release.set_value();
    ASSERT_TRUE(FinishGooUndoMesh(goo, nullptr));
    EXPECT_TRUE(GooUndoMeshWritten(goo));
    EXPECT_EQ(markOfFile(1), 7);
}

TEST_F(GooUndoTest, ADroppedSnapshotLeavesNoFileAndDoesNotCount) {
    HeldWriter held;
    files.write = held.writer();
    ASSERT_TRUE(SaveGooUndoMesh(goo, files, nullptr));
    DropGooUndoMesh(goo); // never released: only the stop ends it
    // True as soon as the drop returns, so the drop has waited for the writer to end.
    EXPECT_TRUE(held.finished);
    EXPECT_EQ(goo.undoLevel, 0);
    EXPECT_FALSE(QFile::exists(files.path(1)));
    // Hidden files are listed too, so a partly written file under a hidden name would also fail
    // the test.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList());
}

TEST_F(GooUndoTest, ResetClearsMapAndLevelAndKeepsFiles) {
    mark(4);
    ASSERT_TRUE(SaveGooUndoMesh(goo, files, nullptr));
    ASSERT_TRUE(FinishGooUndoMesh(goo, nullptr));
    ResetGooMap(goo);
    EXPECT_EQ(goo.undoLevel, 0);
    EXPECT_TRUE(goo.map.isZero());
    EXPECT_EQ(goo.map.width(), 6);
    EXPECT_TRUE(QFile::exists(files.path(1)));
    // The level decides and not the files: level 1's file is still there, but at level 0 nothing
    // is read.
    EXPECT_EQ(ReverseGooMesh(goo, files, nullptr), GooReverse::Nothing);
}

} // namespace
} // namespace tv
