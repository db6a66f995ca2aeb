/*
 * Builds a target's object tree from its record: a root with the trigger and the
 * SliceTargetDefault stats, and under it a MeshRoot holding a bottom and a top half.
 * RegisterTargetContent has to run first, because the halves look up their material by name and
 * RequireAsset throws when it is missing. BuildTarget makes the halves, copies the stats, lets
 * DressTarget add the extras and wakes the object last.
 */
#include "content/combat/TargetPrefabs.h"

#include <string>

#include "content/combat/TargetData.h"
#include "content/combat/TargetPrefabsDressings.h"
#include "content/core/Assets.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "game/combat/SliceRigid.h"
#include "game/combat/SliceTargetDefault.h"

namespace KovrenContent {

// Registration and lookup both go through this name, and the dressing materials append a suffix to
// it, so the two sides stay in step when it changes.
std::string MaterialName(const TargetRecord& record) { return "Target_" + record.name; }

namespace {

// One half of the body: its mesh (blend shape 0 is the cut's depth), and a body that waits,
// kinematic and without a live collider, until the target dies and throws it off.
KovrenGame::SliceRigid& BuildHalf(const char* name, const TargetRecord& record, Engine::Transform& parent, float centreY) {
    // The half itself stays unscaled and the scale goes on the mesh child. The collider, and
    // dressings hung on the half such as the glaze, can then use plain sizes.
    auto& half = Engine::GameObject::Create(name, &parent);
    half.GetTransform().SetLocalPosition({0, centreY, 0});
    auto& body = Engine::GameObject::Create(std::string(name) + "Mesh", &half.GetTransform());
    // The primitives are 1 unit (cube, sphere) or 2 units tall (cylinder, capsule).
    const float primitiveHeight =
        record.mesh == Engine::PrimitiveType::Cylinder || record.mesh == Engine::PrimitiveType::Capsule ? 2.0f : 1.0f;
    // Half the body's height, divided by the primitive's own. For a height of 1.2 the half is 0.6:
    // a cube gets scale 0.6, a cylinder 0.3, which over its 2 units is 0.6 again.
    body.GetTransform().SetLocalScale({record.size.x, record.size.y * 0.5f / primitiveHeight, record.size.z});
    auto& renderer = body.AddComponent<Engine::SkinnedMeshRenderer>();
    renderer.SetSharedMesh(&Engine::Mesh::Primitive(record.mesh));
    renderer.SetSharedMaterial(&RequireAsset<Engine::Material>(MaterialName(record)));
    renderer.SetBlendShapeCount(1);

    auto& piece = half.AddComponent<KovrenGame::SliceRigid>();
    auto& rigidbody = half.AddComponent<Engine::Rigidbody>();
    rigidbody.SetIsKinematic(true);
    rigidbody.SetUseGravity(false);
    auto& collider = half.AddComponent<Engine::BoxCollider>();
    // Sits on the unscaled half, so it takes the half height as it is, without the division by the
    // primitive's height.
    collider.SetSize({record.size.x, record.size.y * 0.5f, record.size.z});
    collider.SetEnabled(false);
    piece.rb = Engine::Ref<Engine::Rigidbody>(rigidbody);
    piece.col = Engine::Ref<Engine::Collider>(collider);
    // The palette and the shards reach the renderer through this reference, so it must be set
    // before DressTarget runs.
    piece.skinnedRenderer = Engine::Ref<Engine::SkinnedMeshRenderer>(renderer);
    return piece;
}

}  // namespace

void RegisterTargetContent() {
    for (const TargetRecord& record : TargetContentData().targets) {
        // The name goes in twice: first as the key for the lookup, then as an argument for the
        // material itself.
        Engine::Resources::Emplace<Engine::Material>(MaterialName(record), MaterialName(record), record.shader, record.color);
        RegisterDressingMaterials(record);
    }
}

Engine::GameObject& BuildTarget(const TargetRecord& record, Engine::Transform& parent) {
    const TargetData& data = TargetContentData();
    auto& object = Engine::GameObject::Create("Target_" + record.name, &parent);
    // Built asleep, so a target made in the live scene wakes with every field set, as one
    // made by a prefab does.
    object.SetActive(false);
    auto& trigger = object.AddComponent<Engine::BoxCollider>();
    trigger.SetIsTrigger(true);
    // As wide as the lane, not the body, so a narrow target is still met anywhere across its lane;
    // only the depth follows the body.
    trigger.SetSize({data.laneSpacing, data.triggerHeight, record.size.z});
    // Raised by half its height so it stands on the object's origin: a height of 1.8 puts the
    // centre at 0.9 and the span from 0 to 1.8.
    trigger.SetCenter({0, data.triggerHeight * 0.5f, 0});

    auto& meshRoot = Engine::GameObject::Create("MeshRoot", &object.GetTransform());
    // The halves are centred at a quarter and three quarters of the height. For 1.2 that is 0.3
    // and 0.9, each 0.6 tall, so they meet at 0.6.
    KovrenGame::SliceRigid& bottom = BuildHalf("Bottom", record, meshRoot.GetTransform(), record.size.y * 0.25f);
    KovrenGame::SliceRigid& top = BuildHalf("Top", record, meshRoot.GetTransform(), record.size.y * 0.75f);

    auto& target = object.AddComponent<KovrenGame::SliceTargetDefault>();
    target.health = record.health;
    target.strength = record.strength;
    target.damage = record.damage;
    target.endurance = record.endurance;
    target.rewardValue = record.reward;
    target.hardnessRatio = record.hardnessRatio;
    target.strRatio = record.strRatio;
    target.damageRatio = record.damageRatio;
    target.endRatio = record.endRatio;
    target.rewardRatio = record.rewardRatio;
    target.isSolid = record.solid;
    target.stunPower = record.stunPower;
    target.stunDuration = record.stunDuration;
    target.useImpactEffect = record.impactEffect;
    target.ignoreRandomOneShot = record.ignoreRandomOneShot;
    target.hitSfx = record.hitSfx;
    target.deathSfx = record.deathSfx;
    // Set before DressTarget, whose swell, splinters and shards ask the target for its mesh root.
    target.meshRoot = Engine::Ref<Engine::Transform>(meshRoot.GetTransform());
    target.fakeSwingTargetsList = {Engine::Ref<KovrenGame::SliceRigid>(top), Engine::Ref<KovrenGame::SliceRigid>(bottom)};
    DressTarget(record, target, top, bottom, parent);
    object.SetActive(true);
    return object;
}

}  // namespace KovrenContent
