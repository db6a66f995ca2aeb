/*
 * Hands a cut piece over to physics, making the body dynamic before the explosion because a
 * kinematic body does not respond to forces.
 */
#include "game/combat/SliceRigid.h"

#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"

namespace KovrenGame {

void SliceRigid::ApplyForce(const Engine::Vector3& position, float force, float radius, float upMod) {
    if (col) {
        col->SetIsTrigger(false);
        col->SetEnabled(true);
    }
    if (!rb) return;
    rb->SetUseGravity(true);
    rb->SetIsKinematic(false);
    rb->AddExplosionForce(force, position, radius, upMod, Engine::ForceMode::VelocityChange);
}

}  // namespace KovrenGame
