#pragma once
// CoinSpawner: the one spawner of the coins that fly from a pick-up to the money counter on
// the screen canvas; each coin adds its amount to the money when it arrives. It also holds
// the looks of the floating numbers shown over sliced targets.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/MathTypes.h"
#include "engine/core/Object.h"
#include "engine/core/Prefab.h"
#include "engine/core/Ref.h"
#include "engine/render/FloatingNumbers.h"

namespace Engine {
class Sprite;
class Transform;
}  // namespace Engine

namespace KovrenGame {

class Coin;

enum class CoinType { StarCoin = 0, BlueDiamond = 1, Dollar = 2, Custom = 3 };

struct CoinProfile {
    CoinType coinType = CoinType::StarCoin;
    Engine::Sprite* coinSprite = nullptr;
};

class CoinSpawnerData : public Engine::Object {
public:
    using Engine::Object::Object;

    CoinType currentCoinType = CoinType::StarCoin;
    std::vector<CoinProfile> coinProfileList;

    // The first profile of the current type, else the first profile; null for an empty list.
    const CoinProfile* GetCoinProfile() const;
};

class CoinSpawner : public Engine::Behaviour {
public:
    static CoinSpawner* Instance();

    // Design time.
    Engine::Ref<Engine::Transform> coinText;
    const CoinSpawnerData* coinSpawnerData = nullptr;
    Engine::Prefab<Coin> coinBlueprint;
    // The floating-number styles of a plain, a bonus, a vertical-cut and a vertical-cut bonus payout.
    Engine::FloatingNumberStyle defaultNumber = Engine::FloatingNumberStyle::Money;
    Engine::FloatingNumberStyle bonusNumber = Engine::FloatingNumberStyle::MoneyBonus;
    Engine::FloatingNumberStyle verticalCutNumber = Engine::FloatingNumberStyle::VerticalCut;
    Engine::FloatingNumberStyle verticalCutBonusNumber = Engine::FloatingNumberStyle::VerticalCutBonus;

    void Awake() override;
    void OnDestroy() override;

    // `overwriteValuePerCoin` -1 gives coins of 1.
    void SpawnCoins(const Engine::Vector3& worldPos, int coinParticleCount, int overwriteValuePerCoin, bool useWorldPos, bool useGravity,
                    bool useRandom);
    // A payout shown as a number rising at a world position.
    void ShowFloatingNumber(float value, const Engine::Vector3& worldPos, bool bonus, bool verticalCut);

private:
    static void IncreaseScore(int amount);
    // The sprite of the current coin profile (none: the template's own).
    Engine::Sprite* CoinSprite() const;
};

}  // namespace KovrenGame
