#pragma once
// The design-time lists of cosmetics, one container per kind, and CosmeticResources, which
// holds the three. Each container also writes the remote string its list stands for: the
// default of the kind's remote key.
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "game/store/CosmeticData.h"

namespace KovrenGame {

class CostumeContainer : public Engine::Object {
public:
    std::vector<CostumeData> costumeDataList;
    CostumeData defaultCostumeData;

    std::string SetAndGetLocalRemoteKey() const;
};

class HandCostumeContainer : public Engine::Object {
public:
    std::vector<HandCostumeData> handCostumeDataList;
    HandCostumeData defaultHandCostumeData;

    std::string SetAndGetLocalRemoteKey() const;
};

class AccessoryContainer : public Engine::Object {
public:
    std::vector<AccessoryData> accessoryDataList;
    AccessoryData defaultAccessoryData;

    std::string SetAndGetLocalRemoteKey() const;
};

class CosmeticResources : public Engine::Object {
public:
    CostumeContainer* costumeContainer = nullptr;
    HandCostumeContainer* handCostumeContainer = nullptr;
    AccessoryContainer* accessoryContainer = nullptr;

    // One level-reward entry per costume, then per accessory, then per hand costume.
    std::string SetAndGetLocalEndGameRemoteKey() const;
};

}  // namespace KovrenGame
