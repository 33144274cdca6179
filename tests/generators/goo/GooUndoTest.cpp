#include "generators/goo/GooUndo.h"
#include "platform/graphics/VectorMapFile.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace tv {
namespace {

class GooUndoTest : public ::testing::Test {
protected:
    QTemporaryDir dir;
    GooUndoFiles files{dir.path(), QStringLiteral("goomesh")};
    GooInstance goo;
    void SetUp() override { goo.map.setSize(6, 4); }
    // Marks the map as "snapshot n".
    void mark(int n) { goo.map.set(0, 0, {n, -n}); }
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
        ASSERT_TRUE(SaveGooUndoMesh(goo, files, nullptr));
    }
    EXPECT_EQ(goo.undoLevel, 5);
    for (int level = 1; level <= 5; ++level)
        EXPECT_EQ(markOfFile(level), level + 1);
    EXPECT_FALSE(QFile::exists(files.path(6)));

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
    mark(4);
    // Level 3's file replaced by a map of another size, level 2's removed.
    ASSERT_TRUE(SaveVectorMap(VectorMap(5, 4), files.path(3)));
    ASSERT_TRUE(QFile::remove(files.path(2)));
    QString error;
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
    GooUndoFiles nowhere{dir.path() + "/missing-folder", QStringLiteral("goomesh")};
    QString error;
    EXPECT_FALSE(SaveGooUndoMesh(goo, nowhere, &error));
    EXPECT_EQ(goo.undoLevel, 0);
    EXPECT_FALSE(error.isEmpty());
}

TEST_F(GooUndoTest, ResetClearsMapAndLevelAndKeepsFiles) {
    mark(4);
    ASSERT_TRUE(SaveGooUndoMesh(goo, files, nullptr));
    ResetGooMap(goo);
    EXPECT_EQ(goo.undoLevel, 0);
    EXPECT_TRUE(goo.map.isZero());
    EXPECT_EQ(goo.map.width(), 6);
    EXPECT_TRUE(QFile::exists(files.path(1)));
    EXPECT_EQ(ReverseGooMesh(goo, files, nullptr), GooReverse::Nothing);
}

} // namespace
} // namespace tv
