#include "content/combat/BossContent.h"

#include <algorithm>
#include <cmath>
#include <set>
#include <string>

#include "content/art/ParticleArt.h"
#include "content/combat/BossData.h"
#include "content/core/Assets.h"
#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"
#include "game/combat/BossAttackIndicator.h"
#include "game/combat/BossBase.h"
#include "game/combat/DemolishRoot.h"
#include "game/combat/SliceTargetDefault.h"
#include "game/combat/Stunner.h"
#include "game/feedback/SfxTypes.h"

namespace KovrenContent {
namespace {

constexpr float kPi = 3.14159265f;
// The rig's children, in the order BuildBody makes them: the motions find them by position.
constexpr int kTorsoChild = 0;
constexpr int kWeaponArmChild = 1;
// The weapon arm's pitch: held up and a little back at rest, down in front of the boss at
// the strike.
constexpr float kWeaponRestPitch = 20;
constexpr float kWeaponStrikePitch = -115;

Engine::Material& Paint(const std::string& name, Engine::Color color, Engine::ShaderKind kind = Engine::ShaderKind::Lit) {
    if (auto* existing = Engine::Resources::Load<Engine::Material>(name)) return *existing;
    return Engine::Resources::Emplace<Engine::Material>(name, name, kind, color);
}

Engine::GameObject& Pivot(const char* name, Engine::Transform& parent, Engine::Vector3 at) {
    auto& object = Engine::GameObject::Create(name, &parent);
    object.GetTransform().SetLocalPosition(at);
    return object;
}

Engine::GameObject& Shape(const std::string& name, Engine::Transform& parent, Engine::PrimitiveType type, Engine::Vector3 at,
                          Engine::Vector3 scale, Engine::Material& material) {
    auto& object = Engine::GameObject::Create(name, &parent);
    object.GetTransform().SetLocalPosition(at);
    object.GetTransform().SetLocalScale(scale);
    auto& renderer = object.AddComponent<Engine::MeshRenderer>();
    renderer.SetMesh(&Engine::Mesh::Primitive(type));
    renderer.SetSharedMaterial(&material);
    return object;
}

std::set<std::string> AllAttackKeys() {
    std::set<std::string> keys;
    for (const BossBodyRecord& body : BossContentData().bodies) keys.insert(body.attackKeys.begin(), body.attackKeys.end());
    return keys;
}

Engine::Transform* RigChild(Engine::Animator& animator, int index) {
    Engine::Transform& rig = animator.GetTransform();
    return index < static_cast<int>(rig.Children().size()) ? rig.GetChild(index) : nullptr;
}

// The pitching joint under the weapon arm's fixed turn.
Engine::Transform* WeaponSwing(Engine::Animator& animator) {
    Engine::Transform* arm = RigChild(animator, kWeaponArmChild);
    return arm && !arm->Children().empty() ? arm->GetChild(0) : nullptr;
}

// The attack: a fast swing down over the first third of the clip, a hold, and back up.
void StrikeMotion(Engine::Animator& animator, float t, float weight) {
    Engine::Transform* arm = WeaponSwing(animator);
    if (!arm) return;
    const float down = t < 0.3f ? t / 0.3f : (t < 0.55f ? 1 : std::max(0.0f, 1 - (t - 0.55f) / 0.45f));
    const float pitch = kWeaponRestPitch + (kWeaponStrikePitch - kWeaponRestPitch) * down * weight;
    arm->SetLocalEulerAngles({pitch, 0, 0});
}

// Reeling back when a plate breaks off.
void TakeDamageMotion(Engine::Animator& animator, float t, float weight) {
    if (Engine::Transform* torso = RigChild(animator, kTorsoChild)) torso->SetLocalEulerAngles({18 * std::sin(t * kPi) * weight, 0, 0});
}

// Breathing while it waits, the weapon held up.
void IdleMotion(Engine::Animator& animator, float t, float weight) {
    if (Engine::Transform* torso = RigChild(animator, kTorsoChild)) {
        torso->SetLocalPosition({0, 0.06f * std::sin(t * 2 * kPi) * weight, 0});
        if (weight > 0.99f) torso->SetLocalEulerAngles({0, 0, 0});
    }
    if (Engine::Transform* arm = WeaponSwing(animator); arm && weight > 0.99f) arm->SetLocalEulerAngles({kWeaponRestPitch, 0, 0});
}

// Four armour plates on the torso that break off as the boss's health falls.
void BuildPlates(const BossBodyRecord& record, Engine::Transform& torso, Engine::Material& material, KovrenGame::DemolishRoot& demolish) {
    const float h = record.height, w = record.width;
    const struct {
        const char* name;
        Engine::Vector3 at, size;
    } plates[] = {
        {"PlateShoulderLeft", {-w * 0.5f, h * 0.78f, 0}, {w * 0.4f, h * 0.12f, w * 0.6f}},
        {"PlateShoulderRight", {w * 0.5f, h * 0.78f, 0}, {w * 0.4f, h * 0.12f, w * 0.6f}},
        {"PlateChest", {0, h * 0.55f, -w * 0.33f}, {w * 0.7f, h * 0.25f, 0.12f}},
        {"PlateBelt", {0, h * 0.3f, -w * 0.3f}, {w * 0.85f, h * 0.1f, 0.14f}},
    };
    for (const auto& plate : plates) {
        auto& object = Shape(plate.name, torso, Engine::PrimitiveType::Cube, plate.at, plate.size, material);
        auto& body = object.AddComponent<Engine::Rigidbody>();
        body.SetIsKinematic(true);
        demolish.demolishParts.emplace_back(body);
    }
}

KovrenGame::BossBase& BuildBody(const BossBodyRecord& record, Engine::Transform& parent) {
    const BossData& data = BossContentData();
    auto& object = Engine::GameObject::Create(record.name, &parent);
    Engine::Material& body = Paint("Boss" + record.name + "Body", record.bodyColor);
    Engine::Material& accent = Paint("Boss" + record.name + "Accent", record.accentColor);
    const float h = record.height, w = record.width;

    auto& rig = Pivot("Rig", object.GetTransform(), {0, 0, 0});
    auto& torso = Pivot("Torso", rig.GetTransform(), {0, 0, 0});  // child kTorsoChild
    Shape("TorsoMesh", torso.GetTransform(), Engine::PrimitiveType::Capsule, {0, h * 0.45f, 0}, {w, h * 0.45f, w * 0.7f}, body);
    Shape("Head", torso.GetTransform(), Engine::PrimitiveType::Sphere, {0, h * 0.95f, 0}, Engine::Vector3(w * 0.55f), body);
    Shape("EyeLeft", torso.GetTransform(), Engine::PrimitiveType::Sphere, {-w * 0.12f, h, -w * 0.25f}, Engine::Vector3(w * 0.12f), accent);
    Shape("EyeRight", torso.GetTransform(), Engine::PrimitiveType::Sphere, {w * 0.12f, h, -w * 0.25f}, Engine::Vector3(w * 0.12f), accent);
    // The weapon on its shoulder (child kWeaponArmChild), turned inwards so that its head
    // comes down in the middle of the warning zone at the strike; the swing pitches it.
    const float shoulderX = w * 0.3f, reach = h * 0.6f;
    const float strikeForward = -std::sin(kWeaponStrikePitch * kPi / 180) * reach;
    const float inwards = std::asin(std::clamp(shoulderX / strikeForward, 0.0f, 1.0f)) * 180 / kPi;
    auto& arm = Pivot("WeaponArm", rig.GetTransform(), {shoulderX, h * 0.75f, 0});
    arm.GetTransform().SetLocalEulerAngles({0, inwards, 0});
    auto& swing = Pivot("WeaponSwing", arm.GetTransform(), {0, 0, 0});
    swing.GetTransform().SetLocalEulerAngles({kWeaponRestPitch, 0, 0});
    Shape("Weapon", swing.GetTransform(), Engine::PrimitiveType::Cube, {0, reach * 0.5f, 0}, {0.25f, reach, 0.25f}, accent);
    Shape("WeaponHead", swing.GetTransform(), Engine::PrimitiveType::Cube, {0, reach, 0}, {0.7f, 0.45f, 0.45f}, accent);

    auto& animator = rig.AddComponent<Engine::Animator>();
    animator.SetController(&RequireAsset<Engine::AnimatorController>(kBossAnimatorAsset));

    auto& demolish = object.AddComponent<KovrenGame::DemolishRoot>();
    demolish.percentHit = true;
    demolish.manuelHit = true;  // pieces fall by health only
    demolish.center = torso.GetTransform();
    demolish.force = 6;
    demolish.range = w * 2;
    BuildPlates(record, torso.GetTransform(), Paint("Boss" + record.name + "Armour", record.armourColor), demolish);

    // The warning zone in front of the boss: a faint floor shows where the strike lands, and
    // a bright band widens across it from the middle of the road until it covers it all (the
    // fill's z axis lies across the road), so the player sees the blow coming and where to go.
    // Its volume is the strike, and the stunner on it wears the sword caught in it.
    auto& zone = Pivot("WarningZone", object.GetTransform(), {0, 0.02f, -data.hitDepth / 2});
    Shape("ZoneFloor", zone.GetTransform(), Engine::PrimitiveType::Cube, {0, 0, -record.zoneLength / 2},
          {record.zoneWidth, 0.01f, record.zoneLength},
          Paint("BossWarningFloorPaint", data.warningFloorColor, Engine::ShaderKind::Transparent));
    auto& fill = Pivot("FillArea", zone.GetTransform(), {0, 0.01f, 0});
    fill.GetTransform().SetLocalEulerAngles({0, 90, 0});
    fill.GetTransform().SetLocalScale({1, 1, 0});
    Shape("FillMesh", fill.GetTransform(), Engine::PrimitiveType::Cube, {record.zoneLength / 2, 0, 0},
          {record.zoneLength, 0.02f, record.zoneWidth / KovrenGame::BossAttackIndicator::kFullZoneScale},
          Paint("BossWarningPaint", data.warningColor, Engine::ShaderKind::Transparent));
    auto& volume = zone.AddComponent<Engine::BoxCollider>();
    volume.SetIsTrigger(true);
    volume.SetCenter({0, 1.25f, -record.zoneLength / 2});
    volume.SetSize({record.zoneWidth, 2.5f, record.zoneLength});
    volume.SetEnabled(false);
    auto& strike = zone.AddComponent<KovrenGame::Stunner>();
    strike.byBoss = true;
    strike.bossWeapon = true;
    strike.imitateSliceTarget = true;
    auto& indicator = zone.AddComponent<KovrenGame::BossAttackIndicator>();
    indicator.fillArea = fill.GetTransform();
    indicator.collider = volume;
    indicator.stunner = strike;

    auto& boss = object.AddComponent<KovrenGame::BossBase>();
    boss.animator = animator;
    boss.bossAttackIndicator = indicator;
    // The weapon's blow is the strike of the zone: one stunner wears the sword.
    boss.bossSword = strike;
    return boss;
}

Engine::ParticleSystem& BuildConfetti(Engine::Transform& parent, float height) {
    auto& object = Pivot("DeathConfetti", parent, {0, height, 0});
    return Art::ConfigureBurst(object.AddComponent<Engine::ParticleSystem>(), {.duration = 0.5f,
                                                                               .lifetime = 1.4f,
                                                                               .speed = 6,
                                                                               .size = 0.18f,
                                                                               .color = BossContentData().confettiColor,
                                                                               .count = 60,
                                                                               .maxParticles = 80,
                                                                               .radius = 0.6f,
                                                                               .playOnAwake = false});
}

}  // namespace

void RegisterBossContent() {
    auto& table = Engine::Resources::Emplace<KovrenGame::BossStatsData>("BossStatsData", std::string("BossStatsData"));
    table.bossStatsList = BossContentData().stats;

    auto& controller = Engine::Resources::Emplace<Engine::AnimatorController>(kBossAnimatorAsset);
    auto& layer = controller.AddLayer("Boss");
    layer.AddState("Idle", 1.6f, true, IdleMotion);
    for (const std::string& key : AllAttackKeys()) {
        controller.AddParameter(key, Engine::AnimatorParameterType::Trigger);
        layer.AddState(key, 0.6f, false, StrikeMotion).AddTransition("Idle", 0.1f).ExitTime(1);
        layer.AddAnyStateTransition(key, 0.05f).When(key, Engine::AnimatorConditionMode::If);
    }
    controller.AddParameter("Idle", Engine::AnimatorParameterType::Trigger);
    layer.AddAnyStateTransition("Idle", 0.1f).When("Idle", Engine::AnimatorConditionMode::If);
    controller.AddParameter("TakeDamage", Engine::AnimatorParameterType::Trigger);
    layer.AddState("TakeDamage", 0.35f, false, TakeDamageMotion).AddTransition("Idle", 0.1f).ExitTime(1);
    layer.AddAnyStateTransition("TakeDamage", 0.05f).When("TakeDamage", Engine::AnimatorConditionMode::If);
}

Engine::GameObject& BuildBoss(Engine::Transform* parent) {
    const BossData& data = BossContentData();
    auto& root = Engine::GameObject::Create("Boss", parent);
    // What the blade cuts: the boss's trunk, narrower than the steering range, so a swerve
    // takes the blade out of it and back in for the next hit.
    auto& trigger = root.AddComponent<Engine::BoxCollider>();
    trigger.SetIsTrigger(true);
    trigger.SetSize({data.hitWidth, 3, data.hitDepth});
    trigger.SetCenter({0, 1.5f, 0});

    auto& bodies = Pivot("Bodies", root.GetTransform(), {0, 0, 0});
    auto& target = root.AddComponent<KovrenGame::SliceTargetDefault>();
    target.isBoss = true;
    target.isSolid = true;
    // Its stats come from the boss table; the random list's one-hit rule and a cap do not
    // apply.
    target.ignoreRandomOneShot = true;
    target.hitSfx = KovrenGame::SfxTypes::SfxHardHit;
    target.deathSfx = KovrenGame::SfxTypes::SfxKnightHit;
    target.meshRoot = bodies.GetTransform();
    target.destroyDuration = 2;
    // The fallen boss shrinks into the road while the runner goes on past it.
    target.onKilledEvent.Add([body = Engine::Ref<Engine::Transform>(bodies.GetTransform())] {
        if (!body) return;
        Engine::Tweens::DOScale(*body, 0.0f, 0.8f).SetEase(Engine::Ease::InBack);
        Engine::Tweens::DOLocalMoveY(*body, body->LocalPosition().y - 1, 0.8f).SetEase(Engine::Ease::InQuad);
    });

    auto& boss = root.AddComponent<KovrenGame::BossTarget>();
    boss.nearbyDistance = data.nearbyDistance;
    boss.bossStatsData = &RequireAsset<KovrenGame::BossStatsData>("BossStatsData");
    float tallest = 0;
    for (const BossBodyRecord& body : data.bodies) {
        boss.bossList.emplace_back(BuildBody(body, bodies.GetTransform()));
        tallest = std::max(tallest, body.height);
    }
    for (const std::string& key : AllAttackKeys()) boss.attackAnimKeyList.push_back(key);
    boss.particleList.emplace_back(BuildConfetti(root.GetTransform(), tallest * 0.6f));
    return root;
}

Engine::Prefab<KovrenGame::BossTarget> BossPrefab() {
    static const Engine::Prefab<KovrenGame::BossTarget> prefab(
        "Boss", []() -> KovrenGame::BossTarget& { return *BuildBoss(nullptr).GetComponent<KovrenGame::BossTarget>(); });
    return prefab;
}

}  // namespace KovrenContent
