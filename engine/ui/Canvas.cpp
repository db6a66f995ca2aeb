/*
 * Finds the canvas that applies to an object by walking up the transforms, and answers mode, scale
 * and sorting questions from it. Mode and scale come from the topmost active canvas, sorting from
 * the nearest one that overrides it. These walks are repeated on every query, so reparenting or
 * disabling a canvas shows at the next call. A canvas is registered with UiService while enabled,
 * and its RectTransform links back to it from Awake until OnDestroy.
 */
#include "engine/ui/Canvas.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiScreen.h"
#include "engine/ui/UiService.h"

namespace Engine {

RenderMode Canvas::GetRenderMode() const { return IsRootCanvas() ? _renderMode : RootCanvas()._renderMode; }

float Canvas::ScaleFactor() const {
    const Canvas& root = RootCanvas();
    // A world-space root skips its scaler and uses its own factor. On a 540x960 screen, a scaler
    // with default settings gives 540 / 1080 = 0.5.
    if (root.IsScreenSpace()) {
        if (const auto* scaler = root.GetComponent<CanvasScaler>(); scaler && scaler->Enabled())
            return scaler->ComputeScaleFactor(UiScreen::Size());
    }
    return root._scaleFactor;
}

void Canvas::SetScaleFactor(float factor) { _scaleFactor = std::max(factor, 0.0001f); }

float Canvas::ReferencePixelsPerUnit() const {
    const auto* scaler = RootCanvas().GetComponent<CanvasScaler>();
    return scaler && scaler->Enabled() ? scaler->ReferencePixelsPerUnit() : 100.0f;
}

// Disabled canvases above do not count, so a nested canvas acts as a root while those above it are
// disabled.
bool Canvas::IsRootCanvas() const { return ParentOf(GetTransform()) == nullptr; }

Canvas& Canvas::RootCanvas() {
    Canvas* canvas = this;
    while (Canvas* parent = ParentOf(canvas->GetTransform())) canvas = parent;
    return *canvas;
}

const Canvas& Canvas::RootCanvas() const { return const_cast<Canvas*>(this)->RootCanvas(); }

// With C inside B inside A and only B overriding, C sorts by B. If none overrides, the walk ends
// at the root.
const Canvas& Canvas::SortingCanvas() const {
    const Canvas* canvas = this;
    while (!canvas->_overrideSorting) {
        const Canvas* parent = ParentOf(canvas->GetTransform());
        if (!parent) break;
        canvas = parent;
    }
    return *canvas;
}

RectTransform* Canvas::GetRectTransform() const { return dynamic_cast<RectTransform*>(&GetTransform()); }

Canvas* Canvas::Of(const GameObject& object) {
    for (const Transform* t = &object.GetTransform(); t; t = t->Parent())
        for (auto& component : t->GetGameObject().Components())
            if (auto* canvas = dynamic_cast<Canvas*>(component.get()); canvas && canvas->IsAlive() && canvas->IsActiveAndEnabled())
                return canvas;
    return nullptr;
}

// Starting one level up keeps a canvas from finding itself, which the loop in RootCanvas needs in
// order to end.
Canvas* Canvas::ParentOf(const Transform& transform) {
    const Transform* parent = transform.Parent();
    return parent ? Of(parent->GetGameObject()) : nullptr;
}

void Canvas::Awake() {
    if (auto* rect = GetRectTransform())
        rect->_canvas = this;
    else
        LogWarning("Canvas '" + GetGameObject().Name() +
                   "' needs a RectTransform; create its object with GameObject::CreateWith<RectTransform>.");
}

void Canvas::OnEnable() {
    UiService::Get().Add(*this);
    if (auto* rect = GetRectTransform()) rect->SyncSelf();
}

void Canvas::OnDisable() {
    if (UiService* service = UiService::Find()) service->Remove(*this);
}

void Canvas::OnDestroy() {
    // Clears the link only while it still points here, so a link that another canvas has taken
    // over stays.
    if (auto* rect = GetRectTransform(); rect && rect->_canvas == this) rect->_canvas.Reset();
}

}  // namespace Engine
