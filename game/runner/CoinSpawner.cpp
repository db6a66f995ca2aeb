/*
 * Launches coins toward the money counter and credits the score as they land. SpawnCoins works out
 * one start and one target on the canvas, then gives them to a batch of coins along with the
 * current sprite and a score callback. The money therefore rises on arrival, not at the call.
 * Other code reaches the spawner through a shared instance that is set on waking and cleared on
 * destruction.
 */
#include "game/runner/CoinSpawner.h"

#include "engine/camera/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/core/Transform.h"
#include "engine/util/Random.h"
#include "game/core/Singleton.h"
#include "game/runner/Coin.h"
#include "game/state/ScoreManager.h"

namespace KovrenGame {
namespace {
Engine::Ref<CoinSpawner> gInstance;
}

const CoinProfile* CoinSpawnerData::GetCoinProfile() const {
    // The result points into the list, so it holds only until the list changes.
    for (const CoinProfile& profile : coinProfileList)
        if (profile.coinType == currentCoinType) return &profile;
    return coinProfileList.empty() ? nullptr : &coinProfileList.front();
}

CoinSpawner* CoinSpawner::Instance() { return gInstance.Get(); }

// A spawner that wakes later takes over as the shared instance.
void CoinSpawner::Awake() { gInstance = this; }

Engine::Sprite* CoinSpawner::CoinSprite() const {
    const CoinProfile* profile = coinSpawnerData ? coinSpawnerData->GetCoinProfile() : nullptr;
    return profile ? profile->coinSprite : nullptr;
}

void CoinSpawner::OnDestroy() {
    // The check keeps an older spawner's destruction from clearing a newer one.
    if (gInstance.Get() == this) gInstance = nullptr;
}

void CoinSpawner::SpawnCoins(const Engine::Vector3& worldPos, int coinParticleCount, int overwriteValuePerCoin, bool useWorldPos,
                             bool useGravity, bool useRandom) {
    Engine::Vector3 start(0, 0, 0);
    const float width = static_cast<float>(Engine::Screen::Width());
    const float height = static_cast<float>(Engine::Screen::Height());
    if (useWorldPos) {
        if (Engine::Camera* camera = Engine::Camera::Main()) {
            const Engine::Vector3 screen = camera->WorldToScreenPoint(worldPos);
            // Moves the origin from the screen's corner to its centre: on a width of 1000, x 700
            // becomes 200. Without a main camera the start stays at the centre.
            start = Engine::Vector3(screen.x - width / 2, screen.y - height / 2, 0);
        }
    }
    if (useRandom) {
        // The random offset adds to a world start when both are asked for, and can reach a full
        // screen width or height.
        const Engine::Vector2 offset = Engine::Random::InsideUnitCircle();
        start += Engine::Vector3(offset.x * width, offset.y * height, 0);
    }
    // The counter's local position is used unconverted, so its parent's space must match that of
    // this transform, where the coins are placed.
    const Engine::Vector3 target = coinText ? coinText->LocalPosition() : Engine::Vector3(0, 0, 0);
    // Only -1 means the default; a value of 0 gives coins worth nothing.
    const int amount = overwriteValuePerCoin == -1 ? 1 : overwriteValuePerCoin;
    for (int i = 0; i < coinParticleCount; ++i) {
        Coin& coin = Engine::Instantiate(coinBlueprint, &GetTransform());
        coin.GetTransform().SetLocalPosition(Engine::Vector3(0, 0, 0));
        coin.Build(start, target, amount, false, useGravity, &CoinSpawner::IncreaseScore, CoinSprite());
    }
}

void CoinSpawner::IncreaseScore(int amount) {
    // Looked up when the coin lands; with no score manager the amount is dropped.
    if (auto scoreManager = KovrenCore::Singleton::Get<KovrenEssential::ScoreManager>())
        scoreManager->IncreaseScore(static_cast<float>(amount));
}

void CoinSpawner::ShowFloatingNumber(float value, const Engine::Vector3& worldPos, bool bonus, bool verticalCut) {
    const Engine::FloatingNumberStyle style =
        verticalCut ? (bonus ? verticalCutBonusNumber : verticalCutNumber) : (bonus ? bonusNumber : defaultNumber);
    Engine::FloatingNumbers::Show(value, worldPos, style);
}

}  // namespace KovrenGame
