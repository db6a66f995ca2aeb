/*
 * Registers the blade while it is enabled, storing its object's instance id first because Stunner
 * looks blades up by that id.
 */
#include "game/combat/Slicer.h"

#include "engine/core/GameObject.h"

namespace KovrenGame {

void Slicer::OnEnable() {
    _instanceId = GetGameObject().GetInstanceID();
    KovrenCore::KovrenObjectHelper::AddObj<Slicer>(*this);
}

void Slicer::OnDisable() { KovrenCore::KovrenObjectHelper::RemoveObj<Slicer>(*this); }

}  // namespace KovrenGame
