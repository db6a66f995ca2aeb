#pragma once
// The design-time records of sword parts: one record per part type and level (its stat
// value and its visible part), and the containers that list them.
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Prefab.h"
#include "game/core/types/SwordPartsType.h"

namespace KovrenGame {

class SwordPartBase;

class SwordPartDataBase : public Engine::Object {
public:
    ~SwordPartDataBase() override = 0;

    int partLevel = 0;
    float partValue = 0;
    SwordPartsType targetPartType = SwordPartsType::Durability;
    bool hasNoTemplate = false;
    Engine::Prefab<SwordPartBase> partTemplate;
    std::string displayName;
    // Power added to the sword per level of this part (for every type but Power).
    float additionalPowerValue = 0.1f;

    int PartLevel() const { return partLevel; }
    float PartValue() const { return partValue; }
    SwordPartsType TargetPartType() const { return targetPartType; }
    bool HasNoTemplate() const { return hasNoTemplate; }
    const Engine::Prefab<SwordPartBase>& PartTemplate() const { return partTemplate; }
    const std::string& DisplayName() const { return displayName; }
    float AdditionalPowerValue() const { return additionalPowerValue; }
};

inline SwordPartDataBase::~SwordPartDataBase() = default;

class SwordPartDataDefault : public SwordPartDataBase {};

class SwordPartsContainerData : public Engine::Object {
public:
    // The records live in the asset registry, as long as this container.
    std::vector<SwordPartDataBase*> swordPartDataList;

    const std::vector<SwordPartDataBase*>& SwordPartDataList() const { return swordPartDataList; }
    // The first record of that type and level, or nullptr.
    SwordPartDataBase* GetPart(SwordPartsType targetType, int level) const;
    // The first record of that type, or nullptr.
    SwordPartDataBase* FirstOfType(SwordPartsType targetType) const;
};

}  // namespace KovrenGame
