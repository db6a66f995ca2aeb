/*
 * Builds the pick-ups, the flying coins and the heat manager from the checked pickups data.
 * RegisterPickupsContent has to run before AddCoinSpawner, which requires by name the
 * CoinSpawnerData asset that the former emplaces. The prefabs are made on first request and kept
 * in function statics. Their build functions look the data up again instead of holding references
 * to it.
 */
#include "content/runner/PickupsContent.h"

#include <string>

#include "content/art/SpriteArt.h"
#include "content/core/Assets.h"
#include "content/runner/PickupsData.h"
#include "engine/core/Resources.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/runner/Coin.h"
#include "game/runner/CoinSpawner.h"
#include "game/runner/HeatManager.h"

namespace KovrenContent {
namespace {

// The coin counter's icon in the coin layer, whose origin is the screen centre (1080 × 1920).
constexpr Engine::Vector3 kCounterPosition{252, 830, 0};

// The star coin has its own icon and ignores the style's colour. Other types get a panel whose
// name carries the enum number, so two types do not ask for the same name. The second colour is
// the first at 70 %: a channel of 0.5 becomes 0.35, with alpha fixed at 1.
Engine::Sprite& CoinSprite(const CoinStyleRecord& style) {
    if (style.coinType == KovrenGame::CoinType::StarCoin) return Art::CoinIcon();
    const std::string name = "Coin" + std::to_string(static_cast<int>(style.coinType));
    return Art::RoundedPanel(name, style.color, Engine::Color(style.color.r * 0.7f, style.color.g * 0.7f, style.color.b * 0.7f, 1), 40);
}

Engine::Prefab<KovrenGame::Coin> CoinPrefab() {
    static const Engine::Prefab<KovrenGame::Coin> prefab("Coin", []() -> KovrenGame::Coin& {
        auto& object = Engine::GameObject::CreateWith<Engine::RectTransform>("Coin");
        auto& rect = static_cast<Engine::RectTransform&>(object.GetTransform());
        rect.SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
        const float size = PickupsContentData().coinSize;
        rect.SetSizeDelta({size, size});
        auto& image = object.AddComponent<Engine::Image>();
        image.SetSprite(&Art::CoinIcon());
        // Coins pass over the interface, so they must not take the touches meant for what lies
        // below.
        image.SetRaycastTarget(false);
        return object.AddComponent<KovrenGame::Coin>();
    });
    return prefab;
}

// Of() is dereferenced without a null test, here and in the lambda: ReadPickupsData refuses a file
// that lacks one of the three kinds.
Engine::Prefab<KovrenGame::CollectableBase> BuildCollectablePrefab(KovrenGame::CollectableTypes kind) {
    const CollectableRecord& record = *PickupsContentData().Of(kind);
    return Engine::Prefab<KovrenGame::CollectableBase>(record.name, [kind]() -> KovrenGame::CollectableBase& {
        const CollectableRecord& r = *PickupsContentData().Of(kind);
        auto& object = Engine::GameObject::Create(r.name);
        auto& body = Engine::GameObject::Create("Body", &object.GetTransform());
        body.GetTransform().SetLocalPosition({0, 0.6f, 0});
        body.GetTransform().SetLocalScale(r.scale);
        auto& renderer = body.AddComponent<Engine::MeshRenderer>();
        const Engine::PrimitiveType shape = kind == KovrenGame::CollectableTypes::Money ? Engine::PrimitiveType::Cylinder
                                            : kind == KovrenGame::CollectableTypes::Ore ? Engine::PrimitiveType::Cube
                                                                                        : Engine::PrimitiveType::Sphere;
        renderer.SetMesh(&Engine::Mesh::Primitive(shape));
        // Objects with the same record name share one material: the first build creates it and
        // later ones load it. The colour therefore comes from whichever build was first.
        const std::string paint = r.name + "Paint";
        auto* material = Engine::Resources::Load<Engine::Material>(paint);
        if (!material) material = &Engine::Resources::Emplace<Engine::Material>(paint, paint, Engine::ShaderKind::Lit, r.color);
        renderer.SetSharedMaterial(material);
        // The trigger sits on the root, not on the scaled body, so the record's scale changes the
        // look but not the reach. Radius 0.6 about a centre at 0.6 covers heights 0 to 1.2.
        auto& trigger = object.AddComponent<Engine::SphereCollider>();
        trigger.SetIsTrigger(true);
        trigger.SetRadius(0.6f);
        trigger.SetCenter({0, 0.6f, 0});
        object.AddComponent<Engine::Rigidbody>().SetIsKinematic(true);
        auto& collectable = object.AddComponent<KovrenGame::CollectableBase>();
        collectable.collectableType = kind;
        collectable.value = r.value;
        collectable.increaseRatePerLevel = r.increaseRatePerLevel;
        collectable.hitCountToDeath = r.hitCountToDeath;
        collectable.stunOnHit = r.stunOnHit;
        collectable.collectAudio = r.collectAudio;
        collectable.changePitch = r.changePitch;
        return collectable;
    });
}

}  // namespace

void RegisterPickupsContent() {
    const PickupsData& data = PickupsContentData();
    auto& coins = Engine::Resources::Emplace<KovrenGame::CoinSpawnerData>(kCoinSpawnerDataAsset, kCoinSpawnerDataAsset);
    coins.currentCoinType = data.currentCoinType;
    // The profiles hold the sprites' addresses, so the sprites have to live as long as the asset
    // does.
    for (const CoinStyleRecord& style : data.coinStyles) coins.coinProfileList.push_back({style.coinType, &CoinSprite(style)});
}

Engine::Prefab<KovrenCore::ManagerBase> HeatManagerPrefab() {
    static const Engine::Prefab<KovrenCore::ManagerBase> prefab("HeatManager", []() -> KovrenCore::ManagerBase& {
        return Engine::GameObject::Create("HeatManager").AddComponent<KovrenGame::HeatManager>();
    });
    return prefab;
}

Engine::Prefab<KovrenGame::CollectableBase> CollectablePrefab(KovrenGame::CollectableTypes kind) {
    // The enum's number is the index into this array, so the entries must stand in the order of
    // the enumerators. A new kind needs an entry here, and a record in the data file. The first
    // call builds all three, whichever kind is asked for.
    static const Engine::Prefab<KovrenGame::CollectableBase> prefabs[] = {BuildCollectablePrefab(KovrenGame::CollectableTypes::Money),
                                                                          BuildCollectablePrefab(KovrenGame::CollectableTypes::Durability),
                                                                          BuildCollectablePrefab(KovrenGame::CollectableTypes::Ore)};
    return prefabs[static_cast<int>(kind)];
}

void AddCoinSpawner(Engine::GameObject& gameCanvas) {
    auto& layer = Engine::GameObject::CreateWith<Engine::RectTransform>("CoinLayer", &gameCanvas.GetTransform());
    auto& rect = static_cast<Engine::RectTransform&>(layer.GetTransform());
    // A zero-sized rect anchored at the centre makes the children's positions count from the
    // middle of the screen. On the 1080 × 1920 layout the target at (252, 830) lies 960 - 830 =
    // 130 below the top edge and 540 - 252 = 288 in from the right.
    rect.SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    rect.SetSizeDelta({0, 0});
    auto& target = Engine::GameObject::CreateWith<Engine::RectTransform>("CoinTarget", &layer.GetTransform());
    target.GetTransform().SetLocalPosition(kCounterPosition);
    auto& spawner = layer.AddComponent<KovrenGame::CoinSpawner>();
    spawner.coinText = Engine::Ref<Engine::Transform>(target.GetTransform());
    spawner.coinSpawnerData = &RequireAsset<KovrenGame::CoinSpawnerData>(kCoinSpawnerDataAsset);
    spawner.coinBlueprint = CoinPrefab();
}

}  // namespace KovrenContent
