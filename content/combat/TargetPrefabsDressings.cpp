/*
 * Adds the optional extras of a target kind as child objects and components, and registers the
 * materials they need. RegisterDressingMaterials has to run before DressTarget, since the palette
 * and the glaze fetch their materials by name. DressTarget checks which dressings the record turns
 * on and calls one helper for each; the helpers work on the target, its mesh root and its two
 * halves, which must already be wired up. Where a helper hangs its object decides what it moves,
 * scales and disappears with.
 */
#include "content/combat/TargetPrefabsDressings.h"

#include <memory>
#include <vector>

#include "content/art/ParticleArt.h"
#include "content/combat/TargetData.h"
#include "content/combat/TargetPrefabs.h"
#include "content/core/Assets.h"
#include "content/runner/PickupsContent.h"
#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "engine/core/Resources.h"
#include "engine/core/Transform.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/render/TrailRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/combat/MaterialGroup.h"
#include "game/combat/RigidMaterialSetter.h"
#include "game/combat/SliceRigid.h"
#include "game/combat/SliceTargetAutoScaler.h"
#include "game/combat/SliceTargetDefault.h"
#include "game/combat/SliceTargetHitCounter.h"
#include "game/combat/SliceTargetItemSpawner.h"
#include "game/combat/SliceTargetParticleModule.h"
#include "game/combat/SliceTargetParticlePlayer.h"
#include "game/combat/SliceTargetSkinnedFiller.h"
#include "game/combat/SliceTargetTrailChecker.h"
#include "game/combat/UnparentTrigger.h"

namespace KovrenContent {
namespace {

using Engine::GameObject;
using Engine::Ref;
using Engine::Transform;

// Turns canvas units into world units: the counter's canvas of 160 by 140 comes to 0.8 by 0.7.
constexpr float kLabelScale = 0.005f;
// In canvas units; at the label scale this is about 0.55 of a world unit.
constexpr int kLabelFontSize = 110;
constexpr float kLabelGap = 0.35f;  // between the top of the body and the counter

std::string GlazeMaterialName(const TargetRecord& record) { return MaterialName(record) + "_Glaze"; }

// A ball whose one blend shape ("Melt") flattens and spreads it into a puddle.
Engine::Mesh& GlazeMesh() {
    // Built on the first call and shared by each glaze after that. The static owns the mesh, so
    // the renderers can hold its plain address.
    static const std::unique_ptr<Engine::Mesh> mesh = [] {
        const Engine::Mesh& ball = Engine::Mesh::Primitive(Engine::PrimitiveType::Sphere);
        auto built = std::make_unique<Engine::Mesh>("GlazeCap", ball.Vertices(), ball.Indices());
        std::vector<Engine::Vector3> melt;
        melt.reserve(ball.Vertices().size());
        for (const Engine::MeshVertex& vertex : ball.Vertices()) {
            const Engine::Vector3 p = vertex.position;
            // A blend shape stores offsets from the resting vertex, hence the subtraction. On a
            // ball of radius 0.5 the top point goes from y 0.5 to -0.2, an offset of -0.7, and a
            // side point from x 0.5 to 0.7, an offset of 0.2. Fully melted, the ball is a disc
            // between y -0.4 and -0.2.
            melt.push_back(Engine::Vector3(p.x * 1.4f, p.y * 0.2f - 0.3f, p.z * 1.4f) - p);
        }
        // The offsets are matched to vertices by position in the list, so there must be one per
        // vertex in the same order.
        built->AddBlendShape("Melt", std::move(melt));
        return built;
    }();
    return *mesh;
}

// Makes a bare child at a local offset, used both as a marker for positions and as a mount for
// effects.
GameObject& Point(const char* name, Transform& parent, Engine::Vector3 at) {
    auto& point = GameObject::Create(name, &parent);
    point.GetTransform().SetLocalPosition(at);
    return point;
}

// The effect does not play on waking; it stays still until a player or module component starts it.
// The particle limit is three times the count, 36 for a burst of 12, so bursts that follow quickly
// on one another can overlap without running out.
Engine::ParticleSystem& Burst(const char* name, Transform& parent, Engine::Vector3 at, const Engine::Color& color, int count) {
    auto& object = Point(name, parent, at);
    auto& effect = object.AddComponent<Engine::ParticleSystem>();
    return Art::ConfigureBurst(effect, {.duration = 0.2f,
                                        .lifetime = 0.6f,
                                        .speed = 3.5f,
                                        .size = 0.09f,
                                        .color = color,
                                        .count = count,
                                        .maxParticles = count * 3,
                                        .radius = 0.15f,
                                        .playOnAwake = false});
}

// Both halves take one colour of the palette, drawn when the target is made.
void AddPalette(const TargetRecord& record, KovrenGame::SliceTargetDefault& target, KovrenGame::SliceRigid& top,
                KovrenGame::SliceRigid& bottom) {
    auto& group = target.GetGameObject().AddComponent<KovrenGame::MaterialGroup>();
    // The index here must run as it does in RegisterDressingMaterials, because it is part of the
    // material's name.
    for (size_t i = 0; i < record.dressing.palette.size(); ++i)
        group.materialList.emplace_back(RequireAsset<Engine::Material>(PaletteMaterialName(record, i)));
    // Both setters join the same group, which is what keeps the halves alike; with a group each,
    // they could draw different colours.
    for (KovrenGame::SliceRigid* half : {&top, &bottom}) {
        auto& setter = half->GetGameObject().AddComponent<KovrenGame::RigidMaterialSetter>();
        setter.innerIndex = 0;
        setter.manuelUpdate = true;  // the group hands it its colour
        setter.rendererList.emplace_back(half->skinnedRenderer.Get());
        group.setterList.emplace_back(setter);
    }
}

void AddSwell(const TargetSwellRecord& swell, KovrenGame::SliceTargetDefault& target) {
    auto& scaler = target.GetGameObject().AddComponent<KovrenGame::SliceTargetAutoScaler>();
    // The component sits on the target but scales the mesh root, so the trigger and the hit
    // counter, which are not under that root, keep their size during the swell.
    scaler.targetTransform = Ref<Transform>(target.MeshRoot());
    scaler.targetScale = Engine::Vector3(swell.scale);
    scaler.duration = swell.duration;
    // OutBack runs a little past the goal and settles back, so the body is briefly larger than the
    // scale in the data.
    scaler.ease = Engine::Ease::OutBack;
    scaler.startOnHit = true;
}

// The hits left, over the target; the last one breaks it whatever its health.
void AddHitCounter(const TargetRecord& record, KovrenGame::SliceTargetDefault& target) {
    auto& canvasObject = GameObject::CreateWith<Engine::RectTransform>("HitCounter", &target.GetTransform());
    canvasObject.AddComponent<Engine::Canvas>().SetRenderMode(Engine::RenderMode::WorldSpace);
    // The cast holds because CreateWith made the object with a RectTransform as its transform.
    auto& canvasRect = static_cast<Engine::RectTransform&>(canvasObject.GetTransform());
    canvasRect.SetSizeDelta({160, 140});
    // Measured from the road: a body 1.2 tall puts the counter's centre at 1.55.
    canvasRect.SetLocalPosition({0, record.size.y + kLabelGap, 0});
    canvasRect.SetLocalScale(Engine::Vector3(kLabelScale));
    auto& textObject = GameObject::CreateWith<Engine::RectTransform>("Count", &canvasObject.GetTransform());
    auto& textRect = static_cast<Engine::RectTransform&>(textObject.GetTransform());
    // Anchored to opposite corners with no extra size, the text fills the whole canvas and is
    // centred in it.
    textRect.SetAnchors({0, 0}, {1, 1});
    textRect.SetSizeDelta({0, 0});
    auto& text = textObject.AddComponent<Engine::Text>();
    text.SetFontSize(kLabelFontSize);
    text.SetFontStyle(Engine::FontStyle::Bold);
    text.SetColor(Engine::Color::White());
    text.SetAlignment(Engine::TextAnchor::MiddleCenter);
    text.SetRaycastTarget(false);

    auto& counter = canvasObject.AddComponent<KovrenGame::SliceTargetHitCounter>();
    counter.sliceTargetTextField = Ref<Engine::Text>(text);
    counter.hitCount = record.dressing.hitCount;
    // Captures a Ref and tests it when the event fires, so a target that is gone by then is
    // skipped instead of being reached through a dangling reference.
    counter.onHitCountFinished.Add([self = Ref<KovrenGame::SliceTargetDefault>(target)] {
        if (self) self->Kill();
    });
}

// The spawner's list takes prefabs of GameObject, so the pick-up's typed prefab is wrapped in one.
// The lambda holds its own copy of the pick-up prefab, because the factory can run long after this
// function has returned.
Engine::Prefab<GameObject> ItemPrefab(KovrenGame::CollectableTypes kind) {
    const auto pickup = CollectablePrefab(kind);
    return Engine::Prefab<GameObject>(pickup.Name(), [pickup]() -> GameObject& { return pickup.BuildDormant().GetGameObject(); });
}

void AddBurst(const TargetRecord& record, KovrenGame::SliceTargetDefault& target, Transform& parent) {
    // The caller has to check that the block is there, as DressTarget does; reading through an
    // empty optional is undefined. The splinters and shards below rest on the same check.
    const TargetBurstRecord& burst = *record.dressing.burst;
    Transform& own = target.GetTransform();
    // The spawner stands under the parent, while its start, end and position markers below are
    // children of the target and move with it.
    auto& object = GameObject::Create("ItemBurst_" + record.name, &parent);
    object.SetActive(false);  // wakes with its target set
    auto& spawner = object.AddComponent<KovrenGame::SliceTargetItemSpawner>();
    spawner.SetSliceTarget(&target);
    for (KovrenGame::CollectableTypes item : burst.items) spawner.spawnableObjectTemplates.push_back(ItemPrefab(item));
    // The distance runs along the target's own z axis, and the listed offsets are added to it:
    // with ahead 3, an offset of (0.5, 0, 1) lands at (0.5, 0, 4).
    const Engine::Vector3 landing{0, 0, burst.ahead};
    // Six tenths up the body, so items leave a target 1.2 tall at 0.72.
    spawner.spawnStartRoot = Ref<Transform>(Point("BurstStart", own, {0, record.size.y * 0.6f, 0}).GetTransform());
    spawner.spawnEndRoot = Ref<Transform>(Point("BurstEnd", own, landing).GetTransform());
    spawner.useRandomSpawn = burst.random;
    spawner.randomSpawnRadius = burst.radius;
    // Added in the order of the data, since the items take them in turn. A random burst may list
    // none, and the list then stays empty.
    for (const Engine::Vector3& offset : burst.positions)
        spawner.possibleSpawnPositionsList.emplace_back(Point("BurstPoint", own, landing + offset).GetTransform());
    object.SetActive(true);
}

// Hit splinters play from the body, which stays a while after death; splinters of the death
// alone leave the target as it dies and clear themselves away once played.
void AddSplinters(const TargetRecord& record, KovrenGame::SliceTargetDefault& target) {
    const TargetEffectRecord& splinters = *record.dressing.splinters;
    const Engine::Vector3 centre{0, record.size.y * 0.5f, 0};
    // Playing on hits decides the form. With both flags set, this one effect of 12 particles
    // serves hits and death alike, and the return keeps the separate confetti from being added
    // too.
    if (splinters.onHit) {
        auto& effect = Burst("Splinters", *target.MeshRoot(), centre, splinters.color, 12);
        auto& player = target.MeshRoot()->GetGameObject().AddComponent<KovrenGame::SliceTargetParticlePlayer>();
        player.particleList.emplace_back(effect);
        player.playOnHit = true;
        player.playOnDeath = splinters.onDeath;
        return;
    }
    auto& effect = Burst("Confetti", target.GetTransform(), centre, splinters.color, 28);
    // Once detached, the effect is no longer removed along with the target, so it has to destroy
    // itself when it stops.
    effect.Main().stopAction = Engine::ParticleStopAction::Destroy;
    auto& player = target.GetGameObject().AddComponent<KovrenGame::SliceTargetParticlePlayer>();
    player.particleList.emplace_back(effect);
    player.playOnDeath = splinters.onDeath;
    auto& unparent = target.GetGameObject().AddComponent<KovrenGame::UnparentTrigger>();
    // Names the effect alone as the part that leaves; left attached, its particles would vanish
    // with the target's object.
    unparent.targetTransform = Ref<Transform>(effect.GetTransform());
}

// Shards in the body's own colour, every few hits and at the death, faster as it breaks.
void AddShards(const TargetRecord& record, KovrenGame::SliceTargetDefault& target, KovrenGame::SliceRigid& bottom) {
    const TargetShardsRecord& shards = *record.dressing.shards;
    // White is only a starting colour. The module copies the real one from the bottom half's
    // renderer, because a palette may have given the body another colour than the record's.
    auto& effect = Burst("Shards", *target.MeshRoot(), {0, record.size.y * 0.5f, 0}, Engine::Color::White(), 10);
    auto& module = target.MeshRoot()->GetGameObject().AddComponent<KovrenGame::SliceTargetParticleModule>();
    module.particleList.emplace_back(effect);
    module.colorCopyRenderer = Ref<Engine::Renderer>(bottom.skinnedRenderer.Get());
    module.copyIndex = 0;
    module.playOnEveryHit = true;
    module.spawnPerHitCount = shards.everyHits;
    module.spawnOnDeath = true;
    module.adjustSpeed = true;
    // The blend is reversed, so the minimum belongs to full health and the maximum to none.
    // Changing this flag alone would make the shards slow down as the body breaks.
    module.reverseFill = true;  // full health at speedAtFull
    module.minBlend = shards.speedAtFull;
    module.maxBlend = shards.speedAtEmpty;
}

// A glaze on the top that melts down as the health falls.
void AddGlaze(const TargetRecord& record, KovrenGame::SliceRigid& top) {
    // The top half is centred at three quarters of the height, so a quarter more is the body's top
    // face: 0.9 + 0.3 = 1.2. The ball is centred there with its lower half sunk into the body, and
    // it flies off with the top.
    auto& cap = Point("Glaze", top.GetTransform(), {0, record.size.y * 0.25f, 0});
    // At rest the ball stays inside the body's outline. Fully melted it spreads to 1.4 × 0.9 =
    // 1.26 of the body's width, so its rim hangs over the sides.
    cap.GetTransform().SetLocalScale({record.size.x * 0.9f, record.size.y * 0.3f, record.size.z * 0.9f});
    auto& renderer = cap.AddComponent<Engine::SkinnedMeshRenderer>();
    renderer.SetSharedMesh(&GlazeMesh());
    renderer.SetSharedMaterial(&RequireAsset<Engine::Material>(GlazeMaterialName(record)));
    auto& filler = cap.AddComponent<KovrenGame::SliceTargetSkinnedFiller>();
    filler.skinnedMeshRenderers.emplace_back(renderer);
    // Looked up by the name given in GlazeMesh; the two strings have to stay the same.
    filler.skinnedMeshIndex = GlazeMesh().GetBlendShapeIndex("Melt");
    filler.reverseFill = true;  // no melt at full health
    filler.smooth = true;
}

// Dust trails behind the flying top while it stays upright.
void AddDustTrail(const TargetRecord& record, KovrenGame::SliceRigid& top) {
    // Mounted at the top face like the glaze, and as a child of the top half, so it follows the
    // flying piece and leaves the bottom alone.
    auto& dust = Point("Dust", top.GetTransform(), {0, record.size.y * 0.25f, 0});
    auto& trail = dust.AddComponent<Engine::TrailRenderer>();
    trail.SetTime(0.35f);
    trail.SetStartWidth(record.size.x * 0.6f);
    trail.SetEndWidth(0);
    trail.SetStartColor({0.85f, 0.82f, 0.75f, 0.7f});
    // The same colour with no opacity, so the tail fades out without changing hue while it narrows
    // to nothing.
    trail.SetEndColor({0.85f, 0.82f, 0.75f, 0});
    auto& checker = top.GetGameObject().AddComponent<KovrenGame::SliceTargetTrailChecker>();
    checker.target = Ref<GameObject>(dust);
    checker.startOnDeath = true;
}

}  // namespace

// Indexes count from 0 in palette order, so a kind named "Box" gets "Target_Box_0" for its first
// colour.
std::string PaletteMaterialName(const TargetRecord& record, size_t index) { return MaterialName(record) + "_" + std::to_string(index); }

// Palette materials keep the kind's own shader, as they replace the body's material; the glaze is
// a separate surface and is Lit whatever the body uses.
void RegisterDressingMaterials(const TargetRecord& record) {
    for (size_t i = 0; i < record.dressing.palette.size(); ++i)
        Engine::Resources::Emplace<Engine::Material>(PaletteMaterialName(record, i), PaletteMaterialName(record, i), record.shader,
                                                     record.dressing.palette[i]);
    if (record.dressing.glaze)
        Engine::Resources::Emplace<Engine::Material>(GlazeMaterialName(record), GlazeMaterialName(record), Engine::ShaderKind::Lit,
                                                     record.dressing.glaze->color);
}

// Expects a target that is still inactive, with its mesh root and both halves' renderers set. The
// steps work from the record, the target and the halves, and none looks up an object that another
// step has made.
void DressTarget(const TargetRecord& record, KovrenGame::SliceTargetDefault& target, KovrenGame::SliceRigid& top,
                 KovrenGame::SliceRigid& bottom, Engine::Transform& parent) {
    const TargetDressingRecord& dressing = record.dressing;
    if (!dressing.palette.empty()) AddPalette(record, target, top, bottom);
    if (dressing.swell) AddSwell(*dressing.swell, target);
    // The count has no optional around it, so 0 is what means no counter.
    if (dressing.hitCount > 0) AddHitCounter(record, target);
    if (dressing.burst) AddBurst(record, target, parent);
    if (dressing.splinters) AddSplinters(record, target);
    if (dressing.shards) AddShards(record, target, bottom);
    if (dressing.glaze) AddGlaze(record, top);
    if (dressing.dustTrail) AddDustTrail(record, top);
}

}  // namespace KovrenContent
