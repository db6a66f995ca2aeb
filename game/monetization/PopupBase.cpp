/*
 * Runs a popup's life from opening to closing. OpenPopup raises the open events and starts the
 * opening tweens; the panel's tween ends in OpeningEnded, which schedules the close button.
 * ClosePopup stops the tweens, raises the closed events, then destroys or shrinks the object. The
 * two flags are never reset, so a kept popup cannot be opened again.
 */
#include "game/monetization/PopupBase.h"

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/tween/Tweens.h"
#include "engine/tween/UiTweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/monetization/PopupOpeningData.h"

namespace KovrenGame {

Engine::RectTransform* PopupBase::MidGroundRoot() const { return midGroundRoot.Get(); }

void PopupBase::Awake() {
    if (closeButton) closeButton->OnClick().AddListener([this] { ClosePopup(); }, this);
    ShowCloseButton(false);
}

void PopupBase::ShowCloseButton(bool shown) {
    if (closeButton) closeButton->GetGameObject().SetActive(shown);
}

void PopupBase::OpenPopup(const PopupOpeningDataBase* openingData) {
    if (_isOpened) return;
    // Set before the events, so a listener that calls OpenPopup again returns at once.
    _isOpened = true;
    onPopupOpenEvent.Invoke();
    OnPopupOpenAction.Invoke();
    PlayOpening(openingData);
}

void PopupBase::PlayOpening(const PopupOpeningDataBase* openingData) {
    // Without opening data nothing is animated: panel and close button appear immediately, and the
    // opening-end events are not raised.
    if (!openingData) {
        if (midGroundRoot) midGroundRoot->GetGameObject().SetActive(true);
        ShowCloseButton(true);
        return;
    }
    if (backgroundImage) {
        Engine::Image& image = *backgroundImage;
        // Read before the alpha is zeroed, as it is the fade's target: a designed 0.8 drops to 0
        // and climbs back to 0.8.
        const float designedAlpha = image.GetColor().a;
        Engine::Color faded = image.GetColor();
        faded.a = 0;
        image.SetColor(faded);
        _backgroundFadeTween =
            Engine::Tweens::DOFade(image, designedAlpha, openingData->backgroundAlphaDuration).SetEase(openingData->backgroundAlphaEase);
    }
    if (midGroundRoot) {
        const float delay = openingData->closeButtonDelayDuration;
        // The delay is copied into the callback, so the opening data need not outlive this call.
        _openingTween = openingData->OpenPanel(*midGroundRoot).OnComplete([this, delay] { OpeningEnded(delay); });
    }
}

void PopupBase::OpeningEnded(float closeButtonDelay) {
    ShowCloseButton(false);
    // Scheduled before the events below, so a listener that closes the popup there also cancels
    // the pending button.
    _closeButtonDelayTween = Engine::Tweens::DelayedCall(
                                 closeButtonDelay, [this] { ShowCloseButton(true); }, true)
                                 .SetTarget(*this);
    OnPopupOpeningEndAction.Invoke();
    onPopupOpeningEndEvent.Invoke();
}

void PopupBase::ClearAllTween() {
    _openingTween.Kill();
    _backgroundFadeTween.Kill();
    _closeButtonDelayTween.Kill();
}

void PopupBase::ClosePopup() {
    if (_isClosed) return;
    _isClosed = true;
    // Stopped before the events, so no opening callback can bring the close button back on a
    // closed popup.
    ClearAllTween();
    _fadeCloseTween.Kill();
    onPopupClosedEvent.Invoke();
    OnPopupClosedAction.Invoke();
    if (DestroyOnClose)
        DestroyPop();
    else
        ShrinkAway();
}

void PopupBase::ShrinkAway() {
    GetTransform().SetLocalScale(Engine::Vector3(0, 0, 0));
    // A root canvas's scale follows the screen, so a view that is one also stops drawing.
    if (auto* canvas = GetGameObject().GetComponent<Engine::Canvas>(); canvas && canvas->IsRootCanvas()) canvas->SetEnabled(false);
}

// Waits `duration`, then takes the normal ClosePopup path. A new call replaces the pending one: 3
// seconds asked at time 0 and again at time 2 close at 5.
void PopupBase::FadeClose(float duration) {
    _fadeCloseTween.Kill();
    _fadeCloseTween = Engine::Tweens::DelayedCall(
                          duration, [this] { ClosePopup(); }, false)
                          .SetTarget(*this);
}

void PopupBase::Refresh() { OnRefreshAction.Invoke(); }

void PopupBase::DestroyPop() { Engine::Destroy(GetGameObject()); }

// Adds to the closing listener from Awake rather than replacing it; without a close button the
// action is dropped.
void PopupBase::AddCloseButtonAction(std::function<void()> action) {
    if (closeButton) closeButton->OnClick().AddListener(std::move(action), this);
}

void PopupBase::OnDisable() {
    // The tween callbacks use this object, so none may stay pending once it is disabled or
    // destroyed.
    ClearAllTween();
    _fadeCloseTween.Kill();
}

}  // namespace KovrenGame
