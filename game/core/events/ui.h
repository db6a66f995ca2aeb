#pragma once
// Records of the UI shell.
// Published by: UIManager.
// Listened to by: the forge (MergeUI, DragAndDropManager, SwordPartOreSlot), Player,
// SectorManager, SwordStatsUIController, StartUpgradeManager, CosmeticOfferManager,
// TutorialTask0, PublisherEventHandler and UIManager itself.
#include "game/core/ReactiveGameEvent.h"

namespace KovrenCore {

// UIManager: the forge opens after a run (when the claim-more-money offer closes, or the
// skin-info popup that follows it).
// -> UIManager, MergeUI, DragAndDropManager, Player, SectorManager, SwordPartOreSlot,
//    SwordStatsUIController, StartUpgradeManager, CosmeticOfferManager, TutorialTask0,
//    PublisherEventHandler.
class OnMergeAreaOpenedREvent : public ReactiveGameEvent {
public:
};

}  // namespace KovrenCore
