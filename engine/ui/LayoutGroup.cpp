/*
 * Sizes and places the children of layout groups, and fits objects to their content. LayoutTree
 * goes from parent to child, so a group has its final size before it divides it. Size questions
 * run the other way: a group asks LayoutUtility about each child, which asks the child's own group
 * in turn. The horizontal axis is handled before the vertical one, because a grid's height can
 * depend on its width. Each group reuses one child list that is refilled on every request.
 */
#include "engine/ui/LayoutGroup.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiService.h"

namespace Engine {
namespace {

// Returns the first match in component order; later ones of the same type have no effect.
template <class T>
T* EnabledComponent(const GameObject& object) {
    for (auto& component : object.Components())
        if (auto* c = dynamic_cast<T*>(component.get()); c && c->IsAlive() && c->IsActiveAndEnabled()) return c;
    return nullptr;
}

// Clamp that prefers the lower bound when the bounds cross.
float ClampLow(float value, float lo, float hi) { return value < lo ? lo : (value > hi ? hi : value); }

// Rounds up: 7 children in lines of 3 need 3 lines. A divisor of zero or less returns n instead of
// dividing.
int CeilDiv(int n, int d) { return d <= 0 ? n : (n + d - 1) / d; }

}  // namespace

// ---------------------------------------------------------------------------------------
// LayoutGroup

std::vector<RectTransform*>& LayoutGroup::LayoutChildren() const {
    // The returned reference is to this group's own buffer, and the next call on the same group
    // refills it. Don't hold it across a call to the group's size methods, which may fetch the
    // children again.
    std::vector<RectTransform*>& children = _children;
    children.clear();
    for (Transform* child : GetTransform().Children()) {
        auto* rect = dynamic_cast<RectTransform*>(child);
        if (!rect || !rect->GetGameObject().ActiveSelf()) continue;
        // A disabled LayoutElement is not found here, so its ignore flag has no effect.
        const LayoutElement* element = EnabledComponent<LayoutElement>(rect->GetGameObject());
        if (element && element->IgnoreLayout()) continue;
        children.push_back(rect);
    }
    return children;
}

RectTransform* LayoutGroup::OwnRect() const { return dynamic_cast<RectTransform*>(&GetTransform()); }

float LayoutGroup::AlignmentOnAxis(int axis) const {
    // The alignments run row by row through a 3 x 3 grid: column a % 3, row a / 3.
    const int a = static_cast<int>(_childAlignment);
    // Alignment 5 is column 2 and row 1, which gives 1.0 (right) horizontally and 0.5 (middle)
    // vertically.
    return axis == 0 ? static_cast<float>(a % 3) * 0.5f : static_cast<float>(a / 3) * 0.5f;  // NOLINT(bugprone-integer-division)
}

// The required size must exclude padding, which is added here. With a width of 300, padding 10 on
// both sides and 200 required, the surplus is 80 and centring starts at 10 + 40 = 50. If the
// content needs 320 the surplus is -40 and it starts at -10, spilling over evenly on both sides.
float LayoutGroup::StartOffset(int axis, float required) const {
    const float padding = axis == 0 ? _padding.Horizontal() : _padding.Vertical();
    const RectTransform* rect = OwnRect();
    const float available = rect ? rect->GetRect().Size()[axis] : 0;
    const float surplus = available - (required + padding);
    return (axis == 0 ? _padding.left : _padding.top) + surplus * AlignmentOnAxis(axis);
}

void LayoutGroup::SetChildAlongAxis(RectTransform& child, int axis, float pos, float size) {
    // A negative size means that the child keeps its own and is only moved.
    if (size < 0) size = child.SizeDelta()[axis];
    child.SetInsetAndSizeFromParentEdge(axis == 0 ? RectTransform::Edge::Left : RectTransform::Edge::Top, pos, size);
}

// ---------------------------------------------------------------------------------------
// Horizontal and vertical

HorizontalOrVerticalLayoutGroup::Sizes HorizontalOrVerticalLayoutGroup::ChildSizes(const RectTransform& child, int axis) const {
    Sizes s;
    if (!_control[axis]) {
        // Equal minimum and preferred sizes keep an uncontrolled child's slot from shrinking below
        // its size.
        s.min = s.preferred = child.SizeDelta()[axis];
    } else {
        s.min = LayoutUtility::GetMinSize(child, axis);
        s.preferred = LayoutUtility::GetPreferredSize(child, axis);
        s.flexible = LayoutUtility::GetFlexibleSize(child, axis);
    }
    // Expanding gives every child at least one share of the spare space; a larger flexible value
    // is kept.
    if (_expand[axis]) s.flexible = std::max(s.flexible, 1.0f);
    return s;
}

HorizontalOrVerticalLayoutGroup::Sizes HorizontalOrVerticalLayoutGroup::Totals(int axis,
                                                                               const std::vector<RectTransform*>& children) const {
    const float padding = axis == 0 ? Padding().Horizontal() : Padding().Vertical();
    // True when this axis runs across the stacking direction: horizontal for a vertical group,
    // vertical for a horizontal one. The largest child then decides the total; along the stack the
    // children add up.
    const bool across = _vertical != (axis == 1);
    Sizes total{padding, padding, 0};
    for (const RectTransform* child : children) {
        const Sizes c = ChildSizes(*child, axis);
        if (across) {
            total.min = std::max(c.min + padding, total.min);
            total.preferred = std::max(c.preferred + padding, total.preferred);
            total.flexible = std::max(c.flexible, total.flexible);
        } else {
            total.min += c.min + _spacing;
            total.preferred += c.preferred + _spacing;
            total.flexible += c.flexible;
        }
    }
    if (!across && !children.empty()) {
        // The loop added a spacing after the last child too. Three children of 50 with spacing 10
        // and padding 20 come to 20 + 180 - 10 = 190.
        total.min -= _spacing;
        total.preferred -= _spacing;
    }
    total.preferred = std::max(total.min, total.preferred);
    return total;
}

void HorizontalOrVerticalLayoutGroup::SetLayout() {
    if (!OwnRect()) return;
    // The children's sizes come from their own groups' buffers; this one stays as it is.
    std::vector<RectTransform*>& children = LayoutChildren();
    if (_reverse) std::reverse(children.begin(), children.end());
    // Widths are set before heights are asked for, since a flexible grid among the children
    // derives its height from its width.
    LayoutAlong(0, children);
    LayoutAlong(1, children);
}

void HorizontalOrVerticalLayoutGroup::LayoutAlong(int axis, const std::vector<RectTransform*>& children) {
    const float size = OwnRect()->GetRect().Size()[axis];
    const float padding = axis == 0 ? Padding().Horizontal() : Padding().Vertical();
    const bool across = _vertical != (axis == 1);
    if (across) {
        const float inner = size - padding;
        for (RectTransform* child : children) {
            const Sizes c = ChildSizes(*child, axis);
            // The slot fills the inner size but stays within the child's limits. With size 200,
            // inner 180 and a preferred size of 100, a child without flexibility gets 100 and a
            // flexible one 180. A minimum above the inner size wins and overflows.
            const float required = ClampLow(inner, c.min, c.flexible > 0 ? size : c.preferred);
            const float start = StartOffset(axis, required);
            // An uncontrolled child keeps its size and is aligned inside its slot.
            if (_control[axis])
                SetChildAlongAxis(*child, axis, start, required);
            else
                SetChildAlongAxis(*child, axis, start + (required - child->SizeDelta()[axis]) * AlignmentOnAxis(axis));
        }
        return;
    }
    const Sizes total = Totals(axis, children);
    float pos = axis == 0 ? Padding().left : Padding().top;
    float perFlexible = 0;
    if (const float surplus = size - total.preferred; surplus > 0) {
        // Spare space moves the whole row when nobody can use it, and is shared out otherwise: 100
        // spare with flexible values 1 and 3 gives 25 per unit, so 25 and 75. Padding is
        // subtracted because StartOffset adds it again.
        if (total.flexible == 0)
            pos = StartOffset(axis, total.preferred - padding);
        else
            perFlexible = surplus / total.flexible;
    }
    // How far the children can grow from minimum to preferred. With totals of 100 and 300 and a
    // size of 200 it is 0.5, so a child of 20 to 60 gets 40. Equal totals would divide by zero,
    // and there 0 is right because minimum and preferred coincide.
    const float toPreferred =
        total.min != total.preferred ? std::clamp((size - total.min) / (total.preferred - total.min), 0.0f, 1.0f) : 0.0f;
    for (RectTransform* child : children) {
        const Sizes c = ChildSizes(*child, axis);
        const float childSize = c.min + (c.preferred - c.min) * toPreferred + c.flexible * perFlexible;
        if (_control[axis])
            SetChildAlongAxis(*child, axis, pos, childSize);
        else
            SetChildAlongAxis(*child, axis, pos + (childSize - child->SizeDelta()[axis]) * AlignmentOnAxis(axis));
        // Advances by the slot, not by the child's own size, so an uncontrolled child does not
        // shift those after it.
        pos += childSize + _spacing;
    }
}

// ---------------------------------------------------------------------------------------
// Grid

int GridLayoutGroup::ColumnsThatFit() const {
    const RectTransform* rect = OwnRect();
    const float step = _cellSize.x + _spacing.x;
    if (!rect || step <= 0) return 1;
    // n cells have only n - 1 gaps, so one spacing is added before dividing: 320 wide with cells
    // of 100 and spacing 10 gives 330 / 110 = 3. The small extra keeps rounding from losing a
    // column that fits exactly, and at least one is always returned.
    return std::max(1, static_cast<int>(std::floor((rect->GetRect().width - Padding().Horizontal() + _spacing.x + 0.001f) / step)));
}

int GridLayoutGroup::RowsThatFit() const {
    const RectTransform* rect = OwnRect();
    const float step = _cellSize.y + _spacing.y;
    if (!rect || step <= 0) return 1;
    return std::max(1, static_cast<int>(std::floor((rect->GetRect().height - Padding().Vertical() + _spacing.y + 0.001f) / step)));
}

float GridLayoutGroup::Extent(int axis, int cells) const {
    const float padding = axis == 0 ? Padding().Horizontal() : Padding().Vertical();
    // Three cells of 100 with spacing 10 take 330 - 10 = 320 plus padding.
    return padding + (_cellSize[axis] + _spacing[axis]) * static_cast<float>(cells) - _spacing[axis];
}

float GridLayoutGroup::TotalMin(int axis) const {
    const int n = static_cast<int>(LayoutChildren().size());
    if (axis == 0) {
        switch (_constraint) {
            case Constraint::FixedColumnCount:
                return Extent(0, _constraintCount);
            case Constraint::FixedRowCount:
                return Extent(0, CeilDiv(n, _constraintCount));
            case Constraint::Flexible:
                // A flexible grid can shrink to a single column, so that is its minimum width.
                return Extent(0, 1);
        }
    }
    switch (_constraint) {
        case Constraint::FixedColumnCount:
            return Extent(1, CeilDiv(n, _constraintCount));
        case Constraint::FixedRowCount:
            return Extent(1, _constraintCount);
        case Constraint::Flexible:
            break;
    }
    // Uses the columns that fit the current width, so the width must be set before this height is
    // asked for.
    return Extent(1, CeilDiv(n, ColumnsThatFit()));
}

float GridLayoutGroup::TotalPreferred(int axis) const {
    if (axis == 0 && _constraint == Constraint::Flexible) {
        const int n = static_cast<int>(LayoutChildren().size());
        // Aims at a roughly square grid: 10 children have a root of about 3.16, so 4 columns.
        return Extent(0, static_cast<int>(std::ceil(std::sqrt(static_cast<float>(n)))));
    }
    return TotalMin(axis);
}

void GridLayoutGroup::SetLayout() {
    const std::vector<RectTransform*>& children = LayoutChildren();
    const int n = static_cast<int>(children.size());
    if (!OwnRect() || n == 0) return;
    int columns = ColumnsThatFit();
    int rows = RowsThatFit();
    if (_constraint == Constraint::FixedColumnCount) {
        columns = _constraintCount;
        rows = CeilDiv(n, columns);
    } else if (_constraint == Constraint::FixedRowCount) {
        rows = _constraintCount;
        columns = CeilDiv(n, rows);
    }
    const bool horizontalFirst = _startAxis == Axis::Horizontal;
    // Number of cells filled before moving on to the next line, whether the lines are rows or
    // columns.
    const int perLine = horizontalFirst ? columns : rows;
    // Alignment is measured on the columns in use: two children in a five-column grid filled by
    // rows are aligned as a block two cells wide.
    const int usedColumns = horizontalFirst ? std::clamp(columns, 1, n) : std::clamp(columns, 1, CeilDiv(n, perLine));
    const int usedRows = horizontalFirst ? std::clamp(rows, 1, CeilDiv(n, perLine)) : std::clamp(rows, 1, n);
    const Vector2 required(static_cast<float>(usedColumns) * _cellSize.x + static_cast<float>(usedColumns - 1) * _spacing.x,
                           static_cast<float>(usedRows) * _cellSize.y + static_cast<float>(usedRows - 1) * _spacing.y);
    const Vector2 start(StartOffset(0, required.x), StartOffset(1, required.y));
    const int corner = static_cast<int>(_startCorner);
    for (int i = 0; i < n; ++i) {
        int column = horizontalFirst ? i % perLine : i / perLine;
        int row = horizontalFirst ? i / perLine : i % perLine;
        // Odd corners mirror the columns, and corners 2 and 3 mirror the rows. Filling rows of
        // three, child 3 falls in column 0 of row 1; corner 1 moves it to column 2.
        if (corner % 2 == 1) column = usedColumns - 1 - column;
        if (corner / 2 == 1) row = usedRows - 1 - row;
        SetChildAlongAxis(*children[i], 0, start.x + (_cellSize.x + _spacing.x) * static_cast<float>(column), _cellSize.x);
        SetChildAlongAxis(*children[i], 1, start.y + (_cellSize.y + _spacing.y) * static_cast<float>(row), _cellSize.y);
    }
}

// ---------------------------------------------------------------------------------------
// Content size fitter

void ContentSizeFitter::SetLayout() {
    auto* rect = dynamic_cast<RectTransform*>(&GetTransform());
    if (!rect) return;
    // Horizontal first, so a preferred height that depends on the width is read after the new
    // width is applied.
    for (int axis = 0; axis < 2; ++axis) {
        if (_fit[axis] == FitMode::Unconstrained) continue;
        const float size =
            _fit[axis] == FitMode::MinSize ? LayoutUtility::GetMinSize(*rect, axis) : LayoutUtility::GetPreferredSize(*rect, axis);
        rect->SetSizeWithCurrentAnchors(axis == 0 ? RectTransform::Axis::Horizontal : RectTransform::Axis::Vertical, size);
    }
}

// ---------------------------------------------------------------------------------------
// Sizes

namespace LayoutUtility {

float GetMinSize(const RectTransform& rect, int axis) {
    const GameObject& object = rect.GetGameObject();
    float value = 0;
    if (const auto* group = EnabledComponent<LayoutGroup>(object)) value = group->TotalMin(axis);
    // A value set on the element replaces the group's total even when it is smaller; negative
    // means not set.
    if (const auto* element = EnabledComponent<LayoutElement>(object); element && element->Min(axis) >= 0) value = element->Min(axis);
    return value;
}

float GetPreferredSize(const RectTransform& rect, int axis) {
    const GameObject& object = rect.GetGameObject();
    float value = 0;
    // A group hides the image on the same object: the sprite's size counts only when there is no
    // enabled group.
    if (const auto* group = EnabledComponent<LayoutGroup>(object)) {
        value = group->TotalPreferred(axis);
    } else if (const auto* image = EnabledComponent<Image>(object); image && image->GetSprite()) {
        const Canvas* canvas = image->GetCanvas();
        const float reference = canvas ? canvas->ReferencePixelsPerUnit() : 100.0f;
        // The same scale as Image::SetNativeSize: 64 pixels at 200 per unit with reference 100
        // prefer 32.
        value = image->GetSprite()->Size()[axis] * reference / image->GetSprite()->PixelsPerUnit();
    }
    if (const auto* element = EnabledComponent<LayoutElement>(object); element && element->Preferred(axis) >= 0)
        value = element->Preferred(axis);
    // The minimum wins even over an explicit preferred value: preferred 50 with minimum 80 gives
    // 80.
    return std::max(value, GetMinSize(rect, axis));
}

// An image adds no flexibility; only a group or a LayoutElement can.
float GetFlexibleSize(const RectTransform& rect, int axis) {
    const GameObject& object = rect.GetGameObject();
    float value = 0;
    if (const auto* group = EnabledComponent<LayoutGroup>(object)) value = group->TotalFlexible(axis);
    if (const auto* element = EnabledComponent<LayoutElement>(object); element && element->Flexible(axis) >= 0)
        value = element->Flexible(axis);
    return value;
}

}  // namespace LayoutUtility

// ---------------------------------------------------------------------------------------
// Rebuilding

namespace LayoutRebuilder {

void LayoutTree(Transform& root) {
    GameObject& object = root.GetGameObject();
    if (!object.ActiveSelf()) return;
    // The fitter runs before the group so that the group divides the fitted size, and the children
    // come last because the group has just sized them.
    if (auto* fitter = EnabledComponent<ContentSizeFitter>(object)) fitter->SetLayout();
    if (auto* group = EnabledComponent<LayoutGroup>(object)) group->SetLayout();
    for (size_t i = 0; i < root.Children().size(); ++i) LayoutTree(*root.Children()[i]);
}

void ForceRebuildLayoutImmediate(RectTransform& root) {
    root.ForceUpdateRectTransforms();
    // The tree is synced before the layout reads its rectangles and again after the layout has
    // changed them.
    UiService::SyncTree(root);
    LayoutTree(root);
    UiService::SyncTree(root);
}

}  // namespace LayoutRebuilder

}  // namespace Engine
