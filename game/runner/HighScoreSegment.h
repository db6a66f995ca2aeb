#pragma once
// HighScoreSegment: one storey of the finale tower, built of two halves. Cutting it opens the
// halves (blend shape), stretches the right one, cools the glow, and knocks the left half away.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/MathTypes.h"
#include "engine/core/Ref.h"
#include "engine/tween/Tween.h"

namespace Engine {
class SkinnedMeshRenderer;
class Text;
}  // namespace Engine

namespace KovrenGame {

class HighScoreSegment : public Engine::Behaviour {
public:
    static constexpr const char* BaseColorKey = "_BaseColor";
    static constexpr const char* FillerKey = "_Filler";

    // Design time.
    int scoreVal = 0;
    std::string scoreName;
    Engine::Ref<Engine::SkinnedMeshRenderer> leftRenderer;
    Engine::Ref<Engine::SkinnedMeshRenderer> rightRenderer;
    Engine::Ref<Engine::Text> nameField;
    Engine::Ref<Engine::Text> scoreField;

    bool IsOpened() const { return _isOpened; }

    void EnableBlendValue(float delayVal, int index);
    void SetBlendValue(float value);
    void SetCutEffectValue(float value);
    void SetValues(const std::string& scoreValue);
    void ChangeColor(const Engine::Color& color);

    void OnDisable() override;

private:
    void KnockLeftHalf();

    Engine::Tween _blendTween;
    Engine::Tween _cutEffectTween;
    Engine::Tween _stretchTween;
    bool _isOpened = false;
};

}  // namespace KovrenGame
