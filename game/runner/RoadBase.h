#pragma once
// RoadBase: one piece of the road. Its sides' renderer carries the sector's road colour in
// its second material slot.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace Engine {
class Renderer;
class Transform;
}  // namespace Engine

namespace KovrenGame {

class RoadBase : public Engine::Behaviour {
public:
    static constexpr int SideColorSlot = 1;

    // Design time; the road transform is the piece's own when unset.
    Engine::Ref<Engine::Transform> roadTransform;
    Engine::Ref<Engine::Renderer> sideRenderer;

    Engine::Transform& RoadTransform() const;
    Engine::Renderer* SideRenderer() const { return sideRenderer.Get(); }
};

}  // namespace KovrenGame
