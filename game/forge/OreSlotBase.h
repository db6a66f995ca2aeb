#pragma once
// OreSlotBase: a place on the forge table that holds one ore. A slot registers itself by
// its object's instance id while enabled, so an ore's slot search recognises it from the
// collider its cast hits. Placing an ore runs SetOre, SnapOre(false) and OnOreEnter; taking
// it away runs OnOreExit.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tween.h"
#include "game/core/KovrenObjectHelper.h"

namespace KovrenGame {

class OreBase;

class OreSlotBase : public Engine::Behaviour, public KovrenCore::IKovrenObject {
public:
    static constexpr float kSnapDuration = 0.2f;

    // Design time: where a held ore sits.
    Engine::Ref<Engine::Transform> oreSnapRoot;

    Engine::Transform* OreSnapRoot() const { return oreSnapRoot.Get(); }
    OreBase* CurrentOre() const { return _currentOre.Get(); }

    int InstanceID() const override { return _instanceId; }
    void SetInstanceID(int id) override { _instanceId = id; }

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    // Takes the ore when empty; a slot that holds another ore announces the rejection.
    virtual void SetOre(OreBase& ore);
    // Brings the held ore to the snap root: at once, or over kSnapDuration and then OnSnap.
    virtual void SnapOre(bool instant);
    virtual void OnSnap();
    // Empties the slot the ore came from, when it comes from another one.
    virtual void OnOreEnter(OreBase& ore);
    // Forgets the ore (a slot ignores the exit of an ore it does not hold).
    virtual void OnOreExit(OreBase& ore);
    virtual void Melt(Engine::Transform* spawnRoot);

protected:
    bool Holds(const OreBase& ore) const { return _currentOre.Get() == &ore; }

private:
    int _instanceId = 0;
    Engine::Ref<OreBase> _currentOre;
    Engine::Sequence _snapSequence;
};

}  // namespace KovrenGame
