#pragma once
// CosmeticController: puts the worn item of one kind on the hand model. At start, and each
// time it is enabled again, it builds the worn record's model under `targetParent` (named
// "Default_Hand_MDL", at the parent's origin, unrotated) and follows the manager's changes
// of that kind; disabled, it lets go and removes the model. Its kinds differ only in which
// records they follow and the hook they call with the new model.
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "game/store/CosmeticData.h"

namespace KovrenGame {

class CosmeticManager;

class CosmeticController : public Engine::Behaviour {
public:
    static constexpr const char* kModelName = "Default_Hand_MDL";

    // Design time.
    Engine::Ref<Engine::Transform> targetParent;

    CosmeticObject* GetCosmeticObject() const { return _current.Get(); }

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

protected:
    // The worn record of the kind, and the subscription to its changes.
    virtual const CosmeticData* WornRecord(CosmeticManager& manager) const = 0;
    virtual Engine::ListenerId Follow(CosmeticManager& manager) = 0;
    virtual void Unfollow(CosmeticManager& manager, Engine::ListenerId id) = 0;
    // Called with the new model when it is of the kind's object type, else with null.
    virtual void Changed(CosmeticObject* object) { (void)object; }

    void Recreate(const CosmeticData& record);

private:
    void Dress();

    Engine::Ref<CosmeticObject> _current;
    Engine::Ref<CosmeticManager> _manager;
    Engine::ListenerId _listener{};
    bool _following = false;
    bool _started = false;
};

class CostumeController : public CosmeticController {
public:
    void ChangeCostume(const CostumeData& record) { Recreate(record); }
    virtual void ChangedCostume(CostumeObject* object) { (void)object; }

protected:
    const CosmeticData* WornRecord(CosmeticManager& manager) const override;
    Engine::ListenerId Follow(CosmeticManager& manager) override;
    void Unfollow(CosmeticManager& manager, Engine::ListenerId id) override;
    void Changed(CosmeticObject* object) override { ChangedCostume(dynamic_cast<CostumeObject*>(object)); }
};

class HandCostumeController : public CosmeticController {
public:
    void ChangeHandCostume(const HandCostumeData& record) { Recreate(record); }
    virtual void ChangedCostume(HandCostumeObject* object) { (void)object; }

protected:
    const CosmeticData* WornRecord(CosmeticManager& manager) const override;
    Engine::ListenerId Follow(CosmeticManager& manager) override;
    void Unfollow(CosmeticManager& manager, Engine::ListenerId id) override;
    void Changed(CosmeticObject* object) override { ChangedCostume(dynamic_cast<HandCostumeObject*>(object)); }
};

class AccessoryController : public CosmeticController {
public:
    void ChangeAccessory(const AccessoryData& record) { Recreate(record); }
    virtual void ChangedAccessory(AccessoryObject* object) { (void)object; }

protected:
    const CosmeticData* WornRecord(CosmeticManager& manager) const override;
    Engine::ListenerId Follow(CosmeticManager& manager) override;
    void Unfollow(CosmeticManager& manager, Engine::ListenerId id) override;
    void Changed(CosmeticObject* object) override { ChangedAccessory(dynamic_cast<AccessoryObject*>(object)); }
};

}  // namespace KovrenGame
