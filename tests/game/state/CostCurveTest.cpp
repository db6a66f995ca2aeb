// Cost curves: the worked examples, overrides and look-ups.
#include <gtest/gtest.h>

#include "game/state/NewCostList.h"

using namespace KovrenEssential;

namespace {

// Exercises the price list from its design fields to the final look-ups. ComputePrices fills
// allCosts from the base value, base costs and segments; Init then makes a working copy, with an
// override string applied if one is given, and GetCost reads from it. A level below its segment's
// minimum takes its base cost, and otherwise the previous price plus the segment's increase, with
// the base value standing before level 1. This helper supplies the six-level list that many of the
// tests start from.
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
    // Levels 1 to 3 take the base costs. From level 4 the first segment adds 20 to the previous
    // price: 70 + 20 = 90, then 110 and 130.
    EXPECT_EQ(list.allCosts, (std::vector<int>{50, 60, 70, 90, 110, 130}));
    // Level 3 equals segment A's minimum, which is exclusive: it falls to the last segment.
    EXPECT_EQ(list.GetRelevantMultiplier(3).increaseValue, 50);
    EXPECT_EQ(list.GetRelevantMultiplier(4).increaseValue, 20);
    list.Init("   ");  // white space is no override
    EXPECT_EQ(list.Copy()->allCosts, list.allCosts);
    // Levels count from 1 here, so level 4 is the entry at index 3.
    EXPECT_EQ(list.GetCost(4), 90);
}

TEST(CostCurve, WorkedExampleWithOverride) {
    NewCostList list;
    list.baseValue = "100";
    list.baseCosts = {1, 2};
    list.minMaxMultipliers = {MinMaxMultiplier(1, 2, 3)};
    list.listLength = 6;
    // Colons separate the base costs, and dashes separate them from the groups of minimum, maximum
    // and increase. Level 1 takes 10, levels 2 to 5 add 7 each (17, 24, 31, 38) and level 6 adds
    // 12 to reach 50. The base cost 20 goes unused because level 2 is already inside the first
    // segment.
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
    // The string offers three base costs. An asset with one or two keeps that many of them, an
    // asset with none keeps none, and an asset with four gets just the three there are.
    const Case cases[] = {{{5}, {5}}, {{1, 2}, {5, 6}}, {{}, {}}, {{1, 2, 3, 4}, {5, 6, 7}}};
    for (const Case& c : cases) {
        NewCostList list;
        list.baseValue = "0";
        list.baseCosts = c.assetBaseCosts;
        list.minMaxMultipliers = {MinMaxMultiplier(1, 1, 1)};
        list.listLength = 3;
        // The trailing 20-30 lacks its third number and is dropped, while the complete group
        // 1-9-10 before it stays in force.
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
    // A failed Init must not count as the one allowed Init, so the list can still be started with
    // its design prices.
    list.Init("");
    EXPECT_EQ(list.GetCost(6), 130);
}

TEST(CostCurve, ClosestCostLevelAndCostBounds) {
    NewCostList list;
    FillExample(list);
    // A price matches within 15 either way: 145 is 15 from 130 and is found, 146 is not. 80 is
    // equally far from 70 and 90 and goes to the lower index.
    const std::pair<int, int> cases[] = {{95, 3}, {80, 2}, {200, -1}, {50, 0}, {145, 5}, {146, -1}};
    for (auto [cost, index] : cases) EXPECT_EQ(list.GetClosestCostLevel(cost), index) << cost;
    EXPECT_EQ(list.GetCost(99), 130);  // before Init a level past the end is lowered
    list.Init("");
    // After Init the bounds are strict: levels 1 to 6 exist, and both 0 and 7 throw instead of
    // being moved into range.
    EXPECT_THROW(list.GetCost(7), std::out_of_range);
    EXPECT_THROW(list.GetCost(0), std::out_of_range);
}

TEST(CostCurve, AnOverrideWhosePricesWouldNotFitIsRejected) {
    // They overflow at different levels. The first does so at once, 100 + 2147483647. The second
    // reaches 2000000100 at level 1 and fails at level 2. The third has a base cost at the very
    // limit for level 2, and adding 1 at level 3 goes over.
    for (const char* override : {"10:20:30-0-2147483647-2147483647", "10:20:30-0-10-2000000000", "1:2147483647-3-9-1"}) {
        NewCostList list;
        FillExample(list);
        try {
            list.Init(override);
            // Written out instead of EXPECT_THROW so that a wrongly accepted override shows its
            // prices and the text of the exception can be examined.
            ADD_FAILURE() << override << " was accepted; prices " << list.GetCost(1) << ", " << list.GetCost(6);
        } catch (const std::invalid_argument& e) {
            EXPECT_NE(std::string(e.what()).find("do not fit"), std::string::npos) << e.what();
        }
        EXPECT_FALSE(list.IsInitialized());
        list.Init("");
        EXPECT_EQ(list.GetCost(6), 130);
    }
}

TEST(CostCurve, AnOverrideThatCannotPriceEveryLevelIsMalformed) {
    // No complete segment; a segment whose first levels need more base costs than given.
    for (const char* override : {"10:20", "10:20-1-5", "5-100-200-1"}) {
        NewCostList list;
        FillExample(list);
        EXPECT_THROW(list.Init(override), std::invalid_argument) << override;
        EXPECT_FALSE(list.IsInitialized());
    }
}

TEST(CostCurve, DesignTimePricesSaturateInsideTheIntegerRange) {
    NewCostList list;
    // This is 647 below the largest 32-bit value, so adding 1000 already passes the limit at level
    // 1. Later levels stay at the limit instead of wrapping to negative prices.
    list.baseValue = "2147483000";
    list.minMaxMultipliers = {MinMaxMultiplier(0, 100, 1000)};
    list.listLength = 3;
    list.ComputePrices();
    EXPECT_EQ(list.allCosts, (std::vector<int>{INT32_MAX, INT32_MAX, INT32_MAX}));
}

TEST(CostCurve, ClosestCostLevelNeverOverflows) {
    NewCostList list;
    // Set directly, without ComputePrices, to place both ends of the range in one list. Their
    // difference does not fit in 32 bits.
    list.allCosts = {INT32_MIN, -10, INT32_MAX};
    const std::pair<int, int> cases[] = {{INT32_MIN, 0}, {INT32_MIN + 15, 0}, {INT32_MAX, 2}, {0, 1}, {INT32_MAX - 16, -1}, {100, -1}};
    for (auto [cost, index] : cases) EXPECT_EQ(list.GetClosestCostLevel(cost), index) << cost;
    list.allCosts = {50};
    // In 32 bits the distance 50 - INT32_MIN would wrap to a negative number and look like a close
    // match.
    EXPECT_EQ(list.GetClosestCostLevel(INT32_MIN), -1);  // a saved price may hold anything
}

TEST(CostCurve, AnOverridePieceThatIsNotANumberIsQuotedBriefly) {
    NewCostList list;
    FillExample(list);
    try {
        list.Init("10:20-1-5-" + std::string(100000, 'x'));
        ADD_FAILURE() << "accepted";
    } catch (const std::invalid_argument& e) {
        // The bad piece is 100000 characters long, so a message that quoted it whole could not
        // stay under 200.
        EXPECT_LT(std::string(e.what()).size(), 200u);
    }
}

}  // namespace
