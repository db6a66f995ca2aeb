#pragma once
// Layout groups place the active children of their object (those without ignoreLayout)
// inside the rectangle minus padding; ContentSizeFitter sizes its own rectangle to what
// its layout group prefers. Layout runs for every canvas at the start of each frame, or
// at once through LayoutRebuilder::ForceRebuildLayoutImmediate.
//
// A child's sizes: a LayoutElement's values where set, else its own layout group's
// totals, else an image's sprite size for the preferred size, else 0.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/MathTypes.h"
#include "engine/ui/Text.h"

namespace Engine {

class RectTransform;
class Transform;

struct RectOffset {
    float left = 0, right = 0, top = 0, bottom = 0;
    float Horizontal() const { return left + right; }
    float Vertical() const { return top + bottom; }
};

class LayoutGroup : public Behaviour {
public:
    const RectOffset& Padding() const { return _padding; }
    void SetPadding(const RectOffset& padding) { _padding = padding; }
    TextAnchor ChildAlignment() const { return _childAlignment; }
    void SetChildAlignment(TextAnchor alignment) { _childAlignment = alignment; }

    // Totals over the children plus padding, per axis (0 horizontal, 1 vertical).
    virtual float TotalMin(int axis) const = 0;
    virtual float TotalPreferred(int axis) const = 0;
    virtual float TotalFlexible(int axis) const = 0;
    // Positions (and, where controlled, sizes) the children in the current rectangle.
    virtual void SetLayout() = 0;

protected:
    // The children that take part, in sibling order (a buffer reused between calls).
    std::vector<RectTransform*>& LayoutChildren() const;
    RectTransform* OwnRect() const;
    // Where content of `required` size (without padding) starts along the axis, from the
    // left or top edge, for the child alignment.
    float StartOffset(int axis, float required) const;
    float AlignmentOnAxis(int axis) const;
    // Places a child `pos` from the left (axis 0) or top (axis 1) edge, with `size` when >= 0.
    static void SetChildAlongAxis(RectTransform& child, int axis, float pos, float size = -1);

private:
    RectOffset _padding;
    TextAnchor _childAlignment = TextAnchor::UpperLeft;
    mutable std::vector<RectTransform*> _children;
};

class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
public:
    float Spacing() const { return _spacing; }
    void SetSpacing(float spacing) { _spacing = spacing; }
    bool ChildControlWidth() const { return _control[0]; }
    bool ChildControlHeight() const { return _control[1]; }
    void SetChildControlWidth(bool value) { _control[0] = value; }
    void SetChildControlHeight(bool value) { _control[1] = value; }
    bool ChildForceExpandWidth() const { return _expand[0]; }
    bool ChildForceExpandHeight() const { return _expand[1]; }
    void SetChildForceExpandWidth(bool value) { _expand[0] = value; }
    void SetChildForceExpandHeight(bool value) { _expand[1] = value; }
    bool ReverseArrangement() const { return _reverse; }
    void SetReverseArrangement(bool value) { _reverse = value; }

    float TotalMin(int axis) const override { return Totals(axis, LayoutChildren()).min; }
    float TotalPreferred(int axis) const override { return Totals(axis, LayoutChildren()).preferred; }
    float TotalFlexible(int axis) const override { return Totals(axis, LayoutChildren()).flexible; }
    void SetLayout() override;

protected:
    explicit HorizontalOrVerticalLayoutGroup(bool vertical) : _vertical(vertical) {}

private:
    struct Sizes {
        float min = 0, preferred = 0, flexible = 0;
    };
    Sizes ChildSizes(const RectTransform& child, int axis) const;
    Sizes Totals(int axis, const std::vector<RectTransform*>& children) const;
    void LayoutAlong(int axis, const std::vector<RectTransform*>& children);

    bool _vertical;
    float _spacing = 0;
    bool _control[2] = {true, true};
    bool _expand[2] = {true, true};
    bool _reverse = false;
};

class HorizontalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
public:
    HorizontalLayoutGroup() : HorizontalOrVerticalLayoutGroup(false) {}
};

class VerticalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
public:
    VerticalLayoutGroup() : HorizontalOrVerticalLayoutGroup(true) {}
};

class GridLayoutGroup : public LayoutGroup {
public:
    enum class Corner { UpperLeft, UpperRight, LowerLeft, LowerRight };
    enum class Axis { Horizontal, Vertical };
    enum class Constraint { Flexible, FixedColumnCount, FixedRowCount };

    Vector2 CellSize() const { return _cellSize; }
    void SetCellSize(Vector2 size) { _cellSize = size; }
    Vector2 Spacing() const { return _spacing; }
    void SetSpacing(Vector2 spacing) { _spacing = spacing; }
    Corner StartCorner() const { return _startCorner; }
    void SetStartCorner(Corner corner) { _startCorner = corner; }
    Axis StartAxis() const { return _startAxis; }
    void SetStartAxis(Axis axis) { _startAxis = axis; }
    Constraint GetConstraint() const { return _constraint; }
    void SetConstraint(Constraint constraint) { _constraint = constraint; }
    int ConstraintCount() const { return _constraintCount; }
    void SetConstraintCount(int count) { _constraintCount = count < 1 ? 1 : count; }

    float TotalMin(int axis) const override;
    float TotalPreferred(int axis) const override;
    float TotalFlexible(int) const override { return 0; }
    void SetLayout() override;

private:
    int ColumnsThatFit() const;
    int RowsThatFit() const;
    float Extent(int axis, int cells) const;

    Vector2 _cellSize{100, 100};
    Vector2 _spacing{0, 0};
    Corner _startCorner = Corner::UpperLeft;
    Axis _startAxis = Axis::Horizontal;
    Constraint _constraint = Constraint::Flexible;
    int _constraintCount = 2;
};

class ContentSizeFitter : public Behaviour {
public:
    enum class FitMode { Unconstrained, MinSize, PreferredSize };
    FitMode HorizontalFit() const { return _fit[0]; }
    FitMode VerticalFit() const { return _fit[1]; }
    void SetHorizontalFit(FitMode mode) { _fit[0] = mode; }
    void SetVerticalFit(FitMode mode) { _fit[1] = mode; }
    // Sizes the rectangle from the layout group on the same object.
    void SetLayout();

private:
    FitMode _fit[2] = {FitMode::Unconstrained, FitMode::Unconstrained};
};

namespace LayoutUtility {
float GetMinSize(const RectTransform& rect, int axis);
float GetPreferredSize(const RectTransform& rect, int axis);
float GetFlexibleSize(const RectTransform& rect, int axis);
}  // namespace LayoutUtility

namespace LayoutRebuilder {
// Runs the fitters and layout groups of `root`'s subtree now (fitters and groups top down).
void ForceRebuildLayoutImmediate(RectTransform& root);
void LayoutTree(Transform& root);
}  // namespace LayoutRebuilder

}  // namespace Engine
