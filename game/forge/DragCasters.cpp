// The two casts of the drag casters, along the camera ray through the primary pointer.
#include "engine/camera/Camera.h"
#include "engine/input/Input.h"
#include "engine/physics/Physics.h"
#include "game/forge/DragCaster.h"
#include "game/forge/DragCasterSphere.h"

namespace KovrenGame {

bool DragCaster::IsCastHit(Engine::RaycastHit& hit, float maxDistance, int layers) {
    Engine::Camera* camera = Camera();
    if (!camera) return false;
    return Engine::Physics::Raycast(camera->ScreenPointToRay(Engine::Pointer::Position()), hit, maxDistance, layers);
}

bool DragCasterSphere::IsCastHit(Engine::RaycastHit& hit, float maxDistance, int layers) {
    Engine::Camera* camera = Camera();
    if (!camera) return false;
    return Engine::Physics::SphereCast(camera->ScreenPointToRay(Engine::Pointer::Position()), sphereRadius, hit, maxDistance, layers);
}

}  // namespace KovrenGame
