#pragma once
// PlayerHand: the hand that holds the sword. It gives the sword its place (the spawn root)
// and chooses which layers of its animator play: the stance (one layer per swing type), the
// swerve slice of ordinary sectors, the vertical cut of pattern-cut areas and vertical-slice
// sectors, the stun and the high-score stab. A hit at the centre of the swing gives the hand
// a short vertical shake, and the arm's sway (bone motion) follows the kind of sector.
// In swerve-slice mode the swing loop, idle and stance controls do nothing.
#include <vector>

#include "engine/animation/Animator.h"
#include "engine/animation/BoneMotion.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/reactive/Subscription.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/TrailRenderer.h"
#include "engine/tween/Tween.h"
#include "game/combat/SwingTypes.h"

namespace KovrenGame {

class SwordBase;

class PlayerHand : public Engine::Behaviour {
public:
    static constexpr const char* kSwingingParameter = "Swinging";
    static constexpr const char* kVerticalSliceParameter = "VerticalSlice";
    static constexpr const char* kHighScoreParameter = "HighScore";
    static constexpr const char* kSwerveBonusParameter = "SwerveBonus";
    static constexpr const char* kIdleTrigger = "Idle";
    static constexpr const char* kStunTrigger = "Stun";
    static constexpr const char* kSliceSpeedParameter = "SliceSpeed";
    static constexpr const char* kHandLayer = "Hand";
    static constexpr const char* kSwerveSliceLayer = "SwerveSlice";
    static constexpr const char* kVerticalSliceLayer = "VerticalSlice";
    static constexpr const char* kStunLayer = "Stun";
    static constexpr float kLayerBlendDuration = 0.2f;
    static constexpr float kAnimatorRestartDelay = 0.02f;

    // Design time.
    Engine::Ref<Engine::Transform> swordSpawnRoot;
    Engine::Ref<Engine::Animator> handAnimator;
    Engine::Ref<Engine::Transform> swingRoot;
    Engine::Ref<Engine::Transform> impactRoot;
    float impactSwingThreshold = 3;  // degrees either side of the swing's centre
    float impactForce = 1;
    float impactDuration = 0.2f;
    Engine::Ref<Engine::BoneMotion> mainBones;
    Engine::Ref<Engine::BoneMotion> verticalBones;
    Engine::Ref<Engine::Transform> playerHolder;
    Engine::Ref<Engine::ParticleSystem> verticalCutParticle;
    Engine::Ref<Engine::TrailRenderer> bonusTrail;
    Engine::Ref<Engine::ParticleSystem> highScoreTrailParticle;
    Engine::Event<> onStab;
    Engine::Event<> onVerticalSliceEnter;
    SwingTypes swingType = SwingTypes::Default;
    bool useSwerveSlice = false;

    Engine::Transform* SwordSpawnRoot() const { return swordSpawnRoot.Get(); }
    Engine::Animator* HandAnimator() const { return handAnimator.Get(); }
    SwingTypes CurrentSwingType() const { return _currentSwingType; }
    bool PatternCutActive() const { return _patternCutActive; }
    bool IsChangingProtected() const { return _isChangingProtected; }
    bool IsShaking() const { return _impactSeq.IsActive(); }

    void Awake() override;
    void Start() override;
    void OnDisable() override;
    void OnDestroy() override;

    void StartSwingLoop();
    void StopSwingLoop();
    // The "Hand" layer at full weight (the sword broke).
    void PlayHandIdle();
    void PlayIdle();
    // With `changeProtection` > 0 no other change is taken for that many seconds.
    void ChangeSwingType(SwingTypes targetType, float changeProtection);
    void OpenPatternCut();
    void OpenPatternCutForBonus();
    void ClosePattenCut();

private:
    void Subscribe();
    void SetLayerWeight(const char* layer, float weight);
    void BlendLayers(const char* fadingOut, const char* fadingIn, bool announceVerticalSlice);
    void OpenVerticalCut(bool patternCut);
    void ShakeOnImpact();
    void Stun(float duration);
    void TakeSword(SwordBase& sword);
    void OnSectorSpawned(bool verticalSlice, bool bonus);
    void SetPowerPartCollider(bool enabled);
    void SetBones(Engine::BoneMotion* bones, bool enabled);
    SwordBase* HeldSword() const;

    SwingTypes _currentSwingType = SwingTypes::Default;
    float _swordSpeed = 0;
    bool _isChangingProtected = false;
    bool _patternCutActive = false;
    Engine::Sequence _impactSeq;
    std::vector<Engine::Subscription> _subscriptions;
};

}  // namespace KovrenGame
