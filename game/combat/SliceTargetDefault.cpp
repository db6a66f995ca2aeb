/*
 * Shows damage on a target as a deepening cut and takes the target apart when it dies. A hit goes
 * to the base first, which settles the health that the cut depth is then read from. On death the
 * body and pieces are moved out of the target's hierarchy, each with its own removal timer, before
 * the base kill runs.
 */
#include "game/combat/SliceTargetDefault.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"
#include "game/combat/SliceRigid.h"

namespace KovrenGame {

float SliceTargetDefault::CutDepth() const {
    // With no reference health the cut is as deep as it gets.
    const float share = _tempHealth > 0 ? std::clamp(_currentHealth / _tempHealth, 0.0f, 1.0f) : 0.0f;
    // Health 10 of 40 is a share of 0.25, so the depth is 75. The clamp keeps overkill or surplus
    // health within 0 to 100.
    return 100 * (1 - share);
}

void SliceTargetDefault::OnSwordHit(SwordBase* sword, bool takeNoDamage) {
    SliceTargetBase::OnSwordHit(sword, takeNoDamage);
    // A fatal hit is skipped here because Kill shows the cuts itself; the pieces would otherwise
    // be punched twice.
    if (!IsKilled() && sword) ShowCuts();
}

void SliceTargetDefault::ShowCuts() {
    const float depth = CutDepth();
    for (auto& piece : fakeSwingTargetsList) {
        if (!piece) continue;
        if (Engine::SkinnedMeshRenderer* skinned = piece->skinnedRenderer.Get(); skinned && skinned->BlendShapeCount() > 0)
            skinned->SetBlendShapeWeight(0, depth);
        Engine::Tweens::DOPunchScale(piece->GetTransform(), fakeSlicePunchScale, 0.2f, 10, 0);
    }
}

void SliceTargetDefault::Kill() {
    if (IsKilled()) return;
    Engine::Transform* parent = GetTransform().Parent();
    if (Engine::Transform* body = MeshRoot()) {
        // Once moved beside the target, the body no longer vanishes with the target's object and
        // lasts for destroyDuration.
        body->SetParent(parent, true);
        Engine::Destroy(&body->GetGameObject(), static_cast<float>(destroyDuration));
    }
    ShowCuts();
    PushPieces();
    onSlicedEvent.Invoke();
    // Runs last, so onSlicedEvent listeners are called before the payout.
    SliceTargetBase::Kill();
}

void SliceTargetDefault::PushPieces() {
    Engine::Transform* parent = GetTransform().Parent();
    const Engine::Vector3 origin = GetTransform().Position();
    for (size_t i = 0; i < fakeSwingTargetsList.size(); ++i) {
        Engine::Ref<SliceRigid> piece = fakeSwingTargetsList[i];
        if (!piece) continue;
        piece->GetTransform().SetParent(parent, true);
        // Pieces past the second are detached and removed on the same timer but get no push.
        if (i <= 1) {
            const Engine::Vector3 from = origin + (i == 0 ? fakeSliceTargetTopOffset : fakeSliceTargetBottomOffset);
            const Engine::Vector3 push = i == 0 ? fakeSliceTopForceSettings : fakeSliceBottomForceSettings;
            // The push point is fixed now, so the delayed call needs nothing from the target. With
            // the origin at (10, 0, 5), the top piece is pushed from (10.5, 0.4, 4.5).
            Engine::Tweens::DelayedCall(PieceDelay, [piece, from, push] {
                if (piece) piece->ApplyForce(from, push.x, push.y, push.z);
            });
        }
        Engine::Destroy(&piece->GetGameObject(), PieceLifetime);
    }
}

}  // namespace KovrenGame
