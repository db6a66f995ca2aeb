#pragma once
// Records of the player, the sword, the slice targets and the boss.
// Published by: Player, PlayerHand, SwordBase, SliceTargetBase, BossTarget, DemolishRoot.
// Listened to by: the combat subsystem itself, InfiniteMainTarget and HeatManager (runner),
// HorizontalSwerveInputController (input), MergeUI and DragAndDropManager (forge),
// CosmeticManager (store), StartUpgradeManager, UIManager, SwordStatsUIController,
// SwordInfoCanvas, MainCameraUtility, AudioManager, PublisherEventHandler and
// SectorManager. Each record names its own listeners below.
#include <string>

#include "engine/core/Ref.h"
#include "game/core/ReactiveGameEvent.h"

namespace KovrenGame {
class SwordBase;
class SliceTargetBase;
class BossTarget;
}  // namespace KovrenGame

namespace KovrenCore {

// Player: the player starts moving (run start, revive).
// -> InfiniteMainTarget, HorizontalSwerveInputController, HeatManager (1 frame later),
//    StartUpgradeManager.
class PlayerStartedREvent : public ReactiveGameEvent {
public:
};

// Player: the player stops. -> InfiniteMainTarget, HorizontalSwerveInputController.
class PlayerStoppedREvent : public ReactiveGameEvent {
public:
};

// Player: stunned while not already stunned and not immune.
// -> Player, PlayerHand, InfiniteMainTarget.
class PlayerStunnedREvent : public ReactiveGameEvent {
public:
    PlayerStunnedREvent() = default;
    PlayerStunnedREvent(float duration, float stunPower) : _duration(duration), _stunPower(stunPower) {}

    float Duration() const { return _duration; }
    float StunPower() const { return _stunPower; }

private:
    float _duration{0};
    float _stunPower{0};
};

// Player: 0.5 s after the sword broke.
// -> PlayerHand, UIManager, MainCameraUtility, StartUpgradeManager, PublisherEventHandler.
class PlayerSwordBrokenREvent : public ReactiveGameEvent {
public:
};

// Player: the run's sword was built from the slotted parts.
// -> MergeUI, DragAndDropManager, InfiniteMainTarget (1 frame later), SwordStatsUIController.
class PlayerSwordMeltedREvent : public ReactiveGameEvent {
public:
    PlayerSwordMeltedREvent() = default;
    explicit PlayerSwordMeltedREvent(Engine::Ref<KovrenGame::SwordBase> meltedSword) : _meltedSword(std::move(meltedSword)) {}

    const Engine::Ref<KovrenGame::SwordBase>& MeltedSword() const { return _meltedSword; }

private:
    Engine::Ref<KovrenGame::SwordBase> _meltedSword;
};

// Player: end of a revive, after the sword was rebuilt and the player restarted.
// -> Player, InfiniteMainTarget, PlayerHand (1 frame later), SectorManager (1 frame later),
//    UIManager (1 frame later).
class OnPlayerRevivedREvent : public ReactiveGameEvent {
public:
};

// PlayerHand: the swing type changed. -> nobody.
class OnSwingTypeChangedREvent : public ReactiveGameEvent {
public:
    OnSwingTypeChangedREvent() = default;
    explicit OnSwingTypeChangedREvent(std::string swingTypeName) : _swingTypeName(std::move(swingTypeName)) {}

    const std::string& SwingTypeName() const { return _swingTypeName; }

private:
    std::string _swingTypeName;
};

// SwordBase: built from part data. -> CosmeticManager, PlayerHand, SwordInfoCanvas,
// SwordStatsUIController.
class SwordBuiltREvent : public ReactiveGameEvent {
public:
    SwordBuiltREvent() = default;
    explicit SwordBuiltREvent(Engine::Ref<KovrenGame::SwordBase> sword) : _sword(std::move(sword)) {}

    const Engine::Ref<KovrenGame::SwordBase>& Sword() const { return _sword; }

private:
    Engine::Ref<KovrenGame::SwordBase> _sword;
};

// SwordBase: stats and scale refreshed. -> PlayerHand, SwordInfoCanvas, SwordStatsUIController.
class OnSwordRefreshed : public ReactiveGameEvent {
public:
    OnSwordRefreshed() = default;
    explicit OnSwordRefreshed(Engine::Ref<KovrenGame::SwordBase> sword) : _sword(std::move(sword)) {}

    const Engine::Ref<KovrenGame::SwordBase>& Sword() const { return _sword; }

private:
    Engine::Ref<KovrenGame::SwordBase> _sword;
};

// SwordBase: after every durability decrease. -> SwordStatsUIController.
class SwordDurabilityReducedREvent : public ReactiveGameEvent {
public:
    SwordDurabilityReducedREvent() = default;
    explicit SwordDurabilityReducedREvent(Engine::Ref<KovrenGame::SwordBase> sword) : _sword(std::move(sword)) {}

    const Engine::Ref<KovrenGame::SwordBase>& Sword() const { return _sword; }

private:
    Engine::Ref<KovrenGame::SwordBase> _sword;
};

// SwordBase: a decrease brought durability to 0, published before the reduced record of
// the same decrease. -> Player, PlayerHand, InfiniteMainTarget.
class SwordDurabilityFinishedREvent : public ReactiveGameEvent {
public:
    SwordDurabilityFinishedREvent() = default;
    explicit SwordDurabilityFinishedREvent(Engine::Ref<KovrenGame::SwordBase> sword) : _sword(std::move(sword)) {}

    const Engine::Ref<KovrenGame::SwordBase>& Sword() const { return _sword; }

private:
    Engine::Ref<KovrenGame::SwordBase> _sword;
};

// SwordBase: durability increased (capped at full). -> SwordStatsUIController.
class SwordDurabilityIncreasedREvent : public ReactiveGameEvent {
public:
    SwordDurabilityIncreasedREvent() = default;
    explicit SwordDurabilityIncreasedREvent(Engine::Ref<KovrenGame::SwordBase> sword) : _sword(std::move(sword)) {}

    const Engine::Ref<KovrenGame::SwordBase>& Sword() const { return _sword; }

private:
    Engine::Ref<KovrenGame::SwordBase> _sword;
};

// SliceTargetBase: a sword hit (at once for a target with an impact effect, after the
// damage for a target that is not a boss). -> PlayerHand, SwordBase, AudioManager.
class OnSliceTargetHitREvent : public ReactiveGameEvent {
public:
    OnSliceTargetHitREvent() = default;
    explicit OnSliceTargetHitREvent(Engine::Ref<KovrenGame::SliceTargetBase> targetBase) : _targetBase(std::move(targetBase)) {}

    const Engine::Ref<KovrenGame::SliceTargetBase>& TargetBase() const { return _targetBase; }

private:
    Engine::Ref<KovrenGame::SliceTargetBase> _targetBase;
};

// SliceTargetBase: a target with an impact effect was hit, right after the first hit record.
// -> InfiniteMainTarget.
class OnSliceTargetObstacleHitREvent : public ReactiveGameEvent {
public:
};

// SliceTargetBase: killed (once per target). -> AudioManager, SwordStatsUIController.
class OnSliceTargetDeathREvent : public ReactiveGameEvent {
public:
    OnSliceTargetDeathREvent() = default;
    explicit OnSliceTargetDeathREvent(Engine::Ref<KovrenGame::SliceTargetBase> targetBase) : _targetBase(std::move(targetBase)) {}

    const Engine::Ref<KovrenGame::SliceTargetBase>& TargetBase() const { return _targetBase; }

private:
    Engine::Ref<KovrenGame::SliceTargetBase> _targetBase;
};

// BossTarget: the boss was set up. -> nobody.
class OnBossSpawnedREvent : public ReactiveGameEvent {
public:
    OnBossSpawnedREvent() = default;
    explicit OnBossSpawnedREvent(Engine::Ref<KovrenGame::BossTarget> boss) : _boss(std::move(boss)) {}

    const Engine::Ref<KovrenGame::BossTarget>& Boss() const { return _boss; }

private:
    Engine::Ref<KovrenGame::BossTarget> _boss;
};

// BossTarget: the player came within the boss's nearby distance.
// -> Player, PlayerHand, SwordBase, InfiniteMainTarget, SectorManager, UIManager,
//    MainCameraUtility, SwordStatsUIController.
class OnBossBattleStartedREvent : public ReactiveGameEvent {
public:
    OnBossBattleStartedREvent() = default;
    explicit OnBossBattleStartedREvent(Engine::Ref<KovrenGame::BossTarget> boss) : _boss(std::move(boss)) {}

    const Engine::Ref<KovrenGame::BossTarget>& Boss() const { return _boss; }

private:
    Engine::Ref<KovrenGame::BossTarget> _boss;
};

// BossTarget: hit by the sword. -> SwordStatsUIController.
class OnBossHitREvent : public ReactiveGameEvent {
public:
    OnBossHitREvent() = default;
    explicit OnBossHitREvent(Engine::Ref<KovrenGame::BossTarget> boss) : _boss(std::move(boss)) {}

    const Engine::Ref<KovrenGame::BossTarget>& Boss() const { return _boss; }

private:
    Engine::Ref<KovrenGame::BossTarget> _boss;
};

// DemolishRoot: the boss's remaining parts first fell below its health share. -> BossTarget.
class BossTakeDamage : public ReactiveGameEvent {
public:
};

// BossTarget: the boss was killed.
// -> InfiniteMainTarget, SectorManager, UIManager, SwordStatsUIController, PublisherEventHandler.
class OnBossDeathREvent : public ReactiveGameEvent {
public:
    OnBossDeathREvent() = default;
    explicit OnBossDeathREvent(Engine::Ref<KovrenGame::BossTarget> boss) : _boss(std::move(boss)) {}

    const Engine::Ref<KovrenGame::BossTarget>& Boss() const { return _boss; }

private:
    Engine::Ref<KovrenGame::BossTarget> _boss;
};

}  // namespace KovrenCore
