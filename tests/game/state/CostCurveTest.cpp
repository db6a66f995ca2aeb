// Cost curves: the worked examples, overrides and look-ups.
#include <gtest/gtest.h>

#include "game/state/NewCostList.h"

using namespace KovrenEssential;

namespace {

void FillExample(NewCostList& list) {
    list.id = "ore";
    list.baseValue = "100";
    list.baseCosts = {50, 60, 70};
    list.minMaxMultipliers = {MinMaxMultiplier(3, 10, 20), MinMaxMultiplier(10, 20, 50)};
    list.listLength = 6;
    list.ComputePrices();
}

TEST(CostCurve, WorkedExampleWithoutOverride) {
    NewCostList list;
    FillExample(list);
    EXPECT_EQ(list.allCosts, (std::vector<int>{50, 60, 70, 90, 110, 130}));
    // Level 3 equals segment A's minimum, which is exclusive: it falls to the last segment.
    EXPECT_EQ(list.GetRelevantMultiplier(3).increaseValue, 50);
    EXPECT_EQ(list.GetRelevantMultiplier(4).increaseValue, 20);
    list.Init("   ");  // white space is no override
    EXPECT_EQ(list.Copy()->allCosts, list.allCosts);
    EXPECT_EQ(list.GetCost(4), 90);
}

TEST(CostCurve, WorkedExampleWithOverride) {
    NewCostList list;
    list.baseValue = "100";
    list.baseCosts = {1, 2};
    list.minMaxMultipliers = {MinMaxMultiplier(1, 2, 3)};
    list.listLength = 6;
    list.Init("10:20-1-5-7-3-10-12");
    ASSERT_TRUE(list.IsInitialized());
    EXPECT_EQ(list.Copy()->allCosts, (std::vector<int>{10, 17, 24, 31, 38, 50}));
    EXPECT_EQ(list.baseCosts, (std::vector<int>{1, 2}));  // the asset itself is untouched
    EXPECT_EQ(list.GetCopyRelevantMultiplier(6).increaseValue, 12);
    list.Init("99:99-1-9-1");  // a second Init changes nothing
    EXPECT_EQ(list.GetCost(1), 10);
}

TEST(CostCurve, OverrideKeepsAsManyBaseCostsAsTheAssetAndDropsAnIncompleteGroup) {
    struct Case {
        std::vector<int> assetBaseCosts;
        std::vector<int> copyBaseCosts;
    };
    const Case cases[] = {{{5}, {5}}, {{1, 2}, {5, 6}}, {{}, {}}, {{1, 2, 3, 4}, {5, 6, 7}}};
    for (const Case& c : cases) {
        NewCostList list;
        list.baseValue = "0";
        list.baseCosts = c.assetBaseCosts;
        list.minMaxMultipliers = {MinMaxMultiplier(1, 1, 1)};
        list.listLength = 3;
        list.Init("5:6:7-1-9-10-20-30");
        ASSERT_EQ(list.Copy()->baseCosts, c.copyBaseCosts) << c.assetBaseCosts.size();
        EXPECT_EQ(list.Copy()->MinMaxMultipliers().size(), 1u);
        EXPECT_EQ(list.Copy()->allCosts, (std::vector<int>{10, 20, 30}));  // base value 0, then +10 per level
    }
}

TEST(CostCurve, MalformedOverrideThrowsAndLeavesTheListUninitialized) {
    NewCostList list;
    FillExample(list);
    EXPECT_THROW(list.Init("10:x-1-5-7"), std::invalid_argument);
    EXPECT_FALSE(list.IsInitialized());
    list.Init("");
    EXPECT_EQ(list.GetCost(6), 130);
}

TEST(CostCurve, ClosestCostLevelAndCostBounds) {
    NewCostList list;
    FillExample(list);
    const std::pair<int, int> cases[] = {{95, 3}, {80, 2}, {200, -1}, {50, 0}, {145, 5}, {146, -1}};
    for (auto [cost, index] : cases) EXPECT_EQ(list.GetClosestCostLevel(cost), index) << cost;
    EXPECT_EQ(list.GetCost(99), 130);  // before Init a level past the end is lowered
    list.Init("");
    EXPECT_THROW(list.GetCost(7), std::out_of_range);
    EXPECT_THROW(list.GetCost(0), std::out_of_range);
}

}  // namespace
