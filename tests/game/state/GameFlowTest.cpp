// The game manager's economy overrides, saves and level price; the level manager's
// choices; the score manager's arithmetic; the game state.
#include <gtest/gtest.h>

#include "engine/core/Resources.h"
#include "engine/storage/AtomicFile.h"
#include "game/core/ReactiveMessageHelper.h"
#include "game/core/events/forge.h"
#include "game/state/GameManager.h"
#include "game/state/GameState.h"
#include "game/state/Level.h"
#include "game/state/LevelManager.h"
#include "game/state/SaveFormat.h"
#include "game/state/SavePathHelper.h"
#include "game/state/ScoreManager.h"
#include "support/GameFixture.h"

using namespace KovrenEssential;
using KovrenCore::FloatVariable;
using KovrenCore::Singleton;

namespace {

// Tests the managers behind the flow of the game by building them by hand, calling their start-up
// steps in order and reading back files, score variables and the loaded level. The fixture below
// shares its score variables and cost lists with each manager it makes, so cost lists have to be
// created before the game manager that is to use them. Level templates build one of these levels
// under a name that tells which template was loaded. Several managers also talk over the message
// bus, and the tests publish on it to set them off.
class CountingLevel : public LevelMono {
public:
    int index = -1;
};

class GameFlowTest : public KovrenTesting::GameFixture {
protected:
    // A game manager and the managers it works with, made directly (no constructor).
    GameManager& MakeGameManager(const std::string& economy = "") {
        // Left unset when empty, so that tests without overrides run as if no remote value had
        // been delivered.
        if (!economy.empty()) publisher->strings[GameManager::EconomyRemoteKey] = economy;
        gameScore = &Engine::Resources::Emplace<FloatVariable>("GameScore");
        permanentScore = &Engine::Resources::Emplace<FloatVariable>("PermanentScore");
        levelScore = &Engine::Resources::Emplace<FloatVariable>("LevelScore");
        auto& gm = Engine::GameObject::Create("GameManager").AddComponent<GameManager>();
        gm.gameScore = gameScore;
        gm.permanentScore = permanentScore;
        // The manager receives the list as it stands now. A cost list made afterwards would not
        // reach it.
        gm.costLists = costLists;
        gm.Construct();
        return gm;
    }
    NewCostList& MakeCostList(const std::string& id) {
        auto& list = Engine::Resources::Emplace<NewCostList>("Cost" + id);
        list.id = id;
        list.baseValue = "10";
        list.baseCosts = {1, 2};
        list.minMaxMultipliers = {MinMaxMultiplier(2, 10, 5)};
        list.listLength = 3;
        list.ComputePrices();  // 1, 6, 11
        costLists.push_back(&list);
        return list;
    }
    LevelManager& MakeLevelManager(int templates, int randomTemplates = 0) {
        auto& lm = Engine::GameObject::Create("LevelManager").AddComponent<LevelManager>();
        // The templates go in before Construct and StartInitialization, so the manager starts up
        // with its full lists.
        for (int i = 0; i < templates; ++i) lm.levelList.push_back(LevelTemplate("Level", i));
        for (int i = 0; i < randomTemplates; ++i) lm.randomLevelList.push_back(LevelTemplate("Random", i));
        lm.Construct();
        lm.StartInitialization();
        return lm;
    }
    static Engine::Prefab<LevelMono> LevelTemplate(const std::string& kind, int index) {
        // The factory runs when a level is loaded, long after this function has returned, so it
        // holds its own copies of the kind and the index.
        return Engine::Prefab<LevelMono>(kind + std::to_string(index), [kind, index]() -> LevelMono& {
            auto& level = Engine::GameObject::Create(kind + std::to_string(index)).AddComponent<CountingLevel>();
            level.index = index;
            return level;
        });
    }
    std::string LoadedName(LevelManager& lm) { return lm.CurrentLevel()->GetGameObject().Name(); }

    FloatVariable* gameScore = nullptr;
    FloatVariable* permanentScore = nullptr;
    FloatVariable* levelScore = nullptr;
    std::vector<NewCostList*> costLists;
};

TEST_F(GameFlowTest, EconomyOverridesReplaceMatchingListsAndSkipTheRest) {
    auto& ore = MakeCostList("ore");
    auto& other = MakeCostList("other");
    auto& broken = MakeCostList("broken");
    // Five entries: an unknown id, a blank one, a valid override, one without a hash and one with
    // a bad number. The valid one stands behind two that are skipped, which shows that they do not
    // end the reading.
    MakeGameManager("unknown#1:2-1-5-1/ /ore#100:200-1-5-50/nohash/broken#1:x-1-2-3");
    // Level 1 is not below the segment's minimum of 1, so the base costs 100 and 200 are never
    // used: 10 + 50 = 60, then 110 and 160.
    EXPECT_EQ(ore.Copy()->allCosts, (std::vector<int>{60, 110, 160}));  // level 1 falls to the last segment: base value + 50
    EXPECT_EQ(other.Copy()->allCosts, (std::vector<int>{1, 6, 11}));    // design-time prices
    EXPECT_EQ(broken.Copy()->allCosts, (std::vector<int>{1, 6, 11}));   // malformed: design-time prices, start-up goes on
    EXPECT_TRUE(Logs().Contains(Engine::LogLevel::Warning, "'broken'"));
    EXPECT_TRUE(Logs().Contains(Engine::LogLevel::Warning, "'nohash'"));
}

TEST_F(GameFlowTest, CoreAndOreWaitForTheTutorialOthersAreWrittenAtOnce) {
    auto& gm = MakeGameManager();
    const std::string path = DataPath();
    // Starting the manager must not create the core file either; until the tutorial is done there
    // is nothing of it on disk.
    EXPECT_FALSE(Engine::FileExists(path + SavePathHelper::CorePath));
    gm.CoreSaveData().LevelNumber = 3;
    gm.SaveCore();
    gm.SaveOre();
    EXPECT_FALSE(Engine::FileExists(path + SavePathHelper::CorePath));
    EXPECT_FALSE(Engine::FileExists(path + SavePathHelper::OrePath));
    // Changing the flag writes nothing by itself. The held-back data reaches the disk with the
    // next save call.
    gm.CoreSaveData().IsTutorialComplete = true;
    gm.SaveAllData();
    EXPECT_EQ(Engine::ReadFile(path + SavePathHelper::CorePath), ToSaveText(gm.CoreSaveData()));
    EXPECT_TRUE(Engine::FileExists(path + SavePathHelper::OrePath));
}

TEST_F(GameFlowTest, ResetAllSaveRewritesFiveFilesButNotOreOrMemory) {
    auto& gm = MakeGameManager();
    gm.CoreSaveData().IsTutorialComplete = true;
    gm.CoreSaveData().LevelNumber = 9;
    gm.OreSaveData().BuyOreAdditionalPrice = 70;
    gm.StoreSaveData().CurrentCostume = "Knight";
    gm.SaveAllData();
    gm.ResetAllSave();
    const std::string path = DataPath();
    EXPECT_EQ(Engine::ReadFile(path + SavePathHelper::CorePath), ToSaveText(CoreSaveData{}));
    EXPECT_EQ(Engine::ReadFile(path + SavePathHelper::StorePath), ToSaveText(StoreSaveData{}));
    // The ore file still matches memory, including the price of 70 set above, while the core and
    // store files now hold default data.
    EXPECT_EQ(Engine::ReadFile(path + SavePathHelper::OrePath), ToSaveText(gm.OreSaveData()));
    EXPECT_EQ(gm.CoreSaveData().LevelNumber, 9);
    EXPECT_TRUE(Logs().Contains("CoreSaveData"));
}

TEST_F(GameFlowTest, WinRaisesTheLevelNumberFailDoesNot) {
    auto& gm = MakeGameManager();
    // Without this the core file would not be written at all and the loads below would find
    // nothing to check.
    gm.CoreSaveData().IsTutorialComplete = true;
    MakeLevelManager(3);
    gameScore->SetValue(40);
    gm.ExecuteFailCaseSaveActions();
    // Read through a separate save manager, so the values come from the file and not from the game
    // manager's memory.
    auto saved = LocalDiskSaveManager(SavePathHelper::CorePath).Load<CoreSaveData>();
    EXPECT_EQ(saved->LevelNumber, 0);
    // The score was put into the shared variable, not into the save data, so the fail routine has
    // to copy it across before writing. Losing still keeps the money earned.
    EXPECT_EQ(saved->Score, 40);
    gm.ExecuteWinCaseSaveActions();
    saved = LocalDiskSaveManager(SavePathHelper::CorePath).Load<CoreSaveData>();
    EXPECT_EQ(saved->LevelNumber, 1);
    EXPECT_EQ(saved->LevelIndex, 1);
}

TEST_F(GameFlowTest, LevelPriceFromTheListThenFromTheLastPrice) {
    auto& gm = MakeGameManager();
    gm.levelPriceList = {10, 20, 30};
    gm.CoreSaveData().LevelNumber = 2;
    // The level number counts from zero here: number 2 picks the third price.
    EXPECT_EQ(gm.GetLevelPrice(), 30);
    gm.levelPriceList.clear();
    // With no list the price is worked out from the last one. 125 is returned while LastLevelPrice
    // stands at 100, so the returned price is not the one kept in the save.
    EXPECT_EQ(gm.GetLevelPrice(), 125);
    EXPECT_EQ(gm.CoreSaveData().LastLevelPrice, 100);
}

TEST_F(GameFlowTest, RestartWithoutUiWaitsOneSecondThenLoads) {
    auto& gm = MakeGameManager();
    auto& lm = MakeLevelManager(2);
    lm.LoadLevel(0);
    // The restart takes its level from the save data, so a different index from the one loaded
    // makes the reload visible by name.
    gm.CoreSaveData().LevelIndex = 1;
    gm.RestartLevelClicked();
    // The two checks fall at 0.95 and 1.05 s, on either side of the one-second wait.
    StepSeconds(0.95);
    EXPECT_EQ(LoadedName(lm), "Level0");
    StepSeconds(0.1);
    EXPECT_EQ(LoadedName(lm), "Level1");
}

TEST_F(GameFlowTest, RecentLevelQueueAndTemplateChoice) {
    MakeGameManager();
    auto& lm = MakeLevelManager(5);
    lm.previousLevelCount = 2;
    for (int index : {4, 5, 4}) lm.LoadLevel(index);
    // Loading 4 again neither adds a second entry nor moves it to the back, so 4 remains the
    // oldest.
    EXPECT_EQ(lm.PreviousLevelList(), (std::deque<int>{4, 5}));
    lm.LoadLevel(6);
    // The queue is limited to two. Adding 6 pushes out 4 from the front.
    EXPECT_EQ(lm.PreviousLevelList(), (std::deque<int>{5, 6}));
    lm.LoadLevel(10);
    EXPECT_EQ(LoadedName(lm), "Level4");  // past the end: the last template
    // Replaced levels are destroyed at the end of a frame, not during LoadLevel, so counting
    // before this step would still find them.
    StepFrames(1);
    EXPECT_EQ(Engine::FindObjectsOfType<CountingLevel>().size(), 1u);  // the old ones went
}

TEST_F(GameFlowTest, AReloadRegistersTheNewLevelAndTheReplacedOneHearsTheBusHarmlessly) {
    MakeGameManager();
    auto& state = Engine::GameObject::Create("State").AddComponent<GameStateHandler>();
    auto& lm = Engine::GameObject::Create("LevelManager").AddComponent<LevelManager>();
    // Uses the real Level instead of the counting one, because the test is about how a level
    // registers itself as the singleton.
    lm.levelList.push_back(
        Engine::Prefab<LevelMono>("Level", []() -> LevelMono& { return Engine::GameObject::Create("Level").AddComponent<Level>(); }));
    lm.Construct();
    lm.StartInitialization();
    Engine::Resources::Emplace<LevelManagerEventBindings>("LevelBindings").BindEvents();

    lm.LoadLevel(0);
    StepFrames(1);
    lm.LoadLevel(0);  // as the next or restart routine does, inside a frame's work
    // Old and new level both exist at this point, and the registration must already point to the
    // new one.
    EXPECT_EQ(Singleton::Get<Level>().Raw(), lm.CurrentLevel().Raw());
    StepFrames(1);  // the old level is destroyed
    // The old level's destruction must not clear a registration that by now belongs to its
    // successor.
    EXPECT_TRUE(Singleton::Get<Level>());

    state.ChangeGameState(GameState::InGame);
    // The event has to take the state from InGame back to Init even though a destroyed level is
    // among the listeners.
    KovrenCore::ReactiveMessageHelper::Publish(KovrenCore::OnRunnerOpenedREvent{});  // the old level's subscription is still live
    EXPECT_EQ(state.CurrentState(), GameState::Init);
    EXPECT_FALSE(Singleton::Get<Level>()->IsLevelStarted());
}

TEST_F(GameFlowTest, RandomModeUsesTheStoredIndexClampedToTheRandomList) {
    auto& gm = MakeGameManager();
    gm.CoreSaveData().IsRandom = true;
    // Three random templates exist, so the stored 7 is lowered to 2. The 0 passed to LoadLevel has
    // no say in random mode.
    gm.CoreSaveData().LevelIndex = 7;
    auto& lm = MakeLevelManager(2, 3);
    lm.LoadLevel(0);
    EXPECT_EQ(LoadedName(lm), "Random2");
    EXPECT_EQ(lm.CurrentLevelIndex(), 2);
    lm.SetRandomLevelIndex();  // walks the random list and wraps
    EXPECT_EQ(lm.CurrentLevelIndex(), 0);
    lm.playSpecificLevel = false;
    lm.SetCurrentLevelIndex(4);
    // Random mode is still on and this manager has no random templates. There is nothing to choose
    // from, and it says so by throwing.
    EXPECT_THROW(MakeLevelManager(2).LoadNextLevel(), std::invalid_argument);
}

TEST_F(GameFlowTest, ScoreArithmetic) {
    auto& gm = MakeGameManager();
    gm.CoreSaveData().Score = 30;
    auto& sm = Engine::GameObject::Create("ScoreManager").AddComponent<ScoreManager>();
    sm.gameScore = gameScore;
    sm.permanentScore = permanentScore;
    sm.levelScore = levelScore;
    sm.Construct();
    sm.StartInitialization();
    // The saved score reaches the variables through these start-up steps, so the save data had to
    // be filled before them.
    sm.EndInitialization();
    EXPECT_EQ(gameScore->Value(), 30);
    EXPECT_EQ(permanentScore->Value(), 30);  // no permanent score saved: the money stands in

    sm.IncreaseScore(10);
    EXPECT_EQ(gameScore->Value(), 40);
    EXPECT_EQ(levelScore->Value(), 10);
    EXPECT_EQ(permanentScore->Value(), 40);
    EXPECT_EQ(sm.TempLevelScore(), 10);
    // The level score stops at 0 rather than falling to -5, the money drops from 40 to 25, and the
    // permanent score does not go down at all.
    sm.DecreaseScore(15);
    EXPECT_EQ(levelScore->Value(), 0);
    EXPECT_EQ(gameScore->Value(), 25);
    EXPECT_EQ(permanentScore->Value(), 40);
    sm.SetDoubleIncome(true);
    // A newly opened runner starts clean: double income is switched off and the temporary level
    // score goes back to 0.
    KovrenCore::ReactiveMessageHelper::Publish(KovrenCore::OnRunnerOpenedREvent{});
    EXPECT_FALSE(sm.IsDoubleIncomeActive());
    EXPECT_EQ(sm.TempLevelScore(), 0);

    // Its subscription outlives it until the next clear of the bus.
    Engine::Destroy(sm.GetGameObject());
    StepFrames(1);
    // There is nothing to compare here. The test passes if the handler of the destroyed manager
    // copes with the event without touching it.
    KovrenCore::ReactiveMessageHelper::Publish(KovrenCore::OnRunnerOpenedREvent{});
}

TEST_F(GameFlowTest, GameStateNotifiesOnlyOnChange) {
    auto& handler = Engine::GameObject::Create("State").AddComponent<GameStateHandler>();
    std::vector<GameState> seen;
    handler.OnGameStateChanged.Add([&](GameState s) { seen.push_back(s); });
    // The handler starts in Init, so this asks for the state it is already in and no listener is
    // called.
    handler.ChangeGameState(GameState::Init);
    handler.ChangeGameState(GameState::Paused);
    handler.ChangeGameState(GameState::Store);
    EXPECT_EQ(seen, (std::vector<GameState>{GameState::Paused, GameState::Store}));
    EXPECT_EQ(handler.PreviousState(), GameState::Paused);
    EXPECT_EQ(GameStateHandler::Instance(), &handler);
}

TEST_F(GameFlowTest, BindingsHelperNamesWhatIsMissing) {
    try {
        // The fixture makes no game manager by itself, so none exists yet and the helper has to
        // throw with a text that names it.
        BindingsHelper::GetCoreSaveData();
        FAIL();
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "Game Manager is not found");
    }
    auto& gm = MakeGameManager();
    // Equal addresses show that the helper hands out the manager's own data, so changes made
    // through it are not lost on a copy.
    EXPECT_EQ(&BindingsHelper::GetCoreSaveData(), &gm.CoreSaveData());
}

}  // namespace
