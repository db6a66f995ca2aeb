/*
 * Builds a sword from part records, sums its stats from them, and changes those stats as targets
 * are hit and sectors spawn. BuildSword settles one record per part type and spawns the models.
 * Subscriptions made in Awake then drive it: hits add heat and wear, while sectors and boss
 * battles set the power. `_cachedPowerValue` holds the base that sector help is reckoned from,
 * apart from the working value in `_power`. FixedUpdate cools the heat and moves the blade's
 * material towards it.
 */
#include "game/combat/SwordBase.h"

#include <stdexcept>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/render/Renderer.h"
#include "game/combat/CombatLinks.h"
#include "game/combat/SliceTargetBase.h"
#include "game/combat/SwordPartBase.h"
#include "game/core/ReactiveMessageHelper.h"
#include "game/core/Singleton.h"
#include "game/core/events/combat.h"
#include "game/core/events/runner.h"
#include "game/feedback/OnceWarnings.h"
#include "game/state/GameManager.h"
#include "game/state/SaveData.h"

namespace KovrenGame {

using Engine::Mathf::Clamp;
using KovrenCore::ReactiveMessageHelper;
using KovrenCore::Singleton;

namespace {

// BuildSword visits the types in this order, whatever the order of its input, so the spawned parts
// are listed in it too.
constexpr SwordPartsType kPartOrder[] = {SwordPartsType::Durability, SwordPartsType::Power, SwordPartsType::Speed, SwordPartsType::Width,
                                         SwordPartsType::Length};

// A ratio of counters: 0 when the denominator is 0, so no NaN or infinity reaches a stat.
float Ratio(float numerator, float denominator) { return denominator == 0 ? 0.0f : numerator / denominator; }

// The core record's failed-try counters, or none without a game manager.
const KovrenEssential::CoreSaveData* CoreRecord() {
    auto gameManager = Singleton::Get<KovrenEssential::GameManager>();
    return gameManager && gameManager->HasCoreSaveData() ? &gameManager->CoreSaveData() : nullptr;
}

}  // namespace

// A missing or null record counts as level 0, and as value 0 in PartValue, so callers need no
// check of their own.
int SwordBase::PartLevelOf(SwordPartsType type) const {
    auto it = SwordPartsDict.find(type);
    return it != SwordPartsDict.end() && it->second ? it->second->partLevel : 0;
}

float SwordBase::PartValue(SwordPartsType type) const {
    auto it = SwordPartsDict.find(type);
    return it != SwordPartsDict.end() && it->second ? it->second->partValue : 0.0f;
}

// --- subscriptions ------------------------------------------------------------------

void SwordBase::Awake() { Subscribe(); }

void SwordBase::Subscribe() {
    // The handlers hold the sword by handle: a sword destroyed without being disabled first
    // (its scene unloading) must not be reached through a stale pointer.
    Engine::Ref<SwordBase> self(this);
    _heatSubscription =
        ReactiveMessageHelper::OnEvent<KovrenCore::OnSliceTargetHitREvent>().Subscribe([self](const KovrenCore::OnSliceTargetHitREvent& e) {
            if (const SliceTargetBase* target = e.TargetBase().Get(); target && self) self->OnHitHeat(*target);
        });
    _sectorSubscription =
        ReactiveMessageHelper::OnEvent<KovrenCore::OnSectorSpawnedREvent>().Subscribe([self](const KovrenCore::OnSectorSpawnedREvent& e) {
            ISectorReader* sectors = Singleton::Get<CombatLinks>().SectorReader();
            if (self && sectors && e.Sector()) self->OnSectorSpawned(sectors->SectorTypeOf(e.Sector()));
        });
    _bossSubscription = ReactiveMessageHelper::OnEvent<KovrenCore::OnBossBattleStartedREvent>().Subscribe(
        [self](const KovrenCore::OnBossBattleStartedREvent&) {
            if (self) self->OnBossBattleStarted();
        });
    // A second subscription to the hit event, kept apart from the heat one because
    // DecreaseDurability ends the wear alone once durability runs out; hits go on heating the
    // sword.
    _wearSubscription =
        ReactiveMessageHelper::OnEvent<KovrenCore::OnSliceTargetHitREvent>().Subscribe([self](const KovrenCore::OnSliceTargetHitREvent& e) {
            if (const SliceTargetBase* target = e.TargetBase().Get(); target && self) self->OnHitWear(*target);
        });
}

void SwordBase::OnDisable() {
    _heatSubscription.Dispose();
    _sectorSubscription.Dispose();
    _bossSubscription.Dispose();
    _wearSubscription.Dispose();
}

// --- building -----------------------------------------------------------------------

void SwordBase::BuildSword(const std::vector<std::pair<SwordPartsType, int>>& partDataList, bool ignoreBuiltEvent) {
    _tempSwordPartList.clear();
    for (const auto& [type, requestedLevel] : partDataList) {
        // Saved and remote levels are outside input: past either end of the ladder they take
        // the nearest end instead of a record that does not exist.
        const int level = Clamp(requestedLevel, 0, kMaxPartLevel);
        // A type left out here, for want of a container or a record, is filled from the default
        // container in the overload below.
        if (!allSwordPartsContainerData) continue;
        if (SwordPartDataBase* record = allSwordPartsContainerData->GetPart(type, level)) _tempSwordPartList.push_back(record);
    }
    BuildSword(_tempSwordPartList, ignoreBuiltEvent);
}

void SwordBase::BuildSword(const std::vector<SwordPartDataBase*>& partDataList, bool ignoreBuiltEvent) {
    _spawnedPartsList.clear();
    for (SwordPartsType type : kPartOrder) {
        SwordPartDataBase* record = nullptr;
        // Of several records for one type the first in the list counts. A type with none takes the
        // default container's first record, and is left out if there is none there either.
        for (SwordPartDataBase* candidate : partDataList)
            if (candidate && candidate->targetPartType == type) {
                record = candidate;
                break;
            }
        if (!record && defaultSwordPartsContainerData) record = defaultSwordPartsContainerData->FirstOfType(type);
        if (!record || SwordPartsDict.contains(type)) continue;  // a type keeps its first record
        SwordPartsDict.emplace(type, record);
        // Width and length spawn no model; they show only through the scale set in
        // AdjustSwordScale.
        if (type == SwordPartsType::Width || type == SwordPartsType::Length) continue;
        auto place = swordPartSpawnDict.find(type);
        // The record is already in the dictionary, so a part without a place or template still
        // counts towards the stats.
        if (place == swordPartSpawnDict.end() || !place->second || record->hasNoTemplate || !record->partTemplate) continue;
        _spawnedPartsList.emplace_back(&Engine::Instantiate(record->partTemplate, place->second.Get()));
    }

    _durability = _currentDurability = PartValue(SwordPartsType::Durability);
    _power = PartValue(SwordPartsType::Power);
    _speed = PartValue(SwordPartsType::Speed);
    _length = PartValue(SwordPartsType::Length);
    _width = PartValue(SwordPartsType::Width);
    _lengthLevel = PartLevelOf(SwordPartsType::Length);
    // The other parts add to the power by level: an `additionalPowerValue` of 2 at level 3 gives 6
    // more. The power record itself counts only through its `partValue`.
    for (const auto& [type, record] : SwordPartsDict)
        if (type != SwordPartsType::Power) _power += record->additionalPowerValue * static_cast<float>(record->partLevel);

    RenameSwordBase();
    AdjustSwordScale(_width, _length);
    for (const auto& part : _spawnedPartsList)
        if (part) part->DisableInGameFeatures();
    // A build without the event ends here with its parts' in-game features off. On a new sword
    // `_powerPart` is then still unset, so FixedUpdate leaves it alone.
    if (ignoreBuiltEvent) return;

    for (const auto& part : _spawnedPartsList)
        if (part) part->EnableInGameFeatures();
    _powerPart = GetSwordPart(SwordPartsType::Power);
    UpdateCracks();
    _cachedPowerValue = _power;
    ReactiveMessageHelper::Publish(KovrenCore::SwordBuiltREvent(Engine::Ref<SwordBase>(this)));
}

void SwordBase::RenameSwordBase() { GetGameObject().SetName("SwordBase"); }

// The handle takes only the width, so a longer blade does not stretch it; y is kept on both roots.
void SwordBase::AdjustSwordScale(float width, float length) {
    if (handleRoot) {
        const Engine::Vector3 scale = handleRoot->LocalScale();
        handleRoot->SetLocalScale({width, scale.y, scale.z});
    }
    if (swordScaleRoot) {
        const Engine::Vector3 scale = swordScaleRoot->LocalScale();
        swordScaleRoot->SetLocalScale({width, scale.y, length});
    }
}

SwordPartBase* SwordBase::GetSwordPart(SwordPartsType type) const {
    for (const auto& part : _spawnedPartsList)
        if (part && part->SwordPartType() == type) return part.Get();
    return nullptr;
}

void SwordBase::ChangeAllPartMaterials(Engine::Material* material) {
    for (const auto& part : _spawnedPartsList)
        if (part) part->SetMaterial(material);
}

// --- stats --------------------------------------------------------------------------

void SwordBase::IncreaseSwordPartValue(SwordPartsType targetType, float increasePercent) {
    // The increase is a share of the record's value, not of the current stat, so repeated calls do
    // not compound: a value of 100 and an `increasePercent` of 0.1 add 10 each time. Scale, cracks
    // and the base power follow only at RefreshSword.
    const float v = PartValue(targetType) * increasePercent;
    switch (targetType) {
        case SwordPartsType::Durability:
            // Both rise by the same amount, which keeps the points already lost: 40 of 100 becomes
            // 50 of 110.
            _durability += v;
            _currentDurability += v;
            return;
        case SwordPartsType::Power:
            _power += v;
            return;
        case SwordPartsType::Speed:
            _speed += v;
            return;
        case SwordPartsType::Width:
            _width += v;
            return;
        case SwordPartsType::Length:
            _length += v;
            return;
    }
    throw std::out_of_range("targetType");
}

void SwordBase::RefreshSword() {
    // The power standing at this call becomes the base for later sector help; without this, the
    // next sector would set `_power` from the old base and drop an increase made since.
    _cachedPowerValue = _power;
    AdjustSwordScale(_width, _length);
    UpdateCracks();
    ReactiveMessageHelper::Publish(KovrenCore::OnSwordRefreshed(Engine::Ref<SwordBase>(this)));
}

void SwordBase::UpdateCracks() {
    if (!_powerPart) _powerPart = GetSwordPart(SwordPartsType::Power);
    if (!_powerPart) return;
    // A record of zero durability reads as fully worn rather than as NaN in the blend shape.
    const float r = Clamp(Ratio(_currentDurability, _durability), 0.0f, 1.0f);
    // Runs from the minimum blend at full durability to the maximum at none: with 0 and 100 as the
    // limits and 30 of 120 left, `r` is 0.25 and the weight 75.
    const float weight = _powerPart->maxBreakBlendValue + (_powerPart->minBreakBlendValue - _powerPart->maxBreakBlendValue) * r;
    _powerPart->ChangeBlend(_breakBlendIndex, weight);
}

void SwordBase::DecreaseDurability(float decreaseValue) {
    _currentDurability -= decreaseValue;
    // The value may be below 0 here; UpdateCracks clamps the ratio, so the blade just shows as
    // fully worn.
    UpdateCracks();
    if (_currentDurability <= 0) {
        _currentDurability = 0;
        // Goes out after durability is set to 0 and before the reduced event, so a listener to
        // both hears of the end first.
        ReactiveMessageHelper::Publish(KovrenCore::SwordDurabilityFinishedREvent(Engine::Ref<SwordBase>(this)));
        _wearSubscription.Dispose();
    }
    ReactiveMessageHelper::Publish(KovrenCore::SwordDurabilityReducedREvent(Engine::Ref<SwordBase>(this)));
}

void SwordBase::IncreaseDurability(int durabilityValue) {
    // A refill stops at full: 90 of 100 plus 25 gives 100.
    _currentDurability = std::min(_durability, _currentDurability + static_cast<float>(durabilityValue));
    UpdateCracks();
    ReactiveMessageHelper::Publish(KovrenCore::SwordDurabilityIncreasedREvent(Engine::Ref<SwordBase>(this)));
}

// --- hits ---------------------------------------------------------------------------

void SwordBase::OnHitHeat(const SliceTargetBase& target) {
    // Each durability level takes 0.2 off the damage before the curve is read: damage 3 at level 5
    // reads it at 2. Outside 0 to 10 the nearest end is used.
    const float x =
        Clamp(static_cast<float>(target.Damage()) - 0.2f * static_cast<float>(PartLevelOf(SwordPartsType::Durability)), 0.0f, 10.0f);
    // Several hits between two physics steps can lift the heat above 1; FixedUpdate brings it back
    // into range.
    _heatValue += heatDamageCurve.Evaluate(x);
}

void SwordBase::OnHitWear(const SliceTargetBase& target) {
    if (_isInvulnerable) return;
    // Too little power for the target's endurance doubles the wear, so a strength of 5 costs 10;
    // equal power is enough. This is the working power, so sector help can spare the sword.
    const float k = _power < static_cast<float>(target.Endurance()) ? 2.0f : 1.0f;
    DecreaseDurability(static_cast<float>(target.Strength()) * k);
    if (hitParticleTemplate) PlayHitParticle(target.GetTransform().Position(), target.GetTransform().Parent());
}

void SwordBase::PlayHitParticle(const Engine::Vector3& position, Engine::Transform* parent) {
    if (!hitParticleTemplate) return;
    // A one-shot effect: its template removes its object once it has played.
    Engine::Instantiate(hitParticleTemplate, position + Engine::Vector3(0, 0, -0.2f), Engine::IdentityRotation(), parent);
}

void SwordBase::FixedUpdate() {
    if (!_powerPart) return;
    const float step = Engine::Time::FixedDeltaTime();
    _heatValue = Clamp(_heatValue - step * heatReduceRate, 0.0f, 1.0f);
    // The heat has already cooled above, so a melting sword keeps its count going while its
    // material is left untouched.
    if (IsMeltingSword || !_powerPart->heatRenderer) return;
    Engine::Ref<Engine::Material> material = _powerPart->heatRenderer->GetMaterial();
    if (!material) return;
    const float target = kColdFiller + (kHotFiller - kColdFiller) * _heatValue;
    // The filler moves by at most one unit a second, so a sudden hit shows as a gradual glow.
    material->SetFloat(FillerKey, Engine::Mathf::MoveTowards(material->GetFloat(FillerKey), target, step));
}

// --- sector help --------------------------------------------------------------------

void SwordBase::OnSectorSpawned(SectorTypes sectorType) {
    ISectorReader* sectors = Singleton::Get<CombatLinks>().SectorReader();
    if (!sectors) return;
    const KovrenEssential::CoreSaveData* core = CoreRecord();
    // Help starts from the base rather than from `_power`, or the help of one sector would be
    // multiplied again in the next.
    const float c = _cachedPowerValue;
    switch (sectorType) {
        case SectorTypes::Boss: {
            const float tries = core ? static_cast<float>(core->LastBossRetryCount) : 0.0f;
            // With a base of 100, a multiplier of 0.5 and 3 tries out of 10, the power is 115.
            // Tries past the maximum add no more, and a maximum of 0 gives no help.
            const float help = Clamp(Ratio(tries, static_cast<float>(sectors->BossBattleTryCountMax())), 0.0f, 1.0f);
            _power = c + c * bossHelperMultiplierMax * help;
            return;
        }
        case SectorTypes::Bonus:
            _power = kBonusPower;
            // Adding the whole durability refills the sword however worn it is, up to rounding,
            // since IncreaseDurability caps the result.
            IncreaseDurability(Engine::Mathf::RoundToInt(_durability));
            return;
        case SectorTypes::Level: {
            // Set before the protection check, so that the power of an earlier boss or bonus
            // sector does not linger when the help is off.
            _power = c;
            if (!sectors->EnableNoobProtection()) return;
            int divisor = sectors->NoobTryMaxCount();
            if (divisor <= 0) {
                Singleton::Get<OnceWarnings>().Warn("v1_max_noob_try_count", "The remote value 'v1_max_noob_try_count' is " +
                                                                                 std::to_string(divisor) +
                                                                                 ", which cannot divide; the beginner help uses " +
                                                                                 std::to_string(kDefaultNoobTryMaxCount) + ".");
                divisor = kDefaultNoobTryMaxCount;
            }
            const float tries = core ? static_cast<float>(core->NoobTryCount) : 0.0f;
            // With a base of 100, a help value of 0.5 and 2 tries out of 4, the power is 125; from
            // the fourth try on it stays at 150.
            _power = c + c * sectors->NoobMaxHelpValue() * Clamp(tries / static_cast<float>(divisor), 0.0f, 1.0f);
            return;
        }
    }
    // Only a broken save or template gets here; inside the spawn's delivery a raised error
    // would starve the other listeners, so the sword keeps its base power.
    Singleton::Get<OnceWarnings>().Warn("sector-type:" + std::to_string(static_cast<int>(sectorType)),
                                        "The spawned sector's type " + std::to_string(static_cast<int>(sectorType)) +
                                            " is not a sector type; the sword keeps its base power.");
    _power = c;
}

void SwordBase::OnBossBattleStarted() {
    ISectorReader* sectors = Singleton::Get<CombatLinks>().SectorReader();
    // The fixed bonus power must not carry over into the boss battle; in other sectors the power
    // already set, help included, stands.
    if (sectors && sectors->CurrentSectorType() == SectorTypes::Bonus) _power = _cachedPowerValue;
}

}  // namespace KovrenGame
