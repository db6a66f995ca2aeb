/*
 * Builds the cosmetic assets from StoreData: for an item its materials, icons and three model
 * prefabs, gathered in a data entry in the container of its kind. FillKind walks the items of a
 * kind, Fill completes the fields shared by the kinds, and a small callback adds what is special
 * to one. Parts of this are joined by asset name alone, so the names made when registering must
 * match those asked for later. The outline sprite must exist before the first Fill, and the
 * resources asset before the manager prefab's builder runs.
 */
#include "content/store/StoreContent.h"

#include <cmath>
#include <string>

#include "content/core/Assets.h"
#include "content/store/StoreData.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/core/Transform.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Sprite.h"
#include "game/store/CosmeticContainers.h"
#include "game/store/CosmeticManager.h"

namespace KovrenContent {
namespace {

using KovrenGame::CosmeticData;

// Side of the square images in pixels. The drawing code divides by it, so its radii are fractions
// of the side and the shapes scale with this number.
constexpr int kIconSize = 96;
constexpr Engine::Color kSilhouetteColor{0.18f, 0.18f, 0.22f, 1};

// Alpha is kept as it is, so shading a colour does not change its opacity. A channel of 0.8 with k
// = 0.55 becomes 0.44.
Engine::Color Scaled(const Engine::Color& c, float k) { return {c.r * k, c.g * k, c.b * k, c.a}; }

// A disc of the item's colour with a lighter crown and a dark rim: the store button image.
Engine::Sprite& Icon(const std::string& name, Engine::Color color) {
    return Engine::Resources::Add(name, Engine::Sprite::Generate(kIconSize, kIconSize, [color](int x, int y) {
                                      // Adding half a pixel samples the pixel's centre and keeps
                                      // the shape symmetric: x = 47 gives about -0.005 and x = 48
                                      // about +0.005.
                                      const float dx = (static_cast<float>(x) + 0.5f) / kIconSize - 0.5f;
                                      const float dy = (static_cast<float>(y) + 0.5f) / kIconSize - 0.5f;
                                      const float r = std::sqrt(dx * dx + dy * dy);
                                      // The tests go from the outside in, so their order matters.
                                      // A pixel at r = 0.43 passes the first and gets the dark
                                      // rim, and the crown test is reached only for r up to 0.40.
                                      if (r > 0.46f) return Engine::Color::Clear();
                                      if (r > 0.40f) return Scaled(color, 0.55f);
                                      return dy > 0.12f ? Scaled(color, 1.2f) : color;
                                  }));
}

// A ring: the frame drawn around the selected item.
Engine::Sprite& Outline(const std::string& name) {
    return Engine::Resources::Add(name, Engine::Sprite::Generate(kIconSize, kIconSize, [](int x, int y) {
                                      const float dx = (static_cast<float>(x) + 0.5f) / kIconSize - 0.5f;
                                      const float dy = (static_cast<float>(y) + 0.5f) / kIconSize - 0.5f;
                                      const float r = std::sqrt(dx * dx + dy * dy);
                                      // The ring is 0.08 of the side wide, about 7.7 pixels at 96.
                                      // It starts inside the icon's edge at 0.46, so it overlaps
                                      // the rim when drawn over an icon. The upper limit clears
                                      // the corners, where r reaches about 0.7.
                                      return r > 0.42f && r <= 0.5f ? Engine::Color::White() : Engine::Color::Clear();
                                  }));
}

// The item's parts under `root`; a silhouette draws every part in one dark colour.
void BuildModel(Engine::Transform& root, const CosmeticRecord& record, bool silhouette) {
    for (size_t i = 0; i < record.model.size(); ++i) {
        const CosmeticModelPart& part = record.model[i];
        auto& object = Engine::GameObject::Create(record.name + "_Part" + std::to_string(i), &root);
        // Position and scale are local to the root passed as the parent, so the model moves and
        // scales with it.
        object.GetTransform().SetLocalPosition(part.position);
        object.GetTransform().SetLocalScale(part.scale);
        auto& renderer = object.AddComponent<Engine::MeshRenderer>();
        // ReadItem has already refused names that FindPrimitive does not know, so a mesh is found
        // here for items read from the data.
        renderer.SetMesh(Engine::Mesh::FindPrimitive(part.primitive));
        // This must give the same names as RegisterMaterials. For an item "A", part 1 uses
        // "A_Part1_Mat", while the parts of its silhouette share "A_Siluet_Mat".
        const std::string materialName = record.name + (silhouette ? "_Siluet" : "_Part" + std::to_string(i)) + "_Mat";
        renderer.SetSharedMaterial(&RequireAsset<Engine::Material>(materialName));
    }
}

// Registers one lit material per model part in that part's colour, plus a single unlit one for the
// silhouette, so its parts merge into a flat shape. BuildModel requires these by name, so this
// must come before a builder of the item runs.
void RegisterMaterials(const CosmeticRecord& record) {
    for (size_t i = 0; i < record.model.size(); ++i)
        Engine::Resources::Emplace<Engine::Material>(record.name + "_Part" + std::to_string(i) + "_Mat", "Cosmetic",
                                                     Engine::ShaderKind::Lit, record.model[i].color);
    Engine::Resources::Emplace<Engine::Material>(record.name + "_Siluet_Mat", "CosmeticSiluet", Engine::ShaderKind::Unlit,
                                                 kSilhouetteColor);
}

template <class ObjectKind>
Engine::Prefab<KovrenGame::CosmeticObject> ModelPrefab(const CosmeticRecord& record) {
    // The record is captured by value, because the builder can run after the reference passed in
    // has gone. The ObjectKind component is added last, when the model's parts are already in
    // place under the root.
    return Engine::Prefab<KovrenGame::CosmeticObject>(record.name + "_MDL", [record]() -> KovrenGame::CosmeticObject& {
        auto& root = Engine::GameObject::Create(record.name + "_MDL");
        BuildModel(root.GetTransform(), record, false);
        return root.AddComponent<ObjectKind>();
    });
}

// Builds a display model for the shop: the same parts as ModelPrefab but with no cosmetic
// component on the root. The name is worked out once and used for both the prefab and the object
// it creates.
Engine::Prefab<Engine::GameObject> ShopPrefab(const CosmeticRecord& record, bool silhouette) {
    const std::string name = record.name + (silhouette ? "_SiluetShop" : "_Shop");
    return Engine::Prefab<Engine::GameObject>(name, [record, name, silhouette]() -> Engine::GameObject& {
        auto& root = Engine::GameObject::Create(name);
        BuildModel(root.GetTransform(), record, silhouette);
        return root;
    });
}

// ObjectKind cannot be deduced from the arguments, so callers must name it. It decides just the
// component on the item's in-game model; the shop models and sprites do not depend on it.
template <class ObjectKind>
void Fill(CosmeticData& data, const CosmeticRecord& record) {
    RegisterMaterials(record);
    data.cosmeticName = record.name;
    data.offerOrder = record.offerOrder;
    data.bonusContainerList = record.bonuses;
    data.cosmeticBlueprint = ModelPrefab<ObjectKind>(record);
    data.storeName = record.storeName;
    data.storeDescription = record.storeDescription;
    data.shopBlueprint = ShopPrefab(record, false);
    data.siluetShopBlueprint = ShopPrefab(record, true);
    // front() is valid because ReadItem demands at least one model part. The order of the parts
    // therefore matters: the first one also gives the icon its colour.
    data.cosmeticSprite = &Icon(record.name + "_Icon", record.model.front().color);
    // Uses the same drawing as the normal icon, so the dark version still has a rim and a crown,
    // in shades of the silhouette colour.
    data.siluetSprite = &Icon(record.name + "_SiluetIcon", kSilhouetteColor);
    // The items share this one sprite, which RegisterStoreContent creates before it fills the
    // containers.
    data.outlineSprite = &RequireAsset<Engine::Sprite>("CosmeticOutline");
    data.cost = record.cost;
    data.flags = record.flags;
    data.endGameReward = record.endGameReward;
    data.endGameRewardOrder = record.endGameRewardOrder;
}

template <class Data, class ObjectKind, class Extra>
void FillKind(std::vector<Data>& list, Data& defaultData, const CosmeticKindRecord& kind, Extra&& extra) {
    for (const CosmeticRecord& record : kind.items) {
        Data data;
        Fill<ObjectKind>(data, record);
        extra(data, record);
        list.push_back(std::move(data));
        // The local entry was moved into the list, so the default is copied from list.back(). It
        // is a separate entry: later changes to the one in the list do not reach it. ReadKind
        // guarantees that the default name matches an item.
        if (record.name == kind.defaultName) defaultData = list.back();
    }
}

}  // namespace

void RegisterStoreContent() {
    const StoreData& data = StoreContentData();
    Outline("CosmeticOutline");

    auto& costumes = Engine::Resources::Emplace<KovrenGame::CostumeContainer>("CostumeContainer");
    FillKind<KovrenGame::CostumeData, KovrenGame::CostumeObject>(
        costumes.costumeDataList, costumes.defaultCostumeData, data.costumes,
        [](KovrenGame::CostumeData& costume, const CosmeticRecord& record) { costume.description = record.description; });
    auto& handCostumes = Engine::Resources::Emplace<KovrenGame::HandCostumeContainer>("HandCostumeContainer");
    // Hand costumes have no fields beyond the shared ones, so their callback does nothing.
    FillKind<KovrenGame::HandCostumeData, KovrenGame::HandCostumeObject>(handCostumes.handCostumeDataList,
                                                                         handCostumes.defaultHandCostumeData, data.handCostumes,
                                                                         [](KovrenGame::HandCostumeData&, const CosmeticRecord&) {});
    auto& accessories = Engine::Resources::Emplace<KovrenGame::AccessoryContainer>("AccessoryContainer");
    FillKind<KovrenGame::AccessoryData, KovrenGame::AccessoryObject>(
        accessories.accessoryDataList, accessories.defaultAccessoryData, data.accessories,
        [](KovrenGame::AccessoryData& accessory, const CosmeticRecord& record) { accessory.isCreated = record.isCreated; });

    // Ties the three containers together in one asset, so the manager needs a single lookup. The
    // pointers refer to the registered containers and do not own them.
    auto& resources = Engine::Resources::Emplace<KovrenGame::CosmeticResources>(kCosmeticResourcesAsset);
    resources.costumeContainer = &costumes;
    resources.handCostumeContainer = &handCostumes;
    resources.accessoryContainer = &accessories;

    Engine::Resources::Emplace<KovrenGame::CosmeticManagerEventBindings>("CosmeticManagerEventBindings");
}

Engine::Prefab<KovrenCore::ManagerBase> CosmeticManagerPrefab() {
    static const Engine::Prefab<KovrenCore::ManagerBase> prefab("CosmeticManager", []() -> KovrenCore::ManagerBase& {
        auto& manager = Engine::GameObject::Create("CosmeticManager").AddComponent<KovrenGame::CosmeticManager>();
        // The lookup happens when the builder runs, so the prefab may be requested before
        // RegisterStoreContent but not built before it.
        manager.cosmeticResources = &RequireAsset<KovrenGame::CosmeticResources>(kCosmeticResourcesAsset);
        return manager;
    });
    return prefab;
}

}  // namespace KovrenContent
