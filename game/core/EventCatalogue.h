#pragma once
// The catalogue of every event record the game publishes on the bus. Payloads are set
// when the record is made: read-only properties, or public fields where a receiver or
// publisher adjusts them. References to live objects are Refs, so a receiver can tell
// whether the object is still alive.
#include <string>

#include "engine/core/MathTypes.h"
#include "engine/core/Ref.h"
#include "game/core/ReactiveGameEvent.h"
#include "game/runner/SectorTypes.h"

namespace Engine {
class Button;
class Text;
class Material;
}  // namespace Engine

namespace KovrenGame {
class SwordBase;
class SliceTargetBase;
class BossTarget;
class SectorBase;
class SectorDoor;
class ChunkHighScore;
class CollectableBase;
class MergeUI;
class OreBase;
class OreSlotBase;
class SwordPartOreSlot;
}  // namespace KovrenGame

namespace KovrenCore {

// The forge closed and the runner opens.
class OnRunnerOpenedREvent : public ReactiveGameEvent {
public:
    OnRunnerOpenedREvent() = default;
    explicit OnRunnerOpenedREvent(float fadeDelay) : _fadeDelay(fadeDelay) {}

    float FadeDelay() const { return _fadeDelay; }

private:
    float _fadeDelay{0.6f};
};

// The forge opens after a run.
class OnMergeAreaOpenedREvent : public ReactiveGameEvent {
public:
};

// First press outside the UI while the state is Init.
class OnFirstTouchREvent : public ReactiveGameEvent {
public:
};

// The level object started.
class OnLevelStartedREvent : public ReactiveGameEvent {
public:
};

// The tutorial finished (core record saved).
class OnTutorialCompletedREvent : public ReactiveGameEvent {
public:
};

// The player starts moving (run start, revive).
class PlayerStartedREvent : public ReactiveGameEvent {
public:
};

// The player stops.
class PlayerStoppedREvent : public ReactiveGameEvent {
public:
};

// The player is stunned.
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

// 0.5 s after the sword broke.
class PlayerSwordBrokenREvent : public ReactiveGameEvent {
public:
};

// The run's sword was built from the slotted parts.
class PlayerSwordMeltedREvent : public ReactiveGameEvent {
public:
    PlayerSwordMeltedREvent() = default;
    explicit PlayerSwordMeltedREvent(Engine::Ref<KovrenGame::SwordBase> meltedSword) : _meltedSword(std::move(meltedSword)) {}

    const Engine::Ref<KovrenGame::SwordBase>& MeltedSword() const { return _meltedSword; }

private:
    Engine::Ref<KovrenGame::SwordBase> _meltedSword;
};

// End of a revive.
class OnPlayerRevivedREvent : public ReactiveGameEvent {
public:
};

// The player passes a melt door.
class OnMeltDoorTriggeredREvent : public ReactiveGameEvent {
public:
};

// The hand's swing type changed.
class OnSwingTypeChangedREvent : public ReactiveGameEvent {
public:
    OnSwingTypeChangedREvent() = default;
    explicit OnSwingTypeChangedREvent(std::string swingTypeName) : _swingTypeName(std::move(swingTypeName)) {}

    const std::string& SwingTypeName() const { return _swingTypeName; }

private:
    std::string _swingTypeName;
};

// A sword was built from part data.
class SwordBuiltREvent : public ReactiveGameEvent {
public:
    SwordBuiltREvent() = default;
    explicit SwordBuiltREvent(Engine::Ref<KovrenGame::SwordBase> sword) : _sword(std::move(sword)) {}

    const Engine::Ref<KovrenGame::SwordBase>& Sword() const { return _sword; }

private:
    Engine::Ref<KovrenGame::SwordBase> _sword;
};

// A sword's stats and scale were refreshed.
class OnSwordRefreshed : public ReactiveGameEvent {
public:
    OnSwordRefreshed() = default;
    explicit OnSwordRefreshed(Engine::Ref<KovrenGame::SwordBase> sword) : _sword(std::move(sword)) {}

    const Engine::Ref<KovrenGame::SwordBase>& Sword() const { return _sword; }

private:
    Engine::Ref<KovrenGame::SwordBase> _sword;
};

// After every durability decrease.
class SwordDurabilityReducedREvent : public ReactiveGameEvent {
public:
    SwordDurabilityReducedREvent() = default;
    explicit SwordDurabilityReducedREvent(Engine::Ref<KovrenGame::SwordBase> sword) : _sword(std::move(sword)) {}

    const Engine::Ref<KovrenGame::SwordBase>& Sword() const { return _sword; }

private:
    Engine::Ref<KovrenGame::SwordBase> _sword;
};

// A decrease brought durability to 0 (before the reduced event).
class SwordDurabilityFinishedREvent : public ReactiveGameEvent {
public:
    SwordDurabilityFinishedREvent() = default;
    explicit SwordDurabilityFinishedREvent(Engine::Ref<KovrenGame::SwordBase> sword) : _sword(std::move(sword)) {}

    const Engine::Ref<KovrenGame::SwordBase>& Sword() const { return _sword; }

private:
    Engine::Ref<KovrenGame::SwordBase> _sword;
};

// Durability increased (capped at full).
class SwordDurabilityIncreasedREvent : public ReactiveGameEvent {
public:
    SwordDurabilityIncreasedREvent() = default;
    explicit SwordDurabilityIncreasedREvent(Engine::Ref<KovrenGame::SwordBase> sword) : _sword(std::move(sword)) {}

    const Engine::Ref<KovrenGame::SwordBase>& Sword() const { return _sword; }

private:
    Engine::Ref<KovrenGame::SwordBase> _sword;
};

// A slice target was hit by the sword.
class OnSliceTargetHitREvent : public ReactiveGameEvent {
public:
    OnSliceTargetHitREvent() = default;
    explicit OnSliceTargetHitREvent(Engine::Ref<KovrenGame::SliceTargetBase> targetBase) : _targetBase(std::move(targetBase)) {}

    const Engine::Ref<KovrenGame::SliceTargetBase>& TargetBase() const { return _targetBase; }

private:
    Engine::Ref<KovrenGame::SliceTargetBase> _targetBase;
};

// A target with an impact effect was hit, right after the first hit event.
class OnSliceTargetObstacleHitREvent : public ReactiveGameEvent {
public:
};

// A target was killed (once per target).
class OnSliceTargetDeathREvent : public ReactiveGameEvent {
public:
    OnSliceTargetDeathREvent() = default;
    explicit OnSliceTargetDeathREvent(Engine::Ref<KovrenGame::SliceTargetBase> targetBase) : _targetBase(std::move(targetBase)) {}

    const Engine::Ref<KovrenGame::SliceTargetBase>& TargetBase() const { return _targetBase; }

private:
    Engine::Ref<KovrenGame::SliceTargetBase> _targetBase;
};

// A boss was set up.
class OnBossSpawnedREvent : public ReactiveGameEvent {
public:
    OnBossSpawnedREvent() = default;
    explicit OnBossSpawnedREvent(Engine::Ref<KovrenGame::BossTarget> boss) : _boss(std::move(boss)) {}

    const Engine::Ref<KovrenGame::BossTarget>& Boss() const { return _boss; }

private:
    Engine::Ref<KovrenGame::BossTarget> _boss;
};

// The player came within the boss's nearby distance.
class OnBossBattleStartedREvent : public ReactiveGameEvent {
public:
    OnBossBattleStartedREvent() = default;
    explicit OnBossBattleStartedREvent(Engine::Ref<KovrenGame::BossTarget> boss) : _boss(std::move(boss)) {}

    const Engine::Ref<KovrenGame::BossTarget>& Boss() const { return _boss; }

private:
    Engine::Ref<KovrenGame::BossTarget> _boss;
};

// The boss was hit by the sword.
class OnBossHitREvent : public ReactiveGameEvent {
public:
    OnBossHitREvent() = default;
    explicit OnBossHitREvent(Engine::Ref<KovrenGame::BossTarget> boss) : _boss(std::move(boss)) {}

    const Engine::Ref<KovrenGame::BossTarget>& Boss() const { return _boss; }

private:
    Engine::Ref<KovrenGame::BossTarget> _boss;
};

// The boss's remaining parts first fell below its health share.
class BossTakeDamage : public ReactiveGameEvent {
public:
};

// The boss was killed.
class OnBossDeathREvent : public ReactiveGameEvent {
public:
    OnBossDeathREvent() = default;
    explicit OnBossDeathREvent(Engine::Ref<KovrenGame::BossTarget> boss) : _boss(std::move(boss)) {}

    const Engine::Ref<KovrenGame::BossTarget>& Boss() const { return _boss; }

private:
    Engine::Ref<KovrenGame::BossTarget> _boss;
};

// A sector was created and built.
class OnSectorSpawnedREvent : public ReactiveGameEvent {
public:
    OnSectorSpawnedREvent() = default;
    explicit OnSectorSpawnedREvent(Engine::Ref<KovrenGame::SectorBase> sector) : _sector(std::move(sector)) {}

    const Engine::Ref<KovrenGame::SectorBase>& Sector() const { return _sector; }

private:
    Engine::Ref<KovrenGame::SectorBase> _sector;
};

// The first door was built while no first sector is set.
class OnSectorDoorBuiltREvent : public ReactiveGameEvent {
public:
    OnSectorDoorBuiltREvent() = default;
    OnSectorDoorBuiltREvent(float delayDuration, KovrenGame::SectorTypes sectorType, Engine::Ref<Engine::Material> selectedRoadMaterial,
                            Engine::Ref<KovrenGame::SectorDoor> door)
        : DelayDuration(delayDuration),
          _sectorType(sectorType),
          _selectedRoadMaterial(std::move(selectedRoadMaterial)),
          _door(std::move(door)) {}

    KovrenGame::SectorTypes SectorType() const { return _sectorType; }
    const Engine::Ref<Engine::Material>& SelectedRoadMaterial() const { return _selectedRoadMaterial; }
    const Engine::Ref<KovrenGame::SectorDoor>& Door() const { return _door; }
    float DelayDuration{0.25f};

private:
    KovrenGame::SectorTypes _sectorType{KovrenGame::SectorTypes::Level};
    Engine::Ref<Engine::Material> _selectedRoadMaterial;
    Engine::Ref<KovrenGame::SectorDoor> _door;
};

// The player passed a sector door.
class OnSectorDoorTriggeredREvent : public ReactiveGameEvent {
public:
    OnSectorDoorTriggeredREvent() = default;
    OnSectorDoorTriggeredREvent(float delayDuration, KovrenGame::SectorTypes sectorType, Engine::Ref<Engine::Material> selectedRoadMaterial,
                                Engine::Ref<KovrenGame::SectorDoor> door)
        : DelayDuration(delayDuration),
          _sectorType(sectorType),
          _selectedRoadMaterial(std::move(selectedRoadMaterial)),
          _door(std::move(door)) {}

    KovrenGame::SectorTypes SectorType() const { return _sectorType; }
    const Engine::Ref<Engine::Material>& SelectedRoadMaterial() const { return _selectedRoadMaterial; }
    const Engine::Ref<KovrenGame::SectorDoor>& Door() const { return _door; }
    float DelayDuration{0.25f};

private:
    KovrenGame::SectorTypes _sectorType{KovrenGame::SectorTypes::Level};
    Engine::Ref<Engine::Material> _selectedRoadMaterial;
    Engine::Ref<KovrenGame::SectorDoor> _door;
};

// The player entered a pattern-cut zone (every entry).
class OnPatternCutPlayerTriggerEnterREvent : public ReactiveGameEvent {
public:
};

// The slicer first entered a pattern-cut zone (once per zone).
class OnPatternCutTriggerEnterREvent : public ReactiveGameEvent {
public:
};

// The player first left a pattern-cut zone (once per zone).
class OnPatternCutTriggerExitREvent : public ReactiveGameEvent {
public:
};

// The player entered a move-direction changer.
class MoveDirectionChangerEnterREvent : public ReactiveGameEvent {
public:
    MoveDirectionChangerEnterREvent() = default;
    explicit MoveDirectionChangerEnterREvent(Engine::Vector3 direction) : direction(std::move(direction)) {}

    Engine::Vector3 direction{Engine::Vector3(0, 0, 0)};
};

// The player entered the high-score stretch.
class ChunkHighScoreEnterREvent : public ReactiveGameEvent {
public:
    ChunkHighScoreEnterREvent() = default;
    explicit ChunkHighScoreEnterREvent(Engine::Ref<KovrenGame::ChunkHighScore> chunkHighScore)
        : chunkHighScore(std::move(chunkHighScore)) {}

    Engine::Ref<KovrenGame::ChunkHighScore> chunkHighScore;
};

// The high-score finale ended.
class OnHighScoreEndedREvent : public ReactiveGameEvent {
public:
};

// A collectable was collected.
class OnCollectableCollected : public ReactiveGameEvent {
public:
    OnCollectableCollected() = default;
    explicit OnCollectableCollected(Engine::Ref<KovrenGame::CollectableBase> collectable) : _collectable(std::move(collectable)) {}

    const Engine::Ref<KovrenGame::CollectableBase>& Collectable() const { return _collectable; }

private:
    Engine::Ref<KovrenGame::CollectableBase> _collectable;
};

// An ore collectable was collected (before OnCollectableCollected).
class OnOreCollectedREvent : public ReactiveGameEvent {
public:
    OnOreCollectedREvent() = default;
    explicit OnOreCollectedREvent(int oreLevel) : _oreLevel(oreLevel) {}

    int OreLevel() const { return _oreLevel; }

private:
    int _oreLevel{0};
};

// The forge panel started.
class MergeUIBuildREvent : public ReactiveGameEvent {
public:
    MergeUIBuildREvent() = default;
    explicit MergeUIBuildREvent(Engine::Ref<KovrenGame::MergeUI> mergeUI) : _mergeUI(std::move(mergeUI)) {}

    const Engine::Ref<KovrenGame::MergeUI>& MergeUI() const { return _mergeUI; }

private:
    Engine::Ref<KovrenGame::MergeUI> _mergeUI;
};

// The forge panel showed its buttons.
class MergeUIOpenedREvent : public ReactiveGameEvent {
public:
    MergeUIOpenedREvent() = default;
    explicit MergeUIOpenedREvent(Engine::Ref<KovrenGame::MergeUI> mergeUI) : _mergeUI(std::move(mergeUI)) {}

    const Engine::Ref<KovrenGame::MergeUI>& MergeUI() const { return _mergeUI; }

private:
    Engine::Ref<KovrenGame::MergeUI> _mergeUI;
};

// The buy-ore button was pressed (or an ore is bought without one).
class OnBuyOreButtonClickedREvent : public ReactiveGameEvent {
public:
    OnBuyOreButtonClickedREvent() = default;
    OnBuyOreButtonClickedREvent(Engine::Ref<Engine::Button> targetButton, Engine::Ref<Engine::Text> priceTextField, bool ignorePurchaseOre)
        : TargetButton(std::move(targetButton)), PriceTextField(std::move(priceTextField)), _ignorePurchaseOre(ignorePurchaseOre) {}

    bool IgnorePurchaseOre() const { return _ignorePurchaseOre; }
    Engine::Ref<Engine::Button> TargetButton;
    Engine::Ref<Engine::Text> PriceTextField;

private:
    bool _ignorePurchaseOre{false};
};

// The rewarded buy-ore button was pressed.
class OnBuyOreRewardedButtonClickedREvent : public ReactiveGameEvent {
public:
    OnBuyOreRewardedButtonClickedREvent() = default;
    OnBuyOreRewardedButtonClickedREvent(Engine::Ref<Engine::Button> targetButton, Engine::Ref<Engine::Text> priceTextField)
        : TargetButton(std::move(targetButton)), PriceTextField(std::move(priceTextField)) {}

    Engine::Ref<Engine::Button> TargetButton;
    Engine::Ref<Engine::Text> PriceTextField;
};

// The release button was pressed.
class OnReleaseButtonClickedREvent : public ReactiveGameEvent {
public:
    OnReleaseButtonClickedREvent() = default;
    explicit OnReleaseButtonClickedREvent(Engine::Ref<Engine::Button> targetButton) : TargetButton(std::move(targetButton)) {}

    Engine::Ref<Engine::Button> TargetButton;
};

// 1 s after the release button.
class OnMeltButtonClickedREvent : public ReactiveGameEvent {
public:
    OnMeltButtonClickedREvent() = default;
    explicit OnMeltButtonClickedREvent(Engine::Ref<Engine::Button> targetButton) : TargetButton(std::move(targetButton)) {}

    Engine::Ref<Engine::Button> TargetButton;
    float EndShowDuration = 1;
    float LavaDownDuration = 1;
    float LavaUpDuration = 1;
    float LavaUp2StartDelay = 1;
    float LavaUp2Duration = 1;
    // Computed when the record is made.
    float LavaStartDuration = LavaUpDuration + LavaUp2Duration + LavaUp2StartDelay;
    float LavaEndDuration = EndShowDuration + LavaDownDuration;
};

// The melted sword was built and shown.
class MeltSwordShownREvent : public ReactiveGameEvent {
public:
};

// The melted sword was destroyed.
class MeltSwordHiddenREvent : public ReactiveGameEvent {
public:
};

// The melt sequence finished.
class MeltSequenceFinishedREvent : public ReactiveGameEvent {
public:
};

// Two ores merged.
class OnOresMergedREvent : public ReactiveGameEvent {
public:
    OnOresMergedREvent() = default;
    OnOresMergedREvent(Engine::Ref<KovrenGame::OreBase> mainOre, Engine::Ref<KovrenGame::OreBase> otherOre)
        : _mainOre(std::move(mainOre)), _otherOre(std::move(otherOre)) {}

    const Engine::Ref<KovrenGame::OreBase>& MainOre() const { return _mainOre; }
    const Engine::Ref<KovrenGame::OreBase>& OtherOre() const { return _otherOre; }

private:
    Engine::Ref<KovrenGame::OreBase> _mainOre;
    Engine::Ref<KovrenGame::OreBase> _otherOre;
};

// An ore was offered to a slot that holds another.
class OnOreRejectedREvent : public ReactiveGameEvent {
public:
    OnOreRejectedREvent() = default;
    OnOreRejectedREvent(Engine::Ref<KovrenGame::OreBase> ore, Engine::Ref<KovrenGame::OreSlotBase> oreSlot)
        : _ore(std::move(ore)), _oreSlot(std::move(oreSlot)) {}

    const Engine::Ref<KovrenGame::OreBase>& Ore() const { return _ore; }
    const Engine::Ref<KovrenGame::OreSlotBase>& OreSlot() const { return _oreSlot; }

private:
    Engine::Ref<KovrenGame::OreBase> _ore;
    Engine::Ref<KovrenGame::OreSlotBase> _oreSlot;
};

// An ore entered a sword-part slot.
class OnOreEnterSlotREvent : public ReactiveGameEvent {
public:
    OnOreEnterSlotREvent() = default;
    OnOreEnterSlotREvent(Engine::Ref<KovrenGame::SwordPartOreSlot> slot, Engine::Ref<KovrenGame::OreBase> targetOre)
        : _slot(std::move(slot)), _targetOre(std::move(targetOre)) {}

    const Engine::Ref<KovrenGame::SwordPartOreSlot>& Slot() const { return _slot; }
    const Engine::Ref<KovrenGame::OreBase>& TargetOre() const { return _targetOre; }

private:
    Engine::Ref<KovrenGame::SwordPartOreSlot> _slot;
    Engine::Ref<KovrenGame::OreBase> _targetOre;
};

// An ore left a sword-part slot.
class OnOreExitSlotREvent : public ReactiveGameEvent {
public:
    OnOreExitSlotREvent() = default;
    OnOreExitSlotREvent(Engine::Ref<KovrenGame::SwordPartOreSlot> slot, Engine::Ref<KovrenGame::OreBase> targetOre)
        : _slot(std::move(slot)), _targetOre(std::move(targetOre)) {}

    const Engine::Ref<KovrenGame::SwordPartOreSlot>& Slot() const { return _slot; }
    const Engine::Ref<KovrenGame::OreBase>& TargetOre() const { return _targetOre; }

private:
    Engine::Ref<KovrenGame::SwordPartOreSlot> _slot;
    Engine::Ref<KovrenGame::OreBase> _targetOre;
};

// A slot restored its ore from the save (0 when none).
class OnOreLoadedFromSaveREvent : public ReactiveGameEvent {
public:
    OnOreLoadedFromSaveREvent() = default;
    OnOreLoadedFromSaveREvent(Engine::Ref<KovrenGame::SwordPartOreSlot> slot, int targetLevel)
        : _slot(std::move(slot)), _targetLevel(targetLevel) {}

    const Engine::Ref<KovrenGame::SwordPartOreSlot>& Slot() const { return _slot; }
    int TargetLevel() const { return _targetLevel; }

private:
    Engine::Ref<KovrenGame::SwordPartOreSlot> _slot;
    int _targetLevel{0};
};

}  // namespace KovrenCore
