/*
 * Runs small visual effects through tweens, coroutines and per-frame updates, with no state shared
 * between the components. Tween callbacks hold a Ref to their component and test it first, since
 * the object may be gone by the time they fire. A missing animator or renderer just skips the
 * visual step.
 */
#include "game/combat/SliceTargetDressing.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"
#include "engine/util/Random.h"
#include "game/core/DebugTool.h"

namespace KovrenGame {

void AutoFader::OnEnable() {
    _fade = Engine::Tweens::DOScale(GetTransform(), 0.0f, kShrinkDuration)
                .SetDelay(delayDuration)
                .OnComplete([self = Engine::Ref<AutoFader>(this)] {
                    if (self) Engine::Destroy(&self->GetGameObject());
                });
}

// Also cancels the pending destroy. Enabling again starts the full delay anew, but the scale
// already lost is not given back.
void AutoFader::OnDisable() { _fade.Kill(); }

void AnimationTrigger::SetTrigger() {
    if (animator) animator->SetTrigger(triggerKey);
}

void AnimationTrigger::SetBool(bool status) {
    if (animator) animator->SetBool(boolKey, status);
}

void AnimationPlayer::Awake() {
    if (!anim) anim = GetGameObject().GetComponent<Engine::Animator>();
}

void AnimationPlayer::Play() {
    if (!anim) return;
    // Rebinding resets the animator, so each Play starts over even if it was already enabled.
    anim->Rebind();
    anim->SetEnabled(true);
}

// Shows the start value at once, so the shape is right before StartFill is called and during its
// delay.
void SkinnedAutoFiller::Awake() { SetFill(startFill); }

void SkinnedAutoFiller::StartFill() {
    if (_started) return;
    _started = true;
    Engine::Tweens::Float(startFill, targetFill, duration,
                          [self = Engine::Ref<SkinnedAutoFiller>(this)](float value) {
                              if (self) self->SetFill(value);
                          })
        .SetDelay(delay)
        .SetEase(ease);
}

void SkinnedAutoFiller::SetFill(float value) {
    for (const auto& renderer : skinnedRendererList)
        if (renderer) renderer->SetBlendShapeWeight(skinnedIndex, value);
}

void SkinnedMeshBlender::Update() {
    _t += Engine::Time::DeltaTime() * Engine::Random::Range(minSpeed, maxSpeed) * _direction;
    if (_t > 1 || _t < 0) _direction = -_direction;
    // Clamping after the turn matters: left at 1.05, a following step back of 0.01 would still be
    // above 1 and flip the direction again, trapping the value outside the range.
    _t = std::clamp(_t, 0.0f, 1.0f);
    if (auto* renderer = GetGameObject().GetComponent<Engine::SkinnedMeshRenderer>()) renderer->SetBlendShapeWeight(blendKey, 100 * _t);
}

void AnimationOpener::OnEnable() {
    if (!animator) animator = GetGameObject().GetComponent<Engine::Animator>();
    if (!triggerOnEnable) return;
    // The flag is set by an earlier disable, so secondDuration applies from the second enable on.
    // A value of 0 still means a random wait.
    const float first = _secondOpeningDue ? secondDuration : firstDuration;
    StartCoroutine(Open(first));
}

void AnimationOpener::OnDisable() {
    // Set on any disable, even if the first opening had not played yet.
    if (secondOpening) _secondOpeningDue = true;
    StopAllCoroutines();
}

float AnimationOpener::Wait(float duration) const { return duration > 0 ? duration : Engine::Random::Range(minDuration, maxDuration); }

Engine::Routine AnimationOpener::Open(float firstWait) {
    co_await Engine::WaitForSeconds(Wait(firstWait));
    while (true) {
        if (animator) animator->CrossFadeInFixedTime(animName, 0.1f);
        playAnimation.Invoke();
        if (ignoreLoop) co_return;
        // Passing 0 makes every repeat wait random; firstDuration and secondDuration affect only
        // the first wait. The loop ends when OnDisable stops the coroutines.
        co_await Engine::WaitForSeconds(Wait(0));
    }
}

void MeshFilterDebug::Awake() {
    const auto* filter = GetGameObject().GetComponent<Engine::MeshFilter>();
    const Engine::Mesh* mesh = filter ? filter->GetMesh() : nullptr;
    if (!mesh) return;
    KovrenCore::DebugTool::Debug("Name: " + GetGameObject().Name() + "<> Vertices: " + std::to_string(mesh->VertexCount()) +
                                 "<> Tris: " + std::to_string(mesh->IndexCount()));
}

}  // namespace KovrenGame
