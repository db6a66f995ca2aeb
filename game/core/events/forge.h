#pragma once
// Records of the ore forge: the forge panel and its buttons, the melt cinematic, ores and
// their slots.
// Published by: MergeUI, MeltController, OreBase, OreSlotBase, SwordPartOreSlot.
// Listened to by: the forge itself (MergeUI, OreController, MeltController, SwordPartOreSlot,
// DirectorMaterialController), the combat subsystem (Player, PlayerHand), the runner
// (InfiniteMainTarget, SectorManager, RoadLooper), Level, ScoreManager, StartUpgradeManager,
// SwordStatsUIController, AudioManager, the tutorial and PublisherEventHandler. Each record
// names its own listeners below.
#include "engine/core/Ref.h"
#include "game/core/ReactiveGameEvent.h"

namespace Engine {
class Button;
class Text;
}  // namespace Engine

namespace KovrenGame {
class MergeUI;
class OreBase;
class OreSlotBase;
class SwordPartOreSlot;
}  // namespace KovrenGame

namespace KovrenCore {

// MergeUI: its play-runner button was pressed, or the melt sequence finished with
// enableInstantPlayRunner set.
// -> Level, ScoreManager, InfiniteMainTarget, Player, PlayerHand, SectorManager (1 frame
//    later), MeltController, StartUpgradeManager, SwordStatsUIController.
class OnRunnerOpenedREvent : public ReactiveGameEvent {
public:
    OnRunnerOpenedREvent() = default;
    explicit OnRunnerOpenedREvent(float fadeDelay) : _fadeDelay(fadeDelay) {}

    float FadeDelay() const { return _fadeDelay; }

private:
    float _fadeDelay{0.6f};
};

// MergeUI: the forge panel started. -> OreController.
class MergeUIBuildREvent : public ReactiveGameEvent {
public:
    MergeUIBuildREvent() = default;
    explicit MergeUIBuildREvent(Engine::Ref<KovrenGame::MergeUI> mergeUI) : _mergeUI(std::move(mergeUI)) {}

    const Engine::Ref<KovrenGame::MergeUI>& MergeUI() const { return _mergeUI; }

private:
    Engine::Ref<KovrenGame::MergeUI> _mergeUI;
};

// MergeUI: on OnMergeAreaOpenedREvent, after showing its buttons. -> OreController.
class MergeUIOpenedREvent : public ReactiveGameEvent {
public:
    MergeUIOpenedREvent() = default;
    explicit MergeUIOpenedREvent(Engine::Ref<KovrenGame::MergeUI> mergeUI) : _mergeUI(std::move(mergeUI)) {}

    const Engine::Ref<KovrenGame::MergeUI>& MergeUI() const { return _mergeUI; }

private:
    Engine::Ref<KovrenGame::MergeUI> _mergeUI;
};

// MergeUI: the buy-ore button was pressed (IgnorePurchaseOre false), or an ore is bought
// without one (true). -> OreController, AudioManager, TutorialTask1, PublisherEventHandler.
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

// MergeUI: the rewarded buy-ore button was pressed.
// -> OreController, TutorialTask1, PublisherEventHandler.
class OnBuyOreRewardedButtonClickedREvent : public ReactiveGameEvent {
public:
    OnBuyOreRewardedButtonClickedREvent() = default;
    OnBuyOreRewardedButtonClickedREvent(Engine::Ref<Engine::Button> targetButton, Engine::Ref<Engine::Text> priceTextField)
        : TargetButton(std::move(targetButton)), PriceTextField(std::move(priceTextField)) {}

    Engine::Ref<Engine::Button> TargetButton;
    Engine::Ref<Engine::Text> PriceTextField;
};

// MergeUI: the release button was pressed.
// -> MergeUI, MeltController, SwordPartOreSlot, InfiniteMainTarget, RoadLooper,
//    TutorialManager, AudioManager.
class OnReleaseButtonClickedREvent : public ReactiveGameEvent {
public:
    OnReleaseButtonClickedREvent() = default;
    explicit OnReleaseButtonClickedREvent(Engine::Ref<Engine::Button> targetButton) : TargetButton(std::move(targetButton)) {}

    Engine::Ref<Engine::Button> TargetButton;
};

// MergeUI: 1 s after it received OnReleaseButtonClickedREvent.
// -> MergeUI, MeltController, SwordPartOreSlot, DirectorMaterialController.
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

// MeltController: the melted sword was built and shown. -> nobody.
class MeltSwordShownREvent : public ReactiveGameEvent {
public:
};

// MeltController: the melted sword was destroyed. -> nobody.
class MeltSwordHiddenREvent : public ReactiveGameEvent {
public:
};

// MeltController: the melt sequence finished. -> MergeUI, DirectorMaterialController.
class MeltSequenceFinishedREvent : public ReactiveGameEvent {
public:
};

// OreBase: two ores merged. -> OreController (1 frame later), TutorialTask2, TutorialTask4.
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

// OreSlotBase: an ore was offered to a slot that holds another ore. -> nobody.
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

// SwordPartOreSlot: an ore entered the slot. -> Player, MeltController, TutorialTask3.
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

// SwordPartOreSlot: an ore left the slot. -> Player, MeltController.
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

// SwordPartOreSlot: when the slot starts, its ore from the save (TargetLevel 0 when the save
// holds none for the slot). -> OreController (1 frame later), Player (2 frames later).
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
