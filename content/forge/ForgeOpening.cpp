#include "content/forge/ForgeOpening.h"

#include "game/camera/StateDrivenCameraManager.h"
#include "game/core/ReactiveMessageHelper.h"
#include "game/core/Singleton.h"
#include "game/core/events/ui.h"
#include "game/forge/MergeUI.h"
#include "game/state/GameState.h"

namespace KovrenContent {

bool OpenForgeAsAfterARun() {
    if (!KovrenCore::Singleton::Get<KovrenGame::MergeUI>()) return false;
    // A run leaves the game in play, so a press on the table starts no run.
    if (auto* state = KovrenEssential::GameStateHandler::Instance()) state->ChangeGameState(KovrenEssential::GameState::InGame);
    KovrenCore::ReactiveMessageHelper::Publish(KovrenCore::OnMergeAreaOpenedREvent{});
    if (auto cameras = KovrenCore::Singleton::Get<KovrenGame::StateDrivenCameraManager>())
        cameras->ChangeCameraState(KovrenGame::KovrenCameraState::Special1);
    return true;
}

}  // namespace KovrenContent
