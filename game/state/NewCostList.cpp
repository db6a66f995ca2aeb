/*
 * Turns base costs and level segments into one price per level, and lets a remote string replace
 * both without changing the asset. Init makes a copy, applies the string to it, recomputes its
 * prices and keeps it. From then on GetCost, GetClosestCostLevel and GetCopyRelevantMultiplier
 * read the copy; before that they read the asset's own values. A malformed override ends in an
 * exception, not in a partly filled list.
 */
#include "game/state/NewCostList.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <stdexcept>

#include "engine/core/Log.h"
#include "engine/util/Format.h"
#include "game/core/TextHelpers.h"

namespace KovrenEssential {
using KovrenCore::IsNullOrWhiteSpace;
using KovrenCore::Split;
namespace {

int ParseInt(const std::string& text) {
    if (auto value = Engine::ParseInvariantInt(text)) return *value;
    throw std::invalid_argument("Input string was not in a correct format: " + Engine::QuoteInput(text) + ".");
}

// The running price as an int, truncated toward zero; outside the int range it saturates
// at the nearer limit and `fits` turns false. (A 32-bit float cannot hold INT_MAX: 2^31 is
// the first value past the range.)
int PriceAsInt(float price, bool& fits) {
    constexpr float kPastTop = 2147483648.0f;
    if (price >= kPastTop) {
        fits = false;
        return INT32_MAX;
    }
    if (price < -kPastTop) {
        fits = false;
        return INT32_MIN;
    }
    // Both limits are ruled out by now, so the cast is defined; exactly -2^31 passes the checks
    // and gives INT32_MIN.
    return static_cast<int>(std::trunc(price));
}

}  // namespace

void NewCostList::Init(const std::string& remoteValue) {
    if (_isInitialized) return;
    auto copy = MakeCopy();
    // The override works on a local copy. If it throws, neither member has been set and Init can
    // be called again. A blank string keeps the asset's prices as they are.
    if (!IsNullOrWhiteSpace(remoteValue)) copy->ApplyOverride(remoteValue, baseCosts.size());
    _copyCostList = std::move(copy);
    _isInitialized = true;
}

std::unique_ptr<NewCostList> NewCostList::MakeCopy() const {
    auto copy = std::make_unique<NewCostList>();
    copy->SetName(Name());
    copy->id = id;
    copy->minMaxMultipliers = minMaxMultipliers;
    copy->baseValue = baseValue;
    copy->baseCosts = baseCosts;
    copy->allCosts = allCosts;
    copy->listLength = listLength;
    return copy;
}

// The text is base costs joined by ':', then numbers in threes, joined by '-'. With two base costs
// in the asset, "10:20:30-3-8-5" gives base costs 10 and 20 and one segment built from 3, 8, 5;
// the 30 is not even parsed. As '-' is the separator, no number can be negative.
void NewCostList::ApplyOverride(const std::string& remoteValue, size_t assetBaseCostCount) {
    const std::vector<std::string> parts = Split(remoteValue, '-');
    minMaxMultipliers.clear();
    baseCosts.clear();
    // As many as the asset has, and none when it has none.
    for (const std::string& piece : Split(parts[0], ':')) {
        if (baseCosts.size() >= assetBaseCostCount) break;
        if (IsNullOrWhiteSpace(piece)) continue;
        baseCosts.push_back(ParseInt(piece));
    }
    int group[3] = {0, 0, 0};
    int filled = 0;
    for (size_t i = 1; i < parts.size(); ++i) {
        group[filled++] = ParseInt(parts[i]);
        if (filled == 3) {
            minMaxMultipliers.emplace_back(group[0], group[1], group[2]);
            filled = 0;
        }
    }
    // An override that cannot give every level a price is as malformed as one that is not
    // made of numbers.
    if (minMaxMultipliers.empty() && listLength > 0)
        throw std::invalid_argument("The cost override " + Engine::QuoteInput(remoteValue) + " has no complete segment.");
    bool fits = true;
    try {
        // Must follow the parsing, because the copied prices still belong to the asset's segments.
        fits = ComputePrices();
    } catch (const std::out_of_range&) {
        throw std::invalid_argument("The cost override " + Engine::QuoteInput(remoteValue) +
                                    " has fewer base costs than its segments need.");
    }
    if (!fits)
        throw std::invalid_argument("The cost override " + Engine::QuoteInput(remoteValue) + " gives prices that do not fit an integer.");
}

const MinMaxMultiplier& NewCostList::RelevantIn(const std::vector<MinMaxMultiplier>& segments, int level) {
    if (segments.empty()) throw std::logic_error("A cost list needs at least one segment.");
    if (level < segments.front().minLevel) return segments.front();
    // A segment excludes its minLevel and includes its maxLevel. With segments 0 to 5 and 5 to 10,
    // level 5 takes the first and level 6 the second; level 11 is in neither and takes the last.
    for (const auto& segment : segments)
        if (segment.minLevel < level && level <= segment.maxLevel) return segment;
    return segments.back();
}

bool NewCostList::ComputePrices() {
    allCosts.clear();
    bool fits = true;
    float price = 0.0f;
    for (int i = 0; i < listLength; ++i) {
        const MinMaxMultiplier& segment = RelevantIn(minMaxMultipliers, i + 1);
        // Levels below the segment's minLevel take their price straight from baseCosts, and at()
        // throws when there are too few. With minLevel 3, base costs 10 and 20 and an increase of
        // 5, the prices run 10, 20, 25, 30.
        if (i < segment.minLevel - 1) {
            const int fixed = baseCosts.at(static_cast<size_t>(i));
            allCosts.push_back(fixed);
            price = static_cast<float>(fixed);
            continue;
        }
        // The growth string takes no part in the price, but a malformed one is an error.
        // Segments made by an override carry none.
        if (!segment.exponentialGrowthValue.empty() && !Engine::ParseInvariantDouble(segment.exponentialGrowthValue))
            throw std::invalid_argument("Input string was not in a correct format: " + Engine::QuoteInput(segment.exponentialGrowthValue) +
                                        ".");
        // Growth that has no positive price to start from begins at baseValue: "100" with an
        // increase of 5 makes the first price 105, not 100.
        if (price <= 0) price = static_cast<float>(ParseInt(baseValue));
        // The sum is carried as a float, which holds whole numbers exactly up to 16777216; larger
        // prices can be rounded.
        price += static_cast<float>(segment.increaseValue);
        allCosts.push_back(PriceAsInt(price, fits));
    }
    return fits;
}

// Levels count from 1. With 10 prices, level 11 throws once the copy exists, but gives the tenth
// price while the asset's own list is in use.
int NewCostList::GetCost(int level) const {
    if (_copyCostList) {
        const auto& costs = _copyCostList->allCosts;
        if (level < 1 || level > static_cast<int>(costs.size()))
            throw std::out_of_range("Cost level " + std::to_string(level) + " is outside 1.." + std::to_string(costs.size()) + ".");
        return costs[static_cast<size_t>(level - 1)];
    }
    if (allCosts.empty()) throw std::out_of_range("The cost list '" + id + "' has no prices.");
    if (level > static_cast<int>(allCosts.size())) level = static_cast<int>(allCosts.size());
    if (level < 1) throw std::out_of_range("Cost level " + std::to_string(level) + " is below 1.");
    return allCosts[static_cast<size_t>(level - 1)];
}

int NewCostList::GetClosestCostLevel(int cost) const {
    const auto& costs = _copyCostList ? _copyCostList->allCosts : allCosts;
    // In 64 bits the difference of any two ints fits.
    for (size_t i = 0; i < costs.size(); ++i)
        if (std::llabs(static_cast<long long>(costs[i]) - cost) < 16) return static_cast<int>(i);
    return -1;
}

// Reads the asset's own segments even after an override; GetCopyRelevantMultiplier gives the ones
// in effect.
const MinMaxMultiplier& NewCostList::GetRelevantMultiplier(int level) const { return RelevantIn(minMaxMultipliers, level); }

const MinMaxMultiplier& NewCostList::GetCopyRelevantMultiplier(int level) const {
    return RelevantIn(_copyCostList ? _copyCostList->minMaxMultipliers : minMaxMultipliers, level);
}

}  // namespace KovrenEssential
