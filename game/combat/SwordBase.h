#pragma once
// SwordBase: the sword, built once from part records (one per SwordPartsType) into its
// stats and visible parts. In a run every hit wears it (double against a target whose
// endurance is above its power) and heats it; the power part shows cracks as it wears,
// and at zero durability the sword announces the end once and stops wearing. Each
// spawned sector re-tunes its power: beginner help, boss help after failed tries, full
// power and durability in bonus sectors.
#include <map>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/MathTypes.h"
#include "engine/core/Prefab.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/reactive/Subscription.h"
#include "engine/render/Material.h"
#include "engine/render/ParticleSystem.h"
#include "engine/util/MathUtil.h"
#include "game/combat/SwordPartData.h"
#include "game/core/types/SectorTypes.h"
#include "game/core/types/SwordPartsType.h"

namespace KovrenGame {

class SwordPartBase;
class SliceTargetBase;

class SwordBase : public Engine::Behaviour {
public:
    static constexpr int kMaxPartLevel = 24;
    static constexpr float kBonusPower = 999999;
    static constexpr float kColdFiller = 0.2f;
    static constexpr float kHotFiller = -1.0f;
    static constexpr const char* FillerKey = "_Filler";
    // The beginner help's divisor when the remote one cannot divide.
    static constexpr int kDefaultNoobTryMaxCount = 3;

    // Design time.
    Engine::Ref<Engine::Transform> swordScaleRoot;
    SwordPartsContainerData* allSwordPartsContainerData = nullptr;
    std::map<SwordPartsType, Engine::Ref<Engine::Transform>> swordPartSpawnDict;
    SwordPartsContainerData* defaultSwordPartsContainerData = nullptr;
    Engine::Prefab<Engine::ParticleSystem> hitParticleTemplate;  // optional
    Engine::Ref<Engine::Transform> handleRoot;
    Engine::AnimationCurve heatDamageCurve;
    float heatReduceRate = 0.3f;
    float bossHelperMultiplierMax = 2.5f;

    // Run time, readable by all.
    std::map<SwordPartsType, SwordPartDataBase*> SwordPartsDict;
    bool IsMeltingSword = false;

    float Durability() const { return _durability; }
    float CurrentDurability() const { return _currentDurability; }
    float Power() const { return _power; }
    float Speed() const { return _speed; }
    float Width() const { return _width; }
    float Length() const { return _length; }
    int LengthLevel() const { return _lengthLevel; }
    bool IsInvulnerable() const { return _isInvulnerable; }
    // While set, hits do not wear the sword; nothing in the game sets it yet.
    void SetIsInvulnerable(bool invulnerable) { _isInvulnerable = invulnerable; }
    float CachedPowerValue() const { return _cachedPowerValue; }
    float HeatValue() const { return _heatValue; }
    Engine::Vector3 SwordScale() const { return swordScaleRoot ? swordScaleRoot->LocalScale() : Engine::Vector3(1, 1, 1); }
    const std::vector<Engine::Ref<SwordPartBase>>& SpawnedParts() const { return _spawnedPartsList; }
    // The level of the record the sword was built with for that type (0 without one).
    int PartLevelOf(SwordPartsType type) const;

    void Awake() override;
    void OnDisable() override;
    void FixedUpdate() override;

    // Levels above 24 (and below 0) are taken as the nearest end of the ladder; a level
    // without a record takes the type's default part.
    void BuildSword(const std::vector<std::pair<SwordPartsType, int>>& partDataList, bool ignoreBuiltEvent);
    void BuildSword(const std::vector<SwordPartDataBase*>& partDataList, bool ignoreBuiltEvent);
    void RenameSwordBase();
    // Raises a stat by `increasePercent` times its part's base value; callers refresh after.
    void IncreaseSwordPartValue(SwordPartsType targetType, float increasePercent);
    void AdjustSwordScale(float width, float length);
    SwordPartBase* GetSwordPart(SwordPartsType type) const;
    void ChangeAllPartMaterials(Engine::Material* material);
    void IncreaseDurability(int durabilityValue);
    void DecreaseDurability(float decreaseValue);
    void RefreshSword();
    void PlayHitParticle(const Engine::Vector3& position, Engine::Transform* parent);

private:
    void Subscribe();
    void OnHitHeat(const SliceTargetBase& target);
    void OnHitWear(const SliceTargetBase& target);
    void OnSectorSpawned(SectorTypes sectorType);
    void OnBossBattleStarted();
    void UpdateCracks();
    float PartValue(SwordPartsType type) const;

    std::vector<Engine::Ref<SwordPartBase>> _spawnedPartsList;
    std::vector<SwordPartDataBase*> _tempSwordPartList;
    Engine::Ref<SwordPartBase> _powerPart;
    float _durability = 0;
    float _currentDurability = 0;
    float _power = 0;
    float _speed = 0;
    float _width = 0;
    float _length = 0;
    int _lengthLevel = 0;
    bool _isInvulnerable = false;
    int _breakBlendIndex = 5;
    float _cachedPowerValue = 0;
    float _heatValue = 0;
    Engine::Subscription _heatSubscription;
    Engine::Subscription _sectorSubscription;
    Engine::Subscription _bossSubscription;
    Engine::Subscription _wearSubscription;
};

}  // namespace KovrenGame
