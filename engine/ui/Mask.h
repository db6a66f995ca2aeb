#pragma once
// Masks clip what is below them to their rectangle: drawing (for the renderer) and
// pointer raycasts. Mask clips to its graphic and can hide that graphic; RectMask2D
// clips to its rectangle alone.
#include "engine/core/Component.h"
#include "engine/ui/Graphic.h"

namespace Engine {

class Mask : public Behaviour, public ICanvasRaycastFilter {
public:
    bool ShowMaskGraphic() const { return _showMaskGraphic; }
    void SetShowMaskGraphic(bool value) { _showMaskGraphic = value; }
    bool IsRaycastLocationValid(Vector2 screenPoint) const override;

private:
    bool _showMaskGraphic = true;
};

class RectMask2D : public Behaviour, public ICanvasRaycastFilter {
public:
    bool IsRaycastLocationValid(Vector2 screenPoint) const override;
};

}  // namespace Engine
