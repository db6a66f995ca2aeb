/*
 * Combines the groups on an object and its ancestors into one alpha or one yes/no answer. The
 * static queries share one upward walk and differ in the visitor they pass: alpha multiplies on to
 * the end of the walk, while the flags stop at the first false. Where no enabled group is met,
 * alpha is 1 and both flags are true.
 */
#include "engine/ui/CanvasGroup.h"

#include <algorithm>

#include "engine/core/GameObject.h"

namespace Engine {
namespace {

// Calls `visit` for every enabled group from `object` upwards, stopping after the object
// whose group ignores its parents, or when `visit` returns false.
template <class F>
void ForEachGroup(const GameObject& object, F&& visit) {
    for (const Transform* t = &object.GetTransform(); t; t = t->Parent()) {
        bool last = false;
        for (auto& component : t->GetGameObject().Components()) {
            auto* group = dynamic_cast<const CanvasGroup*>(component.get());
            if (!group || !group->IsAlive() || !group->Enabled()) continue;
            if (!visit(*group)) return;
            // Noted rather than acted on at once, so other groups on the same object still count.
            last = last || group->IgnoreParentGroups();
        }
        if (last) return;
    }
}

}  // namespace

void CanvasGroup::SetAlpha(float alpha) { _alpha = std::clamp(alpha, 0.0f, 1.0f); }

bool CanvasGroup::IsRaycastLocationValid(Vector2) const { return _blocksRaycasts; }

float CanvasGroup::EffectiveAlpha(const GameObject& object) {
    float alpha = 1;
    ForEachGroup(object, [&](const CanvasGroup& g) {
        alpha *= g.Alpha();
        return true;
    });
    return alpha;
}

bool CanvasGroup::AllowsInteraction(const GameObject& object) {
    bool allowed = true;
    // The assigned value is also the visitor's result: a false ends the walk and stays the answer.
    ForEachGroup(object, [&](const CanvasGroup& g) { return allowed = g.Interactable(); });
    return allowed;
}

bool CanvasGroup::AllowsRaycasts(const GameObject& object) {
    bool allowed = true;
    ForEachGroup(object, [&](const CanvasGroup& g) { return allowed = g.BlocksRaycasts(); });
    return allowed;
}

}  // namespace Engine
