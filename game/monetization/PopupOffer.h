/*
 * Declares the view that offer flows fill, listen to and close. A flow sets texts and sprites,
 * shows the buttons it needs through the Activate methods and subscribes to the claim events
 * before the player can press anything. The claim methods are public, so code can also trigger a
 * claim without a click.
 */
#pragma once
// PopupOffer: a popup with up to three claim buttons (direct, rewarded video, price) and
// lists of extra texts, images and roots that the flows fill by index.
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/core/MathTypes.h"
#include "game/monetization/PopupBase.h"

namespace Engine {
// Pointers, references and Ref members need no more than these declarations; the full types are
// needed where their members are called.
class GameObject;
class Sprite;
class Text;
}  // namespace Engine

namespace KovrenGame {

class PopupButton;

class PopupOffer : public PopupBase {
public:
    // Design time.
    Engine::Ref<Engine::Text> titleTextField;
    Engine::Ref<Engine::Text> descriptionTextField;
    Engine::Ref<Engine::Image> offerImage;
    // Each of the three may be left unset: Awake, the Activate methods and the button setters
    // check before use.
    Engine::Ref<PopupButton> directClaimButton;
    Engine::Ref<PopupButton> rewardedButton;
    Engine::Ref<PopupButton> priceButton;
    // The position in these lists is the index that callers pass, so reordering the entries in a
    // template sends texts and sprites to different places.
    std::vector<Engine::Ref<Engine::Text>> additionalDescriptionTextFieldList;
    std::vector<Engine::Ref<Engine::Image>> additionalImageList;
    std::vector<Engine::Ref<Engine::GameObject>> additionalRootList;

    // These three flags follow the last Activate call made for a button that exists. They do not
    // say whether the button can be pressed, which is set separately.
    bool IsRewardedActive = false;
    bool IsPriceActive = false;
    bool IsDirectActive = false;
    bool IsFulled = false;
    // The rewarded button claims without a video.
    bool IgnoreAd = false;
    bool IsAdWatchedOnce = false;
    bool IsAdsPlayed = false;
    // The target most recently passed to CheckPrice, whether or not it was affordable.
    double LastPrice = 0;
    std::map<std::string, std::function<void()>> AdditionalActionDict;

    // Raised first on a claim through any of the three buttons, ahead of that button's own event.
    Engine::Event<> OnClaimedCommonAction;
    Engine::Event<> OnDirectClaimedAction;
    Engine::Event<> OnPriceClaimedAction;
    Engine::Event<> OnRewardedClaimedAction;
    Engine::Event<> OnRewardedFailedAction;
    Engine::Event<> OnRewardedSkippedAction;

    void Awake() override;
    void ClosePopup() override;

    void SetTitle(const std::string& text);
    std::string GetTitle() const;
    void SetDescription(const std::string& text);
    std::string GetDescription() const;
    void SetOfferImage(Engine::Sprite* sprite);
    Engine::Sprite* GetOfferSprite() const;
    void DisableMainImage();

    void SetAdditionalTextField(const std::string& text, int index);
    // Null for an index outside the list, so check the result before using it; the image and root
    // getters behave the same way.
    Engine::Text* GetAdditionalTextField(int index) const;
    void SetAdditionalImage(Engine::Sprite* sprite, int index);
    Engine::Image* GetAdditionalImage(int index) const;
    Engine::GameObject* GetAdditionalRoot(int index) const;
    void SetAdditionalAction(std::function<void()> action, const std::string& key);
    std::function<void()> GetAdditionalAction(const std::string& key) const;

    void SetPanelPos(const Engine::Vector3& worldPosition);

    void ActivateDirect(bool status);
    void ActivateRewarded(bool status);
    void ActivatePrice(bool status);
    void AddDirectClaimEvent(std::function<void()> action);
    void RemoveDirectClaimEvent();
    void AddRewardedButtonClickedEvent(std::function<void()> action);
    void AddPriceButtonClickedEvent(std::function<void()> action);
    void SetDirectClaimButton(const std::string& text, Engine::Sprite* sprite);
    void SetRewardedButton(const std::string& text, Engine::Sprite* sprite);
    void SetPriceButton(const std::string& text, Engine::Sprite* sprite);
    void ReplaceDirectClaimButtonText(const std::string& replacement, const std::string& placeholder);
    void ReplaceNoAdsButtonText(const std::string& replacement, const std::string& placeholder);
    void ReplacePriceButtonText(const std::string& replacement, const std::string& placeholder);
    void SetPriceText(double price);
    // Returns whether the price can be paid and makes the price button interactable to match. It
    // deducts nothing.
    bool CheckPrice(double currentPrice, double targetPrice);

    void ClaimDirect();
    void ClaimRewarded();
    void ClaimPrice();

private:
    // The flag comes in by reference so that one helper can serve all three pairs of button and
    // flag.
    static void Activate(const Engine::Ref<PopupButton>& button, bool status, bool& flag);
    static void SetButton(const Engine::Ref<PopupButton>& button, const std::string& text, Engine::Sprite* sprite);
    void RewardedButtonClicked();

    // The delayed call that makes the rewarded button pressable; it is set when the opening ends
    // and killed on close.
    Engine::Tween _rewardedReadyTween;
};

}  // namespace KovrenGame
