// The remote cost override "b1:b2-min-max-inc-min-max-inc...": one that is malformed or
// whose prices would not fit is refused with std::invalid_argument and a short message, and
// the list then keeps its design prices; one that is accepted prices every level inside the
// int range. Price look-ups never overflow.
#include <fuzzer/FuzzedDataProvider.h>

#include <climits>

#include "game/state/NewCostList.h"
#include "tests/fuzz/FuzzSupport.h"

using KovrenEssential::MinMaxMultiplier;
using KovrenEssential::NewCostList;

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    KfFuzz::QuietButCheckedLog();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzedDataProvider in(data, size);
    // A valid design-time curve of a shape chosen by the input: how many fixed first prices
    // (which also caps the override's) and how many levels.
    NewCostList list;
    list.id = "OreButton";
    list.baseValue = "100";
    const int fixed = in.ConsumeIntegralInRange(0, 3);
    for (int i = 0; i < fixed; ++i) list.baseCosts.push_back(50 + 10 * i);
    list.minMaxMultipliers = {MinMaxMultiplier(fixed + 1, 1000, 20)};
    list.listLength = in.ConsumeIntegralInRange(1, 40);
    KfFuzz::Check(list.ComputePrices(), "the design curve fits");
    const std::vector<int> designPrices = list.allCosts;
    const int probe = in.ConsumeIntegral<int>();

    try {
        list.Init(in.ConsumeRemainingBytesAsString());
        KfFuzz::Check(list.IsInitialized(), "an accepted override initializes the list");
    } catch (const std::invalid_argument& e) {
        KfFuzz::CheckShortMessage(e.what());
        KfFuzz::Check(!list.IsInitialized(), "a refused override leaves the list uninitialized");
        list.Init("");
        KfFuzz::Check(list.Copy()->allCosts == designPrices, "a refused override keeps the design prices");
    }

    const auto& prices = list.Copy()->allCosts;
    KfFuzz::Check(prices.size() == static_cast<size_t>(list.listLength), "one price per level");
    for (int level = 1; level <= list.listLength; ++level) KfFuzz::Check(list.GetCost(level) == prices[level - 1], "GetCost");
    for (const int cost : {probe, INT_MIN, INT_MAX, prices.front(), prices.back()}) {
        const int index = list.GetClosestCostLevel(cost);
        KfFuzz::Check(index >= -1 && index < static_cast<int>(prices.size()), "closest level inside the list");
    }
    return 0;
}
