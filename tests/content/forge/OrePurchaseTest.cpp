// Buying ores in the real forge: the panel's texts, the price on its curve and its cap, the
// bought level by sector level, the live-money check, and the rewarded ore.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "game/analytics/PublisherEvents.h"
#include "game/analytics/PublisherExtension.h"
#include "game/core/events/forge.h"
#include "game/core/events/runner.h"
#include "game/forge/ForgeLinks.h"
#include "tests/content/forge/ForgeFixture.h"

using KovrenGame::OreController;

namespace {

class OrePurchaseTest : public KovrenTesting::ForgeFixture {};

TEST_F(OrePurchaseTest, TheForgeOpensOnItsPriceAndLevelsAndAPurchaseTakesThePriceAndRaisesIt) {
    // The transaction event depends on a remote switch, which is turned on before the start.
    publisher->bools[KovrenGame::PublisherEvents::EnableTransactionEventKey] = true;
    WriteCoreSave(100);
    StartGame();
    ASSERT_EQ(Ores(1).size(), 3u) << "the content's starting ores";

    OpenForge();
    // 0.6 s and then 0.1 s more put one check on each side of the 0.65 s delay.
    StepSeconds(0.6);
    EXPECT_FALSE(Panel().Root()->ActiveSelf()) << "the panel shows 0.65 s after the forge opens";
    StepSeconds(0.1);
    ASSERT_TRUE(Panel().Root()->ActiveSelf());
    EXPECT_EQ(Panel().OrePriceTextField()->GetText(), "10");
    EXPECT_EQ(Panel().OreLevelTextField()->GetText(), "等级.1");
    EXPECT_EQ(Panel().RewardedOreLevelTextField()->GetText(), "等级.3") << "the highest ore is 1, so the rewarded level is 1 + 2";
    EXPECT_TRUE(Panel().BuyOreButton()->Interactable());

    Press(*Panel().BuyOreButton());
    EXPECT_FLOAT_EQ(Money(), 90);
    EXPECT_EQ(Ores(1).size(), 4u);
    // The first segment of the ore button's curve adds 15 at level number 0.
    EXPECT_EQ(Panel().OrePriceTextField()->GetText(), "25");
    const auto file = ReadOreFile();
    ASSERT_TRUE(file);
    EXPECT_EQ(file->TotalEarnedOreSlotsByLevelList, (std::vector<int>{1, 1, 1, 1}));
    // Despite its name, the field holds the whole next price of 25, not just the 15 that was
    // added.
    EXPECT_EQ(file->BuyOreAdditionalPrice, 25);
    EXPECT_EQ(file->OreBuyButtonClickedLevel, 1);
    ASSERT_EQ(publisher->CountOf("transaction"), 1u);
    // back() is the latest call of any kind, so the transaction has to be the last thing the
    // purchase reports.
    const auto& transaction = publisher->calls.back();
    EXPECT_EQ(transaction.name, "Money");
    // The amount is the price that was paid, 10, and not the raised one; 90 is the money left
    // after paying.
    EXPECT_EQ(transaction.amount, 10);
    EXPECT_EQ(transaction.finalAmount, 90);
    EXPECT_EQ(transaction.source, "Ore Purchase");

    Press(*Panel().BuyOreButton());
    EXPECT_FLOAT_EQ(Money(), 65);
    // The second ore cost 25, so 90 - 25 = 65 remains, and the price goes up by 15 again, to 40.
    EXPECT_EQ(Panel().OrePriceTextField()->GetText(), "40");
}

TEST_F(OrePurchaseTest, AtTheCapThePriceStaysAtTheRemoteMaximumAndShortMoneyBuysNothing) {
    // The remote maximum is set before StartGame, so the controller finds it on its first read.
    publisher->ints[OreController::MaxButtonPriceKey] = 1500;
    // 1490 is 5 short of the saved price of 1495, so the button has to open disabled.
    WriteCoreSave(1490);
    KovrenEssential::OreSaveData ore;
    ore.TotalEarnedOreSlotsByLevelList = {1, 1};
    ore.BuyOreAdditionalPrice = 1495;
    ore.OreBuyButtonClickedLevel = 40;
    WriteOreSave(ore);
    StartGame();
    OpenForgeAndSettle();
    EXPECT_EQ(Panel().OrePriceTextField()->GetText(), "1495");
    EXPECT_FALSE(Panel().BuyOreButton()->Interactable());

    // Money exactly equal to the price is enough, and the purchase then leaves 0.
    SetMoney(1495);
    EXPECT_TRUE(Panel().BuyOreButton()->Interactable()) << "the button follows the money";
    Press(*Panel().BuyOreButton());
    EXPECT_FLOAT_EQ(Money(), 0);
    // Less than a full step is left below the maximum, so the price stops at 1500.
    EXPECT_EQ(Controller().CurrentButtonPrice(), 1500);
    EXPECT_EQ(Panel().OrePriceTextField()->GetText(), "1500");
    EXPECT_FALSE(Panel().BuyOreButton()->Interactable());

    // Short of the price, a purchase (here one published without the button) changes nothing.
    const size_t owned = Ores().size();
    KovrenCore::ReactiveMessageHelper::Publish(
        KovrenCore::OnBuyOreButtonClickedREvent(Panel().buyOreButton, Panel().orePriceTextField, false));
    EXPECT_FLOAT_EQ(Money(), 0) << "money never goes below zero";
    EXPECT_EQ(Ores().size(), owned);
    // The file has to agree with the list in memory; a refused purchase must not reach the save
    // either.
    EXPECT_EQ(ReadOreFile()->TotalEarnedOreSlotsByLevelList.size(), owned);
    EXPECT_EQ(Controller().CurrentButtonPrice(), 1500);
}

TEST_F(OrePurchaseTest, BuyingChecksTheMoneyOfThisSessionNotTheLastSave) {
    // The save says 0 while the session will hold 50, so a check against the saved money would
    // wrongly refuse the purchase.
    WriteCoreSave(0);
    StartGame();
    OpenForgeAndSettle();
    SetMoney(50);  // earned in the run since the save was loaded
    Press(*Panel().BuyOreButton());
    EXPECT_FLOAT_EQ(Money(), 40);
    EXPECT_EQ(Ores().size(), 4u);

    // After one purchase the price is 25, so 5 is too little.
    SetMoney(5);
    const auto before = ReadOreFile();
    KovrenCore::ReactiveMessageHelper::Publish(
        KovrenCore::OnBuyOreButtonClickedREvent(Panel().buyOreButton, Panel().orePriceTextField, false));
    EXPECT_FLOAT_EQ(Money(), 5) << "no charge";
    EXPECT_EQ(Ores().size(), 4u) << "no ore";
    EXPECT_EQ(Controller().CurrentButtonPrice(), 25);
    EXPECT_EQ(ReadOreFile()->TotalEarnedOreSlotsByLevelList, before->TotalEarnedOreSlotsByLevelList);
}

TEST_F(OrePurchaseTest, PayingWithoutAnOreChargesAndRaisesThePriceOnly) {
    WriteCoreSave(100);
    StartGame();
    OpenForgeAndSettle();
    // The payment runs without the button and without an ore: 100 - 10 = 90, the price still moves
    // from 10 to 25, and the three starting ores stay as they are.
    Panel().PurchaseOreWithoutOre();
    EXPECT_FLOAT_EQ(Money(), 90);
    EXPECT_EQ(Ores().size(), 3u);
    EXPECT_EQ(Controller().CurrentButtonPrice(), 25);
}

TEST_F(OrePurchaseTest, TheBoughtLevelRisesWithTheSectorLevelUpToItsMaximum) {
    WriteCoreSave(100);
    StartGame();
    // The level is 1 plus the whole sevens in the sector level, up to 4. The cases sit on both
    // sides of a step: 13 gives 1 + 1 = 2 and 14 gives 1 + 2 = 3, while 60 would give 1 + 8 = 9
    // and is held at 4.
    const struct {
        int sectorLevel;
        int level;
    } cases[] = {{0, 1}, {6, 1}, {7, 2}, {13, 2}, {14, 3}, {21, 4}, {60, 4}};
    for (const auto& c : cases) {
        // The live save data is changed without a restart, so the level has to be worked out again
        // on each call.
        Game().CoreSaveData().SectorLevel = c.sectorLevel;
        EXPECT_EQ(Controller().MinimumOreLevel(), c.level) << "sector level " << c.sectorLevel;
    }
    publisher->ints[OreController::MaxOrbLevelKey] = 6;
    // The earlier cases have already used the default maximum, so the extension is reset for the
    // new value to be read. 60 would give 9 and is now held at 6.
    KovrenGame::PublisherExtension::ResetForTests();
    Game().CoreSaveData().SectorLevel = 60;
    EXPECT_EQ(Controller().MinimumOreLevel(), 6) << "the remote maximum";
}

TEST_F(OrePurchaseTest, ADivisorOfZeroOrBelowFallsBackToItsDefaultWithOneWarning) {
    // Zero cannot divide and a negative divisor would make the level fall, so both have to take
    // the same fallback.
    for (int divisor : {0, -3}) {
        publisher->ints[OreController::SectorLevelToIncreaseOrbLevelKey] = divisor;
        KovrenGame::PublisherExtension::ResetForTests();
        Logs().Clear();
        // Without this the second pass would load the four ores of the first instead of the three
        // starting ores.
        std::filesystem::remove(DataPath() + KovrenEssential::SavePathHelper::OrePath);
        WriteCoreSave(100);
        StartGame();
        // The sector level has to be raised before the forge opens, because opening is what lifts
        // the lower ores.
        Game().CoreSaveData().SectorLevel = 14;
        OpenForgeAndSettle();
        EXPECT_EQ(Controller().MinimumOreLevel(), 3) << "14 sector levels at the default of 7 per level";
        EXPECT_EQ(Panel().OreLevelTextField()->GetText(), "等级.3");
        Press(*Panel().BuyOreButton());
        EXPECT_EQ(Ores(3).size(), 4u) << "the starting ores caught up with the bought level when the forge opened, then one was bought";
        size_t warnings = 0;
        // The divisor is used for the direct call, the panel text and the purchase, yet a single
        // warning may name its key. Other warnings are not counted.
        for (const auto& entry : Logs().Entries())
            warnings += entry.level == Engine::LogLevel::Warning &&
                        entry.text.find(OreController::SectorLevelToIncreaseOrbLevelKey) != std::string::npos;
        EXPECT_EQ(warnings, 1u) << "divisor " << divisor;
        ResetGameStatics();
    }
}

TEST_F(OrePurchaseTest, AnOreCollectedInARunIsRaisedToTheBoughtLevel) {
    WriteCoreSave(100);
    StartGame();
    Game().CoreSaveData().SectorLevel = 14;
    KovrenCore::ReactiveMessageHelper::Publish(KovrenCore::OnOreCollectedREvent(1));
    KovrenCore::ReactiveMessageHelper::Publish(KovrenCore::OnOreCollectedREvent(5));
    EXPECT_EQ(Ores(3).size(), 1u);
    EXPECT_EQ(Ores(5).size(), 1u);
    // At sector level 14 the bought level is 3, so the collected 1 becomes 3 while the 5 is kept.
    // The starting ores stay at 1 because the forge has not been opened.
    EXPECT_EQ(ReadOreFile()->TotalEarnedOreSlotsByLevelList, (std::vector<int>{1, 1, 1, 3, 5}));
}

TEST_F(OrePurchaseTest, AnOlderSaveWithOnlyAPriceGetsThePurchaseCountOfThatPrice) {
    WriteCoreSave(100);
    KovrenEssential::OreSaveData ore;
    ore.TotalEarnedOreSlotsByLevelList = {1};
    ore.BuyOreAdditionalPrice = 45;  // start price 10 + 45 = 55 lies within 15 of the third price, 45
    WriteOreSave(ore);
    StartGame();
    // The save sets no purchase count, so the 2 has to be worked out from the price, and that
    // price itself must come through unchanged.
    EXPECT_EQ(Controller().ButtonClickedCount(), 2);
    EXPECT_EQ(Controller().CurrentButtonPrice(), 45);
}

// The rewarded ore: at once without ads, after the video with them.
class RecordingVideos : public KovrenGame::IRewardedVideoPlayer {
public:
    // The callback is kept and not run, which lets the test stand between asking for the video and
    // its end. A second request would replace the first callback.
    void PlayRewardedVideo(const std::string& rewardName, std::function<void()> onRewarded) override {
        names.push_back(rewardName);
        pending = std::move(onRewarded);
    }
    std::vector<std::string> names;
    std::function<void()> pending;
};

TEST_F(OrePurchaseTest, TheRewardedButtonGivesAnOreOfTheRewardedLevelAfterTheVideo) {
    WriteCoreSave(100);
    StartGame();
    OpenForgeAndSettle();
    // No video player is plugged in yet, and the rewarded level is 1 + 2 = 3.
    Press(*Panel().BuyOreRewardedButton());
    EXPECT_EQ(Ores(3).size(), 1u) << "without ads the ore comes at once";
    EXPECT_FLOAT_EQ(Money(), 100) << "the price is not touched";

    RecordingVideos videos;
    auto& owner = Engine::GameObject::Create("Ads");
    KovrenCore::Singleton::Get<KovrenGame::ForgeLinks>().PlugRewardedVideoPlayer(owner, videos);
    Controller().RandomizeRewardedLevel();  // the highest ore is now 3: 3 + 2 = 5
    Press(*Panel().BuyOreRewardedButton());
    ASSERT_EQ(videos.names, std::vector<std::string>{"RW_Purchase_Ore"});
    EXPECT_TRUE(Ores(5).empty()) << "nothing before the video was watched";
    // Running the kept callback stands for the video having been watched; the ore must appear
    // within this call.
    videos.pending();
    EXPECT_EQ(Ores(5).size(), 1u);
    EXPECT_EQ(Controller().LastPurchasedRewardedButtonLevel(), 5);
    EXPECT_EQ(ReadOreFile()->TotalEarnedOreSlotsByLevelList, (std::vector<int>{1, 1, 1, 3, 5}));
}

}  // namespace
