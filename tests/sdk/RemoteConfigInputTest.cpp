// The remote configuration file as outside input: size and nesting limits, numbers that
// do not fit, and warnings that quote only a little of it.
#include <gtest/gtest.h>

#include <cfloat>
#include <string>

#include "engine/storage/AtomicFile.h"
#include "sdk/publisher/LocalPublisherSdk.h"
#include "support/EngineFixture.h"

using Engine::LogLevel;

namespace {

class RemoteConfigInputTest : public Engine::Testing::EngineFixture {
protected:
    // Every call replaces the same file, so an SDK has to be built after the Write whose text it
    // should read.
    std::string Write(const std::string& text) {
        const std::string path = DataPath() + "/remote.json";
        EXPECT_TRUE(Engine::WriteFileAtomic(path, text).ok);
        return path;
    }
    // Nested(2) gives "[[]]". The object around it adds a level, so Nested(63) makes 64 levels in
    // all, which is accepted, and Nested(64) makes 65, which is not.
    static std::string Nested(int depth) {
        return std::string(static_cast<size_t>(depth), '[') + std::string(static_cast<size_t>(depth), ']');
    }
};

TEST_F(RemoteConfigInputTest, TooDeepOrTooLargeFilesAreRejectedWithOneWarning) {
    const std::string cases[] = {
        R"({"v3_key":"set","deep":)" + Nested(400000) + "}", R"({"v3_key":"set","deep":)" + Nested(64) + "}",
        R"({"v3_key":"set","pad":")" + std::string((1 << 20) - 24, ' ') + R"("})",  // one byte over 1 MiB
    };
    for (const std::string& text : cases) {
        Logs().Clear();
        Sdk::LocalPublisherSdk sdk(Write(text), "");
        // The key stands before the part that breaks the limit, so getting the default shows that
        // the whole file is dropped and no early values are kept.
        EXPECT_EQ(sdk.GetString("v3_key", "default"), "default") << text.size();
        ASSERT_EQ(Logs().Count(LogLevel::Warning), 1u) << text.size();
        EXPECT_LT(Logs().Entries()[0].text.size(), 400u);
    }
}

TEST_F(RemoteConfigInputTest, FilesJustInsideTheLimitsAreRead) {
    const std::string cases[] = {
        R"({"v3_key":"set","deep":)" + Nested(63) + "}",
        R"({"v3_key":"set","pad":")" + std::string((1 << 20) - 25, ' ') + R"("})",  // exactly 1 MiB
    };
    for (const std::string& text : cases) {
        Logs().Clear();
        Sdk::LocalPublisherSdk sdk(Write(text), "");
        EXPECT_EQ(sdk.GetString("v3_key", "default"), "set") << text.size();
        EXPECT_EQ(Logs().Count(LogLevel::Warning), 0u);
    }
}

TEST_F(RemoteConfigInputTest, FloatsBeyondTheFloatRangeGiveTheDefault) {
    Sdk::LocalPublisherSdk sdk(Write(R"({"big":1e39,"small":-1e300,"max":3.4028235e38,"tiny":1e-60})"), "");
    EXPECT_EQ(sdk.GetFloat("big", 2.5f), 2.5f);
    EXPECT_EQ(sdk.GetFloat("small", 2.5f), 2.5f);
    // As a double, 3.4028235e38 lies slightly above FLT_MAX but rounds to it as a float, so a
    // plain "greater than FLT_MAX" test on the double would wrongly refuse it.
    EXPECT_EQ(sdk.GetFloat("max", 0), FLT_MAX);
    // Too small for a float is not an error: the value becomes 0 without a warning, and the
    // default 1 is not used.
    EXPECT_EQ(sdk.GetFloat("tiny", 1), 0.0f);
    EXPECT_EQ(Logs().Count(LogLevel::Warning), 2u);
}

TEST_F(RemoteConfigInputTest, WarningsQuoteOnlyTheStartOfALongValue) {
    // The first text ends inside a key of 100000 letters. The second has a raw control character
    // in a string, which JSON forbids, after a value just as long.
    for (const std::string& text : {"{\"" + std::string(100000, 'k'), "{\"a\": \"" + std::string(100000, 'k') + "\x01\"}"}) {
        Logs().Clear();
        Sdk::LocalPublisherSdk sdk(Write(text), "");
        ASSERT_EQ(Logs().Count(LogLevel::Warning), 1u);
        EXPECT_LT(Logs().Entries()[0].text.size(), 400u);
    }
}

}  // namespace
