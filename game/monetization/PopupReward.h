#pragma once
// PopupReward: a popup with one claim button, which closes it and raises the claim event.
#include <string>
#include <vector>

#include "game/monetization/PopupBase.h"

namespace Engine {
class Sprite;
class Text;
}  // namespace Engine

namespace KovrenGame {

class PopupButton;

class PopupReward : public PopupBase {
public:
    // Design time.
    Engine::Ref<Engine::Text> titleTextField;
    Engine::Ref<Engine::Text> descriptionTextField;
    Engine::Ref<Engine::Image> rewardImage;
    Engine::Ref<PopupButton> claimButton;
    std::vector<Engine::Ref<Engine::Text>> additionalDescriptionTextFieldList;
    Engine::Event<> onClaimedEvent;

    void Awake() override;

    void SetTitle(const std::string& text);
    void SetDescription(const std::string& text);
    void SetOfferImage(Engine::Sprite* sprite);
    void AddClaimEvent(std::function<void()> action);
    // Presses the claim button for the player.
    void InvokeClaim();
    void SetClaimButton(const std::string& text, Engine::Sprite* sprite);
    void ReplaceButtonText(const std::string& replacement, const std::string& placeholder);
    void SetAdditionalTextField(const std::string& text, int index);
    PopupButton* ClaimButton() const;

private:
    void Claim();
};

// PopupShopCard: one card of a shop popup.
class PopupShopCard : public Engine::Behaviour {
public:
    Engine::Ref<PopupButton> claimButton;
    Engine::Event<> checkPurchasedEvent;
};

// PopupShop: a popup of shop cards; any card's claim makes every card check its state.
class PopupShop : public PopupBase {
public:
    std::vector<Engine::Ref<PopupShopCard>> activeShopCards;

    void Start() override;
    void CheckActiveCards();
};

}  // namespace KovrenGame
