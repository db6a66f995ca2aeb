/*
 * Builds the sword and the player from primitive shapes, sized and coloured by the combat data,
 * and registers the assets they share. RegisterCombatContent has to run first: it fills Resources
 * with the part records, their materials, the two containers and the hand's controller. The prefab
 * factories and BuildPlayer then fetch those assets by name, so a name must be spelt the same on
 * both sides. A part is built around its own origin, the sword template supplies the mount points
 * that place it, and the player receives the template together with the default container.
 */
#include "content/combat/CombatContent.h"

#include <string>

#include "content/art/MeshArt.h"
#include "content/art/ParticleArt.h"
#include "content/combat/CombatData.h"
#include "content/core/Assets.h"
#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/render/TrailRenderer.h"
#include "game/combat/PlayerHand.h"
#include "game/combat/Slicer.h"
#include "game/combat/SwordPartData.h"
#include "game/store/CosmeticController.h"

namespace KovrenContent {
namespace {

using KovrenGame::SwordPartsType;

// The registration loop walks this list, so a type left out would get no records in either
// container. Its order is also the order of the records in the containers.
constexpr SwordPartsType kTypes[] = {SwordPartsType::Durability, SwordPartsType::Power, SwordPartsType::Speed, SwordPartsType::Width,
                                     SwordPartsType::Length};
// The crack shape is blend shape 5 of the blade's meshes: each declares six.
constexpr int kBladeBlendShapes = 6;
// Starting value of the blade material's filler, set on the power parts only.
constexpr float kColdFiller = 0.2f;
// How polished each part looks: the blade shines, the guard a little, the grip hardly.
constexpr const char* kSmoothnessKey = "_Smoothness";
// The width and length types would fall through to the grip's value, but no material is made for
// them.
float PartSmoothness(SwordPartsType type) {
    return type == SwordPartsType::Power ? 0.85f : type == SwordPartsType::Durability ? 0.55f : 0.2f;
}

// Names both the record asset and the part's prefab, for example "SwordPart_Power_3".
std::string RecordName(SwordPartsType type, int level) {
    return std::string("SwordPart_") + SwordPartTypeName(type) + "_" + std::to_string(level);
}
// Registration stores the material under this name and the part's factory looks it up again, so
// both must go through this function.
std::string MaterialName(SwordPartsType type, int level) {
    return std::string("SwordPartMaterial_") + SwordPartTypeName(type) + "_" + std::to_string(level);
}

// Each part keeps the ladder's colour, a little darker for the guard and the grip so the
// blade stands out.
Engine::Color PartColor(SwordPartsType type, int level) {
    const Engine::Color c = CombatContentData().ColorAt(level);
    // Only the colour channels are scaled and alpha stays 1. A ladder colour of 0.5 red gives 0.5
    // on the blade, 0.4 on the guard and 0.3 on the grip.
    const float shade = type == SwordPartsType::Power ? 1.0f : type == SwordPartsType::Durability ? 0.8f : 0.6f;
    return {c.r * shade, c.g * shade, c.b * shade, 1};
}

// Finds or creates a plain lit material by name. The first caller's colour wins: a later call with
// the same name and another colour gets the existing material unchanged, so each colour needs its
// own name. This lets the player be built more than once without registering the skin twice.
Engine::Material& FlatMaterial(const std::string& name, Engine::Color color) {
    if (auto* known = Engine::Resources::Load<Engine::Material>(name)) return *known;
    return Engine::Resources::Emplace<Engine::Material>(name, name, Engine::ShaderKind::Lit, color);
}

// A child shaped as a scaled primitive, drawn with `material`.
template <class R>
R& Shape(const char* name, Engine::Transform& parent, Engine::PrimitiveType primitive, Engine::Vector3 position, Engine::Vector3 scale,
         Engine::Material& material) {
    // Position and scale are local to the parent, so a shape follows any scaling of the mount
    // point above it.
    auto& object = Engine::GameObject::Create(name, &parent);
    object.GetTransform().SetLocalPosition(position);
    object.GetTransform().SetLocalScale(scale);
    auto& renderer = object.AddComponent<R>();
    // The two renderer types name their mesh setter differently. The choice is made at compile
    // time, because the branch for the other type would not compile.
    if constexpr (std::is_same_v<R, Engine::SkinnedMeshRenderer>)
        renderer.SetSharedMesh(&Engine::Mesh::Primitive(primitive));
    else
        renderer.SetMesh(&Engine::Mesh::Primitive(primitive));
    renderer.SetSharedMaterial(&material);
    return renderer;
}

// Builds the power part: two meshes, the cutting body, the run trail and the fire. Everything
// starts at the part's origin and runs along +z, so scaling the mount point's length stretches the
// blade away from the guard instead of through it.
void BuildBlade(KovrenGame::SwordPartBase& part, Engine::Material& material) {
    const CombatData& data = CombatContentData();
    auto& root = part.GetTransform();
    // Centred at half its length, so the near end sits on the origin. A blade 1.6 long has its
    // centre at 0.8 and spans 0 to 1.6.
    auto& blade =
        Shape<Engine::SkinnedMeshRenderer>("Blade", root, Engine::PrimitiveType::Cube, {0, 0, data.blade.z * 0.5f}, data.blade, material);
    blade.SetBlendShapeCount(kBladeBlendShapes);
    // A square block turned 45 degrees about y makes the point. Its side is 0.7 of the blade's
    // width because a square's diagonal is about 1.41 times its side: a width of 0.14 gives a side
    // of 0.098 and a diagonal of about 0.139, so the corners meet the blade's edges.
    auto& tip = Shape<Engine::SkinnedMeshRenderer>("Tip", root, Engine::PrimitiveType::Cube, {0, 0, data.blade.z},
                                                   {data.blade.x * 0.7f, data.blade.y, data.blade.x * 0.7f}, material);
    tip.GetTransform().SetLocalEulerAngles({0, 45, 0});
    tip.SetBlendShapeCount(kBladeBlendShapes);
    // Both meshes carry the same number of blend shapes, so one shape index is valid across the
    // whole list. Heat is shown through the long mesh's renderer, and the tip shares its material.
    part.skinnedRendererList = {&blade, &tip};
    part.heatRenderer = &blade;

    // The blade's own body: what slices, and what flies off when the sword breaks.
    auto& collider = part.GetGameObject().AddComponent<Engine::BoxCollider>();
    // Same centre and size as the blade mesh; the tip's point reaches beyond this box.
    collider.SetCenter({0, 0, data.blade.z * 0.5f});
    collider.SetSize(data.blade);
    // As a trigger the blade reports overlaps without pushing what it passes through.
    collider.SetIsTrigger(true);
    auto& body = part.GetGameObject().AddComponent<Engine::Rigidbody>();
    // Kinematic and without gravity, the body follows the hand's transform instead of falling. The
    // part keeps pointers to the body and the collider.
    body.SetIsKinematic(true);
    body.SetUseGravity(false);
    part.col = &collider;
    part.rb = &body;
    part.GetGameObject().AddComponent<KovrenGame::Slicer>();  // the targets know the blade by it

    // The trail hangs at the blade's far end, where the motion is widest, and narrows and fades to
    // nothing over 0.18 seconds.
    auto& trailObject = Engine::GameObject::Create("RunTrail", &root);
    trailObject.GetTransform().SetLocalPosition({0, 0, data.blade.z});
    auto& trail = trailObject.AddComponent<Engine::TrailRenderer>();
    trail.SetTime(0.18f);
    trail.SetStartWidth(0.12f);
    trail.SetEndWidth(0.0f);
    trail.SetStartColor({1, 1, 1, 0.6f});
    trail.SetEndColor({1, 1, 1, 0});
    // The part holds the trail and the fire in separate lists, so each effect can be handled apart
    // from the other.
    part.inRunObjectsList = {&trailObject};

    // The flames start from the middle of the blade, in a small sphere around that point.
    auto& fireObject = Engine::GameObject::Create("Fire", &root);
    fireObject.GetTransform().SetLocalPosition({0, 0, data.blade.z * 0.5f});
    auto& fire = fireObject.AddComponent<Engine::ParticleSystem>();
    fire.Main().startColor = {1.0f, 0.45f, 0.1f, 1};
    fire.Main().startLifetime = 0.4f;
    fire.Main().startSpeed = 1.2f;
    fire.Main().startSize = 0.12f;
    fire.Emission().rateOverTime = 40;
    fire.Shape().shape = Engine::ParticleShapeType::Sphere;
    fire.Shape().radius = 0.1f;
    part.onFireObjectList = {&fireObject};
}

// Builds the durability part: a bar centred on the origin with a gem on top. The bar alone goes
// into the skinned list, since the gem uses a plain mesh renderer.
void BuildGuard(KovrenGame::SwordPartBase& part, Engine::Material& material, int level) {
    const CombatData& data = CombatContentData();
    auto& guard =
        Shape<Engine::SkinnedMeshRenderer>("Guard", part.GetTransform(), Engine::PrimitiveType::Cube, {0, 0, 0}, data.guard, material);
    // The gem is 1.4 times as wide as the guard is high and is centred on the guard's top face, so
    // half of it shows. A guard 0.09 high gets a gem of 0.126, rising 0.063 above it.
    const float gem = data.guard.y * 1.4f;
    // The gem takes its colour from the opposite end of the ladder to contrast with the guard:
    // level 3 uses the colour of level 21. At level 12 both come from the same step, and only the
    // guard's shade differs.
    auto& gemMaterial = FlatMaterial("SwordGem_" + std::to_string(level), CombatContentData().ColorAt(24 - level));
    gemMaterial.SetFloat(kSmoothnessKey, 0.9f);
    Shape<Engine::MeshRenderer>("Gem", part.GetTransform(), Engine::PrimitiveType::Sphere, {0, data.guard.y * 0.5f, 0}, {gem, gem, gem},
                                gemMaterial);
    part.skinnedRendererList = {&guard};
}

// Builds the speed part, which runs backwards from its origin along -z so that its front end meets
// the guard. The pommel closes the far end.
void BuildGrip(KovrenGame::SwordPartBase& part, Engine::Material& material) {
    const CombatData& data = CombatContentData();
    // The cylinder stands along y: turned to lie along the sword, behind the guard.
    auto& grip = Shape<Engine::SkinnedMeshRenderer>("Grip", part.GetTransform(), Engine::PrimitiveType::Cylinder,
                                                    {0, 0, -data.grip.z * 0.5f}, {data.grip.x, data.grip.z * 0.5f, data.grip.y}, material);
    // The scale is applied before this turn, so the mesh's y scale becomes the length along the
    // sword. It is half the grip's length because the cylinder primitive is two units tall.
    grip.GetTransform().SetLocalEulerAngles({90, 0, 0});
    // Wider than the grip, 0.162 for a grip of 0.09, so the ball stands out around its end.
    const float pommel = data.grip.x * 1.8f;
    Shape<Engine::MeshRenderer>("Pommel", part.GetTransform(), Engine::PrimitiveType::Sphere, {0, 0, -data.grip.z},
                                {pommel, pommel, pommel}, material);
    part.skinnedRendererList = {&grip};
}

// Creates the controller that BuildPlayer gives to the hand's animator. Every layer has the same
// two states, Idle and Swing, driven by the one "Swinging" bool, so layers differ only in name and
// starting weight.
Engine::AnimatorController& RegisterHandController() {
    auto& controller = Engine::Resources::Emplace<Engine::AnimatorController>(kHandControllerAsset);
    for (const char* name : {"Swinging", "VerticalSlice", "HighScore", "SwerveBonus"}) controller.AddBool(name);
    controller.AddTrigger("Idle");
    controller.AddTrigger("Stun");
    controller.AddFloat("SliceSpeed", 1);
    // Weights as the hand starts: the swerve slice and the default stance play.
    const std::pair<const char*, float> layers[] = {{"Hand", 0},    {"SwerveSlice", 1}, {"VerticalSlice", 0}, {"Stun", 0},
                                                    {"Default", 1}, {"Quick", 0},       {"Penetrating", 0},   {"Boomerang", 0}};
    for (const auto& [name, weight] : layers) {
        // This reference is used only within its own pass, before the next layer is added.
        auto& layer = controller.AddLayer(name, weight);
        layer.AddState("Idle");
        auto& swing = layer.AddState("Swing", 0.6f);
        // The "SliceSpeed" parameter scales the playback of the swing; its default of 1 leaves the
        // 0.6 length as it is.
        swing.SpeedParameter("SliceSpeed");
        // Idle is the front state because it was added first; swapping the two AddState calls
        // would hang this transition on Swing. It is fetched from the list here, after Swing has
        // been added, so no older reference has to survive the list growing.
        layer.states.front().AddTransition("Swing", 0.1f).When("Swinging", Engine::AnimatorConditionMode::If);
        swing.AddTransition("Idle", 0.1f).When("Swinging", Engine::AnimatorConditionMode::IfNot);
    }
    return controller;
}

}  // namespace

// Fills the ladder: five types by 25 levels make 125 records, all in the full container, with one
// per type in the default one. The containers store pointers to the records held by Resources, not
// copies.
void RegisterCombatContent() {
    const CombatData& data = CombatContentData();
    auto& all = Engine::Resources::Emplace<KovrenGame::SwordPartsContainerData>(kAllSwordPartsAsset);
    auto& defaults = Engine::Resources::Emplace<KovrenGame::SwordPartsContainerData>(kDefaultSwordPartsAsset);
    for (SwordPartsType type : kTypes) {
        // Width and length only scale the sword, so their records carry a value but no material
        // and no template.
        const bool visible = type != SwordPartsType::Width && type != SwordPartsType::Length;
        for (int level = 0; level < kSwordPartLevels; ++level) {
            auto& record = Engine::Resources::Emplace<KovrenGame::SwordPartDataDefault>(RecordName(type, level));
            record.partLevel = level;
            // Indexing by level is in range because reading the data insists on exactly one row
            // for each level.
            record.partValue = data.levels[static_cast<size_t>(level)].ValueOf(type);
            record.targetPartType = type;
            record.hasNoTemplate = !visible;
            record.displayName = data.displayNames.at(type) + " Lv." + std::to_string(level);
            record.additionalPowerValue = data.additionalPowerValue;
            if (visible) {
                auto& material = Engine::Resources::Emplace<Engine::Material>(MaterialName(type, level), MaterialName(type, level),
                                                                              Engine::ShaderKind::Lit, PartColor(type, level));
                // The filler belongs to the blade's heat display, so the guard and the grip are
                // left without it.
                if (type == SwordPartsType::Power) material.SetFloat(KovrenGame::SwordBase::FillerKey, kColdFiller);
                material.SetFloat(kSmoothnessKey, PartSmoothness(type));
                // The template's factory looks the material up by name, which is why the material
                // is registered just above.
                record.partTemplate = SwordPartPrefab(type, level);
            }
            all.swordPartDataList.push_back(&record);
            // True once per type, as the default level has been checked to lie on the ladder.
            if (level == data.defaultLevel) defaults.swordPartDataList.push_back(&record);
        }
    }
    RegisterHandController();
}

// Meant for the three visible types. Any other type would reach the grip branch, but its material
// lookup comes first and nothing is registered under that name. Type and level are captured by
// value because the factory outlives this call.
Engine::Prefab<KovrenGame::SwordPartBase> SwordPartPrefab(SwordPartsType type, int level) {
    return Engine::Prefab<KovrenGame::SwordPartBase>(RecordName(type, level), [type, level]() -> KovrenGame::SwordPartBase& {
        auto& part = Engine::GameObject::Create(std::string(SwordPartTypeName(type)) + "Part_" + std::to_string(level))
                         .AddComponent<KovrenGame::SwordPartBase>();
        part.swordPartType = type;
        // The material is shared by all instances of this type and level, so a change made on it
        // shows on every one of them.
        auto& material = RequireAsset<Engine::Material>(MaterialName(type, level));
        if (type == SwordPartsType::Power)
            BuildBlade(part, material);
        else if (type == SwordPartsType::Durability)
            BuildGuard(part, material, level);
        else
            BuildGrip(part, material);
        return part;
    });
}

// One prefab serves every caller, kept in a static. The stop action destroys each spark object
// once its burst ends, so whoever spawns one must not hold on to it.
Engine::Prefab<Engine::ParticleSystem> HitSparkPrefab() {
    static const Engine::Prefab<Engine::ParticleSystem> prefab("SwordHitSpark", []() -> Engine::ParticleSystem& {
        return Art::ConfigureBurst(Engine::GameObject::Create("SwordHitSpark").AddComponent<Engine::ParticleSystem>(),
                                   {.duration = 0.2f,
                                    .lifetime = 0.35f,
                                    .speed = 4,
                                    .size = 0.1f,
                                    .color = CombatContentData().hitParticle,
                                    .count = 14,
                                    .maxParticles = 24,
                                    .radius = 0.08f,
                                    .stopAction = Engine::ParticleStopAction::Destroy});
    });
    return prefab;
}

// The sword lies along +z from the hand: the grip and guard on the handle (scaled by width),
// the blade on the scale root at the guard (scaled by width and length).
Engine::Prefab<KovrenGame::SwordBase> SwordTemplatePrefab() {
    // The factory reads the containers by name, so the combat content has to be registered before
    // a sword is instantiated.
    static const Engine::Prefab<KovrenGame::SwordBase> prefab("SwordBase", []() -> KovrenGame::SwordBase& {
        const CombatData& data = CombatContentData();
        auto& object = Engine::GameObject::Create("SwordBase");
        auto& sword = object.AddComponent<KovrenGame::SwordBase>();
        auto& handle = Engine::GameObject::Create("HandleRoot", &object.GetTransform());
        auto& gripPoint = Engine::GameObject::Create("GripPoint", &handle.GetTransform());
        // The grip reaches back from this point towards the hand: with a grip length and a grip of
        // 0.42 each, it spans 0 to 0.42.
        gripPoint.GetTransform().SetLocalPosition({0, 0, data.gripLength});
        auto& guardPoint = Engine::GameObject::Create("GuardPoint", &handle.GetTransform());
        guardPoint.GetTransform().SetLocalPosition({0, 0, data.gripLength});
        auto& scaleRoot = Engine::GameObject::Create("ScaleRoot", &object.GetTransform());
        // Placing the scale root at the guard makes a longer blade grow forward from there; at the
        // hand's origin, scaling would also push the blade away from the guard.
        scaleRoot.GetTransform().SetLocalPosition({0, 0, data.gripLength});
        auto& bladePoint = Engine::GameObject::Create("BladePoint", &scaleRoot.GetTransform());
        // Half the guard's depth puts the blade's base on the guard's front face. With a depth of
        // 0.12 the unscaled blade starts 0.06 ahead, at 0.48 from the hand. The offset lies under
        // the scale root and so grows with length.
        bladePoint.GetTransform().SetLocalPosition({0, 0, data.guard.z * 0.5f});

        sword.swordScaleRoot = &scaleRoot.GetTransform();
        sword.handleRoot = &handle.GetTransform();
        // One mount point for each visible type; width and length have none, as they act through
        // the two roots.
        sword.swordPartSpawnDict = {{SwordPartsType::Durability, &guardPoint.GetTransform()},
                                    {SwordPartsType::Power, &bladePoint.GetTransform()},
                                    {SwordPartsType::Speed, &gripPoint.GetTransform()}};
        sword.allSwordPartsContainerData = &RequireAsset<KovrenGame::SwordPartsContainerData>(kAllSwordPartsAsset);
        sword.defaultSwordPartsContainerData = &RequireAsset<KovrenGame::SwordPartsContainerData>(kDefaultSwordPartsAsset);
        sword.hitParticleTemplate = HitSparkPrefab();
        sword.heatDamageCurve = Engine::AnimationCurve(data.heatDamageCurve);
        sword.heatReduceRate = data.heatReduceRate;
        sword.bossHelperMultiplierMax = data.bossHelperMultiplierMax;
        return sword;
    });
    return prefab;
}

// Assembles the player, the hand and everything the hand carries, then wires the components to
// each other. The object hierarchy matters: whatever hangs under the hand follows its swing, while
// the shadow hangs under the player and stays flat on the road.
KovrenGame::Player& BuildPlayer() {
    auto& object = Engine::GameObject::Create("Player");
    auto& player = object.AddComponent<KovrenGame::Player>();
    auto& handObject = Engine::GameObject::Create("PlayerHand", &object.GetTransform());
    handObject.GetTransform().SetLocalPosition({0.35f, 1.1f, 0});
    auto& hand = handObject.AddComponent<KovrenGame::PlayerHand>();
    auto& animator = handObject.AddComponent<Engine::Animator>();
    // Requires the controller to be registered already.
    animator.SetController(&RequireAsset<Engine::AnimatorController>(kHandControllerAsset));
    auto& skin = FlatMaterial("PlayerHandSkin", {0.96f, 0.76f, 0.62f, 1});
    Shape<Engine::MeshRenderer>("Fist", handObject.GetTransform(), Engine::PrimitiveType::Sphere, {0, 0, 0}, {0.3f, 0.26f, 0.32f}, skin);
    // The forearm runs from the fist down and back towards the camera, so the hand reads as
    // the player's own, reaching into the picture from its lower edge.
    auto& arm = Shape<Engine::MeshRenderer>("Forearm", handObject.GetTransform(), Engine::PrimitiveType::Capsule, {0.06f, -0.3f, -0.6f},
                                            {0.17f, 0.62f, 0.17f}, skin);
    arm.GetTransform().SetLocalEulerAngles({63, 0, 0});
    // A soft shadow on the road under the hand and the blade grounds them in the picture.
    Shape<Engine::MeshRenderer>("HandShadow", object.GetTransform(), Engine::PrimitiveType::Plane, {0.42f, 0.015f, 1.9f}, {0.06f, 1, 0.27f},
                                Art::SoftShadowMaterial());
    auto& spawnRoot = Engine::GameObject::Create("SwordSpawnRoot", &handObject.GetTransform());
    spawnRoot.GetTransform().SetLocalPosition({0, 0, -0.2f});
    spawnRoot.GetTransform().SetLocalEulerAngles({-15, 0, 0});  // the blade raised a little ahead of the hand
    hand.swordSpawnRoot = &spawnRoot.GetTransform();
    // The hand's own joint swings (its yaw tells where the swing stands); the sword's root
    // takes the impact shake.
    hand.swingRoot = &handObject.GetTransform();
    // Separate from the swing's joint, so shaking the sword does not disturb the yaw that marks
    // the swing's progress.
    hand.impactRoot = &spawnRoot.GetTransform();
    hand.handAnimator = &animator;

    // The worn cosmetics: the costume over the forearm, the hand costume over the fist and
    // the accessory at the wrist.
    const auto dress = [&](KovrenGame::CosmeticController& controller, const char* rootName, Engine::Vector3 position,
                           Engine::Vector3 euler = {0, 0, 0}) {
        // Each cosmetic gets its own empty root under the hand, so a costume can be swapped
        // without touching the hand's shapes, and it still moves with the swing.
        auto& root = Engine::GameObject::Create(rootName, &handObject.GetTransform());
        root.GetTransform().SetLocalPosition(position);
        root.GetTransform().SetLocalEulerAngles(euler);
        controller.targetParent = &root.GetTransform();
    };
    // The costume's sleeve lies along the lower forearm, towards the picture's edge.
    dress(handObject.AddComponent<KovrenGame::CostumeController>(), "CostumeRoot", {0.09f, -0.5f, -1.0f}, {63, 0, 0});
    // Centred on the fist, with the default of no rotation.
    dress(handObject.AddComponent<KovrenGame::HandCostumeController>(), "HandCostumeRoot", {0, 0, 0});
    dress(handObject.AddComponent<KovrenGame::AccessoryController>(), "AccessoryRoot", {0.04f, -0.05f, -0.22f});

    player.playerHand = &hand;
    player.swordTemplate = SwordTemplatePrefab();
    player.defaultSwordPartContainerData = &RequireAsset<KovrenGame::SwordPartsContainerData>(kDefaultSwordPartsAsset);
    // The same transform as the swing's joint: scaling it enlarges the fist, the arm, the sword
    // and the cosmetics together, but not the shadow.
    player.mushroomScaleRoot = &handObject.GetTransform();
    return player;
}

// Wraps the same builder the scene uses, so a spawned player and one built into a scene are alike.
Engine::Prefab<KovrenGame::Player> PlayerPrefab() {
    static const Engine::Prefab<KovrenGame::Player> prefab("Player", []() -> KovrenGame::Player& { return BuildPlayer(); });
    return prefab;
}

}  // namespace KovrenContent
