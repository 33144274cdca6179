/*
 * Checks the memory figures that MemoryInfo derives from Linux process and control group texts.
 * Field parsing runs on literal strings, while the process figures are read live and compared
 * before and after the test maps and touches memory. The control group cases need no real cgroup
 * mount: writeTree lays out each case's files in a temporary folder, which is then passed as the
 * mount root together with the text of a process's cgroup list.
 */
#include "platform/io/MemoryInfo.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sys/mman.h>
#include <vector>

using tv::io::MemoryInfo;

namespace {

TEST(MemoryInfo, ReadsKilobyteFieldsOfProcTexts) {
    const QByteArray status = "Name:\ttests\nVmPeak:\t  2000 kB\nVmRSS:\t    1536 kB\nThreads:\t4\n";
    EXPECT_EQ(MemoryInfo::kilobyteField(status, "VmRSS"), 1536u * 1024u);
    // A field without a unit comes back unscaled: 4 stays 4, while 1536 kB above becomes 1572864
    // bytes.
    EXPECT_EQ(MemoryInfo::kilobyteField(status, "Threads"), 4u);
    EXPECT_EQ(MemoryInfo::kilobyteField(status, "VmSwap"), 0u);
    EXPECT_EQ(MemoryInfo::kilobyteField("VmRSS: lots kB\n", "VmRSS"), 0u);
    // Twenty nines exceed the 64-bit maximum of about 1.8e19, so the result is 0 and not a wrapped
    // number.
    EXPECT_EQ(MemoryInfo::kilobyteField("VmRSS: 99999999999999999999 kB\n", "VmRSS"), 0u);
    EXPECT_EQ(MemoryInfo::kilobyteField("VmRSS: 12 MB\n", "VmRSS"), 0u);
    EXPECT_EQ(MemoryInfo::kilobyteField(QByteArray(), "VmRSS"), 0u);
}

TEST(MemoryInfo, ProcessFiguresAreLive) {
    const std::uint64_t before = MemoryInfo::processWorkingSet();
    ASSERT_GT(before, 0u);
    EXPECT_GT(MemoryInfo::availableMemory(), 0u);
    // Touching 64 MB of pages fresh from the system raises the resident set. Not the heap: pages
    // that tests before this one freed may still be resident, and a block in them would add none.
    constexpr std::size_t size = 64u << 20;
    void* block = mmap(nullptr, size, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    ASSERT_NE(block, MAP_FAILED);
    // Volatile keeps the compiler from dropping writes whose values are never read.
    volatile char* bytes = static_cast<char*>(block);
    // An anonymous mapping gets physical pages only when written, so one byte in every 4096 is
    // enough to make the block resident.
    for (std::size_t i = 0; i < size; i += 4096)
        bytes[i] = char(i | 1);
    // Asking for only half of the 64 MB leaves room for other pages of the process to be dropped
    // meanwhile.
    EXPECT_GT(MemoryInfo::processWorkingSet(), before + (32u << 20));
    munmap(block, size);
}

// A cgroup file system in a folder: each entry is a file (relative path) and its text.
struct GroupFiles {
    std::vector<std::pair<const char*, const char*>> files;
};

void writeTree(const QString& root, const GroupFiles& tree) {
    for (const auto& [path, text] : tree.files) {
        const QString file = root + QLatin1Char('/') + QLatin1String(path);
        // Creates the parent folders first, since opening a file for writing does not; for a bare
        // "memory.max" this is the root itself.
        QDir().mkpath(file.left(file.lastIndexOf(QLatin1Char('/'))));
        QFile f(file);
        // A failure here leaves only writeTree; the calling loop carries on.
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(text);
    }
}

TEST(MemoryInfo, ControlGroupHeadroomIsTheSmallestLimitLessUse) {
    constexpr std::uint64_t MB = 1024 * 1024;
    const struct {
        const char* name;
        GroupFiles tree;
        const char* cgroup;
        // Empty means that no limit applies, whereas 0 means a limit that is used up. With nested
        // groups the tightest wins: 512 - 400 = 112 MB in the parent beats 2048 - 100 = 1948 MB in
        // the child.
        std::optional<std::uint64_t> headroom;
    } cases[] = {
        {"v2 group with a limit", {{{"app/memory.max", "1073741824\n"}, {"app/memory.current", "268435456\n"}}},
         "0::/app\n", 768 * MB},
        {"v2 without a limit", {{{"app/memory.max", "max\n"}, {"app/memory.current", "268435456\n"}}},
         "0::/app\n", std::nullopt},
        {"v2 parent's limit is smaller",
         {{{"user/memory.max", "536870912"}, {"user/memory.current", "419430400"},
           {"user/app/memory.max", "2147483648"}, {"user/app/memory.current", "104857600"}}},
         "0::/user/app\n", 112 * MB},
        {"v2 group over its limit has none left", {{{"app/memory.max", "100"}, {"app/memory.current", "200"}}},
         "0::/app\n", 0},
        {"v1 memory controller",
         {{{"memory/box/memory.limit_in_bytes", "2147483648"}, {"memory/box/memory.usage_in_bytes", "1073741824"}}},
         "4:memory:/box\n3:cpuset:/\n0::/\n", 1024 * MB},
        {"v1 without a limit",
         {{{"memory/memory.limit_in_bytes", "9223372036854771712"}, {"memory/memory.usage_in_bytes", "5"}}},
         "4:memory:/elsewhere\n", std::nullopt},
        {"container: the group's path is not mounted, the mount's top is the group",
         {{{"memory.max", "3221225472"}, {"memory.current", "1073741824"}}}, "0::/host/path/of/container\n",
         2048 * MB},
        {"a path cannot leave the mount",
         {{{"fs/memory.max", "1000"}, {"fs/memory.current", "0"}, {"secret/memory.max", "1"}}},
         "0::/../secret\n", 1000},
        {"nothing readable", {{}}, "garbage without colons\n", std::nullopt},
    };
    for (const auto& c : cases) {
        QTemporaryDir dir;
        // Here the mount is the subfolder "fs", so that "secret" lies beside it, within reach of
        // "/../secret" if the path were followed; the expected 1000 comes from the files in "fs".
        const QString root = c.name == std::string("a path cannot leave the mount") ? dir.path() + "/fs" : dir.path();
        writeTree(dir.path(), c.tree);
        EXPECT_EQ(MemoryInfo::controlGroupHeadroom(root, c.cgroup), c.headroom) << c.name;
    }
}

} // namespace
