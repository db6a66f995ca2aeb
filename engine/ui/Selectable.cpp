/*
 * Pointer events and property changes update a few fields, then ApplyTransition derives the tint
 * again from all of them. No state is stored as such: CurrentSelectionState works it out on
 * demand, so a change in a canvas group needs no notification here.
 */
#include "engine/ui/Selectable.h"

#include "engine/core/GameObject.h"
#include "engine/ui/CanvasGroup.h"

namespace Engine {

void Selectable::SetInteractable(bool value) {
    _interactable = value;
    ApplyTransition();
}

bool Selectable::IsInteractable() const { return _interactable && CanvasGroup::AllowsInteraction(GetGameObject()); }

void Selectable::SetTargetGraphic(Graphic* graphic) {
    // A graphic being replaced gets its neutral tint back, since this control will no longer
    // update it.
    if (Graphic* old = _targetGraphic.Get(); old && old != graphic) old->SetTransitionTint(Color::White());
    _targetGraphic = graphic;
    ApplyTransition();
}

void Selectable::SetTransition(Transition transition) {
    _transition = transition;
    ApplyTransition();
}

void Selectable::SetColors(const ColorBlock& colors) {
    _colors = colors;
    ApplyTransition();
}

Selectable::SelectionState Selectable::CurrentSelectionState() const {
    // The order is the priority: disabled hides a press, and a press hides hover.
    if (!IsInteractable()) return SelectionState::Disabled;
    if (_pointerDown) return SelectionState::Pressed;
    if (_pointerInside) return SelectionState::Highlighted;
    return SelectionState::Normal;
}

void Selectable::OnPointerDown(PointerEventData&) {
    _pointerDown = true;
    ApplyTransition();
}

void Selectable::OnPointerUp(PointerEventData&) {
    _pointerDown = false;
    ApplyTransition();
}

void Selectable::OnPointerEnter(PointerEventData&) {
    _pointerInside = true;
    ApplyTransition();
}

void Selectable::OnPointerExit(PointerEventData&) {
    _pointerInside = false;
    ApplyTransition();
}

void Selectable::Awake() {
    // A graphic assigned before waking is kept.
    if (!_targetGraphic) _targetGraphic = GetComponent<Graphic>();
}

void Selectable::OnEnable() { ApplyTransition(); }

void Selectable::OnDisable() {
    // Without this reset, a control disabled in mid-press would come back still pressed.
    _pointerDown = false;
    _pointerInside = false;
    // Set directly, so the result does not depend on what IsActiveAndEnabled reports while
    // disabling.
    if (Graphic* graphic = _targetGraphic.Get()) graphic->SetTransitionTint(Color::White());
}

void Selectable::ApplyTransition() {
    Graphic* graphic = _targetGraphic.Get();
    if (!graphic) return;
    if (_transition == Transition::None || !IsActiveAndEnabled()) {
        graphic->SetTransitionTint(Color::White());
        return;
    }
    Color tint = _colors.normalColor;
    switch (CurrentSelectionState()) {
        case SelectionState::Normal:
            break;
        case SelectionState::Highlighted:
            tint = _colors.highlightedColor;
            break;
        case SelectionState::Pressed:
            tint = _colors.pressedColor;
            break;
        case SelectionState::Selected:
            tint = _colors.selectedColor;
            break;
        case SelectionState::Disabled:
            tint = _colors.disabledColor;
            break;
    }
    const float m = _colors.colorMultiplier;
    // The multiplier scales alpha too: 128 / 255 with a multiplier of 0.5 becomes about 0.25.
    graphic->SetTransitionTint({tint.r * m, tint.g * m, tint.b * m, tint.a * m});
}

}  // namespace Engine
