#pragma once
// ScrollRect: drags its content rectangle inside a viewport (its own rectangle when no
// viewport is set). normalizedPosition is where the view sits over the content: 0 at the
// content's left/bottom edge, 1 at its right/top edge. Clamped keeps the content covering
// the view; Elastic lets it stretch while dragged and springs back; inertia keeps it
// gliding after a drag, slowing by decelerationRate per second.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/EventInterfaces.h"
#include "engine/ui/Rect.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIEvent.h"

namespace Engine {

class ScrollRect : public Behaviour,
                   public IInitializePotentialDragHandler,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler {
public:
    enum class MovementType { Unrestricted, Elastic, Clamped };

    RectTransform* Content() const { return _content.Get(); }
    void SetContent(RectTransform* content) { _content = content; }
    RectTransform* Viewport() const { return _viewport.Get(); }
    void SetViewport(RectTransform* viewport) { _viewport = viewport; }
    bool Horizontal() const { return _horizontal; }
    void SetHorizontal(bool value) { _horizontal = value; }
    bool Vertical() const { return _vertical; }
    void SetVertical(bool value) { _vertical = value; }
    MovementType GetMovementType() const { return _movementType; }
    void SetMovementType(MovementType type) { _movementType = type; }
    float Elasticity() const { return _elasticity; }
    void SetElasticity(float value) { _elasticity = value; }
    bool Inertia() const { return _inertia; }
    void SetInertia(bool value) { _inertia = value; }
    float DecelerationRate() const { return _decelerationRate; }
    void SetDecelerationRate(float value) { _decelerationRate = value; }
    Vector2 Velocity() const { return _velocity; }
    void SetVelocity(Vector2 velocity) { _velocity = velocity; }
    void StopMovement() { _velocity = Vector2(0, 0); }
    // Raised with normalizedPosition when the content moved relative to the view.
    UIEvent<Vector2>& OnValueChanged() { return _onValueChanged; }

    Vector2 NormalizedPosition() const { return {HorizontalNormalizedPosition(), VerticalNormalizedPosition()}; }
    void SetNormalizedPosition(Vector2 position);
    float HorizontalNormalizedPosition() const { return NormalizedOnAxis(0); }
    void SetHorizontalNormalizedPosition(float value) { SetNormalizedOnAxis(value, 0); }
    float VerticalNormalizedPosition() const { return NormalizedOnAxis(1); }
    void SetVerticalNormalizedPosition(float value) { SetNormalizedOnAxis(value, 1); }

    void OnInitializePotentialDrag(PointerEventData& eventData) override;
    void OnBeginDrag(PointerEventData& eventData) override;
    void OnDrag(PointerEventData& eventData) override;
    void OnEndDrag(PointerEventData& eventData) override;

    void OnDisable() override;
    void LateUpdate() override;

private:
    struct Bounds {
        Rect view;     // the viewport in its own local space
        Rect content;  // the content's rectangle in the viewport's space, grown to the view when smaller
    };
    RectTransform* ViewRect() const;
    bool MeasureBounds(Bounds& bounds) const;
    float NormalizedOnAxis(int axis) const;
    void SetNormalizedOnAxis(float value, int axis);
    // How far the content must move to cover the view again after moving by `delta`.
    Vector2 CalculateOffset(const Bounds& bounds, Vector2 delta) const;
    void SetContentAnchoredPosition(Vector2 position);
    void NotifyIfMoved();

    Ref<RectTransform> _content;
    Ref<RectTransform> _viewport;
    bool _horizontal = true;
    bool _vertical = true;
    MovementType _movementType = MovementType::Elastic;
    float _elasticity = 0.1f;
    bool _inertia = true;
    float _decelerationRate = 0.135f;
    UIEvent<Vector2> _onValueChanged;

    Vector2 _velocity{0, 0};
    bool _dragging = false;
    Vector2 _pointerStartLocal{0, 0};
    Vector2 _contentStartPosition{0, 0};
    Vector2 _previousPosition{0, 0};
    Bounds _previousBounds;
    bool _hasPrevious = false;
};

}  // namespace Engine
