/*
 * Falls back to the component's own transform when no road transform is set.
 */
#include "game/runner/RoadBase.h"

#include "engine/core/Transform.h"

namespace KovrenGame {

Engine::Transform& RoadBase::RoadTransform() const { return roadTransform ? *roadTransform : GetTransform(); }

}  // namespace KovrenGame
