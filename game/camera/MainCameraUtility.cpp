/*
 * Shows or hides the main camera's speed-line particles in answer to game events. Awake makes all
 * the subscriptions, and each handler ends in ShowSpeedLines or HideSpeedLines. No hide is final:
 * the next bonus sector to spawn shows the lines again.
 */
#include "game/camera/MainCameraUtility.h"

#include "engine/core/GameObject.h"
#include "engine/render/ParticleSystem.h"
#include "game/core/ReactiveMessageHelper.h"
#include "game/core/Singleton.h"
#include "game/core/events/combat.h"
#include "game/core/events/runner.h"
#include "game/core/events/state.h"
#include "game/runner/SectorBase.h"
#include "game/runner/SectorManager.h"

namespace KovrenGame {

using KovrenCore::ReactiveMessageHelper;

namespace {

// Ends every stop reaction: any of these records hides the speed lines.
template <class Record>
void HideOn(const Engine::Ref<MainCameraUtility>& self, void (MainCameraUtility::*hide)()) {
    // The handler holds a Ref and tests it, so a record that arrives after the component is gone
    // does nothing. The method comes in as a pointer because HideSpeedLines is private: Awake may
    // name it, this free function may not.
    ReactiveMessageHelper::OnEvent<Record>().Subscribe([self, hide](const Record&) {
        if (self) (self.Get()->*hide)();
    });
}

}  // namespace

bool MainCameraUtility::SpeedLinesShown() const {
    return speedParticle && speedParticle->GetGameObject().ActiveSelf() && speedParticle->IsPlaying();
}

void MainCameraUtility::Awake() {
    Engine::Ref<MainCameraUtility> self(this);
    ReactiveMessageHelper::OnEvent<KovrenCore::OnSectorSpawnedREvent>().Subscribe([self](const KovrenCore::OnSectorSpawnedREvent& e) {
        if (!self) return;
        // A record without a sector counts as a non-bonus one and hides the lines.
        if (e.Sector() && e.Sector()->SectorType() == SectorTypes::Bonus)
            self->ShowSpeedLines();
        else
            self->HideSpeedLines();
    });
    HideOn<KovrenCore::OnBossBattleStartedREvent>(self, &MainCameraUtility::HideSpeedLines);
    HideOn<KovrenCore::ChunkHighScoreEnterREvent>(self, &MainCameraUtility::HideSpeedLines);
    HideOn<KovrenCore::PlayerSwordBrokenREvent>(self, &MainCameraUtility::HideSpeedLines);
    HideOn<KovrenCore::OnLevelStartedREvent>(self, &MainCameraUtility::HideSpeedLines);
    // The check waits one frame, so a level start published in the same frame as the touch has
    // already hidden the lines and cannot undo this show. It only ever shows; outside a bonus
    // sector the lines stay as they are.
    ReactiveMessageHelper::OnEvent<KovrenCore::OnFirstTouchREvent>().DelayFrame(1).Subscribe([self](const KovrenCore::OnFirstTouchREvent&) {
        if (!self) return;
        auto sectors = KovrenCore::Singleton::Get<SectorManager>();
        if (sectors && sectors->CurrentSector() && sectors->CurrentSector()->SectorType() == SectorTypes::Bonus) self->ShowSpeedLines();
    });
}

void MainCameraUtility::ShowSpeedLines() {
    if (!speedParticle) return;
    // The object comes first, because HideSpeedLines leaves it inactive and SpeedLinesShown needs
    // it both active and playing.
    speedParticle->GetGameObject().SetActive(true);
    speedParticle->Play();
}

void MainCameraUtility::HideSpeedLines() {
    if (!speedParticle) return;
    speedParticle->GetGameObject().SetActive(false);
    speedParticle->Stop();
}

}  // namespace KovrenGame
