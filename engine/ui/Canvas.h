#pragma once
// Canvas: the root of a UI tree. A root canvas in a screen-space mode covers the screen:
// its RectTransform is sized to the screen divided by the scale factor, centred, and scaled
// by the scale factor, so world space under it is screen pixels (origin bottom-left).
// Nested canvases share the root's mode and scale; with overrideSorting they sort on their
// own sortingOrder, otherwise they draw in their parent's order.
#include "engine/core/Component.h"
#include "engine/core/MathTypes.h"

namespace Engine {

class GameObject;
class RectTransform;
class Transform;

enum class RenderMode {
    ScreenSpaceOverlay,  // on top of everything, screen pixels
    ScreenSpaceCamera,   // drawn by a camera at planeDistance; laid out and hit like an overlay
    WorldSpace,          // a rectangle in the 3D world (not hit by pointer raycasts)
};

class Canvas : public Behaviour {
public:
    RenderMode GetRenderMode() const;  // a nested canvas reports its root's mode
    void SetRenderMode(RenderMode mode) { _renderMode = mode; }
    bool IsScreenSpace() const { return GetRenderMode() != RenderMode::WorldSpace; }

    int SortingOrder() const { return _sortingOrder; }
    void SetSortingOrder(int order) { _sortingOrder = order; }
    bool OverrideSorting() const { return _overrideSorting; }
    void SetOverrideSorting(bool value) { _overrideSorting = value; }
    float PlaneDistance() const { return _planeDistance; }
    void SetPlaneDistance(float distance) { _planeDistance = distance; }

    // The scale from canvas units to screen pixels: an enabled CanvasScaler on the root
    // decides it, otherwise the value set here (default 1). Nested canvases use the root's.
    float ScaleFactor() const;
    void SetScaleFactor(float factor);
    // Sprite pixels per canvas unit at reference size (from the scaler, default 100).
    float ReferencePixelsPerUnit() const;

    // No enabled canvas above it.
    bool IsRootCanvas() const;
    Canvas& RootCanvas();
    const Canvas& RootCanvas() const;
    // The canvas whose order this one draws in: itself when root or overriding, else its parent's.
    const Canvas& SortingCanvas() const;
    int EffectiveSortingOrder() const { return SortingCanvas().SortingOrder(); }

    RectTransform* GetRectTransform() const;

    // The nearest active, enabled canvas on `object` or above it.
    static Canvas* Of(const GameObject& object);
    // The same, starting at `transform`'s parent.
    static Canvas* ParentOf(const Transform& transform);

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    RenderMode _renderMode = RenderMode::ScreenSpaceOverlay;
    int _sortingOrder = 0;
    bool _overrideSorting = false;
    float _planeDistance = 100.0f;
    float _scaleFactor = 1.0f;
};

}  // namespace Engine
