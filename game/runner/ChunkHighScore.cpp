/*
 * Prepares the finale tower and reports the triggers that lead into and up it. Waking colours the
 * segments, and enabling reads the saved best height to place the arrow and connect the camera.
 * During the finale, CutAll converts heat into a segment count and OpenSegment plays one segment
 * and charges for it. Both trigger handlers share IsPlayer and merely publish events, leaving the
 * reaction to subscribers.
 */
#include "game/runner/ChunkHighScore.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "game/camera/StateDrivenCameraManager.h"
#include "game/combat/Player.h"
#include "game/core/KovrenObjectHelper.h"
#include "game/core/ReactiveMessageHelper.h"
#include "game/core/Singleton.h"
#include "game/core/events/runner.h"
#include "game/runner/HeatManager.h"
#include "game/runner/HighScoreSegment.h"
#include "game/state/GameManager.h"
#include "game/state/SaveData.h"

namespace KovrenGame {

bool ChunkHighScore::IsPlayer(const Engine::Collider& other) {
    Player* player = nullptr;
    return KovrenCore::KovrenObjectHelper::TryToGetObj<Player>(other.GetGameObject().GetInstanceID(), player) && player;
}

int ChunkHighScore::CutAll(int currentVal) const {
    // Rejecting a zero segment value here also keeps the division below valid.
    if (valuePerSegment <= 0 || currentVal <= 0) return 0;
    // At 7 per segment, 30 heat reaches 4 segments, and a tower of 3 caps that at 3.
    const int reach = currentVal / valuePerSegment;
    const int height = static_cast<int>(scoreSegments.size());
    return reach < height ? reach : height;
}

void ChunkHighScore::OpenSegment(int index, float time) {
    if (index < 0 || index >= static_cast<int>(scoreSegments.size())) return;
    if (const auto& segment = scoreSegments[static_cast<size_t>(index)]) segment->EnableBlendValue(time, index);
    // The heat is spent even when the slot holds no segment, so the cost depends on the index
    // alone.
    if (auto heat = KovrenCore::Singleton::Get<HeatManager>()) heat->RemoveHeat(valuePerSegment);
}

void ChunkHighScore::Awake() {
    ChunkGroupBase::Awake();
    if (colorList.empty()) return;
    // Colours repeat up the tower: with 3 colours, segment 4 takes colour 1.
    for (size_t i = 0; i < scoreSegments.size(); ++i)
        if (scoreSegments[i]) scoreSegments[i]->ChangeColor(colorList[i % colorList.size()]);
}

void ChunkHighScore::OnEnable() {
    auto gameManager = KovrenCore::Singleton::Get<KovrenEssential::GameManager>();
    const float best = gameManager && gameManager->HasCoreSaveData() ? gameManager->CoreSaveData().HighScoreHeight : 0.0f;
    // Without a positive saved height there is nothing to mark, so the arrow is hidden and the
    // camera is left as it was.
    if (!(best > 0)) {
        if (highScoreArrow) highScoreArrow->GetGameObject().SetActive(false);
        return;
    }
    // Created once and kept, so enabling the tower again reuses the same target.
    if (!_highScoreTarget) _highScoreTarget = Engine::GameObject::Create("HighScoreTarget", &GetTransform()).GetTransform();
    if (auto cameras = KovrenCore::Singleton::Get<StateDrivenCameraManager>()) {
        cameras->ChangeCameraFollow(KovrenCameraState::HighScore_2, _highScoreTarget.Get());
        cameras->ChangeCameraLookAt(KovrenCameraState::HighScore_2, _highScoreTarget.Get());
    }
    if (highScoreArrow) {
        highScoreArrow->GetGameObject().SetActive(true);
        // Only the height changes; the arrow keeps its x and z.
        Engine::Vector3 at = highScoreArrow->Position();
        at.y = best;
        highScoreArrow->SetPosition(at);
    }
}

void ChunkHighScore::OnTriggerEnter(Engine::Collider& other) {
    if (!IsPlayer(other)) return;
    KovrenCore::ReactiveMessageHelper::Publish(KovrenCore::ChunkHighScoreEnterREvent(Engine::Ref<ChunkHighScore>(this)));
}

void PlayerMoveDirectionChanger::OnTriggerEnter(Engine::Collider& other) {
    if (!ChunkHighScore::IsPlayer(other)) return;
    KovrenCore::ReactiveMessageHelper::Publish(KovrenCore::MoveDirectionChangerEnterREvent(moveDirection));
}

}  // namespace KovrenGame
