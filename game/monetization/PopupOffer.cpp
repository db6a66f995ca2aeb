/*
 * Runs an offer view whose three claim buttons begin hidden and are switched on through the
 * Activate methods. Awake ties each button's click to a claim method, and that method raises the
 * common claim event and then the button's own event; it does not close the popup itself. The
 * rewarded button has a second gate: it stays non-interactable until shortly after the opening has
 * ended. References to texts, images and buttons may be unset, and the setters then do nothing, so
 * a template can leave parts out.
 */
#include "game/monetization/PopupOffer.h"

#include <cmath>
#include <cstdio>

#include "engine/camera/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/TextHelpers.h"
#include "game/monetization/PopupButton.h"

namespace KovrenGame {
namespace {

// Bounds-checked lookup behind the indexed accessors. With three entries, index 2 reaches the last
// one, while -1 and 3 both give null instead of reading outside the vector.
template <class T>
T* At(const std::vector<Engine::Ref<T>>& list, int index) {
    if (index < 0 || index >= static_cast<int>(list.size())) return nullptr;
    return list[static_cast<size_t>(index)].Get();
}

}  // namespace

void PopupOffer::Awake() {
    PopupBase::Awake();
    // This hides the buttons without touching the Is...Active flags, which start out false and so
    // already agree with it.
    for (const auto* button : {&directClaimButton, &rewardedButton, &priceButton})
        if (*button) (*button)->GetGameObject().SetActive(false);
    if (rewardedButton) rewardedButton->SetInteractable(false);
    if (directClaimButton && directClaimButton->myButton)
        directClaimButton->myButton->OnClick().AddListener([this] { ClaimDirect(); }, this);
    if (rewardedButton && rewardedButton->myButton)
        rewardedButton->myButton->OnClick().AddListener([this] { RewardedButtonClicked(); }, this);
    if (priceButton && priceButton->myButton) priceButton->myButton->OnClick().AddListener([this] { ClaimPrice(); }, this);
    // A view opened without opening data never reaches this, so its video button stays off.
    OnPopupOpeningEndAction.Add([this] {
        // The handle is kept so that ClosePopup can stop this call during the quarter second in
        // which it is pending.
        _rewardedReadyTween = Engine::Tweens::DelayedCall(
                                  0.25f,
                                  [this] {
                                      if (rewardedButton) rewardedButton->SetInteractable(true);
                                  },
                                  false)
                                  .SetTarget(*this);
    });
}

void PopupOffer::RewardedButtonClicked() {
    // No ads manager exists in this build: the reward is granted at once, as for IgnoreAd.
    ClaimRewarded();
}

void PopupOffer::ClosePopup() {
    // A repeated close ends here, so the base class closes the popup once only. On the first close
    // the pending call is killed before the base runs, or it could still enable the rewarded
    // button on a popup that is going away.
    if (IsClosed()) return;
    _rewardedReadyTween.Kill();
    PopupBase::ClosePopup();
}

void PopupOffer::SetTitle(const std::string& text) {
    if (titleTextField) titleTextField->SetText(text);
}
// An empty result means either that the field is unset or that its text is empty; callers cannot
// tell the two apart.
std::string PopupOffer::GetTitle() const { return titleTextField ? titleTextField->GetText() : std::string(); }
void PopupOffer::SetDescription(const std::string& text) {
    if (descriptionTextField) descriptionTextField->SetText(text);
}
std::string PopupOffer::GetDescription() const { return descriptionTextField ? descriptionTextField->GetText() : std::string(); }
// A null sprite is handed on to the image here, unlike in SetButton, where null keeps the current
// picture.
void PopupOffer::SetOfferImage(Engine::Sprite* sprite) {
    if (offerImage) offerImage->SetSprite(sprite);
}
Engine::Sprite* PopupOffer::GetOfferSprite() const { return offerImage ? offerImage->GetSprite() : nullptr; }
void PopupOffer::DisableMainImage() {
    if (offerImage) offerImage->GetGameObject().SetActive(false);
}

void PopupOffer::SetAdditionalTextField(const std::string& text, int index) {
    if (auto* field = At(additionalDescriptionTextFieldList, index)) field->SetText(text);
}
Engine::Text* PopupOffer::GetAdditionalTextField(int index) const { return At(additionalDescriptionTextFieldList, index); }
void PopupOffer::SetAdditionalImage(Engine::Sprite* sprite, int index) {
    if (auto* image = At(additionalImageList, index)) image->SetSprite(sprite);
}
Engine::Image* PopupOffer::GetAdditionalImage(int index) const { return At(additionalImageList, index); }
Engine::GameObject* PopupOffer::GetAdditionalRoot(int index) const { return At(additionalRootList, index); }

// A second action under the same key replaces the first.
void PopupOffer::SetAdditionalAction(std::function<void()> action, const std::string& key) {
    AdditionalActionDict[key] = std::move(action);
}
// Returns a copy of the stored action, or an empty function for an unknown key. Calling an empty
// std::function throws std::bad_function_call, so callers have to test the result first.
std::function<void()> PopupOffer::GetAdditionalAction(const std::string& key) const {
    auto it = AdditionalActionDict.find(key);
    return it == AdditionalActionDict.end() ? std::function<void()>() : it->second;
}

// Moves the panel to the screen point of a world position and sets its horizontal pivot to the
// same fraction of the screen width, so that the panel extends towards the middle. On a screen
// 1000 wide, a point at x = 250 gives pivot 0.25, and one at x = 1000 gives 1, which puts the
// whole panel to the left of the point. The vertical pivot is left as it was.
void PopupOffer::SetPanelPos(const Engine::Vector3& worldPosition) {
    Engine::Camera* camera = Engine::Camera::Main();
    if (!midGroundRoot || !camera) return;
    const Engine::Vector3 screen = camera->WorldToScreenPoint(worldPosition);
    midGroundRoot->SetPosition(Engine::Vector3(screen.x, screen.y, 0));
    const float width = static_cast<float>(Engine::Screen::Width());
    Engine::Vector2 pivot = midGroundRoot->Pivot();
    // A width of zero would make the division meaningless, so the pivot falls back to the centre.
    pivot.x = width > 0 ? screen.x / width : 0.5f;
    midGroundRoot->SetPivot(pivot);
}

// The flag is written only after the button is known to exist, so a request to show a missing
// button leaves its flag as it was.
void PopupOffer::Activate(const Engine::Ref<PopupButton>& button, bool status, bool& flag) {
    if (!button) return;
    button->GetGameObject().SetActive(status);
    flag = status;
}
void PopupOffer::ActivateDirect(bool status) { Activate(directClaimButton, status, IsDirectActive); }
void PopupOffer::ActivateRewarded(bool status) { Activate(rewardedButton, status, IsRewardedActive); }
void PopupOffer::ActivatePrice(bool status) { Activate(priceButton, status, IsPriceActive); }

void PopupOffer::AddDirectClaimEvent(std::function<void()> action) { OnDirectClaimedAction.Add(std::move(action)); }
// Clears every direct-claim listener, whoever added it. Listeners of the common claim event are
// not affected.
void PopupOffer::RemoveDirectClaimEvent() { OnDirectClaimedAction.RemoveAll(); }
void PopupOffer::AddRewardedButtonClickedEvent(std::function<void()> action) { OnRewardedClaimedAction.Add(std::move(action)); }
void PopupOffer::AddPriceButtonClickedEvent(std::function<void()> action) { OnPriceClaimedAction.Add(std::move(action)); }

// Blank text or a null sprite keeps what the button already has, so a caller can change one
// without supplying the other.
void PopupOffer::SetButton(const Engine::Ref<PopupButton>& button, const std::string& text, Engine::Sprite* sprite) {
    if (!button) return;
    if (!KovrenCore::IsNullOrWhiteSpace(text)) button->SetButtonText(text);
    if (sprite) button->SetButtonImage(sprite);
}
void PopupOffer::SetDirectClaimButton(const std::string& text, Engine::Sprite* sprite) { SetButton(directClaimButton, text, sprite); }
void PopupOffer::SetRewardedButton(const std::string& text, Engine::Sprite* sprite) { SetButton(rewardedButton, text, sprite); }
void PopupOffer::SetPriceButton(const std::string& text, Engine::Sprite* sprite) { SetButton(priceButton, text, sprite); }

void PopupOffer::ReplaceDirectClaimButtonText(const std::string& replacement, const std::string& placeholder) {
    if (directClaimButton) directClaimButton->AppendClaimButtonText(replacement, placeholder);
}
void PopupOffer::ReplaceNoAdsButtonText(const std::string& replacement, const std::string& placeholder) {
    if (rewardedButton) rewardedButton->AppendClaimButtonText(replacement, placeholder);
}
void PopupOffer::ReplacePriceButtonText(const std::string& replacement, const std::string& placeholder) {
    if (priceButton) priceButton->AppendClaimButtonText(replacement, placeholder);
}

// Writes the price without decimals, so 1234.6 reads "1235". Infinity and NaN are written as "0",
// and snprintf keeps the result within the 48 bytes, terminator included.
void PopupOffer::SetPriceText(double price) {
    if (!priceButton) return;
    char text[48];
    std::snprintf(text, sizeof text, "%.0f", std::isfinite(price) ? price : 0.0);
    priceButton->SetButtonText(text);
}

// An exact match is enough: 100 against a price of 100 enables the button, 99.5 does not. The
// target is stored in LastPrice in both cases, and the result is returned even when there is no
// price button.
bool PopupOffer::CheckPrice(double currentPrice, double targetPrice) {
    LastPrice = targetPrice;
    const bool affordable = currentPrice >= targetPrice;
    if (priceButton) priceButton->SetInteractable(affordable);
    return affordable;
}

// The common listeners run before the direct ones, and the other two claim methods keep the same
// order.
void PopupOffer::ClaimDirect() {
    OnClaimedCommonAction.Invoke();
    OnDirectClaimedAction.Invoke();
}
void PopupOffer::ClaimRewarded() {
    OnClaimedCommonAction.Invoke();
    OnRewardedClaimedAction.Invoke();
}
void PopupOffer::ClaimPrice() {
    OnClaimedCommonAction.Invoke();
    OnPriceClaimedAction.Invoke();
}

}  // namespace KovrenGame
