// The start-upgrade row of the real game: its records per sector level, the boosts each
// button gives the run's sword and score, the row's showing and hiding, and the reset when
// the forge opens.
#include <gtest/gtest.h>

#include "../combat/CombatRig.h"
#include "content/combat/TargetData.h"
#include "content/combat/TargetPrefabs.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/combat/Player.h"
#include "game/combat/SliceTargetDefault.h"
#include "game/combat/SwordPartBase.h"
#include "game/core/events/combat.h"
#include "game/core/events/forge.h"
#include "game/core/events/runner.h"
#include "game/core/events/ui.h"
#include "game/monetization/AdsManager.h"
#include "game/state/GameManager.h"
#include "game/state/LocalDiskSaveManager.h"
#include "game/state/SavePathHelper.h"
#include "game/state/ScoreManager.h"
#include "game/upgrades/StartUpgradeAdReward.h"
#include "game/upgrades/StartUpgradeButtons.h"
#include "game/upgrades/StartUpgradeManager.h"

using KovrenCore::ReactiveMessageHelper;
using KovrenGame::StartUpgradeManager;
using KovrenGame::StartUpgradeType;

namespace {

// An ads manager whose videos end as the test says.
class ScriptedAds : public KovrenGame::AdsManager {
public:
    // The base call stays so that CurrentAdReward() holds the new reward. No video ends by itself:
    // the test takes that reward and calls its success, failure or skip method.
    void PlayRewardedAd(std::shared_ptr<KovrenGame::IAdReward> adReward) override {
        AdsManager::PlayRewardedAd(adReward);
        ++requests;
    }
    int requests = 0;
};

// Each case writes the saves, loads the scene through Start(), then drives the row with published
// events and real button presses. A record reads level#income$armor$fire, so "3#1$1$0" is level 3
// with Income and Armor taken. Records() gives the list in memory and SavedRecords() the one on
// disk.
class StartUpgradeContentTest : public KovrenTesting::CombatFixture {
protected:
    // Both saves are written before the scene loads, because start-up picks the sector level and
    // its upgrade record from them. Called without records, it starts from an empty list.
    void Start(int totalSectorLevel = 0, std::vector<std::string> records = {}) {
        KovrenEssential::CoreSaveData core;
        core.TotalSectorLevel = totalSectorLevel;
        KovrenEssential::LocalDiskSaveManager(KovrenEssential::SavePathHelper::CorePath).Save(core);
        KovrenEssential::UpgradeSaveData upgrades;
        upgrades.StartUpgradeSaveDataList = std::move(records);
        KovrenEssential::LocalDiskSaveManager(KovrenEssential::SavePathHelper::UpgradePath).Save(upgrades);
        LoadGameScene(1);
        manager = KovrenCore::Singleton::Get<StartUpgradeManager>().Get();
        ASSERT_NE(manager, nullptr);
    }
    std::vector<std::string>& Records() {
        return KovrenCore::Singleton::Get<KovrenEssential::GameManager>()->UpgradeSaveData().StartUpgradeSaveDataList;
    }
    // Returns a copy, as the save it is loaded into lives only for this expression.
    std::vector<std::string> SavedRecords() {
        return KovrenEssential::LocalDiskSaveManager(KovrenEssential::SavePathHelper::UpgradePath)
            .Load<KovrenEssential::UpgradeSaveData>()
            ->StartUpgradeSaveDataList;
    }
    KovrenGame::StartUpgradeButtonControllerBase& Button(StartUpgradeType type) { return *manager->buttonControllers.at(type); }
    // The 0.8 seconds cover both the melting of the sword and the delay before the row appears,
    // which is over 0.7 seconds. A shorter wait would press buttons that are not shown yet.
    KovrenGame::SwordBase& OpenRunner() {
        ReactiveMessageHelper::Publish(KovrenCore::OnRunnerOpenedREvent());
        StepSeconds(0.8);
        auto* player = KovrenCore::Singleton::Get<KovrenGame::Player>().Get();
        EXPECT_TRUE(player && player->MeltedSword());
        return *player->MeltedSword();
    }
    // Goes through the UI button and not the controller, so a button that has been taken can
    // ignore the press as it would in play.
    void Press(StartUpgradeType type) { Button(type).upgradeButton->Press(); }
    // Counts the custom events the publisher received under exactly this name; other kinds of call
    // with the same name are left out.
    size_t EventsNamed(const std::string& name) const {
        size_t count = 0;
        for (const auto& call : publisher->calls) count += call.kind == "custom_event" && call.name == name ? 1 : 0;
        return count;
    }
    // A candy of the real data on the road far ahead, built.
    KovrenGame::SliceTargetDefault& Candy() {
        // Each call builds a new target under its own holder, so a case can kill one and ask for
        // another. The record for 'C' must build a SliceTargetDefault, since the component is used
        // without a check.
        auto& holder = Engine::GameObject::Create("Holder");
        holder.GetTransform().SetPosition({0, 0, 300});
        auto& candy = *KovrenContent::BuildTarget(*KovrenContent::TargetContentData().Find('C'), holder.GetTransform())
                           .GetComponent<KovrenGame::SliceTargetDefault>();
        StepFrames(1);
        return candy;
    }

    StartUpgradeManager* manager = nullptr;
};

// With no saved record for the level, IsInit() stays false and a record with all flags clear is
// added: level 4 gives "4#0$0$0".
TEST_F(StartUpgradeContentTest, AFirstStartAddsTheLevelsRecordAndSetsUpTheFlaggedButtons) {
    Start(4);
    EXPECT_FALSE(manager->IsInit());
    EXPECT_EQ(Records(), std::vector<std::string>{"4#0$0$0"});
    for (StartUpgradeType type : {StartUpgradeType::Income, StartUpgradeType::Armor, StartUpgradeType::Fire}) {
        EXPECT_FALSE(Button(type).IsActivated());
        EXPECT_EQ(Button(type).spriteImage->GetSprite(), Button(type).upgradeSprite);
    }
    manager->CurrentSectorLevelChanged(4);  // a second spawn of the same level
    // A level not seen before appends its own record, while the repeated level 4 above added none,
    // so two records remain.
    manager->CurrentSectorLevelChanged(5);
    EXPECT_EQ(Records(), (std::vector<std::string>{"4#0$0$0", "5#0$0$0"}));
}

// The save holds a taken Armor flag for the current level 2 and a Fire flag for level 1. Only the
// current level's record is cleared and written to; the other must come through unchanged.
TEST_F(StartUpgradeContentTest, IncomeWritesItsFlagAndDoublesTheIncome) {
    Start(2, {"1#0$0$1", "2#0$1$0"});
    EXPECT_TRUE(manager->IsInit());
    EXPECT_EQ(Records()[1], "2#0$0$0");  // the start-up cleared the level's record
    OpenRunner();
    Press(StartUpgradeType::Income);
    EXPECT_TRUE(Button(StartUpgradeType::Income).IsActivated());
    EXPECT_EQ(Button(StartUpgradeType::Income).spriteImage->GetSprite(), Button(StartUpgradeType::Income).collectedSprite);
    EXPECT_FALSE(Button(StartUpgradeType::Income).upgradeButton->Interactable());
    // Income is the first flag, so level 2 goes from 0$0$0 to 1$0$0, and the file has it as soon
    // as the press returns.
    EXPECT_EQ(SavedRecords(), (std::vector<std::string>{"1#0$0$1", "2#1$0$0"}));
    EXPECT_TRUE(KovrenCore::Singleton::Get<KovrenEssential::ScoreManager>()->IsDoubleIncomeActive());

    // A taken button ignores presses; a reopened runner re-applies its boost.
    Press(StartUpgradeType::Income);
    EXPECT_EQ(SavedRecords()[1], "2#1$0$0");
    ReactiveMessageHelper::Publish(KovrenCore::OnRunnerOpenedREvent());
    // Checked without stepping a frame: the boost has to be in force once the event has been
    // published.
    EXPECT_TRUE(KovrenCore::Singleton::Get<KovrenEssential::ScoreManager>()->IsDoubleIncomeActive());
}

TEST_F(StartUpgradeContentTest, IncomeDoublesWhatARealKillOfARealTargetPays) {
    Start();
    auto& sword = OpenRunner();
    auto& scores = *KovrenCore::Singleton::Get<KovrenEssential::ScoreManager>();
    auto& plain = Candy();
    const float before = scores.GameScore()->Value();
    const int reward = plain.RewardValue();
    // With a reward of zero the plain and the doubled payment would be equal and the test would
    // prove nothing.
    ASSERT_GT(reward, 0);
    while (!plain.IsKilled()) plain.OnSwordHit(&sword, false);
    EXPECT_FLOAT_EQ(scores.GameScore()->Value(), before + static_cast<float>(reward));

    Press(StartUpgradeType::Income);
    auto& doubled = Candy();
    // Read after the press and just before the kill, so the difference is this target's payment
    // alone: a reward of 3 pays 3 before the upgrade and 6 after it.
    const float during = scores.GameScore()->Value();
    while (!doubled.IsKilled()) doubled.OnSwordHit(&sword, false);
    EXPECT_FLOAT_EQ(scores.GameScore()->Value(), during + 2.0f * static_cast<float>(doubled.RewardValue()));
}

TEST_F(StartUpgradeContentTest, WithAnAdsManagerAPressAsksForAVideoAndOnlyAWatchedOneClaimsAndIsReported) {
    Start();
    OpenRunner();
    // Created after the scene is up; from here on a press asks for a video instead of granting the
    // upgrade.
    auto& ads = Engine::GameObject::Create("AdsManager").AddComponent<ScriptedAds>();
    auto& income = Button(StartUpgradeType::Income);
    const std::string rewardName = "RW_" + income.EventName();
    // Guards against an empty event name, with which the reward name would be the bare prefix.
    ASSERT_NE(rewardName, "RW_");

    Press(StartUpgradeType::Income);
    ASSERT_EQ(ads.requests, 1);
    ASSERT_TRUE(ads.CurrentAdReward());
    EXPECT_EQ(ads.CurrentAdReward()->GetRewardName(), rewardName);
    EXPECT_FALSE(income.IsActivated()) << "nothing is granted before the video ends";
    // Neither ending may claim the upgrade or report a watched video, and the button must stay
    // free for another try.
    ads.CurrentAdReward()->OnRewardFailed();
    ads.CurrentAdReward()->OnRewardSkipped();
    EXPECT_FALSE(income.IsActivated());
    EXPECT_EQ(EventsNamed(rewardName), 0u);

    // Two videos asked for before either ended: the upgrade is claimed once, both are reported.
    Press(StartUpgradeType::Income);
    // Kept here because the second press puts its own reward in CurrentAdReward(), and the first
    // must still be able to end later.
    const auto first = ads.CurrentAdReward();
    Press(StartUpgradeType::Income);
    const auto second = ads.CurrentAdReward();
    first->OnReward();
    EXPECT_TRUE(income.IsActivated());
    EXPECT_TRUE(KovrenCore::Singleton::Get<KovrenEssential::ScoreManager>()->IsDoubleIncomeActive());
    EXPECT_EQ(Records().front(), "0#1$0$0");
    second->OnReward();
    // The second video finds the upgrade already claimed, so it adds a report but no second claim.
    EXPECT_EQ(EventsNamed(rewardName), 2u);
    Press(StartUpgradeType::Income);  // taken: no further video
    // One request from the first press and two from the pair; the press on the taken button adds
    // none.
    EXPECT_EQ(ads.requests, 3);

    // Without the ads manager a press grants at once and reports no watched video.
    Engine::Destroy(ads.GetGameObject());
    StepFrames(1);
    // The registry entry is removed as well as the object, so that the next press finds no ads
    // manager.
    KovrenCore::Singleton::Remove<KovrenGame::AdsManager>();
    Press(StartUpgradeType::Armor);
    EXPECT_TRUE(Button(StartUpgradeType::Armor).IsActivated());
    EXPECT_EQ(EventsNamed("RW_" + Button(StartUpgradeType::Armor).EventName()), 0u);
}

TEST_F(StartUpgradeContentTest, FireAddsPowerAndLightsThePowerPartAfterAQuarterSecond) {
    Start();
    auto& slots = PlugSlots();
    // The sword needs a power part, or there would be nothing for Fire to light.
    slots.Enter(KovrenGame::SwordPartsType::Power, 5);
    auto& sword = OpenRunner();
    const float power = sword.Power();
    // Runs at once and yields the first living power part of the sword, or null. Empty entries
    // among the spawned parts are skipped.
    const auto powerPart = [&]() -> KovrenGame::SwordPartBase* {
        for (const auto& part : sword.SpawnedParts())
            if (part && part->SwordPartType() == KovrenGame::SwordPartsType::Power) return part.Get();
        return nullptr;
    }();
    ASSERT_NE(powerPart, nullptr);
    ASSERT_FALSE(powerPart->onFireObjectList.empty());

    Press(StartUpgradeType::Fire);
    // The power rises with the press itself; only the flames wait. They are still off after 0.2
    // seconds and on after 0.3, which brackets the quarter second.
    EXPECT_GT(sword.Power(), power);
    EXPECT_EQ(Records().front(), "0#0$0$1");
    EXPECT_FALSE(powerPart->onFireObjectList.front()->ActiveSelf());
    StepSeconds(0.2);
    EXPECT_FALSE(powerPart->onFireObjectList.front()->ActiveSelf());
    StepSeconds(0.1);
    EXPECT_TRUE(powerPart->onFireObjectList.front()->ActiveSelf());
}

TEST_F(StartUpgradeContentTest, ArmorAddsAQuarterOfTheDurabilityAndBoostHasNoFlag) {
    Start();
    auto& sword = OpenRunner();
    const float durability = sword.Durability();
    Press(StartUpgradeType::Armor);
    // The quarter is taken from the durability at the moment of the press: 100 becomes 125.
    EXPECT_FLOAT_EQ(sword.Durability(), durability * 1.25f);
    Press(StartUpgradeType::Boost);
    EXPECT_TRUE(Button(StartUpgradeType::Boost).IsActivated());
    EXPECT_TRUE(KovrenCore::Singleton::Get<KovrenGame::Player>()->IsMushroomBoosted());
    // Armor set the middle flag; Boost left the record as it was, though its button counts as
    // activated and the player is boosted.
    EXPECT_EQ(Records(), std::vector<std::string>{"0#0$1$0"});
    // The forge frees the Boost button too, though it has no flag to clear.
    ReactiveMessageHelper::Publish(KovrenCore::OnMergeAreaOpenedREvent());
    EXPECT_FALSE(Button(StartUpgradeType::Boost).IsActivated());
}

// The forge ends what the upgrades gave: the level's flags go back to zero in memory and on disk,
// and each flagged button must be both not activated and pressable again, including Fire, which
// was never taken.
TEST_F(StartUpgradeContentTest, OpeningTheForgeClearsTheLevelsRecordAndFreesTheButtons) {
    Start(3, {"3#0$0$0"});
    OpenRunner();
    Press(StartUpgradeType::Income);
    Press(StartUpgradeType::Armor);
    EXPECT_EQ(Records().front(), "3#1$1$0");
    ReactiveMessageHelper::Publish(KovrenCore::OnMergeAreaOpenedREvent());
    EXPECT_EQ(Records().front(), "3#0$0$0");
    EXPECT_EQ(SavedRecords().front(), "3#0$0$0");
    for (StartUpgradeType type : {StartUpgradeType::Income, StartUpgradeType::Armor, StartUpgradeType::Fire}) {
        EXPECT_FALSE(Button(type).IsActivated());
        EXPECT_TRUE(Button(type).upgradeButton->Interactable());
    }
}

TEST_F(StartUpgradeContentTest, TheRowShowsAfterTheRunnerOpensAndHidesForBonusSectorsAndBrokenSwords) {
    Start();
    // The Income button stands for the whole row here.
    const auto shown = [&] { return Button(StartUpgradeType::Income).GetGameObject().ActiveSelf(); };
    EXPECT_FALSE(shown());
    ReactiveMessageHelper::Publish(KovrenCore::OnRunnerOpenedREvent());
    // The row is still hidden at 0.7 seconds and shown at 0.8, so its delay lies between the two.
    StepSeconds(0.7);
    EXPECT_FALSE(shown());
    StepSeconds(0.1);
    EXPECT_TRUE(shown());
    ReactiveMessageHelper::Publish(KovrenCore::PlayerStartedREvent());
    EXPECT_TRUE(shown());  // a normal sector keeps the row
    ReactiveMessageHelper::Publish(KovrenCore::OnSectorDoorTriggeredREvent(0, KovrenGame::SectorTypes::Bonus, {}, {}));
    EXPECT_FALSE(shown());

    // Opening the runner again brings the row back, which the broken sword below needs in order to
    // have something to hide.
    ReactiveMessageHelper::Publish(KovrenCore::OnRunnerOpenedREvent());
    StepSeconds(0.8);
    ASSERT_TRUE(shown());
    ReactiveMessageHelper::Publish(KovrenCore::PlayerSwordBrokenREvent());
    EXPECT_FALSE(shown());
}

TEST_F(StartUpgradeContentTest, WithTheRemoteSwitchOffTheRowHidesWhenTheRunStarts) {
    // Set before Start() so that the switch is off from the moment the scene loads. Without it,
    // the same start of the run keeps the row, as the test above shows.
    publisher->bools[StartUpgradeManager::ShowInGameRemoteKey] = false;
    Start();
    ReactiveMessageHelper::Publish(KovrenCore::OnRunnerOpenedREvent());
    // Lets the row appear first; otherwise it would be hidden whether or not the start of the run
    // hides it.
    StepSeconds(0.8);
    ReactiveMessageHelper::Publish(KovrenCore::PlayerStartedREvent());
    EXPECT_FALSE(Button(StartUpgradeType::Income).GetGameObject().ActiveSelf());
}

TEST_F(StartUpgradeContentTest, MalformedRecordsAreSkippedAndKeptAsTheyAre) {
    // Levels past the 16-bit range are kept; texts that are not records are passed over.
    Start(40000, {"#0$0$0", "abc#1$1$1", "40000", "99999999999#1$1$1", "40000#1$0"});
    // Only the last text is a record of level 40000. The bare "40000" has no flags, and
    // 99999999999 does not fit a 32-bit integer.
    EXPECT_TRUE(manager->IsInit());
    // Clearing keeps the number of flags the record had: 1$0 becomes 0$0 and is not filled up to
    // three.
    EXPECT_EQ(Records().back(), "40000#0$0");
    OpenRunner();
    Press(StartUpgradeType::Armor);
    Press(StartUpgradeType::Fire);  // the record has no Fire flag: nothing is written for it
    // Armor is the second flag and is written, giving 0$1. The four texts that were passed over
    // keep their content and their places in the list.
    EXPECT_EQ(Records(), (std::vector<std::string>{"#0$0$0", "abc#1$1$1", "40000", "99999999999#1$1$1", "40000#0$1"}));
}

}  // namespace
