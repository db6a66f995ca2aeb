/*
 * Handles the claim of a reward popup and the card checks of a shop popup. Player presses and
 * InvokeClaim both go through the button's click event, which Awake must have connected to Claim
 * beforehand. Texts, image and button are optional, and their setters skip whatever is unset.
 */
#include "game/monetization/PopupReward.h"

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/TextHelpers.h"
#include "game/monetization/PopupButton.h"

namespace KovrenGame {

void PopupReward::Awake() {
    PopupBase::Awake();
    if (claimButton && claimButton->myButton) claimButton->myButton->OnClick().AddListener([this] { Claim(); }, this);
}

// The close comes first, so claim listeners run after the popup has been told to close.
void PopupReward::Claim() {
    ClosePopup();
    onClaimedEvent.Invoke();
}

void PopupReward::SetTitle(const std::string& text) {
    if (titleTextField) titleTextField->SetText(text);
}
void PopupReward::SetDescription(const std::string& text) {
    if (descriptionTextField) descriptionTextField->SetText(text);
}
void PopupReward::SetOfferImage(Engine::Sprite* sprite) {
    if (rewardImage) rewardImage->SetSprite(sprite);
}
void PopupReward::AddClaimEvent(std::function<void()> action) { onClaimedEvent.Add(std::move(action)); }

// Raising the click event also runs any other listeners on the button. Without a button there is
// nothing to press, so Claim is called directly and the reward is still given.
void PopupReward::InvokeClaim() {
    if (claimButton && claimButton->myButton)
        claimButton->myButton->OnClick().Invoke();
    else
        Claim();
}

void PopupReward::SetClaimButton(const std::string& text, Engine::Sprite* sprite) {
    if (!claimButton) return;
    if (!KovrenCore::IsNullOrWhiteSpace(text)) claimButton->SetButtonText(text);
    if (sprite) claimButton->SetButtonImage(sprite);
}

void PopupReward::ReplaceButtonText(const std::string& replacement, const std::string& placeholder) {
    if (claimButton) claimButton->AppendClaimButtonText(replacement, placeholder);
}

void PopupReward::SetAdditionalTextField(const std::string& text, int index) {
    if (index < 0 || index >= static_cast<int>(additionalDescriptionTextFieldList.size())) return;
    if (auto* field = additionalDescriptionTextFieldList[static_cast<size_t>(index)].Get()) field->SetText(text);
}

PopupButton* PopupReward::ClaimButton() const { return claimButton.Get(); }

// Listeners are attached once, to the cards listed at this moment; a card without a button gets
// none but is still checked.
void PopupShop::Start() {
    for (const auto& card : activeShopCards)
        if (card && card->claimButton && card->claimButton->myButton)
            card->claimButton->myButton->OnClick().AddListener([this] { CheckActiveCards(); }, this);
    // The first check lets each card set its state before any claim.
    CheckActiveCards();
}

void PopupShop::CheckActiveCards() {
    for (const auto& card : activeShopCards)
        if (card) card->checkPurchasedEvent.Invoke();
}

}  // namespace KovrenGame
