#pragma once
// SwordPartOreSlot: the slot of one sword part. The ore in it sets that part's level for the
// next sword: entering and leaving are announced and written to the forge's save at once,
// and at scene start the slot announces the level the save holds for it. On release a copy
// of its ore (or of a default ore when empty) jumps into the bowl and melts there.
#include "engine/animation/Animator.h"
#include "engine/core/Prefab.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "game/core/types/SwordPartsType.h"
#include "game/forge/OreSlotBase.h"

namespace KovrenCore {
class OnReleaseButtonClickedREvent;
class OnMeltButtonClickedREvent;
class OnMergeAreaOpenedREvent;
}  // namespace KovrenCore

namespace KovrenGame {

class OreBase;
class SwordPartsContainerData;

class SwordPartOreSlot : public OreSlotBase {
public:
    static constexpr int TriggerAnimKey = Engine::Animator::StringToHash("Trigger");
    // The released copy's jump into the bowl.
    static constexpr float kFallJumpPower = 3;
    static constexpr float kFallDuration = 0.5f;
    static constexpr float kFallScale = 0.5f;
    // Its shake while it melts.
    static constexpr float kMeltShakeDuration = 0.1f;
    static constexpr float kMeltShakeStrength = 15;
    static constexpr int kMeltShakeVibrato = 1;
    static constexpr float kMeltShakeRandomness = 5;
    static constexpr float kMeltShrinkDelay = 0.1f;

    // Design time.
    SwordPartsType swordPartType = SwordPartsType::Durability;
    SwordPartsContainerData* allSwordPartsContainerData = nullptr;
    SwordPartsContainerData* defaultSwordPartsContainerData = nullptr;
    Engine::Ref<Engine::Transform> fallSpawnRoot;
    Engine::Prefab<OreBase> defaultOreTemplate;
    Engine::Ref<Engine::Animator> animator;  // optional

    SwordPartsType SwordPartType() const { return swordPartType; }
    // The copy dropped into the bowl, until it has melted away.
    OreBase* ReleasedOre() const { return _releasedOre.Get(); }

    void Awake() override;
    void Start() override;

    void OnOreEnter(OreBase& ore) override;
    void OnOreExit(OreBase& ore) override;
    void Melt(Engine::Transform* spawnRoot) override;

private:
    void OnRelease(const KovrenCore::OnReleaseButtonClickedREvent& record);
    void OnMeltStarted(const KovrenCore::OnMeltButtonClickedREvent& record);
    void OnForgeOpened(const KovrenCore::OnMergeAreaOpenedREvent& record);
    void SaveOre() const;

    Engine::Ref<OreBase> _releasedOre;
};

}  // namespace KovrenGame
