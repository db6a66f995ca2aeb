// The game's popups from their content: the opening and the close button's delay, the
// placeholders, the claim buttons and indexed slots, closing once, and the reward wheel that
// pays the level score times its band into the saved money.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "content/core/DataFiles.h"
#include "content/monetization/MonetizationContent.h"
#include "content/monetization/MonetizationData.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/core/Transform.h"
#include "engine/storage/AtomicFile.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/FloatVariable.h"
#include "game/core/Singleton.h"
#include "game/monetization/PopupButton.h"
#include "game/monetization/PopupData.h"
#include "game/monetization/PopupOffer.h"
#include "game/monetization/PopupReward.h"
#include "game/monetization/SpinController.h"
#include "game/monetization/StringReplacer.h"
#include "game/state/GameManager.h"
#include "game/state/SavePathHelper.h"
#include "game/state/ScoreManager.h"
#include "support/ContentFixture.h"

using namespace KovrenGame;
using namespace KovrenContent;
using KovrenCore::Singleton;
using KovrenEssential::GameManager;
using KovrenEssential::ScoreManager;

namespace {

// Drives popups much as the game does: an id loads a data record, the record opens the view, and
// the test works the live view while stepping time by hand. Results are read from the view's own
// buttons and texts; the wheel test follows a claim further, into the score, the save file and the
// recorded publisher calls. Timing matters, since buttons become usable some time after opening
// and a closed view is destroyed unless told to stay. The band table at the end needs no scene.
class PopupContentTest : public KovrenTesting::ContentFixture {
protected:
    void SetUp() override {
        ContentFixture::SetUp();
        LoadGameScene(2);
    }
    static PopupOffer& OpenOffer(const char* id) { return Engine::Resources::Load<PopupDataOffer>(id)->DirectOpen(); }
    static PopupReward& OpenReward(const char* id) { return Engine::Resources::Load<PopupDataReward>(id)->DirectOpen(); }
    static GameManager& Game() { return *Singleton::Get<GameManager>(); }
    static bool CloseShown(PopupBase& popup) { return popup.closeButton->GetGameObject().ActiveSelf(); }
};

TEST_F(PopupContentTest, CloseButtonAppearsOnlyAfterTheOpeningAndItsDelay) {
    const auto* opening = Engine::Resources::Load<PopupOpeningDataBase>("PopupOpeningScale");
    ASSERT_NE(opening, nullptr);
    PopupOffer& popup = OpenOffer(kRevivePopup);
    // The Ref turns false once the object is destroyed, so it can be tested after the close, when
    // the plain reference must no longer be touched.
    Engine::Ref<PopupOffer> held(popup);
    EXPECT_FALSE(CloseShown(popup));
    // The two waits bracket the moment from both sides: with durations summing to S, the button is
    // checked at S - 0.1 and again at S + 0.1. The scale check at the first point needs a button
    // delay longer than 0.1 s.
    StepSeconds(opening->openingDuration + opening->closeButtonDelayDuration - 0.1);
    EXPECT_FALSE(CloseShown(popup)) << "shown before the opening plus its delay";
    EXPECT_NEAR(popup.MidGroundRoot()->LocalScale().x, 1.0f, 1e-4f) << "the panel finished scaling in";
    StepSeconds(0.2);
    ASSERT_TRUE(CloseShown(popup));

    popup.closeButton->Press();
    StepFrames(1);
    EXPECT_FALSE(held) << "destroyed on close";
}

TEST_F(PopupContentTest, WithoutOpeningDataTheViewIsReadyAtOnceButItsVideoButtonStaysOff) {
    auto* data = Engine::Resources::Load<PopupDataOffer>(kMergeOfferPopup);
    PopupOffer& popup = Engine::Instantiate(data->PopupTemplate());
    popup.OpenPopup(nullptr);
    EXPECT_TRUE(CloseShown(popup));
    popup.ActivateRewarded(true);
    // A full second rules out a button that is merely late; with opening data, the wheel test sees
    // its video button enabled within two.
    StepSeconds(1);
    EXPECT_FALSE(popup.rewardedButton->MyButton()->Interactable());
}

TEST_F(PopupContentTest, LevelPlaceholderReadsTheNextLevelNumber) {
    // Set before the popup opens, because the texts are filled on opening. They show the stored
    // number plus one, so 7 reads as 8.
    Game().CoreSaveData().LevelNumber = 7;
    PopupReward& gift = OpenReward(kGiftPopup);
    EXPECT_EQ(gift.titleTextField->GetText(), "第8关的礼物");
    EXPECT_EQ(gift.descriptionTextField->GetText(), "感谢你玩到第8关！") << "the gift applies level identifiers";
    EXPECT_EQ(StringReplacer::ReplaceValue("<value> and <value>", "5"), "5 and 5");
    // The replacement contains the very pattern searched for, so a loop that restarted from the
    // beginning would never finish; the search has to go on after the inserted text.
    EXPECT_EQ(StringReplacer::ReplaceAll("x<power>", "<power>", "<power><power>"), "x<power><power>")
        << "replacements are not scanned again";
}

TEST_F(PopupContentTest, OfferButtonsSlotsAndPriceFollowTheirRules) {
    PopupOffer& offer = OpenOffer(kMergeOfferPopup);
    EXPECT_FALSE(offer.priceButton->GetGameObject().ActiveSelf()) << "claim buttons start hidden";
    offer.ActivatePrice(true);
    EXPECT_TRUE(offer.IsPriceActive);
    offer.ActivateDirect(true);  // this template has no direct button: nothing happens
    EXPECT_FALSE(offer.IsDirectActive);

    // The amount held comes first and the price second. 90 against 100 fails, disables the button
    // and still records the price; an equal amount is enough to pass.
    EXPECT_FALSE(offer.CheckPrice(90, 100));
    EXPECT_EQ(offer.LastPrice, 100);
    EXPECT_FALSE(offer.priceButton->MyButton()->Interactable());
    EXPECT_TRUE(offer.CheckPrice(100, 100));

    // The order matters: the blank replacement must leave the placeholder in place for the next
    // call to find. Once 250 is in, no placeholder remains, yet SetPriceText still takes effect,
    // rounding 1234.6 to 1235.
    offer.ReplacePriceButtonText("   ", "<value>");
    EXPECT_EQ(offer.priceButton->ButtonText()->GetText(), "<value>") << "a blank replacement leaves the design text";
    offer.ReplacePriceButtonText("250", "<value>");
    EXPECT_EQ(offer.priceButton->ButtonText()->GetText(), "250");
    offer.SetPriceText(1234.6);
    EXPECT_EQ(offer.priceButton->ButtonText()->GetText(), "1235");
    offer.SetPriceButton("", nullptr);
    EXPECT_EQ(offer.priceButton->ButtonText()->GetText(), "1235");

    offer.SetAdditionalTextField("Lv. 4", 0);
    EXPECT_EQ(offer.GetAdditionalTextField(0)->GetText(), "Lv. 4");
    // Writes to a slot that does not exist are dropped without an error, and reads of one give
    // null, so callers have to check what they get.
    offer.SetAdditionalTextField("ignored", 9);
    offer.SetAdditionalTextField("ignored", -1);
    EXPECT_EQ(offer.GetAdditionalTextField(2), nullptr);
    EXPECT_EQ(offer.GetAdditionalTextField(-1), nullptr);
    EXPECT_NE(offer.GetAdditionalImage(0), nullptr);
    EXPECT_EQ(offer.GetAdditionalImage(1), nullptr);
    EXPECT_NE(offer.GetAdditionalRoot(0), nullptr);

    int calls = 0;
    offer.SetAdditionalAction([&] { calls += 1; }, "merge");
    // A second action under the same key replaces the first: the call adds 10, where keeping both
    // would give 11. An unknown key yields an empty action, which must be tested before it is
    // called.
    offer.SetAdditionalAction([&] { calls += 10; }, "merge");
    offer.GetAdditionalAction("merge")();
    EXPECT_EQ(calls, 10);
    EXPECT_FALSE(offer.GetAdditionalAction("none"));

    std::string order;
    offer.OnClaimedCommonAction.Add([&] { order += "common,"; });
    offer.OnPriceClaimedAction.Add([&] { order += "price"; });
    offer.priceButton->MyButton()->Press();
    EXPECT_EQ(order, "common,price");
}

TEST_F(PopupContentTest, PermanentButtonSettingLocksIt) {
    PopupOffer& offer = OpenOffer(kMergeOfferPopup);
    PopupButton& button = *offer.priceButton;
    button.SetInteractable(false, true);
    // The second argument above made the lock permanent, so this later enable is ignored and the
    // disabled look stays on.
    button.SetInteractable(true);
    EXPECT_FALSE(button.MyButton()->Interactable());
    EXPECT_TRUE(button.disableRoot->ActiveSelf());
}

TEST_F(PopupContentTest, OpensAndClosesOnceAndAKeptViewShrinksToZero) {
    // Opened inside another canvas, as the game's screens open it.
    auto& layer = Engine::GameObject::CreateWith<Engine::RectTransform>("PopupLayer");
    layer.AddComponent<Engine::Canvas>();
    PopupReward& info = Engine::Resources::Load<PopupDataReward>(kSkinInfoPopup)->DirectOpen(layer.GetTransform());
    int opened = 0, closed = 0;
    info.OnPopupOpenAction.Add([&] { ++opened; });
    info.OnPopupClosedAction.Add([&] { ++closed; });
    info.OpenPopup(nullptr);
    EXPECT_EQ(opened, 0) << "already opened by its record";
    // Set before the close; otherwise the object would be destroyed and the checks on its state
    // and scale would have nothing to read.
    info.DestroyOnClose = false;
    int claimed = 0;
    info.AddClaimEvent([&] { ++claimed; });
    info.InvokeClaim();
    info.ClosePopup();
    StepFrames(1);
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(claimed, 1);
    EXPECT_TRUE(info.IsAlive());
    EXPECT_EQ(info.GetTransform().LocalScale(), Engine::Vector3(0, 0, 0));
}

TEST_F(PopupContentTest, WheelStoppedAtItsMiddleBandTriplesTheLevelScoreAndSavesIt) {
    Game().CoreSaveData().IsTutorialComplete = true;  // the core file is written from then on
    ScoreManager& score = *Singleton::Get<ScoreManager>();
    const float before = score.GameScore()->Value();
    PopupOffer& offer = OpenOffer(kClaimMoreMoneyPopup);
    offer.ActivateRewarded(true);
    offer.ActivateDirect(true);
    auto* wheel = offer.GetGameObject().GetComponent<SpinController>();
    ASSERT_NE(wheel, nullptr);
    StepFrames(1);  // the wheel builds at its first frame
    EXPECT_TRUE(wheel->CanSpin);
    // Comes after the first frame so that the wheel's own build cannot overwrite the score of 100.
    wheel->Build(100);
    StepSeconds(0.3);
    EXPECT_NE(wheel->Timer(), 0.5f) << "the needle sweeps";
    // Pins the sweeping needle so the result is exact: position 0.5 lies in the triple band, 100 x
    // 3 gives 300, and the wheel stands at angle zero there. StopSpin works from the current
    // position, so it has to follow.
    wheel->SetTimer(0.5f);
    wheel->StopSpin();
    EXPECT_EQ(wheel->claimTextField->GetText(), "300");
    EXPECT_NEAR(wheel->rotateRoot->LocalEulerAngles().z, 0.0f, 1e-3f);

    ASSERT_TRUE(StepUntil([&] { return offer.rewardedButton->MyButton()->Interactable(); }, 2)) << "video button ready after the opening";
    offer.rewardedButton->MyButton()->Press();
    EXPECT_FLOAT_EQ(score.GameScore()->Value(), before + 300);
    EXPECT_EQ(wheel->LevelScore(), 0);
    const auto saved = Engine::ReadFile(DataPath() + KovrenEssential::SavePathHelper::CorePath);
    ASSERT_TRUE(saved.has_value());
    const auto json = nlohmann::json::parse(saved->substr(saved->find('{')));  // past the byte-order mark
    EXPECT_FLOAT_EQ(json["Score"].get<float>(), before + 300) << "the pay-out is in the saved money";
    bool claimedEvent = false;
    for (const auto& call : publisher->calls)
        claimedEvent = claimedEvent || (call.kind == "custom_event" && call.name == "RW_spin_claimed");
    EXPECT_TRUE(claimedEvent);
}

TEST(SpinBandsTest, MultiplierByNeedlePosition) {
    // A border value belongs to the band that starts there: 0.19 still gives 1.5 but 0.2 gives 2,
    // and 0.59 gives 3 but 0.6 gives 2.
    const struct {
        float timer, multiplier;
    } cases[] = {{0, 1.5f}, {0.19f, 1.5f}, {0.2f, 2}, {0.5f, 3}, {0.59f, 3}, {0.6f, 2}, {0.7f, 2}, {0.8f, 1.5f}, {0.9f, 1.5f}, {1, 1.5f}};
    for (const auto& c : cases) EXPECT_FLOAT_EQ(SpinController::MultiplierAt(c.timer), c.multiplier) << c.timer;
}

}  // namespace
