// Save files as outside input: numbers that do not fit their fields, nesting and size
// limits, and warnings that never echo a whole file.
#include <gtest/gtest.h>

#include <cfloat>
#include <string>

#include "engine/storage/AtomicFile.h"
#include "game/state/LocalDiskSaveManager.h"
#include "game/state/SaveFormat.h"
#include "game/state/SavePathHelper.h"
#include "support/GameFixture.h"

using namespace KovrenEssential;
using KovrenTesting::GameFixture;

namespace {

// Gives brackets opened and closed to the given depth: Nested(2) is [[]]. The result is valid
// JSON, so only its depth can be a reason to reject it.
std::string Nested(int depth) { return std::string(static_cast<size_t>(depth), '[') + std::string(static_cast<size_t>(depth), ']'); }

TEST(SaveInput, NumbersThatDoNotFitTheirFieldMakeTheRecordUnreadable) {
    // Most integers here lie just past a limit: 2147483648 is one above the 32-bit range, and
    // 18446744073709551615 would turn into -1 if it were merely cast. The last float rounds past
    // the largest finite one, which is about 3.4028235e38. Rejecting the record beats loading a
    // wrapped level or infinite money.
    const char* unreadable[] = {
        R"({"LevelNumber":18446744073709551615})",
        R"({"LevelNumber":9223372036854775808})",
        R"({"LevelNumber":2147483648})",
        R"({"LevelNumber":-2147483649})",
        R"({"LevelNumber":1.5})",
        R"({"Score":1e39})",
        R"({"Score":-1e39})",
        R"({"HighScoreHeight":3.4028236e38})",
    };
    for (const char* text : unreadable) {
        std::string error;
        EXPECT_FALSE(FromSaveText<CoreSaveData>(text, &error)) << text;
        EXPECT_FALSE(error.empty()) << text;
    }
    // The same rule inside lists and nested objects: 4294967296 is 2 to the power 32 and would
    // become slot 0 if cut to 32 bits.
    const char* unreadableOre[] = {
        R"({"TotalEarnedOreSlotsByLevelList":[1,18446744073709551615]})",
        R"({"EquippedOreSlots":[{"SlotIndex":4294967296,"OreLevel":1}]})",
        R"({"BuyOreAdditionalPrice":-9223372036854775809})",
    };
    for (const char* text : unreadableOre) EXPECT_FALSE(FromSaveText<OreSaveData>(text)) << text;
}

TEST(SaveInput, TheLargestValuesOfEachFieldStillReadBack) {
    CoreSaveData core;
    core.LevelNumber = INT32_MIN;
    core.LevelIndex = INT32_MAX;
    core.Score = FLT_MAX;
    core.PermanentScore = -FLT_MAX;
    // The smallest positive float, a denormal: it must be written with enough digits not to come
    // back as zero.
    core.HighScoreHeight = FLT_TRUE_MIN;
    const auto back = FromSaveText<CoreSaveData>(ToSaveText(core));
    ASSERT_TRUE(back);
    EXPECT_EQ(back->LevelNumber, INT32_MIN);
    EXPECT_EQ(back->LevelIndex, INT32_MAX);
    EXPECT_EQ(back->Score, FLT_MAX);
    EXPECT_EQ(back->PermanentScore, -FLT_MAX);
    EXPECT_EQ(back->HighScoreHeight, FLT_TRUE_MIN);
    // Decimals that round to the largest float are that float, not infinity.
    const auto rounded = FromSaveText<CoreSaveData>(R"({"Score":3.40282356e38,"LastLevelPrice":1e-50})");
    ASSERT_TRUE(rounded);
    EXPECT_EQ(rounded->Score, FLT_MAX);
    // Too small is treated unlike too large: 1e-50 is below the smallest float and becomes 0,
    // while 1e39 makes the record unreadable.
    EXPECT_EQ(rounded->LastLevelPrice, 0.0f);
}

TEST(SaveInput, DeepNestingAndOversizedTextAreRejected) {
    std::string error;
    // A parser that calls itself for each level could exhaust the stack at this depth, so the text
    // has to be refused by a limit. The value sits under an unknown name, which shows that skipped
    // members are limited too.
    EXPECT_FALSE(FromSaveText<StoreSaveData>(R"({"Unknown":)" + Nested(100000) + "}", &error));
    EXPECT_NE(error.find("nest"), std::string::npos) << error;
    EXPECT_TRUE(FromSaveText<StoreSaveData>(R"({"Unknown":)" + Nested(63) + "}"));  // 64 levels with the record

    const std::string huge = R"({"CurrentCostume":")" + std::string(2 << 20, 'x') + R"("})";
    // The error string still holds the nesting message, so finding "bytes" in it shows that this
    // call replaced it.
    EXPECT_FALSE(FromSaveText<StoreSaveData>(huge, &error));
    EXPECT_NE(error.find("bytes"), std::string::npos) << error;
}

// Uses the game fixture because these cases need a data folder and the captured log; the tests
// above work on text alone.
class SaveInputFileTest : public GameFixture {};

TEST_F(SaveInputFileTest, AnUnreadableFileIsReportedInOneShortWarning) {
    const std::string cases[] = {
        R"({"CurrentCostume":")" + std::string(1 << 20, 'A'),            // an unterminated string
        R"({"CostumeList":[")" + std::string(1000, 'B') + R"(",tru]})",  // a bad literal after a long string
        R"({"CostumeList":)" + Nested(5000) + "}",
        R"({"LastUnlockedCosmeticLevel":1)" + std::string(5000, '0') + "}",
    };
    for (const std::string& content : cases) {
        const std::string path = DataPath() + SavePathHelper::StorePath;
        ASSERT_TRUE(Engine::WriteFileAtomic(path, content).ok);
        Logs().Clear();
        EXPECT_EQ(LocalDiskSaveManager(SavePathHelper::StorePath).Load<StoreSaveData>(), nullptr);
        // An assertion and not an expectation, because the next line takes the last entry and must
        // not do so on an empty log.
        ASSERT_EQ(Logs().Count(Engine::LogLevel::Warning), 1u);
        const std::string& warning = Logs().Entries().back().text;
        // Leaves room for the path twice plus 400 characters of message. With a path of 60
        // characters the limit is 520, well below the thousand characters and more that each case
        // holds.
        EXPECT_LT(warning.size(), path.size() * 2 + 400) << warning.substr(0, 400);
        EXPECT_EQ(
            warning.find("AAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAA"),
            std::string::npos);
    }
}

}  // namespace
