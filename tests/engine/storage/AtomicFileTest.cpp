#include <gtest/gtest.h>

#include <vector>

#include "TempFolder.h"
#include "engine/storage/AtomicFile.h"

namespace Engine {
namespace {

class AtomicFileTest : public ::testing::Test {
protected:
    void TearDown() override { AtomicFile::ResetForTests(); }
    TestSupport::TempFolder folder;
};

TEST_F(AtomicFileTest, WritesReplacesAndLeavesNoTemporaryFile) {
    const std::string path = folder.File("save.json");
    EXPECT_FALSE(ReadFile(path));
    EXPECT_FALSE(FileExists(path));

    ASSERT_TRUE(WriteFileAtomic(path, "first"));
    ASSERT_TRUE(WriteFileAtomic(path, std::string("sec\0nd", 6)));
    EXPECT_EQ(ReadFile(path), std::string("sec\0nd", 6));
    EXPECT_TRUE(FileExists(path));
    ASSERT_TRUE(WriteFileAtomic(path, ""));
    EXPECT_EQ(ReadFile(path), "");
    EXPECT_EQ(folder.Entries(), std::vector<std::string>{"save.json"});
}

TEST_F(AtomicFileTest, InterruptedWriteKeepsTheOldContent) {
    const std::string path = folder.File("save.json");
    ASSERT_TRUE(WriteFileAtomic(path, "old content"));

    for (FailPoint point : {FailPoint::MidWrite, FailPoint::BeforeRename}) {
        AtomicFile::SetFailPoint(point);
        const WriteResult result = WriteFileAtomic(path, "new content that never lands");
        EXPECT_FALSE(result.ok);
        EXPECT_FALSE(result.error.empty());
        EXPECT_EQ(ReadFile(path), "old content");
        EXPECT_TRUE(FileExists(AtomicFile::TempPathFor(path)));  // as a crash would leave it
    }

    AtomicFile::SetFailPoint(FailPoint::None);
    ASSERT_TRUE(WriteFileAtomic(path, "after restart"));
    EXPECT_EQ(ReadFile(path), "after restart");
    EXPECT_EQ(folder.Entries(), std::vector<std::string>{"save.json"});
}

TEST_F(AtomicFileTest, ReportsFailuresWithThePath) {
    const std::string missing = folder.File("no-such-folder/save.json");
    const WriteResult result = WriteFileAtomic(missing, "x");
    EXPECT_FALSE(result);
    EXPECT_NE(result.error.find("no-such-folder"), std::string::npos) << result.error;

    ASSERT_TRUE(EnsureDirectory(folder.File("a/b/c")));
    EXPECT_TRUE(EnsureDirectory(folder.File("a/b/c")));
    EXPECT_FALSE(FileExists(folder.File("a")));
    EXPECT_FALSE(ReadFile(folder.File("a")));
    EXPECT_FALSE(WriteFileAtomic(folder.File("a/b"), "over a folder"));
    EXPECT_FALSE(FileExists(folder.File("a/b.tmp")));
}

TEST_F(AtomicFileTest, RenameAsideNeverOverwrites) {
    const std::string path = folder.File("prefs.json");
    folder.Put("prefs.json", "broken one");
    const auto first = RenameAside(path, "corrupt");
    ASSERT_TRUE(first);
    EXPECT_EQ(first->rfind(path + ".corrupt-", 0), 0u) << *first;
    EXPECT_FALSE(FileExists(path));

    folder.Put("prefs.json", "broken two");
    const auto second = RenameAside(path, "corrupt");
    ASSERT_TRUE(second);
    EXPECT_NE(*first, *second);
    EXPECT_EQ(ReadFile(*first), "broken one");
    EXPECT_EQ(ReadFile(*second), "broken two");
    EXPECT_EQ(folder.Entries().size(), 2u);

    EXPECT_FALSE(RenameAside(path, "corrupt"));  // nothing there any more
}

TEST_F(AtomicFileTest, HookRunsAfterEveryCompletedChange) {
    std::vector<std::string> changed;
    AtomicFile::SetAfterWriteHook([&](const std::string& path) { changed.push_back(path); });
    const std::string path = folder.File("save.json");

    ASSERT_TRUE(WriteFileAtomic(path, "one"));
    AtomicFile::SetFailPoint(FailPoint::BeforeRename);
    EXPECT_FALSE(WriteFileAtomic(path, "two"));
    AtomicFile::SetFailPoint(FailPoint::None);
    const auto aside = RenameAside(path, "old");
    ASSERT_TRUE(aside);

    EXPECT_EQ(changed, (std::vector<std::string>{path, *aside}));
}

}  // namespace
}  // namespace Engine
