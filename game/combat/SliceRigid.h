#pragma once
// SliceRigid: one piece of a cut target. It shows the cut's depth (blend shape 0 of its
// skinned mesh, when it has one) and, when the target dies, is thrown off by an explosion.
#include "engine/core/Component.h"
#include "engine/core/MathTypes.h"
#include "engine/core/Ref.h"

namespace Engine {
class Collider;
class MeshRenderer;
class Rigidbody;
class SkinnedMeshRenderer;
}  // namespace Engine

namespace KovrenGame {

class SliceRigid : public Engine::Behaviour {
public:
    Engine::Ref<Engine::Rigidbody> rb;
    Engine::Ref<Engine::Collider> col;
    Engine::Ref<Engine::SkinnedMeshRenderer> skinnedRenderer;  // optional
    Engine::Ref<Engine::MeshRenderer> meshRenderer;

    // Falls under physics from now on: gravity, a dynamic body, a solid collider, and an
    // explosion of `force` from `position` as a change of velocity.
    void ApplyForce(const Engine::Vector3& position, float force, float radius, float upMod);
};

}  // namespace KovrenGame
