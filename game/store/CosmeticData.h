#pragma once
// CosmeticData: the design-time record of one cosmetic item, and its three kinds. The
// manager works on copies, so the records are plain values; the models are prefabs and the
// images are sprite assets owned by the resource registry.
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "game/store/BonusContainer.h"
#include "game/store/CosmeticFlags.h"
#include "game/store/CosmeticObject.h"

namespace Engine {
class Sprite;
}

namespace KovrenGame {

// The store's tabs.
enum class CosmeticType { Skin = 0, Costume = 1, Accessory = 2 };

struct CosmeticData {
    std::string cosmeticName;
    int offerOrder = 0;
    std::vector<BonusContainer> bonusContainerList;
    Engine::Prefab<CosmeticObject> cosmeticBlueprint;
    std::string storeName;
    std::string storeDescription;
    Engine::Prefab<Engine::GameObject> shopBlueprint;
    Engine::Prefab<Engine::GameObject> siluetShopBlueprint;
    Engine::Sprite* cosmeticSprite = nullptr;
    Engine::Sprite* siluetSprite = nullptr;
    Engine::Sprite* outlineSprite = nullptr;
    int cost = 0;
    CosmeticFlags flags;
    bool endGameReward = false;
    int endGameRewardOrder = 0;

    // The item's id within its kind: the key of every save and remote entry.
    const std::string& CosmeticID() const { return cosmeticName; }
};

struct CostumeData : CosmeticData {
    std::string description;
    Engine::Prefab<Engine::GameObject> collectableParticleBlueprint;
    std::string collectableCollectParticle;
};

struct HandCostumeData : CosmeticData {};

struct AccessoryData : CosmeticData {
    bool isCreated = true;
};

}  // namespace KovrenGame
