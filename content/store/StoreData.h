#pragma once
// The design data of the cosmetics ("store/cosmetics.json"): for each kind its items in
// list order and the name of its default item. Each item has its store texts, its offer
// position, cost and flags, whether it is a level reward and from which level, its sword
// bonuses and the low-poly parts its model is built from. Read and checked once per process.
#include <string>
#include <vector>

#include "content/core/DataFiles.h"
#include "engine/core/MathTypes.h"
#include "game/store/BonusContainer.h"
#include "game/store/CosmeticFlags.h"

namespace KovrenContent {

inline constexpr const char* kCosmeticsFile = "store/cosmetics.json";

struct CosmeticModelPart {
    std::string primitive;  // a built-in mesh name ("Cube", "Sphere", "Cylinder"...)
    Engine::Vector3 position{0, 0, 0};
    Engine::Vector3 scale{1, 1, 1};
    Engine::Color color = Engine::Color::White();
};

struct CosmeticRecord {
    std::string name;
    std::string storeName;
    std::string storeDescription;
    std::string description;  // costumes only
    int offerOrder = 0;
    int cost = 0;
    KovrenGame::CosmeticFlags flags;
    bool endGameReward = false;
    int endGameRewardOrder = 0;
    bool isCreated = true;  // accessories only
    std::vector<KovrenGame::BonusContainer> bonuses;
    std::vector<CosmeticModelPart> model;
};

struct CosmeticKindRecord {
    std::string defaultName;
    std::vector<CosmeticRecord> items;
};

struct StoreData {
    CosmeticKindRecord costumes;
    CosmeticKindRecord handCostumes;
    CosmeticKindRecord accessories;
};

// Reads and checks the file; throws DataError naming the file and the field.
StoreData ReadStoreData(const DataFileSet& files);

// The game's cosmetics, read from the embedded files on first use.
const StoreData& StoreContentData();

}  // namespace KovrenContent
