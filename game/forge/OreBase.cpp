/*
 * Lets an ore find a slot or a merge partner by casting a box into the scene, and keeps the ore,
 * its slot and its rigid body in step. CheckSlot casts along the pointer's ray and Build casts
 * down from the ore; both end in SlotSearch, which enters, re-snaps or throws. A merge is only
 * requested here, by a record.
 */
#include "game/forge/OreBase.h"

#include <string>

#include "engine/camera/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ui/Text.h"
#include "game/core/KovrenObjectHelper.h"
#include "game/core/ReactiveMessageHelper.h"
#include "game/core/events/forge.h"
#include "game/feedback/PlayFx.h"
#include "game/forge/OreSlotBase.h"

namespace KovrenGame {
namespace {

// The ray from the main camera through the primary pointer; false without a camera.
bool PointerRay(Engine::Ray& ray) {
    Engine::Camera* camera = Engine::Camera::Main();
    if (!camera) return false;
    ray = camera->ScreenPointToRay(Engine::Pointer::Position());
    return true;
}

}  // namespace

void OreBase::Build() {
    SetText();
    SlotSearch(GetTransform().Position(), -GetTransform().Up());
}

void OreBase::SetText() {
    if (oreTextField) oreTextField->SetText(std::to_string(oreLevel));
}

void OreBase::Hide() {
    if (meshRoot) meshRoot->GetGameObject().SetActive(false);
}

void OreBase::Show() {
    if (meshRoot) meshRoot->GetGameObject().SetActive(true);
}

void OreBase::CheckNearbyOre() {
    Engine::Ray ray;
    if (!PointerRay(ray)) return;
    for (const Engine::RaycastHit& hit : Engine::Physics::BoxCastAll(ray.origin, checkHalfExtends, ray.direction,
                                                                     Engine::IdentityRotation(), Engine::Physics::Infinity, oreLayer)) {
        if (!hit.collider) continue;
        OreBase* other = hit.collider->GetGameObject().GetComponent<OreBase>();
        // The cast can hit this ore's own collider too, so it is passed over. A hit of another
        // level does not end the search.
        if (!other || other == this || other->oreLevel != oreLevel) continue;
        // The request goes through the other ore, so the ore under the pointer is the one merged
        // into.
        other->MergeOre(*this);
        return;
    }
}

void OreBase::CheckSlot() {
    Engine::Ray ray;
    if (PointerRay(ray)) SlotSearch(ray.origin, ray.direction);
}

void OreBase::SlotSearch(const Engine::Vector3& origin, const Engine::Vector3& direction) {
    const Engine::Vector3 halfExtents(kSlotCheckHalfExtent);
    for (const Engine::RaycastHit& hit :
         Engine::Physics::BoxCastAll(origin, halfExtents, direction, Engine::IdentityRotation(), Engine::Physics::Infinity, slotLayer)) {
        if (!hit.collider) continue;
        OreSlotBase* slot = nullptr;
        // A collider that leads to no slot is skipped and the next hit is tried; the first slot
        // found decides the outcome.
        if (!KovrenCore::KovrenObjectHelper::TryToGetObj<OreSlotBase>(hit.collider->GetGameObject().GetInstanceID(), slot)) continue;
        if (!slot->CurrentOre())
            PlaceToSlot(*slot);
        else if (slot->CurrentOre() == this)
            slot->SnapOre(true);
        else
            Throw();
        return;
    }
    // No slot was found: the ore leaves the one it was in and physics moves it again.
    if (_snappedOreSlot) {
        LeaveSlot();
        if (rb) rb->SetIsKinematic(false);
    }
}

void OreBase::PlaceToSlot(OreSlotBase& slot) {
    slot.SetOre(*this);
    slot.SnapOre(false);
    slot.OnOreEnter(*this);
    if (rb) rb->SetIsKinematic(true);
    _snappedOreSlot = Engine::Ref<OreSlotBase>(slot);
}

void OreBase::MergeOre(OreBase& other) {
    KovrenCore::ReactiveMessageHelper::Publish(KovrenCore::OnOresMergedREvent(Engine::Ref<OreBase>(*this), Engine::Ref<OreBase>(other)));
}

void OreBase::Throw() {
    if (rb) {
        // The body must stop being kinematic first, since a force does not move a kinematic body.
        rb->SetIsKinematic(false);
        rb->AddForce(Engine::Vector3(0, 0, kThrowImpulse), Engine::ForceMode::Impulse);
    }
    // A thrown ore belongs to no slot any more; a later placement must not empty the slot
    // it came from a second time.
    LeaveSlot();
    PlayFx::OreThrow(false);
}

void OreBase::LeaveSlot() {
    OreSlotBase* slot = _snappedOreSlot.Get();
    // The link is cleared before the slot is told, so OnOreExit already finds the ore without a
    // slot.
    _snappedOreSlot.Reset();
    if (slot) slot->OnOreExit(*this);
}

}  // namespace KovrenGame
