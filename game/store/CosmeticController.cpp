/*
 * Keeps at most one spawned model in step with the manager's worn record. Dress and the manager's
 * change events both end in Recreate, which replaces the model held in `_current` and then passes
 * the result to Changed. The derived classes supply the record and the event of their kind, while
 * `_started` and `_following` guard against dressing too early and subscribing twice.
 */
#include "game/store/CosmeticController.h"

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "game/core/Singleton.h"
#include "game/store/CosmeticManager.h"

namespace KovrenGame {

void CosmeticController::Start() {
    Dress();
    _started = true;
}

void CosmeticController::OnEnable() {
    // On the first enable `_started` is still false, so Start does the first dressing; later
    // enables rebuild what OnDisable removed.
    if (_started) Dress();
}

void CosmeticController::OnDisable() {
    // The flag is cleared even when the manager is already gone, so that the next Dress subscribes
    // anew.
    if (_following && _manager) Unfollow(*_manager, _listener);
    _following = false;
    if (_current) Engine::Destroy(&_current->GetGameObject());
    _current = {};
}

void CosmeticController::Dress() {
    _manager = KovrenCore::Singleton::Get<CosmeticManager>();
    if (!_manager) return;
    if (const CosmeticData* record = WornRecord(*_manager)) Recreate(*record);
    if (!_following) {
        _listener = Follow(*_manager);
        _following = true;
    }
}

void CosmeticController::Recreate(const CosmeticData& record) {
    if (_current) Engine::Destroy(&_current->GetGameObject());
    // Cleared before the build, so a record without a prefab, or a missing parent, leaves no model
    // and Changed receives null.
    _current = {};
    if (record.cosmeticBlueprint && targetParent) {
        CosmeticObject& object = Engine::Instantiate(record.cosmeticBlueprint, targetParent.Get());
        object.GetGameObject().SetName(kModelName);
        object.GetTransform().SetLocalPosition({0, 0, 0});
        object.GetTransform().SetLocalEulerAngles({0, 0, 0});
        _current = &object;
    }
    Changed(_current.Get());
}

const CosmeticData* CostumeController::WornRecord(CosmeticManager& manager) const { return manager.GetCurrentCostumeData(); }
Engine::ListenerId CostumeController::Follow(CosmeticManager& manager) {
    // The listener holds a Ref and tests it, so a change that arrives after the controller is gone
    // does nothing.
    return manager.OnChangeCurrentCostume.Add([self = Engine::Ref<CostumeController>(this)](const CostumeData& record) {
        if (self) self->Recreate(record);
    });
}
void CostumeController::Unfollow(CosmeticManager& manager, Engine::ListenerId id) { manager.OnChangeCurrentCostume.Remove(id); }

const CosmeticData* HandCostumeController::WornRecord(CosmeticManager& manager) const { return manager.GetCurrentHandCostumeData(); }
Engine::ListenerId HandCostumeController::Follow(CosmeticManager& manager) {
    return manager.OnChangeCurrentHandCostume.Add([self = Engine::Ref<HandCostumeController>(this)](const HandCostumeData& record) {
        if (self) self->Recreate(record);
    });
}
void HandCostumeController::Unfollow(CosmeticManager& manager, Engine::ListenerId id) { manager.OnChangeCurrentHandCostume.Remove(id); }

const CosmeticData* AccessoryController::WornRecord(CosmeticManager& manager) const { return manager.GetCurrentAccessoryData(); }
Engine::ListenerId AccessoryController::Follow(CosmeticManager& manager) {
    return manager.OnChangeAccessoryCostume.Add([self = Engine::Ref<AccessoryController>(this)](const AccessoryData& record) {
        if (self) self->Recreate(record);
    });
}
void AccessoryController::Unfollow(CosmeticManager& manager, Engine::ListenerId id) { manager.OnChangeAccessoryCostume.Remove(id); }

}  // namespace KovrenGame
