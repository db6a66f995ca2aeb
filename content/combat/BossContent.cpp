#include "content/combat/BossContent.h"

#include <set>
#include <string>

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
#include "game/combat/BossAttackIndicator.h"
#include "game/combat/BossBase.h"
#include "game/combat/Stunner.h"

namespace KovrenContent {
namespace {

Engine::Material& Paint(const std::string& name, Engine::Color color, Engine::ShaderKind kind = Engine::ShaderKind::Lit) {
    if (auto* existing = Engine::Resources::Load<Engine::Material>(name)) return *existing;
    return Engine::Resources::Emplace<Engine::Material>(name, name, kind, color);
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

KovrenGame::BossBase& BuildBody(const BossBodyRecord& record, Engine::Transform& parent) {
    const BossData& data = BossContentData();
    auto& object = Engine::GameObject::Create(record.name, &parent);
    Engine::Material& body = Paint("Boss" + record.name + "Body", record.bodyColor);
    Engine::Material& accent = Paint("Boss" + record.name + "Accent", record.accentColor);
    const float h = record.height, w = record.width;
    Shape("Torso", object.GetTransform(), Engine::PrimitiveType::Capsule, {0, h * 0.45f, 0}, {w, h * 0.45f, w * 0.7f}, body);
    Shape("Head", object.GetTransform(), Engine::PrimitiveType::Sphere, {0, h * 0.95f, 0}, Engine::Vector3(w * 0.55f), body);
    Shape("EyeLeft", object.GetTransform(), Engine::PrimitiveType::Sphere, {-w * 0.12f, h, -w * 0.25f}, Engine::Vector3(w * 0.12f), accent);
    Shape("EyeRight", object.GetTransform(), Engine::PrimitiveType::Sphere, {w * 0.12f, h, -w * 0.25f}, Engine::Vector3(w * 0.12f), accent);

    auto& animator = object.AddComponent<Engine::Animator>();
    animator.SetController(&RequireAsset<Engine::AnimatorController>(kBossAnimatorAsset));

    // The weapon: the blade touching it wears the sword.
    auto& weapon =
        Shape("Weapon", object.GetTransform(), Engine::PrimitiveType::Cube, {w * 0.7f, h * 0.5f, -0.4f}, {0.3f, h * 0.6f, 0.3f}, accent);
    auto& stunner = weapon.AddComponent<KovrenGame::Stunner>();
    stunner.byBoss = true;
    stunner.bossWeapon = true;
    stunner.imitateSliceTarget = true;

    // The warning zone in front of the boss, growing towards the player.
    auto& zone = Engine::GameObject::Create("WarningZone", &object.GetTransform());
    zone.GetTransform().SetLocalPosition({0, 0.02f, -0.5f});
    auto& fill = Shape("FillArea", zone.GetTransform(), Engine::PrimitiveType::Cube, {0, 0, 0}, {record.zoneWidth, 0.02f, 0},
                       Paint("BossWarningPaint", data.warningColor, Engine::ShaderKind::Unlit));
    auto& volume = zone.AddComponent<Engine::BoxCollider>();
    volume.SetIsTrigger(true);
    volume.SetCenter({0, 0.5f, -record.zoneLength / 2});
    volume.SetSize({record.zoneWidth, 1, record.zoneLength});
    volume.SetEnabled(false);
    auto& zoneStunner = zone.AddComponent<KovrenGame::Stunner>();
    zoneStunner.byBoss = true;
    zoneStunner.bossWeapon = true;
    zoneStunner.imitateSliceTarget = true;
    auto& indicator = zone.AddComponent<KovrenGame::BossAttackIndicator>();
    indicator.fillArea = fill.GetTransform();
    indicator.collider = volume;
    indicator.stunner = zoneStunner;
    // Facing the player: the fill grows along -z from its 0..3 scale to the zone's length.
    fill.GetTransform().SetLocalEulerAngles({0, 180, 0});

    auto& boss = object.AddComponent<KovrenGame::BossBase>();
    boss.animator = animator;
    boss.bossAttackIndicator = indicator;
    boss.bossSword = stunner;
    return boss;
}

}  // namespace

void RegisterBossContent() {
    auto& table = Engine::Resources::Emplace<KovrenGame::BossStatsData>("BossStatsData", std::string("BossStatsData"));
    table.bossStatsList = BossContentData().stats;

    auto& controller = Engine::Resources::Emplace<Engine::AnimatorController>(kBossAnimatorAsset);
    auto& layer = controller.AddLayer("Boss");
    layer.AddState("Idle", 1.2f);
    for (const std::string& key : AllAttackKeys()) {
        controller.AddParameter(key, Engine::AnimatorParameterType::Trigger);
        layer.AddState(key, 0.6f, false).AddTransition("Idle", 0.1f).ExitTime(1);
        layer.AddAnyStateTransition(key, 0.05f).When(key, Engine::AnimatorConditionMode::If);
    }
    controller.AddParameter("TakeDamage", Engine::AnimatorParameterType::Trigger);
    layer.AddState("TakeDamage", 0.3f, false).AddTransition("Idle", 0.1f).ExitTime(1);
    layer.AddAnyStateTransition("TakeDamage", 0.05f).When("TakeDamage", Engine::AnimatorConditionMode::If);
}

Engine::Prefab<KovrenGame::BossTarget> BossPrefab() {
    static const Engine::Prefab<KovrenGame::BossTarget> prefab("Boss", []() -> KovrenGame::BossTarget& {
        const BossData& data = BossContentData();
        auto& root = Engine::GameObject::Create("Boss");
        auto& boss = root.AddComponent<KovrenGame::BossTarget>();
        boss.nearbyDistance = data.nearbyDistance;
        boss.bossStatsData = &RequireAsset<KovrenGame::BossStatsData>("BossStatsData");
        for (const BossBodyRecord& body : data.bodies) boss.bossList.emplace_back(BuildBody(body, root.GetTransform()));
        for (const std::string& key : AllAttackKeys()) boss.attackAnimKeyList.push_back(key);
        return boss;
    });
    return prefab;
}

}  // namespace KovrenContent
