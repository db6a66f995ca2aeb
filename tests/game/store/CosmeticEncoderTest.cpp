// The cosmetic texts: what the encoder writes, what it reads back, and that no malformed
// saved or remote text throws or lets a bad entry through.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Log.h"
#include "game/store/CosmeticEncoder.h"

using KovrenGame::CosmeticEncoder;
using KovrenGame::CosmeticFlags;

namespace {

TEST(CosmeticEncoderTest, EntriesReadBackWhatWasWritten) {
    CosmeticFlags flags;
    flags.purchased = true;
    flags.unlocked = true;
    flags.allowed = true;  // not part of a saved entry
    EXPECT_EQ(CosmeticEncoder::EncodeSaved("HatA", flags), "HatA,1,0,1/");
    EXPECT_EQ(CosmeticEncoder::EncodeSaved("HatA", CosmeticFlags{}), "HatA,0,0,0/");
    const auto saved = CosmeticEncoder::DecodeSaved("HatA,1,0,1/HatB,0,1,0/");
    ASSERT_EQ(saved.size(), 2u);
    EXPECT_TRUE(saved.at("HatA").purchased && saved.at("HatA").unlocked && !saved.at("HatA").showed && !saved.at("HatA").allowed);
    EXPECT_TRUE(saved.at("HatB").showed);

    CosmeticFlags remote;
    remote.available = true;
    remote.priced = true;
    remote.purchased = true;  // not part of a remote entry
    EXPECT_EQ(CosmeticEncoder::EncodeRemote("HatA", remote, 250), "HatA,0,0,1,0,0,1,250/");
    const auto decoded = CosmeticEncoder::DecodeRemote("HatA,0,0,1,0,0,1,250/");
    EXPECT_FALSE(decoded.flags.at("HatA").allowed);
    EXPECT_TRUE(decoded.flags.at("HatA").available && decoded.flags.at("HatA").priced && !decoded.flags.at("HatA").purchased);
    EXPECT_EQ(decoded.costs.at("HatA"), 250);

    EXPECT_EQ(CosmeticEncoder::EncodeEndGame("HatA", true, 5), "HatA,1,5/");
    const auto endGame = CosmeticEncoder::DecodeEndGame("HatA,1,5/HatB,0,0/");
    EXPECT_TRUE(endGame.rewards.at("HatA"));
    EXPECT_EQ(endGame.orders.at("HatA"), 5);
    EXPECT_FALSE(endGame.rewards.at("HatB"));
}

TEST(CosmeticEncoderTest, AFlagIsSetOnlyByExactlyOne) {
    const auto saved = CosmeticEncoder::DecodeSaved("A,true,01,1 /B,1,1,1");  // the last entry needs no "/"
    EXPECT_FALSE(saved.at("A").purchased || saved.at("A").showed || saved.at("A").unlocked);
    EXPECT_TRUE(saved.at("B").purchased && saved.at("B").showed && saved.at("B").unlocked);
}

TEST(CosmeticEncoderTest, ARepeatedNameKeepsItsFirstEntryAndIsLogged) {
    Engine::LogCapture logs;
    const auto remote = CosmeticEncoder::DecodeRemote("HatA,1,0,1,0,0,1,100/HatA,0,0,0,0,0,0,999/");
    EXPECT_TRUE(remote.flags.at("HatA").allowed);
    EXPECT_EQ(remote.costs.at("HatA"), 100);
    EXPECT_TRUE(logs.Contains("We have this key HatA"));
}

// Each text holds one good entry "Good" and malformed ones; decoding never throws, keeps
// "Good", leaves every malformed entry out and warns once per text.
TEST(CosmeticEncoderTest, MalformedRemoteTextsNeverThrowAndLeaveOutOnlyTheBadEntries) {
    const std::string good = "Good,1,0,1,0,0,1,10/";
    const std::string bad[] = {
        "Bad,1,0,1/",                             // too few fields
        "Bad,1,0,1,0,0,1/",                       // seven fields
        "Bad,1,0,1,0,0,1,abc/",                   // cost not a number
        "Bad,1,0,1,0,0,1,99999999999999999999/",  // cost beyond the int range
        "Bad,1,0,1,0,0,1,2147483648/",            // one past the int range
        "Bad,1,0,1,0,0,1,-5/",                    // a negative price
        "Bad,1,0,1,0,0,1,/",                      // empty cost
        "Bad,1,0,1,0,0,1,1e3/",                   // not a decimal integer
        "Bad,1,0,1,0,0,1,0x10/",
        "Bad,1,0,1,0,0,1,12abc/",
        "Bad,1,0,1,0,0,1, /",
    };
    for (const std::string& entry : bad) {
        Engine::LogCapture logs;
        CosmeticEncoder::RemoteEntries remote;
        ASSERT_NO_THROW(remote = CosmeticEncoder::DecodeRemote(entry + good + entry)) << entry;
        EXPECT_EQ(remote.flags.size(), 1u) << entry;
        EXPECT_EQ(remote.costs.at("Good"), 10) << entry;
        EXPECT_EQ(remote.flags.count("Bad"), 0u) << entry;
        EXPECT_EQ(logs.Count(Engine::LogLevel::Warning), 1u) << entry;
    }
    const std::string noise[] = {"",
                                 "/",
                                 "//////",
                                 ",",
                                 ",,,,,,,,",
                                 "/,/,/",
                                 std::string(10000, ','),
                                 std::string(10000, '/'),
                                 "\x01\xff,\x80/",
                                 "a,b/c,d/e,f/",
                                 "Bad,1,0,1,0,0,1,2147483647",
                                 ",1,0,1,0,0,1,5/"};
    for (const std::string& text : noise) {
        Engine::LogCapture logs;
        EXPECT_NO_THROW((void)CosmeticEncoder::DecodeRemote(text));
        EXPECT_NO_THROW((void)CosmeticEncoder::DecodeSaved(text));
        EXPECT_NO_THROW((void)CosmeticEncoder::DecodeEndGame(text));
        EXPECT_LE(logs.Count(Engine::LogLevel::Warning), 3u);
    }
    // Warnings quote only a little of a long entry.
    Engine::LogCapture logs;
    (void)CosmeticEncoder::DecodeRemote("Bad," + std::string(5000, 'x') + "/");
    ASSERT_EQ(logs.Count(Engine::LogLevel::Warning), 1u);
    EXPECT_LT(logs.Entries().back().text.size(), 300u);
}

TEST(CosmeticEncoderTest, MalformedSavedAndLevelRewardEntriesAreLeftOut) {
    Engine::LogCapture logs;
    const auto saved = CosmeticEncoder::DecodeSaved("A,1/B,1,1/C,1,1,1/");
    EXPECT_EQ(saved.size(), 1u);
    EXPECT_TRUE(saved.count("C"));
    const auto endGame = CosmeticEncoder::DecodeEndGame("A,1/B,1,x/C,1,4294967296/D,1,7/");
    EXPECT_EQ(endGame.orders.size(), 1u);
    EXPECT_EQ(endGame.orders.at("D"), 7);
    EXPECT_EQ(logs.Count(Engine::LogLevel::Warning), 2u);
}

}  // namespace
