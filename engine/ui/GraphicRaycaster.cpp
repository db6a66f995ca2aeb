/*
 * Collects the graphics of one canvas that lie under a screen point. The walk starts at the
 * sorting canvas, not at the raycaster's own, so that depth numbers agree between raycasters that
 * share a sorting canvas. Nested canvases are walked for their numbering, but only graphics owned
 * by the raycaster's canvas become hits.
 */
#include "engine/ui/GraphicRaycaster.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/UiService.h"

namespace Engine {

// Lives for one Raycast call and is shared by the whole recursion, so depth keeps counting across
// siblings.
struct GraphicRaycaster::Walk {
    const Canvas& canvas;       // whose graphics are collected
    const Canvas& sortingUnit;  // where the walk starts; depth counts across it
    Vector2 point;
    std::vector<RaycastResult>& results;
    int depth = 0;
};

Canvas* GraphicRaycaster::GetCanvas() const { return GetComponent<Canvas>(); }

void GraphicRaycaster::Raycast(Vector2 screenPoint, std::vector<RaycastResult>& results) const {
    const Canvas* canvas = GetCanvas();
    if (!IsActiveAndEnabled() || !canvas || !canvas->IsActiveAndEnabled() || !canvas->IsScreenSpace()) return;
    const Canvas& unit = canvas->SortingCanvas();
    Transform& start = unit.GetTransform();
    if (auto* rect = dynamic_cast<RectTransform*>(&start)) rect->ForceUpdateRectTransforms();
    Walk walk{*canvas, unit, screenPoint, results};
    Visit(walk, start, &unit);
}

// Depth first in drawing order: an object before its children, children in sibling order.
void GraphicRaycaster::Visit(Walk& walk, Transform& node, const Canvas* owner) const {
    GameObject& object = node.GetGameObject();
    // Skips the whole subtree, which then takes no depth numbers.
    if (!object.ActiveSelf()) return;
    auto* rect = dynamic_cast<RectTransform*>(&node);
    // The starting canvas is already the owner, and testing it for OverrideSorting would end the
    // walk at once.
    if (&node != &walk.sortingUnit.GetTransform()) {
        if (rect) rect->SyncSelf();
        for (auto& component : object.Components()) {
            auto* nested = dynamic_cast<const Canvas*>(component.get());
            if (!nested || !nested->IsAlive() || !nested->Enabled()) continue;
            if (nested->OverrideSorting()) return;  // sorts on its own
            // A by-value parameter, so the new owner holds for this object and its subtree, and
            // siblings keep the old one.
            owner = nested;
        }
    }
    for (auto& component : object.Components()) {
        auto* graphic = dynamic_cast<const Graphic*>(component.get());
        if (!graphic || !graphic->IsAlive() || !graphic->Enabled()) continue;
        // Counted before the filters below. If a panel, a nested canvas's button and a label take
        // 0, 1 and 2, the outer raycaster reports 0 and 2 and the nested one 1, which sort
        // correctly together.
        const int depth = walk.depth++;
        if (owner != &walk.canvas || !rect || !graphic->RaycastTarget()) continue;
        if (!RectTransformUtility::RectangleContainsScreenPoint(*rect, walk.point) || !graphic->Raycast(walk.point)) continue;
        RaycastResult hit;
        hit.gameObject = &object;
        hit.graphic = const_cast<Graphic*>(graphic);
        hit.canvas = const_cast<Canvas*>(&walk.canvas);
        hit.module = const_cast<GraphicRaycaster*>(this);
        hit.sortingOrder = walk.sortingUnit.SortingOrder();
        hit.depth = depth;
        hit.screenPosition = walk.point;
        // World-space canvases were turned away in Raycast, so the group is 0 for overlay and 1
        // for the other screen-space mode.
        hit._renderGroup = walk.sortingUnit.GetRenderMode() == RenderMode::ScreenSpaceOverlay ? 0 : 1;
        hit._unitSequence = walk.sortingUnit.CreationSequence();
        walk.results.push_back(std::move(hit));
    }
    for (size_t i = 0; i < node.Children().size(); ++i) Visit(walk, *node.Children()[i], owner);
}

void GraphicRaycaster::OnEnable() { UiService::Get().Add(*this); }

void GraphicRaycaster::OnDisable() {
    if (UiService* service = UiService::Find()) service->Remove(*this);
}

}  // namespace Engine
