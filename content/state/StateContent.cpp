/*
 * Turns the records of StateData into registered engine assets and builds the manager and level
 * prefabs that use them. Data flows from StateContentData into Engine::Resources, and the
 * GameManager and ScoreManager builders pick their assets up again by name. RegisterStateContent
 * therefore has to run before either of those builders does. A prefab lives in a function-local
 * static, made on the first call and returned by value afterwards.
 */
#include "content/state/StateContent.h"

#include "content/core/Assets.h"
#include "content/state/StateData.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "game/core/FloatVariable.h"
#include "game/state/GameManager.h"
#include "game/state/Level.h"
#include "game/state/LevelManager.h"
#include "game/state/NewCostList.h"
#include "game/state/ScoreManager.h"

namespace KovrenContent {
namespace {

// GameManager and ScoreManager both look up "GameScore" and "PermanentScore" here, so they point
// at the registered asset rather than at copies of its value. The asset keeps ownership.
KovrenCore::FloatVariable* Variable(const char* name) { return &RequireAsset<KovrenCore::FloatVariable>(name); }

}  // namespace

void RegisterStateContent() {
    const StateData& data = StateContentData();
    for (const FloatVariableRecord& record : data.floatVariables)
        Engine::Resources::Emplace<KovrenCore::FloatVariable>(record.name).value = record.value;
    for (const CostListRecord& record : data.costLists) {
        // The asset name is the id with a prefix, so id "A" is registered as "CostList_A". The id
        // is also stored in the asset itself.
        auto& asset = Engine::Resources::Emplace<KovrenEssential::NewCostList>("CostList_" + record.id);
        asset.id = record.id;
        asset.baseValue = record.baseValue;
        asset.baseCosts = record.baseCosts;
        for (const CostSegmentRecord& s : record.segments) {
            // The segment is built from three values and increaseValue is set on the new element
            // right after, while back() still refers to it.
            asset.minMaxMultipliers.emplace_back(s.minLevel, s.maxLevel, s.exponentialGrowthValue);
            asset.minMaxMultipliers.back().increaseValue = s.increaseValue;
        }
        asset.listLength = record.listLength;
        // ReadCostList computed these prices from the same base value, base costs, segments and
        // length copied above. Changing one of those inputs here would leave the price list out of
        // step with them.
        asset.allCosts = record.allCosts;  // the stored price list, as the designer would have baked it
    }
    Engine::Resources::Emplace<KovrenEssential::GameManagerEventBindings>("GameManagerEventBindings");
    Engine::Resources::Emplace<KovrenEssential::LevelManagerEventBindings>("LevelManagerEventBindings");
    Engine::Resources::Emplace<KovrenEssential::ScoreManagerEventBindings>("ScoreManagerEventBindings");
}

Engine::Prefab<KovrenCore::ManagerBase> GameManagerPrefab() {
    static const Engine::Prefab<KovrenCore::ManagerBase> prefab("GameManager", []() -> KovrenCore::ManagerBase& {
        auto& manager = Engine::GameObject::Create("GameManager").AddComponent<KovrenEssential::GameManager>();
        manager.gameScore = Variable(kGameScoreVariable);
        manager.permanentScore = Variable(kPermanentScoreVariable);
        manager.levelPriceList = StateContentData().levelPriceList;
        // LoadAll runs inside the builder, so the manager receives the cost lists registered by
        // that moment. A list registered later is not in its collection.
        manager.costLists = Engine::Resources::LoadAll<KovrenEssential::NewCostList>();
        return manager;
    });
    return prefab;
}

Engine::Prefab<KovrenCore::ManagerBase> LevelManagerPrefab() {
    static const Engine::Prefab<KovrenCore::ManagerBase> prefab("LevelManager", []() -> KovrenCore::ManagerBase& {
        auto& manager = Engine::GameObject::Create("LevelManager").AddComponent<KovrenEssential::LevelManager>();
        const LevelListRecord& levels = StateContentData().levelList;
        // The level names from the data are not used here: the list lengths are, and the entries
        // are copies of the one level prefab. Three names in the file give three entries.
        manager.levelList.assign(levels.levels.size(), LevelPrefab());
        manager.randomLevelList.assign(levels.randomLevels.size(), LevelPrefab());
        // ReadLevels has already checked that this count lies between 0 and the number of levels,
        // so it cannot exceed levelList.size().
        manager.tutorialLevelCount = levels.tutorialLevelCount;
        manager.previousLevelCount = levels.previousLevelCount;
        return manager;
    });
    return prefab;
}

Engine::Prefab<KovrenCore::ManagerBase> ScoreManagerPrefab() {
    static const Engine::Prefab<KovrenCore::ManagerBase> prefab("ScoreManager", []() -> KovrenCore::ManagerBase& {
        auto& manager = Engine::GameObject::Create("ScoreManager").AddComponent<KovrenEssential::ScoreManager>();
        manager.gameScore = Variable(kGameScoreVariable);
        manager.permanentScore = Variable(kPermanentScoreVariable);
        // The level score is wired to this manager alone, while the other two variables are shared
        // with GameManager.
        manager.levelScore = Variable(kLevelScoreVariable);
        return manager;
    });
    return prefab;
}

Engine::Prefab<KovrenEssential::LevelMono> LevelPrefab() {
    static const Engine::Prefab<KovrenEssential::LevelMono> prefab("Level_0", []() -> KovrenEssential::LevelMono& {
        return Engine::GameObject::Create("Level_0").AddComponent<KovrenEssential::Level>();
    });
    return prefab;
}

}  // namespace KovrenContent
