/*
 * Gives physics tests a fixture with a known step length and builders for the usual objects. Box
 * and Ball create a placed object with one collider, and Body adds a rigidbody to it, so a
 * collider without Body stays static. The builders return references to objects owned by the
 * scene.
 */
#pragma once
// Shared set-up for the physics tests: one fixed step per frame and small builders.
#include <string>

#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "support/EngineFixture.h"

namespace Engine::Testing {

class PhysicsFixture : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        // Must follow the base SetUp. Expected values in the tests, such as speeds per step, are
        // computed from this 0.02.
        SetFrameSeconds(0.02);  // every frame runs exactly one physics step
    }

    // `size` is the full edge length, unlike the half extents that box queries take.
    static GameObject& Box(const std::string& name, const Vector3& position, const Vector3& size = Vector3(1), bool trigger = false) {
        GameObject& go = GameObject::Create(name);
        go.GetTransform().SetPosition(position);
        auto& box = go.AddComponent<BoxCollider>();
        box.SetSize(size);
        box.SetIsTrigger(trigger);
        return go;
    }

    static GameObject& Ball(const std::string& name, const Vector3& position, float radius = 0.5f, bool trigger = false) {
        GameObject& go = GameObject::Create(name);
        go.GetTransform().SetPosition(position);
        auto& sphere = go.AddComponent<SphereCollider>();
        sphere.SetRadius(radius);
        sphere.SetIsTrigger(trigger);
        return go;
    }

    static Rigidbody& Body(GameObject& go, bool kinematic = false, bool gravity = true) {
        auto& body = go.AddComponent<Rigidbody>();
        body.SetIsKinematic(kinematic);
        body.SetUseGravity(gravity);
        return body;
    }
};

}  // namespace Engine::Testing
