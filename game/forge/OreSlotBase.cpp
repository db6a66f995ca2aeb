/*
 * Keeps one ore reference and one snap tween, which placing, snapping and leaving share. SetOre
 * fills the reference only while it is empty, SnapOre and OnSnap act on whatever ore it names at
 * that moment, and OnOreExit clears it. An ore that changes slots is released by the new slot,
 * whose OnOreEnter calls the old slot's OnOreExit.
 */
#include "game/forge/OreSlotBase.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Rigidbody.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"
#include "game/core/ReactiveMessageHelper.h"
#include "game/core/events/forge.h"
#include "game/forge/OreBase.h"

namespace KovrenGame {

void OreSlotBase::Awake() { _instanceId = GetGameObject().GetInstanceID(); }

void OreSlotBase::OnEnable() { KovrenCore::KovrenObjectHelper::AddObj<OreSlotBase>(*this); }

void OreSlotBase::OnDisable() { KovrenCore::KovrenObjectHelper::RemoveObj<OreSlotBase>(*this); }

void OreSlotBase::SetOre(OreBase& ore) {
    if (_currentOre) {
        // An occupied slot keeps its ore. An ore whose snapped slot is already this one returns
        // silently, so putting it down again raises no rejection.
        if (ore.SnappedOreSlot() != this)
            KovrenCore::ReactiveMessageHelper::Publish(
                KovrenCore::OnOreRejectedREvent(Engine::Ref<OreBase>(ore), Engine::Ref<OreSlotBase>(*this)));
        return;
    }
    _currentOre = Engine::Ref<OreBase>(ore);
}

void OreSlotBase::SnapOre(bool instant) {
    OreBase* ore = _currentOre.Get();
    if (!ore) return;
    Engine::Transform& oreTransform = ore->GetTransform();
    if (oreSnapRoot) oreTransform.SetParent(oreSnapRoot.Get(), true);
    // An earlier snap still under way would keep moving its ore and then run its callback, so it
    // ends before either path starts.
    _snapSequence.Kill();
    if (instant) {
        oreTransform.SetLocalPosition({0, 0, 0});
        oreTransform.SetLocalRotation(Engine::IdentityRotation());
        if (Engine::Rigidbody* body = ore->Rb()) body->SetIsKinematic(true);
        return;
    }
    _snapSequence = Engine::Tweens::Sequence()
                        .Append(Engine::Tweens::DOLocalMove(oreTransform, {0, 0, 0}, kSnapDuration))
                        .Join(Engine::Tweens::DOLocalRotate(oreTransform, {0, 0, 0}, kSnapDuration))
                        .AppendCallback([self = Engine::Ref<OreSlotBase>(*this)] {
                            if (self) self->OnSnap();
                        })
                        .SetTarget(oreTransform);
}

void OreSlotBase::OnSnap() {
    // The ore may have left during the tween; the slot is read again here, and an empty one
    // changes no body.
    if (OreBase* ore = _currentOre.Get())
        if (Engine::Rigidbody* body = ore->Rb()) body->SetIsKinematic(true);
}

void OreSlotBase::OnOreEnter(OreBase& ore) {
    OreSlotBase* previous = ore.SnappedOreSlot();
    if (previous && previous != this) previous->OnOreExit(ore);
}

void OreSlotBase::OnOreExit(OreBase& ore) {
    // A stale exit (an ore that moved on, or another slot's) must not empty this slot.
    if (_currentOre && !Holds(ore)) return;
    _currentOre.Reset();
}

void OreSlotBase::Melt(Engine::Transform* spawnRoot) { (void)spawnRoot; }

}  // namespace KovrenGame
