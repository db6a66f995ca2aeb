#pragma once
// Player: the runner's player. It carries the hand and owns the sword in it: it melts a new
// sword from the part levels the forge's slots decided (levels past the ladder's top take
// the top), starts and stops the run, takes stuns, breaks the sword when its durability
// runs out or a melt door ends the run, and revives with a partly worn sword. Registered
// in the tracked-object registry while enabled, so triggers know it by its object's id.
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Prefab.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tween.h"
#include "game/combat/PlayerHand.h"
#include "game/combat/SwordBase.h"
#include "game/combat/SwordPartBase.h"
#include "game/combat/SwordPartData.h"
#include "game/core/KovrenObjectHelper.h"
#include "game/core/types/SwordPartsType.h"

namespace KovrenGame {

class Player : public Engine::Behaviour, public KovrenCore::IKovrenObject {
public:
    static constexpr float kBrokenEventDelay = 0.5f;
    // The divisor of the revive's wear: a revive at 0 % still leaves 1/101 of the durability.
    static constexpr float kReviveWearDivisor = 101;

    // Design time.
    Engine::Prefab<SwordBase> swordTemplate;
    Engine::Ref<PlayerHand> playerHand;
    SwordPartsContainerData* defaultSwordPartContainerData = nullptr;
    Engine::Ref<Engine::Transform> mushroomScaleRoot;  // meant for the mushroom boost's look

    PlayerHand* Hand() const { return playerHand.Get(); }
    SwordBase* MeltedSword() const { return _meltedSword.Get(); }
    int InstanceID() const override { return _instanceId; }
    void SetInstanceID(int id) override { _instanceId = id; }
    bool IsBroken() const { return _isBroken; }
    bool IsStunned() const { return _isStunned; }
    bool IsMushroomBoosted() const { return _isMushroomBoosted; }
    // The part levels the forge's slots decided, in the order they came.
    const std::vector<std::pair<SwordPartsType, int>>& SwordPartLevels() const { return _tempSwordPartLevelDict; }
    // The durability and speed parts left in the hand by the last break (until cleared).
    SwordPartBase* LastDurabilityPart() const { return _lastDurabilityPart.Get(); }
    SwordPartBase* LastPowerPart() const { return _lastPowerPart.Get(); }
    SwordPartBase* LastSpeedPart() const { return _lastSpeedPart.Get(); }

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    void StartPlayer();
    void StopPlayer();
    void StunPlayer(float stunValue, float stunDuration);
    void RevivePlayer(float healthPercent);
    void BoostMushroom();

private:
    void Subscribe();
    void AddSwordPart(SwordPartsType type, int level);
    void RemoveSwordPart(SwordPartsType type);
    void MeltSword(const std::vector<SwordPartDataBase*>& targetParts);
    void MeltDefaultSword();
    void DestroySword();
    static void RetireSword(SwordBase& sword);
    void BreakSword(bool doNotBreak);
    void EndRun();

    int _instanceId = 0;
    Engine::Ref<SwordBase> _meltedSword;
    std::vector<std::pair<SwordPartsType, int>> _tempSwordPartLevelDict;
    Engine::Ref<SwordPartBase> _lastDurabilityPart;
    Engine::Ref<SwordPartBase> _lastSpeedPart;
    Engine::Ref<SwordPartBase> _lastPowerPart;
    bool _isBroken = false;
    bool _isStunned = false;
    bool _isMushroomBoosted = false;
    Engine::Sequence _mushroomSeq;
};

}  // namespace KovrenGame
