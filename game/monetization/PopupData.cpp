/*
 * Fills a new reward view from its record and then opens it, or claims it at once and returns
 * before any text, image or button is set.
 */
#include "game/monetization/PopupData.h"

#include "game/monetization/StringReplacer.h"

namespace KovrenGame {

PopupReward& PopupDataReward::OpenPopup(Engine::Transform* parent) {
    PopupReward& view = Engine::Instantiate(popupTemplate, parent);
    if (instantReward) {
        view.InvokeClaim();
        return view;
    }
    view.SetTitle(StringReplacer::ReplaceLevel(title));
    // The description has its level placeholder replaced only on request, the title on every
    // normal opening.
    view.SetDescription(applyLevelIdentifiers ? StringReplacer::ReplaceLevel(description) : description);
    view.SetOfferImage(rewardSprite);
    view.OpenPopup(popupOpeningData);
    if (overrideClaimButton) view.SetClaimButton(claimButtonText, claimButtonSprite);
    return view;
}

}  // namespace KovrenGame
