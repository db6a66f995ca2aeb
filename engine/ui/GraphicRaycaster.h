#pragma once
// GraphicRaycaster: lets the pointer hit the graphics of the canvas on its object. A
// graphic belongs to its nearest enabled canvas, so a nested canvas needs a raycaster of
// its own. World-space canvases are not hit (that needs a camera ray).
#include <vector>

#include "engine/core/Component.h"
#include "engine/ui/EventData.h"

namespace Engine {

class Canvas;
class Transform;

class GraphicRaycaster : public Behaviour {
public:
    Canvas* GetCanvas() const;

    // Appends the raycast targets of this canvas under the point, unsorted.
    void Raycast(Vector2 screenPoint, std::vector<RaycastResult>& results) const;

    void OnEnable() override;
    void OnDisable() override;

private:
    struct Walk;
    void Visit(Walk& walk, Transform& node, const Canvas* owner) const;
};

}  // namespace Engine
