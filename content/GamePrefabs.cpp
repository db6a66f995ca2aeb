/*
 * Supplies the prefabs of the three managers and the level, and the container asset that lists the
 * managers. Each factory keeps one static prefab whose builder creates an object, adds the
 * component and fills in its fields. The builders find score variables and cost lists through
 * Engine::Resources, so LoadDataAssets must have registered those before a builder runs.
 */
#include "content/GamePrefabs.h"

#include "content/DataLoader.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "game/core/FloatVariable.h"
#include "game/core/ManagerContainer.h"
#include "game/state/GameManager.h"
#include "game/state/Level.h"
#include "game/state/LevelManager.h"
#include "game/state/ScoreManager.h"

namespace KovrenContent {
namespace {

// The names passed in must match the "name" entries of scores.json, under which LoadDataAssets
// registers the variables.
KovrenCore::FloatVariable* Variable(const char* name) { return Engine::Resources::Load<KovrenCore::FloatVariable>(name); }

}  // namespace

Engine::Prefab<KovrenCore::ManagerBase> GameManagerPrefab() {
    // The static is set up on the first call only, so later calls hand out the same prefab. The
    // builder captures nothing and reads its data each time it runs.
    static const Engine::Prefab<KovrenCore::ManagerBase> prefab("GameManager", []() -> KovrenCore::ManagerBase& {
        auto& manager = Engine::GameObject::Create("GameManager").AddComponent<KovrenEssential::GameManager>();
        manager.gameScore = Variable("GameScore");
        manager.permanentScore = Variable("PermanentScore");
        // The key is required: without it at() throws out of the builder.
        manager.levelPriceList = DataFile("economy.json").at("levelPriceList").get<std::vector<float>>();
        // Takes in whichever cost lists are registered at that moment; one added later is not
        // picked up by this manager.
        manager.costLists = Engine::Resources::LoadAll<KovrenEssential::NewCostList>();
        return manager;
    });
    return prefab;
}

Engine::Prefab<KovrenCore::ManagerBase> LevelManagerPrefab() {
    static const Engine::Prefab<KovrenCore::ManagerBase> prefab("LevelManager", []() -> KovrenCore::ManagerBase& {
        auto& manager = Engine::GameObject::Create("LevelManager").AddComponent<KovrenEssential::LevelManager>();
        const auto levels = DataFile("levels.json");
        // Only the number of entries counts here; their contents are not read. Three entries under
        // "levels" give three uses of the same Level_0 prefab.
        for (size_t i = 0; i < levels.at("levels").size(); ++i) manager.levelList.push_back(LevelPrefab());
        // Optional, unlike "levels": a missing key yields an empty array and no random levels, and
        // the two counts below fall back to 0.
        for (size_t i = 0; i < levels.value("randomLevels", nlohmann::json::array()).size(); ++i)
            manager.randomLevelList.push_back(LevelPrefab());
        manager.tutorialLevelCount = levels.value("tutorialLevelCount", 0);
        manager.previousLevelCount = levels.value("previousLevelCount", 0);
        return manager;
    });
    return prefab;
}

Engine::Prefab<KovrenCore::ManagerBase> ScoreManagerPrefab() {
    static const Engine::Prefab<KovrenCore::ManagerBase> prefab("ScoreManager", []() -> KovrenCore::ManagerBase& {
        auto& manager = Engine::GameObject::Create("ScoreManager").AddComponent<KovrenEssential::ScoreManager>();
        // The same variable names as in the game manager's builder, so both managers work on
        // shared scores; LevelScore is set only here.
        manager.gameScore = Variable("GameScore");
        manager.permanentScore = Variable("PermanentScore");
        manager.levelScore = Variable("LevelScore");
        return manager;
    });
    return prefab;
}

Engine::Prefab<KovrenEssential::LevelMono> LevelPrefab() {
    static const Engine::Prefab<KovrenEssential::LevelMono> prefab("Level_0", []() -> KovrenEssential::LevelMono& {
        // Adds the concrete Level but returns it as LevelMono, the type the level manager's lists
        // are filled with.
        return Engine::GameObject::Create("Level_0").AddComponent<KovrenEssential::Level>();
    });
    return prefab;
}

void RegisterManagerAssets() {
    // The bindings are created before the container because it stores their addresses; they must
    // stay registered for as long as the container is in use.
    auto& gameBindings = Engine::Resources::Emplace<KovrenEssential::GameManagerEventBindings>("GameManagerEventBindings");
    auto& levelBindings = Engine::Resources::Emplace<KovrenEssential::LevelManagerEventBindings>("LevelManagerEventBindings");
    auto& scoreBindings = Engine::Resources::Emplace<KovrenEssential::ScoreManagerEventBindings>("ScoreManagerEventBindings");

    auto& container = Engine::Resources::Emplace<KovrenCore::ManagerContainer>("ManagerContainer");
    // The game manager comes first: it clears the bus and loads the records the others read.
    container.initializeInitialManagers = {GameManagerPrefab(), LevelManagerPrefab(), ScoreManagerPrefab()};
    container.managerEventBindings = {&gameBindings, &levelBindings, &scoreBindings};
}

}  // namespace KovrenContent
