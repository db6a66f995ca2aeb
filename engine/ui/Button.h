#pragma once
// Button: a selectable that raises onClick when a press and its release land on it
// (the event system decides that) while it is interactable.
#include "engine/ui/Selectable.h"
#include "engine/ui/UIEvent.h"

namespace Engine {

class Button : public Selectable, public IPointerClickHandler {
public:
    UIEvent<>& OnClick() { return _onClick; }

    // Clicks it as a pointer would: nothing unless active and interactable.
    void Press();

    void OnPointerClick(PointerEventData& eventData) override;

private:
    UIEvent<> _onClick;
};

}  // namespace Engine
