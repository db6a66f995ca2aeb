#pragma once
// NewCostList: a cost curve that gives a price per purchase level (levels count from 1).
// Init makes a runtime copy, optionally recomputed from a remote override; prices are
// read from the copy, so the asset itself never changes.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Object.h"

namespace KovrenEssential {

struct MinMaxMultiplier {
    int minLevel = 0;
    int maxLevel = 0;
    std::string exponentialGrowthValue;  // en-US number, parsed but not used
    int increaseValue = 0;

    MinMaxMultiplier() = default;
    MinMaxMultiplier(int min, int max, std::string growth) : minLevel(min), maxLevel(max), exponentialGrowthValue(std::move(growth)) {}
    MinMaxMultiplier(int min, int max, int increase) : minLevel(min), maxLevel(max), increaseValue(increase) {}
};

class NewCostList : public Engine::Object {
public:
    std::string id;
    std::vector<MinMaxMultiplier> minMaxMultipliers;
    std::string baseValue;       // en-US integer: the start price when no positive price precedes
    std::vector<int> baseCosts;  // fixed prices of the first levels
    std::vector<int> allCosts;   // the price of every level, index 0 for level 1
    int listLength = 0;

    const std::vector<MinMaxMultiplier>& MinMaxMultipliers() const { return minMaxMultipliers; }
    bool IsInitialized() const { return _isInitialized; }

    // Once per process. A remote value of the form "b1:b2-min-max-inc-min-max-inc..."
    // replaces the copy's base costs and segments and recomputes its prices. A piece that
    // is not a number, or prices that would not fit an int, throw std::invalid_argument and
    // leave the list uninitialized.
    void Init(const std::string& remoteValue);

    int GetCost(int level) const;
    // 0-based index of the first price within 15 of `cost`, or -1.
    int GetClosestCostLevel(int cost) const;
    const MinMaxMultiplier& GetRelevantMultiplier(int level) const;
    const MinMaxMultiplier& GetCopyRelevantMultiplier(int level) const;

    // The runtime copy (null before Init).
    const NewCostList* Copy() const { return _copyCostList.get(); }
    // Recomputes allCosts from the segments (used on the copy). A price past the int range
    // is kept at the nearer limit; false when that happened.
    bool ComputePrices();

    // Forgets the runtime copy (test fixture only: in the game a curve initializes once).
    void ResetForTests() {
        _copyCostList.reset();
        _isInitialized = false;
    }

private:
    static const MinMaxMultiplier& RelevantIn(const std::vector<MinMaxMultiplier>& segments, int level);
    std::unique_ptr<NewCostList> MakeCopy() const;
    void ApplyOverride(const std::string& remoteValue, size_t assetBaseCostCount);

    std::unique_ptr<NewCostList> _copyCostList;
    bool _isInitialized = false;
};

}  // namespace KovrenEssential
