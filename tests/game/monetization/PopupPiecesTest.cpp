// The popup framework's small pieces on hand-built views: the world opener's auto-close and
// its restart, the shop's card checks, a fade close, and a world-space popup facing the camera.
#include <gtest/gtest.h>

#include "engine/camera/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "game/monetization/FaceToCamera.h"
#include "game/monetization/PopupButton.h"
#include "game/monetization/PopupData.h"
#include "game/monetization/PopupOffer.h"
#include "game/monetization/PopupReward.h"
#include "game/monetization/PopupWorldOpener.h"
#include "support/GameFixture.h"
#include "support/MathExpect.h"

using namespace Engine;
using namespace KovrenGame;

namespace {

// Opens and closes popups built in code and checks when they disappear. SetUp gives the offer data
// a template whose factory makes a bare popup, so the opener and a direct open can both create one
// without any asset. The tests hold popups through Ref, which turns false once the object is
// destroyed, and step time to see on which side of a delay that happens. The shop and the
// camera-facing sign are built by hand in their own tests.
class PopupPiecesTest : public KovrenTesting::GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        offerData.popupTemplate = Prefab<PopupOffer>(
            "Offer", []() -> PopupOffer& { return GameObject::CreateWith<RectTransform>("Offer").AddComponent<PopupOffer>(); });
    }
    PopupDataOffer offerData{"OfferData"};
};

TEST_F(PopupPiecesTest, WorldOpenerClosesAfterItsDelayAndAReopenRestartsIt) {
    auto& opener = GameObject::Create("Chest").AddComponent<PopupWorldOpener>();
    opener.targetPopup = &offerData;
    opener.autoClose = true;
    opener.autoCloseDuration = 1;
    opener.Open();
    // The Ref is taken while the popup is open, since the opener forgets it on closing and a plain
    // pointer would dangle.
    Ref<PopupOffer> first(opener.OpenedPopup());
    ASSERT_TRUE(first);
    StepSeconds(0.8);
    opener.Open();  // still open: only the delay starts again
    EXPECT_EQ(opener.OpenedPopup(), first.Get());
    // By now 1.6 s have passed since the first open, beyond the 1 s delay, but only 0.8 s since
    // the second. The next 0.3 s bring that to 1.1 s and close it.
    StepSeconds(0.8);
    EXPECT_TRUE(first);
    StepSeconds(0.3);
    EXPECT_FALSE(first);
    EXPECT_EQ(opener.OpenedPopup(), nullptr);

    opener.Open();
    Ref<PopupOffer> second(opener.OpenedPopup());
    // The touch closes the popup long before its delay is over, and one frame is enough for it to
    // be gone.
    opener.OnTouch({10, 10});
    StepFrames(1);
    EXPECT_FALSE(second);
}

TEST_F(PopupPiecesTest, DisablingTheOpenerCancelsItsAutoClose) {
    auto& object = GameObject::Create("Chest");
    auto& opener = object.AddComponent<PopupWorldOpener>();
    opener.targetPopup = &offerData;
    opener.autoClose = true;
    opener.autoCloseDuration = 0.5f;
    opener.Open();
    Ref<PopupOffer> popup(opener.OpenedPopup());
    // The opener goes inactive while its 0.5 s delay is pending. The popup itself is left open, so
    // it is still there after a full second.
    object.SetActive(false);
    StepSeconds(1);
    EXPECT_TRUE(popup);
}

TEST_F(PopupPiecesTest, FadeCloseClosesAfterItsSeconds) {
    PopupOffer& popup = offerData.DirectOpen();
    Ref<PopupOffer> held(popup);
    popup.FadeClose(0.5f);
    // The popup survives at 0.4 s and is gone at 0.6 s, on either side of the 0.5 s asked for.
    StepSeconds(0.4);
    EXPECT_TRUE(held);
    StepSeconds(0.2);
    EXPECT_FALSE(held);
}

TEST_F(PopupPiecesTest, ShopCardsCheckAtStartAndAfterEveryClaim) {
    auto& shop = GameObject::CreateWith<RectTransform>("Shop").AddComponent<PopupShop>();
    int checks = 0;
    for (int i = 0; i < 2; ++i) {
        auto& card = GameObject::CreateWith<RectTransform>("Card", &shop.GetTransform()).AddComponent<PopupShopCard>();
        auto& buttonObject = GameObject::CreateWith<RectTransform>("Claim", &card.GetTransform());
        auto& button = buttonObject.AddComponent<PopupButton>();
        button.myButton = buttonObject.AddComponent<Button>();
        card.claimButton = button;
        card.checkPurchasedEvent.Add([&] { ++checks; });
        // The cards are listed before the first frame runs, so they are known to the shop when the
        // checks at start are made.
        shop.activeShopCards.emplace_back(card);
    }
    StepFrames(1);
    EXPECT_EQ(checks, 2);
    // Only the first card is claimed, yet both check again: two checks from the start plus two
    // more make 4.
    shop.activeShopCards[0]->claimButton->MyButton()->Press();
    EXPECT_EQ(checks, 4);
}

TEST_F(PopupPiecesTest, WorldPopupTurnsToTheMainCamera) {
    auto& cameraObject = GameObject::Create("Main Camera");
    // The sign is given no camera, so the tag is what marks this one as the main camera.
    cameraObject.SetTag(Camera::kMainCameraTag);
    cameraObject.AddComponent<Camera>();
    cameraObject.GetTransform().SetPosition({0, 0, -10});
    auto& sign = GameObject::Create("Sign");
    sign.GetTransform().SetPosition({0, 0, 0});
    sign.AddComponent<FaceToCamera>();
    StepFrames(1);
    // The camera stands 10 units along negative z from the sign at the origin, so the normalised
    // direction is (0, 0, -1).
    Testing::ExpectNear(sign.GetTransform().Forward(), Vector3(0, 0, -1));
}

}  // namespace
