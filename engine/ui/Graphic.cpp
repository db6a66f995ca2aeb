/*
 * Computes the drawn colour of a graphic and decides whether a point hits it. The hit test climbs
 * from the graphic's object to the root and stops at the first filter that rejects the point.
 */
#include "engine/ui/Graphic.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"

namespace Engine {

Color Graphic::DrawColor() const {
    // A colour alpha of 0.8, a tint alpha of 0.5 and a group alpha of 0.5 draw at 0.2.
    const float alpha = CanvasGroup::EffectiveAlpha(GetGameObject());
    return {_color.r * _tint.r, _color.g * _tint.g, _color.b * _tint.b, _color.a * _tint.a * alpha};
}

RectTransform* Graphic::GetRectTransform() const { return dynamic_cast<RectTransform*>(&GetTransform()); }

Canvas* Graphic::GetCanvas() const { return Canvas::Of(GetGameObject()); }

bool Graphic::Raycast(Vector2 screenPoint) const {
    bool ignoreParentGroups = false;
    for (const Transform* t = &GetTransform(); t; t = t->Parent()) {
        for (auto& component : t->GetGameObject().Components()) {
            auto* filter = dynamic_cast<const ICanvasRaycastFilter*>(component.get());
            if (!filter || !component->IsAlive()) continue;
            if (auto* group = dynamic_cast<const CanvasGroup*>(component.get())) {
                // Groups above one that ignores its parents no longer count; masks still clip.
                if (!group->Enabled() || ignoreParentGroups) continue;
                // Set before this group's own test below, which still runs; only groups visited
                // later are skipped. Once true it stays true for the climb.
                ignoreParentGroups = group->IgnoreParentGroups();
            } else if (!component->IsActiveAndEnabled()) {
                continue;
            }
            if (!filter->IsRaycastLocationValid(screenPoint)) return false;
        }
    }
    return true;
}

}  // namespace Engine
