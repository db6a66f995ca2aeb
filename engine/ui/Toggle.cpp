#include "engine/ui/Toggle.h"

namespace Engine {

void Toggle::SetIsOn(bool on) {
    if (on == _isOn) return;
    SetIsOnWithoutNotify(on);
    _onValueChanged.Invoke(_isOn);
}

void Toggle::SetIsOnWithoutNotify(bool on) {
    _isOn = on;
    ShowGraphic();
}

void Toggle::SetGraphic(Graphic* graphic) {
    _graphic = graphic;
    ShowGraphic();
}

void Toggle::OnPointerClick(PointerEventData&) {
    if (IsActiveAndEnabled() && IsInteractable()) SetIsOn(!_isOn);
}

// The check mark fades through its tint's alpha, so its own colour stays the designer's.
void Toggle::ShowGraphic() {
    if (Graphic* graphic = _graphic.Get()) graphic->SetTransitionTint(_isOn ? Color::White() : Color::Clear());
}

}  // namespace Engine
