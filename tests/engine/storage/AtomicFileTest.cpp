/*
 * Runs file replacement, appending and renaming aside against real files, then reads the results
 * back and lists the folder to see what was left behind. Failures are returned as values that test
 * false, with a text in WriteResult::error, so tests check results instead of catching exceptions.
 * The fail point and the after-write hook are static state shared by the whole process: a test
 * sets them before the call it wants to influence, and the fixture clears them afterwards.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <vector>

#include "TempFolder.h"
#include "engine/storage/AtomicFile.h"
#include "support/StuckOpenGuard.h"

namespace Engine {
namespace {

class AtomicFileTest : public ::testing::Test {
protected:
    // Without the reset, a fail point would break the next test's writes, and a hook that captured
    // a local by reference would be called after that local is gone.
    void TearDown() override { AtomicFile::ResetForTests(); }
    TestSupport::TempFolder folder;

    // Counts folder entries that the storage code itself recognises as temporaries of this path,
    // so the tests need not know how those names are formed.
    size_t LeftoverTemporaries(const std::string& path) const {
        size_t count = 0;
        for (const std::string& name : folder.Entries())
            if (AtomicFile::IsTemporaryNameFor(path, folder.File(name))) ++count;
        return count;
    }
};

TEST_F(AtomicFileTest, WritesReplacesAndLeavesNoTemporaryFile) {
    const std::string path = folder.File("save.json");
    EXPECT_FALSE(ReadFile(path));
    EXPECT_FALSE(FileExists(path));

    ASSERT_TRUE(WriteFileAtomic(path, "first"));
    // The length is passed explicitly because construction from a plain literal would stop at the
    // zero byte and keep 3 of the 6 bytes. Content is treated as bytes, not as a C string.
    ASSERT_TRUE(WriteFileAtomic(path, std::string("sec\0nd", 6)));
    EXPECT_EQ(ReadFile(path), std::string("sec\0nd", 6));
    EXPECT_TRUE(FileExists(path));
    // Empty content is a valid file that reads back as an empty string, unlike the missing file
    // above, which gives no value.
    ASSERT_TRUE(WriteFileAtomic(path, ""));
    EXPECT_EQ(ReadFile(path), "");
    EXPECT_EQ(folder.Entries(), std::vector<std::string>{"save.json"});
}

TEST_F(AtomicFileTest, InterruptedWriteKeepsTheOldContent) {
    const std::string path = folder.File("save.json");
    ASSERT_TRUE(WriteFileAtomic(path, "old content"));

    // Expected count of temporaries, 1 after the first fail point and 2 after the second. It can
    // only grow if the second write picks a temporary name different from the first one's.
    size_t interrupted = 0;
    for (FailPoint point : {FailPoint::MidWrite, FailPoint::BeforeRename}) {
        AtomicFile::SetFailPoint(point);
        const WriteResult result = WriteFileAtomic(path, "new content that never lands");
        EXPECT_FALSE(result.ok);
        EXPECT_FALSE(result.error.empty());
        EXPECT_EQ(ReadFile(path), "old content");
        // As a crash would leave it: a temporary file beside the target.
        EXPECT_EQ(LeftoverTemporaries(path), ++interrupted);
    }

    // The next completed write removes what the interrupted ones left.
    AtomicFile::SetFailPoint(FailPoint::None);
    ASSERT_TRUE(WriteFileAtomic(path, "after restart"));
    EXPECT_EQ(ReadFile(path), "after restart");
    // The exact listing shows that one completed write clears both leftovers, not just its own
    // temporary.
    EXPECT_EQ(folder.Entries(), std::vector<std::string>{"save.json"});
}

TEST_F(AtomicFileTest, ReportsFailuresWithThePath) {
    // A write does not create missing parent folders; callers use EnsureDirectory first.
    const std::string missing = folder.File("no-such-folder/save.json");
    const WriteResult result = WriteFileAtomic(missing, "x");
    EXPECT_FALSE(result);
    EXPECT_NE(result.error.find("no-such-folder"), std::string::npos) << result.error;

    // All missing levels are created in one call, and repeating it on an existing folder still
    // succeeds.
    ASSERT_TRUE(EnsureDirectory(folder.File("a/b/c")));
    EXPECT_TRUE(EnsureDirectory(folder.File("a/b/c")));
    // A folder does not count as a file: it neither exists for FileExists nor yields content for
    // ReadFile.
    EXPECT_FALSE(FileExists(folder.File("a")));
    EXPECT_FALSE(ReadFile(folder.File("a")));
    EXPECT_FALSE(WriteFileAtomic(folder.File("a/b"), "over a folder"));
    std::vector<std::string> inA;
    for (const auto& entry : std::filesystem::directory_iterator(folder.File("a"))) inA.push_back(entry.path().filename().string());
    EXPECT_EQ(inA, std::vector<std::string>{"b"});  // the failed write took its temporary file away
}

// What an earlier crash, another user or an attacker may have left at the temporary name
// of a save never stops the save, and is never written through.
TEST_F(AtomicFileTest, NothingAtTheOldTemporaryNameBlocksOrRedirectsAWrite) {
    TestSupport::TempFolder outside;
    const std::string outsideFile = outside.File("victim.txt");
    outside.Put("victim.txt", "not yours");
    // A label for failure messages and a function that puts something at the temporary name.
    // Captureless lambdas convert to this plain function pointer, which is why the outside path
    // arrives as a parameter.
    struct Leftover {
        const char* what;
        void (*plant)(const std::string& temp, const std::string& outsideFile);
    };
    const Leftover leftovers[] = {
        {"a folder", [](const std::string& temp, const std::string&) { std::filesystem::create_directories(temp + "/inside"); }},
        {"a symlink out of the folder",
         [](const std::string& temp, const std::string& target) { ASSERT_EQ(::symlink(target.c_str(), temp.c_str()), 0); }},
        {"a dangling symlink",
         [](const std::string& temp, const std::string& target) { ASSERT_EQ(::symlink((target + ".new").c_str(), temp.c_str()), 0); }},
    };
    int round = 0;
    for (const auto& leftover : leftovers) {
        // Each round uses its own target, save0.json to save2.json, so what one round planted
        // cannot affect the next.
        const std::string path = folder.File("save" + std::to_string(round++) + ".json");
        leftover.plant(path + ".tmp", outsideFile);
        const WriteResult result = WriteFileAtomic(path, "progress");
        EXPECT_TRUE(result.ok) << leftover.what << ": " << result.error;
        EXPECT_EQ(ReadFile(path), "progress") << leftover.what;
        EXPECT_EQ(ReadFile(outsideFile), "not yours") << leftover.what;
        // Writing through the dangling link would have created its target, so the absence of that
        // file shows the link was not followed.
        EXPECT_FALSE(std::filesystem::exists(outsideFile + ".new")) << leftover.what;
        // is_symlink looks at the link itself, so a dangling one still counts. The planted entry
        // must survive: the save works around it rather than deleting it.
        EXPECT_TRUE(std::filesystem::is_symlink(path + ".tmp") || std::filesystem::is_directory(path + ".tmp")) << leftover.what;
    }
}

TEST_F(AtomicFileTest, AppendsOnlyToARegularFileAndNeverThroughASymlink) {
    const std::string path = folder.File("log.jsonl");
    ASSERT_TRUE(AppendToFile(path, "one\n"));
    ASSERT_TRUE(AppendToFile(path, "two\n"));
    EXPECT_EQ(ReadFile(path), "one\ntwo\n");

    TestSupport::TempFolder outside;
    outside.Put("victim.txt", "not yours");
    const std::string link = folder.File("linked.jsonl");
    ASSERT_EQ(::symlink(outside.File("victim.txt").c_str(), link.c_str()), 0);
    const WriteResult throughLink = AppendToFile(link, "line\n");
    EXPECT_FALSE(throughLink.ok);
    EXPECT_NE(throughLink.error.find("symbolic link"), std::string::npos) << throughLink.error;
    EXPECT_EQ(ReadFile(outside.File("victim.txt")), "not yours");

    // Opening a FIFO for writing normally blocks until a reader appears. The append must refuse it
    // at once, without the guard having to release a stuck open.
    KovrenTesting::StuckOpenGuard fifo(folder.File("fifo.jsonl"));
    ASSERT_TRUE(fifo.Made());
    EXPECT_FALSE(AppendToFile(folder.File("fifo.jsonl"), "line\n"));
    EXPECT_FALSE(fifo.HadToUnblock());
    EXPECT_FALSE(AppendToFile(folder.Path(), "line\n"));  // a folder
}

TEST_F(AtomicFileTest, ReadingAFifoNeitherWaitsNorReadsIt) {
    KovrenTesting::StuckOpenGuard fifo(folder.File("save.json"));
    ASSERT_TRUE(fifo.Made());
    // Opening a FIFO for reading would likewise wait for a writer, which could hang a game at load
    // time.
    EXPECT_FALSE(ReadFile(folder.File("save.json")));
    EXPECT_FALSE(fifo.HadToUnblock());
}

TEST_F(AtomicFileTest, RenameAsideNeverOverwrites) {
    const std::string path = folder.File("prefs.json");
    folder.Put("prefs.json", "broken one");
    const auto first = RenameAside(path, "corrupt");
    ASSERT_TRUE(first);
    // rfind with position 0 can match only at the start, so this is a prefix test; whatever
    // follows the dash is left free.
    EXPECT_EQ(first->rfind(path + ".corrupt-", 0), 0u) << *first;
    EXPECT_FALSE(FileExists(path));

    folder.Put("prefs.json", "broken two");
    const auto second = RenameAside(path, "corrupt");
    ASSERT_TRUE(second);
    // The same file and tag are used twice in quick succession, so the suffix must stay distinct
    // even then, or the first copy would be lost.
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

    // A completed write reports its target, a rename reports the new name rather than the old one,
    // and the interrupted write reports nothing, which leaves two entries in call order.
    EXPECT_EQ(changed, (std::vector<std::string>{path, *aside}));
}

}  // namespace
}  // namespace Engine
