/*
 * Checks a typed key-value store that lives in memory and reaches its JSON file only through Save.
 * Most tests follow one path: set values, save, drop the memory with Restart, then read, which
 * loads the file again. When the file cannot be accepted, loading moves it aside, logs one warning
 * and starts with no values. Tests that plant a file themselves do so after the restart and before
 * the first access, since that access triggers the load.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <optional>

#include "engine/core/Application.h"
#include "engine/storage/AtomicFile.h"
#include "engine/storage/PlayerPrefs.h"
#include "support/EngineFixture.h"
#include "support/StuckOpenGuard.h"

namespace Engine {
namespace {

namespace fs = std::filesystem;

// Adds access to the preferences file and its set-aside copies under the fixture's data path. The
// helpers work on disk directly, so a store already loaded in memory does not see their changes
// until Restart.
class PlayerPrefsTest : public Testing::EngineFixture {
protected:
    // Forgets what is in memory, as a restart of the game would.
    static void Restart() { PlayerPrefs::ResetForTests(); }
    std::string File() const { return (fs::path(DataPath()) / "PlayerPrefs.json").string(); }
    void Put(const std::string& content) const { ASSERT_TRUE(WriteFileAtomic(File(), content)); }
    std::vector<std::string> AsideFiles() const {
        std::vector<std::string> found;
        for (const auto& entry : fs::directory_iterator(DataPath())) {
            const std::string name = entry.path().filename().string();
            // Matches the name's beginning only, since the rest of a set-aside name varies. Full
            // paths are collected so that they can be passed straight to ReadFile.
            if (name.rfind("PlayerPrefs.json.corrupt-", 0) == 0) found.push_back(entry.path().string());
        }
        return found;
    }
};

TEST_F(PlayerPrefsTest, ValuesSurviveSaveAndReload) {
    PlayerPrefs::SetInt("CURRENT_LEVEL", 3);
    // The lowest int is written as a subtraction because 2147483648 does not fit an int, so
    // negating that literal would give a wider type.
    PlayerPrefs::SetInt("min", -2147483647 - 1);
    PlayerPrefs::SetFloat("volume", 0.1f);
    // Negative infinity. JSON numbers cannot express it, so the round trip needs a different
    // stored form.
    PlayerPrefs::SetFloat("weird", -HUGE_VALF);
    PlayerPrefs::SetString("ID", "3f2b9c1e-7a4d-4e0f-9b21-5c6d7e8f9a0b");
    // Non-ASCII text, quotes and a newline all have to survive JSON escaping.
    PlayerPrefs::SetString("label", "关卡 \"quoted\"\n");
    ASSERT_TRUE(PlayerPrefs::Save());

    Restart();
    EXPECT_EQ(PlayerPrefs::GetInt("CURRENT_LEVEL"), 3);
    EXPECT_EQ(PlayerPrefs::GetInt("min"), -2147483647 - 1);
    EXPECT_EQ(PlayerPrefs::GetFloat("volume"), 0.1f);
    EXPECT_EQ(PlayerPrefs::GetFloat("weird"), -HUGE_VALF);
    EXPECT_EQ(PlayerPrefs::GetString("ID"), "3f2b9c1e-7a4d-4e0f-9b21-5c6d7e8f9a0b");
    EXPECT_EQ(PlayerPrefs::GetString("label"), "关卡 \"quoted\"\n");
    EXPECT_EQ(Logs().Count(LogLevel::Warning), 0u);

    // Each key keeps its type beside its value; the float is written as its short decimal.
    const auto json = nlohmann::json::parse(ReadFile(File()).value());
    EXPECT_EQ(json["CURRENT_LEVEL"], nlohmann::json({{"type", "int"}, {"value", 3}}));
    // The JSON library treats 3 and 3.0 as equal, so the comparison above would also accept a
    // float; this pins the stored form to an integer.
    EXPECT_TRUE(json["CURRENT_LEVEL"]["value"].is_number_integer());
    EXPECT_EQ(json["volume"]["type"], "float");
    // Widening 0.1f to double gives about 0.10000000149, which would fail here. Only the short
    // text 0.1 parses back to exactly this double.
    EXPECT_EQ(json["volume"]["value"].get<double>(), 0.1);
}

TEST_F(PlayerPrefsTest, OnlySaveWritesAndOnlyWhenSomethingChanged) {
    int writes = 0;
    AtomicFile::SetAfterWriteHook([&](const std::string&) { ++writes; });

    // With nothing changed, Save succeeds without creating a file.
    EXPECT_TRUE(PlayerPrefs::Save());
    EXPECT_FALSE(FileExists(File()));
    PlayerPrefs::SetInt("a", 1);
    EXPECT_FALSE(FileExists(File()));
    ASSERT_TRUE(PlayerPrefs::Save());
    ASSERT_TRUE(PlayerPrefs::Save());
    PlayerPrefs::SetInt("a", 1);  // same value: nothing to write
    ASSERT_TRUE(PlayerPrefs::Save());
    // Of the four Save calls above only the second had a change to write. Setting "a" to 1 again
    // must not mark the store as changed.
    EXPECT_EQ(writes, 1);

    PlayerPrefs::SetInt("b", 2);
    Restart();  // not saved: gone
    EXPECT_FALSE(PlayerPrefs::HasKey("b"));
    EXPECT_TRUE(PlayerPrefs::HasKey("a"));
}

TEST_F(PlayerPrefsTest, AnotherTypeGivesTheDefault) {
    PlayerPrefs::SetInt("n", 3);
    // No conversion between types: the stored int 3 does not become 3.0, and the caller's default
    // comes back as if the key were missing.
    EXPECT_EQ(PlayerPrefs::GetFloat("n", 1.5f), 1.5f);
    EXPECT_EQ(PlayerPrefs::GetString("n", "none"), "none");
    EXPECT_EQ(PlayerPrefs::GetInt("missing", 7), 7);
    EXPECT_EQ(PlayerPrefs::GetString("missing"), "");

    PlayerPrefs::SetString("n", "now text");  // a setter of another type replaces the value
    EXPECT_EQ(PlayerPrefs::GetInt("n", -1), -1);
    EXPECT_EQ(PlayerPrefs::GetString("n"), "now text");
}

TEST_F(PlayerPrefsTest, DeleteKeyAndDeleteAllPersist) {
    PlayerPrefs::SetInt("keep", 1);
    PlayerPrefs::SetInt("drop", 2);
    PlayerPrefs::DeleteKey("drop");
    // Deleting an absent key is allowed and leaves the other keys alone.
    PlayerPrefs::DeleteKey("never there");
    EXPECT_TRUE(PlayerPrefs::HasKey("keep"));
    EXPECT_FALSE(PlayerPrefs::HasKey("drop"));
    ASSERT_TRUE(PlayerPrefs::Save());
    Restart();
    EXPECT_TRUE(PlayerPrefs::HasKey("keep"));
    EXPECT_FALSE(PlayerPrefs::HasKey("drop"));

    // Like the setters, this changes memory first; the Save that follows carries it to the file.
    PlayerPrefs::DeleteAll();
    ASSERT_TRUE(PlayerPrefs::Save());
    Restart();
    EXPECT_FALSE(PlayerPrefs::HasKey("keep"));
}

TEST_F(PlayerPrefsTest, CorruptFileIsKeptAsideWithOneWarning) {
    // Each text breaks a different rule, such as a root that is not an object, an entry without
    // type and value, a value that does not match its type, or 3000000000, which exceeds the int
    // maximum of 2147483647. The last has a valid "a" beside a broken "b", and "a" must still be
    // absent: one bad entry rejects the whole file.
    const char* corrupt[] = {
        "",
        "{\"a\": {\"type\": \"int\", \"value\": 1}",  // cut short
        "[1, 2]",
        "{\"a\": 3}",
        "{\"a\": {\"type\": \"int\", \"value\": \"3\"}}",
        "{\"a\": {\"type\": \"int\", \"value\": 3000000000}}",
        "{\"a\": {\"type\": \"bool\", \"value\": true}}",
        "{\"a\": {\"type\": \"float\", \"value\": \"1.5\"}}",
        "{\"a\": {\"type\": \"string\", \"value\": \"x\"}, \"b\": {\"type\": \"int\"}}",
    };
    for (const char* content : corrupt) {
        // Old copies and logs are cleared first so that the counts of exactly one below belong to
        // this round.
        for (const auto& old : AsideFiles()) fs::remove(old);
        Logs().Clear();
        Restart();
        Put(content);

        EXPECT_FALSE(PlayerPrefs::HasKey("a")) << content;
        // A second read after the failed load must not try the file again, or the warning count
        // below would be 2.
        EXPECT_EQ(PlayerPrefs::GetInt("a", -1), -1);
        EXPECT_EQ(Logs().Count(LogLevel::Warning), 1u) << content;
        const auto aside = AsideFiles();
        ASSERT_EQ(aside.size(), 1u) << content;
        EXPECT_EQ(ReadFile(aside[0]), content);

        PlayerPrefs::SetInt("fresh", 1);
        ASSERT_TRUE(PlayerPrefs::Save());
        EXPECT_EQ(ReadFile(aside[0]), content);  // the next save does not touch it
        Restart();
        EXPECT_EQ(PlayerPrefs::GetInt("fresh"), 1);
    }
}

TEST_F(PlayerPrefsTest, AFifoOrAFolderAtTheFileIsMovedAsideWithoutWaiting) {
    for (const bool fifo : {true, false}) {
        // remove_all because a set-aside entry can be a folder with content, which plain remove
        // refuses to delete.
        for (const auto& old : AsideFiles()) fs::remove_all(old);
        fs::remove(File());
        Restart();
        // Optional so that the guard exists only in the FIFO round, and ends with it before the
        // folder round begins.
        std::optional<KovrenTesting::StuckOpenGuard> guard;
        if (fifo)
            guard.emplace(File());
        else
            fs::create_directories(File() + "/inside");
        // This first access loads the file and so meets the FIFO or folder. Both must be renamed
        // without being read, since opening the FIFO could wait forever.
        EXPECT_FALSE(PlayerPrefs::HasKey("a")) << fifo;
        if (guard) {
            EXPECT_FALSE(guard->HadToUnblock());
        }
        EXPECT_EQ(AsideFiles().size(), 1u) << fifo;
        PlayerPrefs::SetInt("a", 1);
        ASSERT_TRUE(PlayerPrefs::Save()) << fifo;
        Restart();
        EXPECT_EQ(PlayerPrefs::GetInt("a"), 1) << fifo;
    }
}

TEST_F(PlayerPrefsTest, FailedSaveKeepsChangesPending) {
    PlayerPrefs::SetString("name", "old");
    ASSERT_TRUE(PlayerPrefs::Save());

    PlayerPrefs::SetString("name", "new");
    AtomicFile::SetFailPoint(FailPoint::BeforeRename);
    EXPECT_FALSE(PlayerPrefs::Save());
    EXPECT_EQ(Logs().Count(LogLevel::Error), 1u);
    AtomicFile::SetFailPoint(FailPoint::None);
    // No setter runs between the two saves, so this one writes "new" only if the failed save left
    // the change marked as pending. Otherwise the reload below would still find "old".
    EXPECT_TRUE(PlayerPrefs::Save());

    Restart();
    EXPECT_EQ(PlayerPrefs::GetString("name"), "new");
}

TEST_F(PlayerPrefsTest, FollowsTheDataPathAfterReset) {
    PlayerPrefs::SetInt("here", 1);
    ASSERT_TRUE(PlayerPrefs::Save());

    const std::string other = (fs::path(DataPath()) / "other").string();
    Application::SetPersistentDataPath(other);
    // The reset comes after the path change, so that the next access loads from the new folder
    // instead of answering from memory.
    Restart();
    EXPECT_FALSE(PlayerPrefs::HasKey("here"));
    EXPECT_EQ(PlayerPrefs::FilePath(), (fs::path(other) / "PlayerPrefs.json").string());
}

TEST_F(PlayerPrefsTest, NumbersOutOfRangeOversizedFilesAndLongKeysAreRejectedInOneShortWarning) {
    const std::string longKey(100000, 'k');
    // The first two ints are 2^64-1 and 2^63, beyond a signed 64-bit integer; a careless narrowing
    // could turn the first into -1. The floats lie just or far outside the float range. The rest
    // stress size: a 2 MiB value, 100000 nested arrays, and keys or cut-off text long enough to
    // flood a log message.
    const std::string cases[] = {
        R"({"a": {"type": "int", "value": 18446744073709551615}})",
        R"({"a": {"type": "int", "value": 9223372036854775808}})",
        R"({"a": {"type": "float", "value": 1e39}})",
        R"({"a": {"type": "float", "value": -3.4028236e38}})",
        R"({"a": {"type": "string", "value": ")" + std::string(2 << 20, 'v') + R"("}})",
        R"({"a": {"type": "string", "value": "x"}, "b": )" + std::string(100000, '[') + std::string(100000, ']') + "}",
        R"({")" + longKey + R"(": {"type": "int", "value": "3"}})",
        R"({"a": {"type": "string", "value": ")" + longKey,
    };
    for (const std::string& content : cases) {
        for (const auto& old : AsideFiles()) fs::remove(old);
        Logs().Clear();
        Restart();
        Put(content);
        EXPECT_FALSE(PlayerPrefs::HasKey("a"));
        ASSERT_EQ(Logs().Count(LogLevel::Warning), 1u) << content.substr(0, 80);
        // Leaves room for the file path twice plus 300 characters. Quoting the 100000-character
        // key or value in full would exceed that at once.
        EXPECT_LT(Logs().Entries()[0].text.size(), File().size() * 2 + 300) << Logs().Entries()[0].text.substr(0, 300);
        const auto aside = AsideFiles();
        ASSERT_EQ(aside.size(), 1u);
        EXPECT_EQ(ReadFile(aside[0]), content);
    }
}

TEST_F(PlayerPrefsTest, TheLargestFloatsAndIntsStillLoad) {
    // The largest float is about 3.40282347e38, so its short decimal 3.4028235e38 is slightly
    // above it when parsed as a double. A plain comparison in double against the float maximum
    // would reject a value the store itself can save.
    Put(R"({"max": {"type": "float", "value": 3.4028235e38}, "min": {"type": "int", "value": -2147483648},
            "top": {"type": "int", "value": 2147483647}})");
    EXPECT_EQ(PlayerPrefs::GetFloat("max"), 3.4028235e38f);
    EXPECT_EQ(PlayerPrefs::GetInt("min"), -2147483647 - 1);
    EXPECT_EQ(PlayerPrefs::GetInt("top"), 2147483647);
    EXPECT_EQ(Logs().Count(LogLevel::Warning), 0u);
}

}  // namespace
}  // namespace Engine
