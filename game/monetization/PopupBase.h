#pragma once
// PopupBase: the view of every popup. It opens once (the dimmed background fades in, the
// panel animates in, and the close button appears only after a delay) and closes once
// (destroyed, or shrunk to zero scale when it is kept).
#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/tween/Tween.h"

namespace Engine {
class Button;
class Image;
class RectTransform;
}  // namespace Engine

namespace KovrenGame {

class PopupOpeningDataBase;

class PopupBase : public Engine::Behaviour {
public:
    // Design time.
    Engine::Ref<Engine::Button> closeButton;
    Engine::Ref<Engine::Image> backgroundImage;
    Engine::Ref<Engine::RectTransform> midGroundRoot;
    Engine::Event<> onPopupOpenEvent;
    Engine::Event<> onPopupOpeningEndEvent;
    Engine::Event<> onPopupClosedEvent;

    Engine::Event<> OnPopupOpenAction;
    Engine::Event<> OnRefreshAction;
    Engine::Event<> OnPopupOpeningEndAction;
    Engine::Event<> OnPopupClosedAction;

    bool DestroyOnClose = true;

    Engine::RectTransform* MidGroundRoot() const;
    bool IsOpened() const { return _isOpened; }
    bool IsClosed() const { return _isClosed; }

    virtual void OpenPopup(const PopupOpeningDataBase* openingData);
    virtual void ClosePopup();
    virtual void Refresh();
    void FadeClose(float duration);
    void DestroyPop();
    void AddCloseButtonAction(std::function<void()> action);

    void Awake() override;
    void OnDisable() override;

protected:
    virtual void PlayOpening(const PopupOpeningDataBase* openingData);
    virtual void ClearAllTween();
    void ShowCloseButton(bool shown);

private:
    void OpeningEnded(float closeButtonDelay);
    void ShrinkAway();

    Engine::Tween _openingTween;
    Engine::Tween _backgroundFadeTween;
    Engine::Tween _closeButtonDelayTween;
    Engine::Tween _fadeCloseTween;
    bool _isOpened = false;
    bool _isClosed = false;
};

}  // namespace KovrenGame
