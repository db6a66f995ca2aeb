#pragma once
// SpinController: the reward wheel of the level-end popup. A needle sweeps across five bands
// (x1.5, x2, x3, x2, x1.5) until the player stops it; a watched video pays the level score
// times the band's multiplier.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/monetization/IAdReward.h"

namespace Engine {
class Button;
class GameObject;
class Text;
class Transform;
}  // namespace Engine

namespace KovrenGame {

class PopupOffer;

class SpinController : public Engine::Behaviour, public IAdReward {
public:
    static constexpr const char* RewardName = "RW_Spin";

    // Design time.
    Engine::Ref<PopupOffer> offer;
    Engine::Ref<Engine::GameObject> root;
    Engine::Ref<Engine::Transform> rotateRoot;
    float zRotateValueMax = 12;
    float zRotateValueMin = -12;
    Engine::Ref<Engine::Button> spinButton;
    Engine::Ref<Engine::Button> skipButton;
    Engine::Ref<Engine::Text> claimTextField;

    bool CanSpin = false;
    float CurrentMultiplier = 1;

    // The multiplier of the band the needle is in at `timer` (0 to 1 across the wheel).
    static float MultiplierAt(float timer);

    void Build(int levelScore);
    int LevelScore() const { return _levelScore; }
    float Timer() const { return _timer; }
    // Puts the needle at `timer` (tests and replays stop it at a chosen band).
    void SetTimer(float timer);
    void StopSpin() { CanSpin = false; }

    void Start() override;
    void Update() override;
    void OnDestroy() override;

    void OnReward() override;
    void OnRewardFailed() override { CanSpin = false; }
    void OnRewardSkipped() override { CanSpin = false; }
    std::string GetRewardName() const override { return RewardName; }
    float GetRewardAmount() const override { return CurrentMultiplier; }

private:
    void ShowNeedle();

    int _levelScore = 0;
    float _timer = 0;
    bool _reverse = false;
    int _valueContainer = 0;
};

}  // namespace KovrenGame
