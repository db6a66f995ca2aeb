// Level events, custom events with their parameter sets, and the transaction gates.
#include <gtest/gtest.h>

#include <limits>

#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/storage/PlayerPrefs.h"
#include "game/analytics/PublisherEvents.h"
#include "game/state/GameManager.h"
#include "support/GameFixture.h"

using KovrenGame::KovrenParams;
using KovrenGame::PublisherEvents;

namespace {

// Adds a game manager on request only, so a test can also cover events sent while none exists.
class PublisherEventsTest : public KovrenTesting::GameFixture {
protected:
    KovrenEssential::GameManager& MakeGameManager(int levelNumber) {
        auto& gm = Engine::GameObject::Create("GameManager").AddComponent<KovrenEssential::GameManager>();
        gm.gameScore = &Engine::Resources::Emplace<KovrenCore::FloatVariable>("GameScore");
        gm.permanentScore = &Engine::Resources::Emplace<KovrenCore::FloatVariable>("PermanentScore");
        // Runs once both score variables are in place. The level number is written afterwards, so
        // nothing Construct does to the save data can undo it.
        gm.Construct();
        gm.CoreSaveData().LevelNumber = levelNumber;
        return gm;
    }
};

TEST_F(PublisherEventsTest, LevelEventsStoreTheLevelAndReachTheSdk) {
    PublisherEvents::LevelFailed(7);
    PublisherEvents::LevelStarted(8);
    PublisherEvents::LevelCompleted(9);
    ASSERT_EQ(publisher->calls.size(), 3u);
    EXPECT_EQ(publisher->calls[0].kind, "level_failed");
    EXPECT_EQ(publisher->calls[0].level, 7);
    EXPECT_EQ(publisher->calls[1].kind, "level_started");
    EXPECT_EQ(publisher->calls[2].kind, "level_completed");
    // All three events write the same key, so the value left is that of the last call, 9.
    EXPECT_EQ(Engine::PlayerPrefs::GetInt("CURRENT_LEVEL"), 9);
}

TEST_F(PublisherEventsTest, CustomEventsCarryTheLevelNumber) {
    PublisherEvents::KovrenEvent("sword_broken");
    ASSERT_EQ(publisher->calls.size(), 1u);
    EXPECT_EQ(publisher->calls[0].level, -1);  // no game manager
    EXPECT_FALSE(publisher->calls[0].hasParameters);

    MakeGameManager(4);
    // Drops the sword_broken call and whatever building the manager recorded, so the count below
    // covers the next two events.
    publisher->calls.clear();
    const KovrenParams params = KovrenParams::New().Set("boss_level", 3).Set("duration", "12");
    PublisherEvents::KovrenEvent("boss_death", &params);
    PublisherEvents::KovrenEvent("merge_started", nullptr, true);
    ASSERT_EQ(publisher->CountOf("custom_event"), 2u);
    // Counted from the end: boss_death is the last call but one, and merge_started is the last.
    const auto& bossDeath = publisher->calls[publisher->calls.size() - 2];
    EXPECT_EQ(bossDeath.name, "boss_death");
    // A stored level number of 4 is reported as 5; the decreaseLevel argument of the second event
    // brings it back to 4.
    EXPECT_EQ(bossDeath.level, 5);
    ASSERT_TRUE(bossDeath.hasParameters);
    EXPECT_EQ(bossDeath.parameters.Values().at("boss_level"), Sdk::ParameterSet::Value(3));
    // The value must still be a string although it holds digits, since a parameter set keeps ints
    // and strings apart.
    EXPECT_EQ(bossDeath.parameters.Values().at("duration"), Sdk::ParameterSet::Value(std::string("12")));
    EXPECT_EQ(publisher->calls.back().level, 4);  // decreaseLevel
}

TEST_F(PublisherEventsTest, AFifthValueOfAKindIsRefusedAndTheFirstFourStay) {
    KovrenParams params;
    for (int i = 0; i < 4; ++i) params.Set("k" + std::to_string(i), "v");
    // Set can be chained even after a refusal. k0 to k3 already fill the string kind, so both
    // calls here are refused, which accounts for the two errors counted below.
    params.Set("k4", "v").Set("k0", "replaced");  // a full kind refuses even a replacement
    // With room left in its kind, a repeated key overwrites its value: one int entry remains,
    // holding 2, and no error is logged.
    params.Set("n", 1).Set("n", 2);               // other kinds are independent
    EXPECT_EQ(params.StringVals().size(), 4u);
    EXPECT_EQ(params.StringVals()[0].second, "v");
    ASSERT_EQ(params.IntVals().size(), 1u);
    EXPECT_EQ(params.IntVals()[0].second, 2);
    EXPECT_EQ(Logs().Count(Engine::LogLevel::Error), 2u);
    EXPECT_TRUE(Logs().Contains("You cannot set more than 4 string values for event parameters."));
}

TEST_F(PublisherEventsTest, DebugAndTransactionEventsFollowTheirSwitches) {
    PublisherEvents::KovrenEventDebug("inter_timer");
    PublisherEvents::KovrenTransactionEvent("Money", int64_t{5}, int64_t{105}, "Collect");
    // With neither switch set, both events are dropped before they reach the publisher.
    EXPECT_EQ(publisher->CountOf("custom_event") + publisher->CountOf("transaction"), 0u);

    // The reset separates the two rounds, because the first already ran with the switches unset.
    // The decimal test below needs none, as it sets its switch before its first event.
    KovrenGame::PublisherExtension::ResetForTests();
    publisher->bools["mt_enable_ads_debug"] = true;
    publisher->bools["v0_enable_kovren_transaction_event"] = true;
    PublisherEvents::KovrenEventDebug("inter_timer");
    PublisherEvents::KovrenTransactionEvent("Money", int64_t{5}, int64_t{105}, "Collect");
    ASSERT_EQ(publisher->CountOf("custom_event"), 1u);
    ASSERT_EQ(publisher->CountOf("transaction"), 1u);
    // Picks the calls by kind, so the test does not depend on the order in which they were
    // recorded.
    for (const auto& call : publisher->calls) {
        if (call.kind == "custom_event") {
            EXPECT_EQ(call.name, "DEBUG_inter_timer");
        } else if (call.kind == "transaction") {
            EXPECT_EQ(call.amount, 5);
            EXPECT_EQ(call.finalAmount, 105);
            EXPECT_EQ(call.source, "Collect");
        }
    }
}

TEST_F(PublisherEventsTest, DecimalTransactionsRoundAndRefuseWhatDoesNotFit) {
    publisher->bools["v0_enable_kovren_transaction_event"] = true;
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // This is 2^63, one more than the largest int64_t. That maximum has no exact double and rounds
    // up to this very value, so a range check has to refuse the limit itself.
    const double huge = 9223372036854775808.0;
    PublisherEvents::KovrenTransactionEvent("Money", 2.5, 10.6, "Slice", false);
    // One bad figure drops the whole transaction, whichever of the two it is: here the amount is
    // too large, next the final amount is NaN, then the amount is far too low.
    PublisherEvents::KovrenTransactionEvent("Money", huge, 1.0, "Slice", false);
    PublisherEvents::KovrenTransactionEvent("Money", 1.0, nan, "Slice", true);
    PublisherEvents::KovrenTransactionEvent("Money", -1e300, 1.0, "Slice", false);
    // Only the first call survives, with 2.5 sent as 2 and 10.6 as 11.
    ASSERT_EQ(publisher->CountOf("transaction"), 1u);
    EXPECT_EQ(publisher->calls.back().amount, 2);  // halves to even
    EXPECT_EQ(publisher->calls.back().finalAmount, 11);
}

}  // namespace
