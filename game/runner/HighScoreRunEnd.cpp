#include "game/runner/HighScoreRunEnd.h"

#include "engine/core/Resources.h"
#include "engine/tween/Tweens.h"
#include "game/camera/StateDrivenCameraManager.h"
#include "game/core/ReactiveMessageHelper.h"
#include "game/core/Singleton.h"
#include "game/core/WarnOnce.h"
#include "game/core/events/runner.h"
#include "game/core/events/ui.h"
#include "game/monetization/PopupData.h"
#include "game/runner/SectorManager.h"
#include "game/state/GameManager.h"
#include "game/state/SaveData.h"

namespace KovrenGame {

void HighScoreRunEnd::Awake() {
    _highScoreEnded = KovrenCore::ReactiveMessageHelper::OnEvent<KovrenCore::OnHighScoreEndedREvent>().Subscribe([this](const auto&) {
        LevelUpAfterFinale();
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
        OpenForge();
        return;
    }
    PopupOffer& view = offer->DirectOpen();
    view.OnPopupClosedAction.Add([] { OpenForge(); });
}

void HighScoreRunEnd::OpenForge() {
    KovrenCore::ReactiveMessageHelper::Publish(KovrenCore::OnMergeAreaOpenedREvent{});
    Engine::Tweens::DelayedCall(
        kForgeCameraDelaySeconds,
        [] {
            if (auto cameras = KovrenCore::Singleton::Get<StateDrivenCameraManager>())
                cameras->ChangeCameraState(KovrenCameraState::Special1);
        },
        true);
}

}  // namespace KovrenGame
