#pragma once
// The design data of the track's pick-ups and the flying coins ("runner/pickups.json"): one
// pick-up per kind with its value, contacts, sound and colour, and the coin styles.
#include <string>
#include <vector>

#include "content/core/DataFiles.h"
#include "engine/core/MathTypes.h"
#include "game/feedback/SfxTypes.h"
#include "game/runner/CoinSpawner.h"
#include "game/runner/CollectableBase.h"

namespace KovrenContent {

inline constexpr const char* kPickupsFile = "runner/pickups.json";

struct CollectableRecord {
    KovrenGame::CollectableTypes kind = KovrenGame::CollectableTypes::Money;
    std::string name;
    int value = 1;
    float increaseRatePerLevel = 0;
    int hitCountToDeath = 1;
    bool stunOnHit = false;
    KovrenGame::SfxTypes collectAudio = KovrenGame::SfxTypes::None;
    bool changePitch = false;
    Engine::Color color{1, 1, 1, 1};
    Engine::Vector3 scale{1, 1, 1};
};

struct CoinStyleRecord {
    KovrenGame::CoinType coinType = KovrenGame::CoinType::StarCoin;
    Engine::Color color{1, 1, 1, 1};
};

struct PickupsData {
    std::vector<CollectableRecord> collectables;
    KovrenGame::CoinType currentCoinType = KovrenGame::CoinType::StarCoin;
    std::vector<CoinStyleRecord> coinStyles;
    float coinSize = 80;

    const CollectableRecord* Of(KovrenGame::CollectableTypes kind) const;
};

PickupsData ReadPickupsData(const DataFileSet& files);
const PickupsData& PickupsContentData();

}  // namespace KovrenContent
