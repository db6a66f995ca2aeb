#include "content/combat/TargetPrefabs.h"

#include <string>

#include "content/combat/TargetData.h"
#include "content/core/Assets.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"

namespace KovrenContent {
namespace {

std::string MaterialName(const TargetRecord& record) { return "Target_" + record.name; }

Engine::GameObject& BuildHalf(const char* name, const TargetRecord& record, Engine::Transform& parent, float centreY) {
    auto& half = Engine::GameObject::Create(name, &parent);
    half.GetTransform().SetLocalPosition({0, centreY, 0});
    auto& body = Engine::GameObject::Create(std::string(name) + "Mesh", &half.GetTransform());
    // The primitives are 1 unit (cube, sphere) or 2 units tall (cylinder, capsule).
    const float primitiveHeight =
        record.mesh == Engine::PrimitiveType::Cylinder || record.mesh == Engine::PrimitiveType::Capsule ? 2.0f : 1.0f;
    body.GetTransform().SetLocalScale({record.size.x, record.size.y * 0.5f / primitiveHeight, record.size.z});
    auto& renderer = body.AddComponent<Engine::MeshRenderer>();
    renderer.SetMesh(&Engine::Mesh::Primitive(record.mesh));
    renderer.SetSharedMaterial(&RequireAsset<Engine::Material>(MaterialName(record)));
    return half;
}

}  // namespace

void RegisterTargetContent() {
    for (const TargetRecord& record : TargetContentData().targets)
        Engine::Resources::Emplace<Engine::Material>(MaterialName(record), MaterialName(record), record.shader, record.color);
}

Engine::GameObject& BuildTarget(const TargetRecord& record, Engine::Transform& parent) {
    auto& target = Engine::GameObject::Create("Target_" + record.name, &parent);
    auto& trigger = target.AddComponent<Engine::BoxCollider>();
    trigger.SetIsTrigger(true);
    trigger.SetSize(record.size);
    trigger.SetCenter({0, record.size.y * 0.5f, 0});

    auto& meshRoot = Engine::GameObject::Create("MeshRoot", &target.GetTransform());
    BuildHalf("Bottom", record, meshRoot.GetTransform(), record.size.y * 0.25f);
    BuildHalf("Top", record, meshRoot.GetTransform(), record.size.y * 0.75f);
    return target;
}

}  // namespace KovrenContent
