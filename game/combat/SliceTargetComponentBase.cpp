#include "game/combat/SliceTargetComponentBase.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "game/core/DebugTool.h"
#include "game/core/ReactiveMessageHelper.h"
#include "game/core/events/combat.h"

namespace KovrenGame {

void SliceTargetComponentBase::Awake() { FindSliceTarget(); }

void SliceTargetComponentBase::FindSliceTarget() {
    if (sliceTarget || ignoreSliceTarget) return;
    Engine::Transform* parent = GetTransform().Parent();
    SliceTargetBase* found = parent ? parent->GetGameObject().GetComponentInParent<SliceTargetBase>() : nullptr;
    if (!found)
        for (Engine::Transform* child : GetTransform().Children())
            if ((found = child->GetGameObject().GetComponentInChildren<SliceTargetBase>())) break;
    if (!found) found = GetGameObject().GetComponent<SliceTargetBase>();
    if (!found) return;
    sliceTarget = found;
    KovrenCore::DebugTool::Debug("Slice Target Has Been Set " + GetGameObject().Name() +
                                 " Parent: " + (parent ? parent->GetGameObject().Name() : std::string()));
}

void SliceTargetHealthChecker::OnEnable() {
    using KovrenCore::ReactiveMessageHelper;
    const Engine::Ref<SliceTargetHealthChecker> self(this);
    _hit = ReactiveMessageHelper::OnEvent<KovrenCore::OnSliceTargetHitREvent>().Subscribe([self](const auto& hit) {
        if (self && self->sliceTarget && hit.TargetBase().Raw() == self->sliceTarget.Raw()) self->OnSwordHit();
    });
    _killed = ReactiveMessageHelper::OnEvent<KovrenCore::OnSliceTargetDeathREvent>().Subscribe([self](const auto& death) {
        if (self && self->sliceTarget && death.TargetBase().Raw() == self->sliceTarget.Raw()) self->OnTargetKilled();
    });
}

void SliceTargetHealthChecker::OnDisable() {
    _hit.Dispose();
    _killed.Dispose();
}

}  // namespace KovrenGame
