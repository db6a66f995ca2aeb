/*
 * Plays the cut of one tower storey as three tweens started together by EnableBlendValue. Two of
 * them run for the given time, opening the halves and changing the material's filler value, while
 * the stretch of the right half takes twice as long. The end of the filler tween hands the left
 * half over to physics. The setters go through both halves and skip a missing renderer or
 * material.
 */
#include "game/runner/HighScoreSegment.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Text.h"
#include "engine/util/Random.h"

namespace KovrenGame {

void HighScoreSegment::EnableBlendValue(float delayVal, int) {
    // A storey opens once: nothing here clears the flag, so a later call does nothing, even after
    // a disable.
    if (_isOpened) return;
    _isOpened = true;
    const float t = delayVal > 0 ? delayVal : 0.0f;
    _blendTween = Engine::Tweens::Float(0, 1, t, [this](float v) { SetBlendValue(v); }).SetEase(Engine::Ease::Linear).SetTarget(*this);
    if (rightRenderer) {
        Engine::Ref<Engine::Transform> right(rightRenderer->GetTransform());
        const float formerX = right->LocalScale().x;
        // The reference is checked at each step because the half's transform may be gone while the
        // tween still runs.
        auto setX = [right](float x) {
            if (!right) return;
            Engine::Vector3 scale = right->LocalScale();
            scale.x = x;
            right->SetLocalScale(scale);
        };
        // Out by one unit and back to the width read before the cut. With a time of 0.2 s the
        // stretch ends at 0.4 s, while the left half is knocked off at 0.2 s.
        _stretchTween = Engine::Tweens::Sequence()
                            .Append(Engine::Tweens::Float(formerX, formerX + 1, t, setX).SetEase(Engine::Ease::Linear))
                            .Append(Engine::Tweens::Float(formerX + 1, formerX, t, setX).SetEase(Engine::Ease::Linear))
                            .SetTarget(*this);
    }
    _cutEffectTween = Engine::Tweens::Float(0.2f, -1.0f, t, [this](float v) { SetCutEffectValue(v); })
                          .SetEase(Engine::Ease::Linear)
                          .OnComplete([this] { KnockLeftHalf(); })
                          .SetTarget(*this);
}

void HighScoreSegment::KnockLeftHalf() {
    if (!leftRenderer) return;
    Engine::GameObject& half = leftRenderer->GetGameObject();
    // The body and its collider are added only now, so physics does not move the half before the
    // cut.
    auto& body = half.AddComponent<Engine::Rigidbody>();
    half.AddComponent<Engine::BoxCollider>();
    const Engine::Transform& transform = half.GetTransform();
    // The push goes to the half's own left at 1.5 to 3 against 1 upwards, so it flies off more
    // sideways than up; the random range keeps storeys from falling alike.
    body.AddForce(-transform.Right() * Engine::Random::Range(1.5f, 3.0f) + transform.Up(), Engine::ForceMode::Impulse);
    body.AddTorque(Engine::Vector3(0, 0, Engine::Random::Range(-30.0f, -10.0f)), Engine::ForceMode::Impulse);
}

void HighScoreSegment::SetBlendValue(float value) {
    // The tween's 0 to 1 becomes a blend shape weight of 0 to 100, so 0.5 gives 50.
    for (const auto* half : {&leftRenderer, &rightRenderer})
        if (*half) (*half)->SetBlendShapeWeight(0, 100 * value);
}

void HighScoreSegment::SetCutEffectValue(float value) {
    for (const auto* half : {&leftRenderer, &rightRenderer})
        if (*half)
            if (auto material = (*half)->GetMaterial()) material->SetFloat(FillerKey, value);
}

void HighScoreSegment::SetValues(const std::string& scoreValue) {
    // Only the score is shown; any name set at design time is wiped from both the field and the
    // label.
    scoreName.clear();
    if (nameField) nameField->SetText("");
    if (scoreField) scoreField->SetText(scoreValue);
}

void HighScoreSegment::ChangeColor(const Engine::Color& color) {
    for (const auto* half : {&leftRenderer, &rightRenderer})
        if (*half)
            if (auto material = (*half)->GetMaterial()) material->SetColor(BaseColorKey, color);
}

void HighScoreSegment::OnDisable() {
    // The tween callbacks write to this storey's halves, so they are stopped when it is disabled.
    _blendTween.Kill();
    _cutEffectTween.Kill();
    _stretchTween.Kill();
}

}  // namespace KovrenGame
