#pragma once
// The popups' content: the opening records and one popup record per template of
// "monetization/popups.json" (registered under its id), each with a view built from real UI:
// a dimmed background, a coloured panel with title, description, picture, claim buttons, the
// indexed extra texts, images and roots, a close button, and the reward wheel where asked.
#include <string>

#include "engine/core/Prefab.h"
#include "game/monetization/PopupBase.h"

namespace KovrenContent {

inline constexpr const char* kRevivePopup = "RevivePopup";
inline constexpr const char* kClaimMoreMoneyPopup = "ClaimMoreMoneyPopup";
inline constexpr const char* kMergeOfferPopup = "MergeOfferPopup";
inline constexpr const char* kSkinInfoPopup = "SkinInfoPopup";
inline constexpr const char* kGiftPopup = "GiftPopup";

void RegisterMonetizationContent();

}  // namespace KovrenContent
