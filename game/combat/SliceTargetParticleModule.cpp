/*
 * Plays a list of particle effects from a target's hits and death, and fits their start speed to
 * its health. A hit first decides whether the effects play, then works out the speed multiplier:
 * without `smooth` it is written at once, otherwise it is kept in `_speedBlend` and FixedUpdate
 * eases the effects towards it. Start runs a delayed set-up that applies the speed and, after a
 * second wait, the colour. Null entries in the list are skipped.
 */
#include "game/combat/SliceTargetParticleModule.h"

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/render/Material.h"
#include "engine/util/MathUtil.h"

namespace KovrenGame {

void SliceTargetParticleModule::Start() { StartCoroutine(SetUp()); }

Engine::Routine SliceTargetParticleModule::SetUp() {
    co_await Engine::WaitForSeconds(kSetUpDelay);
    if (adjustSpeed) SetSpeed();
    co_await Engine::WaitForSeconds(kSetUpDelay);
    CopyColor();
}

void SliceTargetParticleModule::CopyColor() {
    if (!colorCopyRenderer) return;
    // A slot the renderer does not have copies nothing.
    const auto& slots = colorCopyRenderer->SharedMaterials();
    if (copyIndex < 0 || copyIndex >= static_cast<int>(slots.size()) || !slots[static_cast<size_t>(copyIndex)]) return;
    const Engine::Color color = slots[static_cast<size_t>(copyIndex)]->GetColor();
    for (const auto& effect : particleList)
        if (effect) effect->Main().startColor = Engine::Color(color.r, color.g, color.b, effect->Main().startColor.a);
}

void SliceTargetParticleModule::OnSwordHit() {
    Play();
    SetSpeed();
}

void SliceTargetParticleModule::Play() {
    // Without `playOnEveryHit` the effects play on the first hit alone, and the two count settings
    // below have no say.
    if (!playOnEveryHit) {
        if (!_isPlayed) PlayAll();
        _isPlayed = true;
        return;
    }
    // The first hit plays outside the count and leaves `_hitCount` at 0, so a `spawnPerHitCount`
    // of 3 plays on hits 1, 4 and 7. Without `spawnOnFirstHit` it would be hits 3, 6 and 9.
    if (spawnOnFirstHit && !_isPlayed) {
        PlayAll();
        _isPlayed = true;
        return;
    }
    if (++_hitCount >= spawnPerHitCount) {
        _hitCount = 0;
        PlayAll();
    }
}

void SliceTargetParticleModule::PlayAll() {
    for (const auto& effect : particleList)
        if (effect) effect->Play();
}

void SliceTargetParticleModule::SetSpeed() {
    if (!adjustSpeed || !sliceTarget) return;
    const float blend = BlendValue(HealthFraction(*sliceTarget, healthPercentMin, healthPercentMax), minBlend, maxBlend, reverseFill);
    if (smooth) {
        _speedBlend = blend;
        _hasSpeedBlend = true;
        return;
    }
    for (const auto& effect : particleList)
        if (effect) effect->Main().startSpeedMultiplier = blend;
}

void SliceTargetParticleModule::FixedUpdate() {
    if (!smooth || !adjustSpeed || !_hasSpeedBlend) return;
    const float step = Engine::Time::FixedDeltaTime() * smoothRate;
    for (const auto& effect : particleList)
        if (effect) {
            float& multiplier = effect->Main().startSpeedMultiplier;
            multiplier = Engine::Mathf::SmoothStep(multiplier, _speedBlend, step);
        }
}

void SliceTargetParticleModule::OnTargetKilled() {
    if (destroyOnKill) {
        for (const auto& effect : particleList)
            if (effect) Engine::Destroy(&effect->GetGameObject());
        particleList.clear();  // they go at the end of the frame; none is left to play
    }
    if (spawnOnDeath) PlayAll();
}

}  // namespace KovrenGame
