#pragma once
// Small dressings of slice targets and track props that need no target to work: a fade-out
// that removes its object, animator pokes, blend-shape fillers and wobblers, a looping
// animation opener, and a few marker components. Each is a component of its own.
#include <string>
#include <vector>

#include "engine/animation/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tween.h"

namespace KovrenGame {

// Once enabled: after `delayDuration`, shrinks to nothing over 0.2 s and destroys its object.
class AutoFader : public Engine::Behaviour {
public:
    static constexpr float kShrinkDuration = 0.2f;
    float delayDuration = 1;

    void OnEnable() override;
    void OnDisable() override;

private:
    Engine::Tween _fade;
};

// Pokes an animator from designer-bound events.
class AnimationTrigger : public Engine::Behaviour {
public:
    std::string triggerKey = "Trigger";
    std::string boolKey = "Bool";
    Engine::Ref<Engine::Animator> animator;

    void SetTrigger();
    void SetBool(bool status);
};

// Plays the default state of the animator on its own object.
class AnimationPlayer : public Engine::Behaviour {
public:
    Engine::Ref<Engine::Animator> anim;

    void Awake() override;
    void Play();
};

// Fills blend shape `skinnedIndex` from `startFill` to `targetFill` once asked.
class SkinnedAutoFiller : public Engine::Behaviour {
public:
    std::vector<Engine::Ref<Engine::SkinnedMeshRenderer>> skinnedRendererList;
    float duration = 1;
    float targetFill = 1;
    float startFill = 0;
    int skinnedIndex = 0;
    float delay = 0;
    Engine::Ease ease = Engine::Ease::Linear;

    void Awake() override;
    // Runs once; later calls do nothing.
    void StartFill();

private:
    void SetFill(float value);
    bool _started = false;
};

// Wobbles blend shape `blendKey` of the renderer on its object between 0 and 100 at a speed
// drawn each frame from [`minSpeed`, `maxSpeed`].
class SkinnedMeshBlender : public Engine::Behaviour {
public:
    int blendKey = 0;
    float minSpeed = 1;
    float maxSpeed = 1;

    void Update() override;
    float Blend() const { return _t; }

private:
    float _t = 0;
    float _direction = 1;
};

// Cross-fades its animator to `animName` some time after it is enabled, and again and again
// unless `ignoreLoop`. A wait of 0 or less draws a random one from [`minDuration`, `maxDuration`].
class AnimationOpener : public Engine::Behaviour {
public:
    std::string animName;
    bool triggerOnEnable = true;
    float firstDuration = 0;
    float minDuration = 1;
    float maxDuration = 5;
    bool ignoreLoop = false;
    bool secondOpening = false;
    float secondDuration = 0;
    Engine::Ref<Engine::Animator> animator;
    Engine::Event<> playAnimation;

    void OnEnable() override;
    void OnDisable() override;

private:
    Engine::Routine Open(float firstWait);
    float Wait(float duration) const;
    bool _secondOpeningDue = false;
};

// A click cue target that plays nothing.
class PlayFxTarget : public Engine::Behaviour {
public:
    void PlayClick() {}
};

// Marks a target that stuns; it has no behaviour of its own.
class SliceTargetStun : public Engine::Behaviour {};

// Logs the size of the mesh on its object when created (debug output only).
class MeshFilterDebug : public Engine::Behaviour {
public:
    void Awake() override;
};

}  // namespace KovrenGame
