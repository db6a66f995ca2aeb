// The local publisher SDK: remote values from a file, analytics as JSON lines.
#include <gtest/gtest.h>
#include <unistd.h>

#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/storage/AtomicFile.h"
#include "sdk/publisher/LocalPublisherSdk.h"
#include "support/EngineFixture.h"

using Engine::LogLevel;

namespace {

class LocalPublisherSdkTest : public Engine::Testing::EngineFixture {
protected:
    // A failed write is reported but does not stop the test, because the helper has to return a
    // value; the path comes back either way.
    std::string Write(const std::string& name, const std::string& text) {
        std::string path = DataPath() + "/" + name;
        EXPECT_TRUE(Engine::WriteFileAtomic(path, text).ok);
        return path;
    }
};

TEST_F(LocalPublisherSdkTest, RemoteValuesByTypeWithDefaultsAndOneWarningPerWrongType) {
    Sdk::LocalPublisherSdk sdk(
        Write("remote.json", R"({"s":"text","f":1.5,"i":7,"l":9000000000,"b":true,"wrong":"7","huge":18446744073709551615})"), "");
    EXPECT_EQ(sdk.GetString("s", "d"), "text");
    EXPECT_EQ(sdk.GetFloat("f", 0), 1.5f);
    EXPECT_EQ(sdk.GetFloat("i", 0), 7.0f);  // a whole number is a number too
    EXPECT_EQ(sdk.GetInt("i", 0), 7);
    EXPECT_EQ(sdk.GetLong("l", 0), 9000000000LL);
    // 9000000000 is above 2147483647, so the int read gives the default 3, although the long read
    // of the same key succeeds.
    EXPECT_EQ(sdk.GetInt("l", 3), 3);  // beyond 32 bits: the default
    EXPECT_TRUE(sdk.GetBool("b", false));
    EXPECT_EQ(sdk.GetString("missing", "d"), "d");
    EXPECT_EQ(sdk.GetInt("wrong", 5), 5);
    // Asked a second time on purpose: the count of four below holds only if a repeated wrong read
    // stays silent.
    EXPECT_EQ(sdk.GetInt("wrong", 5), 5);
    // The value is 2^64 - 1, which a plain cast to a signed type would turn into -1.
    EXPECT_EQ(sdk.GetInt("huge", 6), 6);  // beyond 64 signed bits: never wrapped round
    EXPECT_EQ(sdk.GetLong("huge", 8), 8);
    EXPECT_EQ(Logs().Count(LogLevel::Warning), 4u);  // "l" and "wrong" as an int, "huge" as an int and a long: once each
}

TEST_F(LocalPublisherSdkTest, UnreadableOrMalformedFilesAnswerDefaults) {
    // The cases are a file that does not exist, text that does not parse, and valid JSON whose
    // root is an array, not an object. All three paths are built before the first pass, so both
    // files are written before the log is cleared.
    for (const std::string& path : {DataPath() + "/none.json", Write("bad.json", "{oops"), Write("array.json", "[1]")}) {
        Logs().Clear();
        Sdk::LocalPublisherSdk sdk(path, "");
        EXPECT_EQ(sdk.GetInt("any", 4), 4) << path;
        // Loading and reading together give one warning; the read of the absent key adds none of
        // its own.
        EXPECT_EQ(Logs().Count(LogLevel::Warning), 1u) << path;
    }
}

TEST_F(LocalPublisherSdkTest, AnalyticsCallsBecomeJsonLines) {
    const std::string path = DataPath() + "/analytics.jsonl";
    {
        Sdk::LocalPublisherSdk sdk("", path);
        sdk.LevelStarted(3);
        Sdk::ParameterSet parameters;
        parameters.Set("ore", 2);
        parameters.Set("where", std::string("forge"));
        sdk.CustomEvent("merge", 3, &parameters);
        sdk.Transaction("coin", 3, 50, 450, "shop");
    }  // flushed when the SDK goes
    // A missing file becomes empty text and so no lines, which fails the size check below before
    // anything is indexed.
    std::istringstream lines(Engine::ReadFile(path).value_or(""));
    std::vector<nlohmann::json> parsed;
    for (std::string line; std::getline(lines, line);) parsed.push_back(nlohmann::json::parse(line));
    ASSERT_EQ(parsed.size(), 3u);
    EXPECT_EQ(parsed[0]["call"], "level_started");
    EXPECT_EQ(parsed[0]["level"], 3);
    EXPECT_EQ(parsed[1]["parameters"]["where"], "forge");
    // 450 is the fourth argument, the amount after the change, not the 50 that was moved.
    EXPECT_EQ(parsed[2]["final_amount"], 450);
    EXPECT_TRUE(parsed[2].contains("time"));
}

TEST_F(LocalPublisherSdkTest, AnalyticsAreNeverAppendedThroughASymlink) {
    const std::string elsewhere = Write("elsewhere.txt", "not analytics\n");
    const std::string path = DataPath() + "/analytics.jsonl";
    // The link exists before the SDK is built, so it is met whether the file is opened at
    // construction or at the first event.
    ASSERT_EQ(::symlink(elsewhere.c_str(), path.c_str()), 0);
    {
        Sdk::LocalPublisherSdk sdk("", path);
        sdk.LevelStarted(1);
    }
    // The link's target must keep its exact text, and the refusal must show up as a warning.
    EXPECT_EQ(Engine::ReadFile(elsewhere), "not analytics\n");
    EXPECT_TRUE(Logs().Contains(LogLevel::Warning, "analytics"));
}

}  // namespace
