/*
 * Carries the player from the end of the finale to the forge. One event starts it: the level-up is
 * done at once, and the offer follows after a delay, so progress does not depend on the offer
 * being shown or closed. Both ways out of the offer step, a missing record and a closed popup,
 * meet in OpenForge. That method announces the forge first and moves the camera later.
 */
#include "game/runner/HighScoreRunEnd.h"

#include <string>

#include "engine/core/Resources.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Text.h"
#include "engine/util/MathUtil.h"
#include "game/camera/StateDrivenCameraManager.h"
#include "game/core/ReactiveMessageHelper.h"
#include "game/core/Singleton.h"
#include "game/core/WarnOnce.h"
#include "game/core/events/runner.h"
#include "game/core/events/ui.h"
#include "game/monetization/PopupButton.h"
#include "game/monetization/PopupData.h"
#include "game/monetization/PopupOffer.h"
#include "game/monetization/StringReplacer.h"
#include "game/runner/SectorManager.h"
#include "game/state/GameManager.h"
#include "game/state/SaveData.h"
#include "game/state/ScoreManager.h"

namespace KovrenGame {

void HighScoreRunEnd::Awake() {
    _highScoreEnded = KovrenCore::ReactiveMessageHelper::OnEvent<KovrenCore::OnHighScoreEndedREvent>().Subscribe([this](const auto&) {
        LevelUpAfterFinale();
        // The delayed call is tied to this component because its callback uses the component's
        // offer name.
        Engine::Tweens::DelayedCall(
            kOffersDelaySeconds, [this] { ShowClaimMoreMoneyOffer(); }, true)
            .SetTarget(*this);
    });
}

void HighScoreRunEnd::OnDestroy() { _highScoreEnded.Dispose(); }

void HighScoreRunEnd::LevelUpAfterFinale() {
    // The bonus count goes through the sector manager, which keeps it in memory as well: a
    // count raised in the record alone would be overwritten by the next bonus level-up.
    if (auto sectors = KovrenCore::Singleton::Get<SectorManager>()) {
        sectors->RaiseBonusSectorLevel();
        sectors->LevelUpSector(SectorTypes::Level);
        return;
    }
    // Without a sector manager only the bonus count can be raised, straight in the record, and it
    // must be saved here. The normal sector's level stays as it is on this path.
    auto gameManager = KovrenCore::Singleton::Get<KovrenEssential::GameManager>();
    if (gameManager && gameManager->HasCoreSaveData()) {
        gameManager->CoreSaveData().BonusSectorLevel += 1;
        gameManager->SaveCore();
    }
}

void HighScoreRunEnd::ShowClaimMoreMoneyOffer() {
    auto* offer = Engine::Resources::Load<PopupDataOffer>(claimMoreMoneyOfferName);
    if (!offer || !offer->PopupTemplate()) {
        KovrenCore::WarnOnce("HighScoreRunEnd.offer",
                             "No claim-more-money offer named \"" + claimMoreMoneyOfferName + "\"; the forge opens at once.");
        // The popup's close callback would normally open the forge; with no popup there is nothing
        // to close, so it is opened here.
        OpenForge();
        return;
    }
    PopupOffer& view = offer->DirectOpen();
    // Opened directly, the offer's placeholders are filled here: the level in its texts and
    // the level's score on the direct claim.
    if (view.titleTextField) StringReplaceTrigger::ReplaceLevel(*view.titleTextField);
    if (view.descriptionTextField) StringReplaceTrigger::ReplaceLevel(*view.descriptionTextField);
    if (view.directClaimButton) {
        auto scores = KovrenCore::Singleton::Get<KovrenEssential::ScoreManager>();
        // The score is read when the offer opens, not when the finale ends, and is rounded to a
        // whole number for the label; with no score manager the label gets 0.
        const int levelScore = scores ? Engine::Mathf::RoundToInt(scores->TempLevelScore()) : 0;
        view.directClaimButton->AppendClaimButtonText(std::to_string(levelScore), StringReplacer::ValueIdentifier);
    }
    // The callback captures nothing and OpenForge is static, so closing the popup works even if
    // this component is already gone.
    view.OnPopupClosedAction.Add([] { OpenForge(); });
}

void HighScoreRunEnd::OpenForge() {
    KovrenCore::ReactiveMessageHelper::Publish(KovrenCore::OnMergeAreaOpenedREvent{});
    // The camera waits half a second after the event. The call has no target, as a static method
    // has no component to tie it to.
    Engine::Tweens::DelayedCall(
        kForgeCameraDelaySeconds,
        [] {
            if (auto cameras = KovrenCore::Singleton::Get<StateDrivenCameraManager>())
                cameras->ChangeCameraState(KovrenCameraState::Special1);
        },
        true);
}

}  // namespace KovrenGame
