#pragma once
// Graphic: the base of everything a canvas draws (Image, Text, RawImage): a colour, a
// raycastTarget flag (does it catch the pointer) and the tint a selectable's transition
// applies on top of the colour.
#include "engine/core/Component.h"
#include "engine/core/MathTypes.h"

namespace Engine {

class Canvas;
class RectTransform;

// A component that can veto a raycast hit on its object and everything below it
// (canvas groups that do not block raycasts, masks that clip).
class ICanvasRaycastFilter {
public:
    virtual ~ICanvasRaycastFilter() = default;
    virtual bool IsRaycastLocationValid(Vector2 screenPoint) const = 0;
};

class Graphic : public Behaviour {
public:
    Graphic() = default;
    explicit Graphic(Color color) : _color(color) {}

    const Color& GetColor() const { return _color; }
    void SetColor(const Color& color) { _color = color; }
    bool RaycastTarget() const { return _raycastTarget; }
    void SetRaycastTarget(bool value) { _raycastTarget = value; }
    // Set by a selectable's colour transition; white when none.
    const Color& TransitionTint() const { return _tint; }
    void SetTransitionTint(const Color& tint) { _tint = tint; }

    // The colour the renderer draws: colour times tint, alpha times the canvas groups' alpha.
    Color DrawColor() const;

    RectTransform* GetRectTransform() const;
    // The nearest active, enabled canvas on this object or above it.
    Canvas* GetCanvas() const;

    // For a point already inside the rectangle: true unless a raycast filter on this
    // object or above rejects it. Override for shapes other than the full rectangle.
    virtual bool Raycast(Vector2 screenPoint) const;

private:
    Color _color = Color::White();
    Color _tint = Color::White();
    bool _raycastTarget = true;
};

}  // namespace Engine
