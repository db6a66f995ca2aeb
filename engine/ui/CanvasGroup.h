#pragma once
// CanvasGroup: alpha, interactable and blocksRaycasts for a whole subtree. Groups combine
// up the hierarchy (alpha multiplies, the flags AND) until a group with ignoreParentGroups,
// which is the last one that counts.
#include "engine/core/Component.h"
#include "engine/core/MathTypes.h"
#include "engine/ui/Graphic.h"

namespace Engine {

class GameObject;

class CanvasGroup : public Behaviour, public ICanvasRaycastFilter {
public:
    float Alpha() const { return _alpha; }
    void SetAlpha(float alpha);  // clamped to [0, 1]
    bool Interactable() const { return _interactable; }
    void SetInteractable(bool value) { _interactable = value; }
    bool BlocksRaycasts() const { return _blocksRaycasts; }
    void SetBlocksRaycasts(bool value) { _blocksRaycasts = value; }
    bool IgnoreParentGroups() const { return _ignoreParentGroups; }
    void SetIgnoreParentGroups(bool value) { _ignoreParentGroups = value; }

    bool IsRaycastLocationValid(Vector2 screenPoint) const override;

    // The combined values of the enabled groups on `object` and above it.
    static float EffectiveAlpha(const GameObject& object);
    static bool AllowsInteraction(const GameObject& object);
    static bool AllowsRaycasts(const GameObject& object);

private:
    float _alpha = 1;
    bool _interactable = true;
    bool _blocksRaycasts = true;
    bool _ignoreParentGroups = false;
};

}  // namespace Engine
