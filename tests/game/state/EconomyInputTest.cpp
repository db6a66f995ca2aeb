// The remote economy string as outside input: overrides whose prices overflow are refused
// and every warning quotes only a little of the string.
#include <gtest/gtest.h>

#include "engine/core/Resources.h"
#include "game/core/FloatVariable.h"
#include "game/state/GameManager.h"
#include "game/state/NewCostList.h"
#include "support/GameFixture.h"

using namespace KovrenEssential;
using KovrenCore::FloatVariable;

namespace {

// Feeds a remote economy string to a real game manager and looks at what the cost lists and the
// log hold afterwards. MakeCostList prepares a list with known design prices, and StartGameManager
// publishes the string and runs Construct, which applies it.
class EconomyInputTest : public KovrenTesting::GameFixture {
protected:
    NewCostList& MakeCostList(const std::string& id) {
        auto& list = Engine::Resources::Emplace<NewCostList>("Cost" + id);
        list.id = id;
        list.baseValue = "10";
        list.baseCosts = {1, 2};
        list.minMaxMultipliers = {MinMaxMultiplier(2, 10, 5)};
        list.listLength = 3;
        // Level 1 is below the segment's minimum of 2 and takes its base cost, 1. Level 2 is not,
        // so it adds 5 to the previous price and the base cost 2 is passed over.
        list.ComputePrices();  // 1, 6, 11
        return list;
    }
    void StartGameManager(const std::string& economy, std::vector<NewCostList*> lists) {
        // Must come before Construct, which reads the string once and hands the overrides to the
        // lists.
        publisher->strings[GameManager::EconomyRemoteKey] = economy;
        auto& gm = Engine::GameObject::Create("GameManager").AddComponent<GameManager>();
        gm.gameScore = &Engine::Resources::Emplace<FloatVariable>("GameScore");
        gm.permanentScore = &Engine::Resources::Emplace<FloatVariable>("PermanentScore");
        gm.costLists = std::move(lists);
        gm.Construct();
    }
};

TEST_F(EconomyInputTest, OverflowingOverridesKeepTheDesignPricesAndWarningsStayShort) {
    auto& ore = MakeCostList("OreButton");
    auto& other = MakeCostList("other");
    const std::string noHash(100000, 'n');
    // Slashes part the entries and a hash parts an id from its override. The first entry overflows
    // at level 1 (10 + 2147483647), the second has no hash, and the third holds a piece that is no
    // number.
    StartGameManager("OreButton#10:20:30-0-2147483647-2147483647/" + noHash + "/other#1:" + std::string(100000, 'x') + "-1-2-3",
                     {&ore, &other});
    EXPECT_EQ(ore.Copy()->allCosts, (std::vector<int>{1, 6, 11}));
    EXPECT_EQ(other.Copy()->allCosts, (std::vector<int>{1, 6, 11}));
    EXPECT_EQ(Logs().Count(Engine::LogLevel::Warning), 3u);
    // The string is over 200000 characters long, so this bound holds only if the warnings cut what
    // they quote.
    for (const auto& entry : Logs().Entries()) EXPECT_LT(entry.text.size(), 400u) << entry.text.substr(0, 400);
}

}  // namespace
