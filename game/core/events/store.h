#pragma once
// Records of the store and the cosmetics.
// Published by: nobody yet; a record this subsystem publishes is declared here.
// Its components listen to: SwordBuiltREvent (combat.h) in CosmeticManager;
// OnMergeAreaOpenedREvent (ui.h) in CosmeticOfferManager.
#include "game/core/ReactiveGameEvent.h"
