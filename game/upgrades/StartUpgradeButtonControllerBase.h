#pragma once
// StartUpgradeButtonControllerBase: one button of the start-upgrade row. Available, it shows
// its upgrade sprite and waits for a press; pressed, it asks for a rewarded video (or grants
// at once where there are no ads) and, once claimed, shows its collected sprite, applies its
// boost and records it for the current sector level. Its kinds say what the boost does.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/upgrades/StartUpgradeType.h"

namespace Engine {
class Animator;
class Button;
class Image;
class Sprite;
}  // namespace Engine

namespace KovrenGame {

class Player;

class StartUpgradeButtonControllerBase : public Engine::Behaviour {
public:
    // Design time.
    Engine::Ref<Engine::Button> upgradeButton;
    Engine::Ref<Engine::Image> backgroundImage;
    Engine::Ref<Engine::Image> spriteImage;
    Engine::Sprite* upgradeSprite = nullptr;
    Engine::Sprite* collectedSprite = nullptr;
    std::string eventName;
    Engine::Ref<Engine::Animator> buttonAnimator;

    bool IsActivated() const { return _isActivated; }
    const std::string& EventName() const { return eventName; }

    // A blank event name becomes the object's name.
    void Awake() override;

    virtual void Initialize(bool isCollected);
    virtual void Claim();
    virtual void SaveActivated() {}
    virtual void ActivateBoost();
    virtual void ResetButton();
    void ButtonPressed();

protected:
    // Records `type` as taken for the current level, when the row's manager exists.
    static void MarkActivated(StartUpgradeType type);
    // The player, when one is in the scene.
    static Player* FindPlayer();

private:
    bool _isActivated = false;
};

}  // namespace KovrenGame
