#pragma once
// RectTransform: a Transform that places a rectangle inside its parent's rectangle.
//
// The anchors are fractions of the parent rectangle (min and max corner); the pivot is the
// fraction of this rectangle that sits at the anchor reference point plus anchoredPosition;
// sizeDelta is the size beyond the anchored span. The Transform's local position follows:
// it is rewritten from the anchors whenever the rectangle is placed, and a local position
// written from outside (a tween, game code) is taken back as the new anchoredPosition,
// measured against the parent rectangle it was placed in.
//
// World space is screen pixels (origin bottom-left) under a screen-space canvas.
#include <array>

#include "engine/core/MathTypes.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/ui/Rect.h"

namespace Engine {

class Canvas;

class RectTransform : public Transform {
public:
    enum class Axis { Horizontal = 0, Vertical = 1 };
    enum class Edge { Left, Right, Top, Bottom };

    Vector2 AnchorMin() const { return _anchorMin; }
    Vector2 AnchorMax() const { return _anchorMax; }
    Vector2 Pivot() const { return _pivot; }
    Vector2 SizeDelta() const { return _sizeDelta; }
    Vector2 AnchoredPosition() const;
    void SetAnchorMin(Vector2 anchorMin);
    void SetAnchorMax(Vector2 anchorMax);
    void SetAnchors(Vector2 anchorMin, Vector2 anchorMax);
    void SetPivot(Vector2 pivot);
    void SetSizeDelta(Vector2 sizeDelta);
    void SetAnchoredPosition(Vector2 anchoredPosition);

    // Lower-left and upper-right corners relative to the anchors.
    Vector2 OffsetMin() const;
    Vector2 OffsetMax() const;
    void SetOffsetMin(Vector2 offsetMin);
    void SetOffsetMax(Vector2 offsetMax);

    // Sets the size along one axis, keeping the anchors.
    void SetSizeWithCurrentAnchors(Axis axis, float size);
    // Anchors to one parent edge, `inset` from it, with the given size along that axis.
    void SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size);

    // The rectangle in local space (the pivot at the origin).
    Rect GetRect() const;
    // Corners in local space: bottom-left, top-left, top-right, bottom-right.
    void GetLocalCorners(std::array<Vector3, 4>& corners) const;
    // The same corners in world space (screen pixels on a screen-space canvas).
    void GetWorldCorners(std::array<Vector3, 4>& corners) const;
    // Axis-aligned bounds of the world corners.
    Rect GetWorldRect() const;

    // The parent when it is a RectTransform.
    RectTransform* ParentRectTransform() const;
    // Places this transform and its rect ancestors (top down) from their anchors now.
    void ForceUpdateRectTransforms() const;

protected:
    void OnParentChanged() override;

private:
    friend class Canvas;
    friend class GraphicRaycaster;
    friend class UiService;

    const Canvas* DrivingCanvas() const;
    Rect ParentRect() const;
    Vector2 AnchorReference() const;
    bool MovedFromOutside() const;
    // Takes a local position written from outside back as the anchored position.
    void Adopt() const;
    // Writes the local position from the anchored position and the parent rectangle.
    void Place() const;
    // Adopt then place (a root canvas instead takes the screen's size and scale).
    void SyncSelf() const;
    void Drive(const Canvas& canvas) const;
    RectTransform& Self() const { return const_cast<RectTransform&>(*this); }

    Vector2 _anchorMin{0.5f, 0.5f};
    Vector2 _anchorMax{0.5f, 0.5f};
    Vector2 _pivot{0.5f, 0.5f};
    Vector2 _anchoredPosition{0, 0};
    Vector2 _sizeDelta{100, 100};
    // What the last placement wrote, to tell an outside write apart.
    Vector2 _placedLocal{0, 0};
    Vector2 _placedReference{0, 0};
    Ref<Canvas> _canvas;  // a canvas on this object drives the rectangle when it is a screen-space root
};

}  // namespace Engine
