// Saves under faults: a record that cannot be written, writes that fail during start-up,
// a quit before the money was restored, and the money in every core save.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/core/Application.h"
#include "engine/core/Resources.h"
#include "engine/core/Scene.h"
#include "engine/storage/AtomicFile.h"
#include "game/core/ManagerConstructor.h"
#include "game/state/GameManager.h"
#include "game/state/SaveFormat.h"
#include "game/state/SavePathHelper.h"
#include "game/state/ScoreManager.h"
#include "support/GameFixture.h"

using namespace KovrenEssential;
using KovrenCore::FloatVariable;
using KovrenCore::ManagerBase;
using KovrenCore::Singleton;

namespace {

// A manager of the secondary group: it shows whether the start-up got that far.
class LateProbe : public ManagerBase {
public:
    // The tests look this singleton up after the start-up. It can be found only if the secondary
    // managers were constructed, so an exception that ends the start-up during the first group
    // shows as a missing probe.
    void Construct() override { MakeSingleton<LateProbe>(); }
};

// The tests put progress on disk, build the managers through StartUp or MadeAlone, cause a fault
// or a quit, and then read the files back. The three money variables are the link: the managers
// hold the same objects as the fixture, so a value set by a test is what the managers see.
class SaveFaultTest : public KovrenTesting::GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        gameScore = &Engine::Resources::Emplace<FloatVariable>("GameScore");
        permanentScore = &Engine::Resources::Emplace<FloatVariable>("PermanentScore");
        levelScore = &Engine::Resources::Emplace<FloatVariable>("LevelScore");
    }

    std::string PathOf(const char* file) const { return DataPath() + file; }
    // Reads the file itself and not the record a manager holds in memory, so it shows what was
    // really written. Load gives null when there is no usable file, and the tests dereference the
    // result directly: call this only where a core file must exist.
    std::unique_ptr<CoreSaveData> SavedCore() const { return LocalDiskSaveManager(SavePathHelper::CorePath).Load<CoreSaveData>(); }

    // A player who finished the tutorial and has money on disk.
    void GiveSavedProgress(float money, float permanent) const {
        CoreSaveData core;
        // The manager writes no core file while this is false, as the last test shows with
        // SaveCore. Without it a later save would leave this file alone and the checks on the
        // money would prove nothing.
        core.IsTutorialComplete = true;
        core.LevelNumber = 4;
        core.Score = money;
        core.PermanentScore = permanent;
        LocalDiskSaveManager(SavePathHelper::CorePath).Save(core);
    }

    // The game's start-up: the game manager and the score manager first, a probe after.
    void StartUp() {
        auto& container = Engine::Resources::Emplace<KovrenCore::ManagerContainer>("Container");
        container.initializeInitialManagers = {
            Engine::Prefab<ManagerBase>("GameManager",
                                        [this]() -> ManagerBase& {
                                            // The variables are assigned before the prefab hands
                                            // the manager over, so whoever constructs it finds the
                                            // fields filled. MadeAlone keeps the same order by
                                            // calling Construct last.
                                            auto& gm = Engine::GameObject::Create("GameManager").AddComponent<GameManager>();
                                            gm.gameScore = gameScore;
                                            gm.permanentScore = permanentScore;
                                            return gm;
                                        }),
            Engine::Prefab<ManagerBase>("ScoreManager", [this]() -> ManagerBase& {
                auto& sm = Engine::GameObject::Create("ScoreManager").AddComponent<ScoreManager>();
                sm.gameScore = gameScore;
                sm.permanentScore = permanentScore;
                sm.levelScore = levelScore;
                return sm;
            })};
        container.initializeSecondaryManagers = {Engine::Prefab<ManagerBase>(
            "Late", []() -> ManagerBase& { return Engine::GameObject::Create("Late").AddComponent<LateProbe>(); })};
        // The callback runs only when the scene is loaded. It can hold the container by reference
        // because the container is a resource and not a local of StartUp.
        Engine::SceneManager::RegisterScene("Game", [&container] {
            Engine::GameObject::Create("Constructor").AddComponent<KovrenCore::ManagerConstructor>().managerContainer = &container;
        });
        // The tests check the outcome as soon as this returns, without stepping a frame, so the
        // whole start-up has to happen within the load.
        Engine::SceneManager::LoadScene("Game");
    }

    // Builds a game manager with no score manager beside it. The saved record is loaded, but
    // nothing copies its money into the live variables, so they hold only what the test sets.
    GameManager& MadeAlone() {
        auto& gm = Engine::GameObject::Create("GameManager").AddComponent<GameManager>();
        gm.gameScore = gameScore;
        gm.permanentScore = permanentScore;
        gm.Construct();
        return gm;
    }

    FloatVariable* gameScore = nullptr;
    FloatVariable* permanentScore = nullptr;
    FloatVariable* levelScore = nullptr;
};

TEST_F(SaveFaultTest, ALeftoverTemporaryFolderNeitherStopsTheStartUpNorWipesTheMoney) {
    AllowCaughtExceptions();
    GiveSavedProgress(500, 650);
    // The folder takes the store file's name with .tmp added, so a save that needs exactly that
    // name for its temporary file cannot create it.
    std::filesystem::create_directories(PathOf(SavePathHelper::StorePath) + std::string(".tmp"));
    StartUp();
    EXPECT_TRUE(Singleton::Get<LateProbe>());
    EXPECT_EQ(gameScore->Value(), 500);
    EXPECT_TRUE(Engine::FileExists(PathOf(SavePathHelper::StorePath)));
    // The quit saves once more. The amounts are checked again afterwards because a save made with
    // unrestored variables would have replaced them with zero.
    Engine::Application::Quit();
    EXPECT_EQ(SavedCore()->Score, 500);
    EXPECT_EQ(SavedCore()->PermanentScore, 650);
    // Caught exceptions are allowed at the top, so this comparison is what makes one fail the
    // test.
    EXPECT_EQ(CaughtExceptions(), std::vector<std::string>{});
}

TEST_F(SaveFaultTest, WritesFailingDuringStartUpAreReportedAndTheStartUpGoesOn) {
    AllowCaughtExceptions();
    GiveSavedProgress(500, 650);
    // Set after GiveSavedProgress, whose own save has to succeed. The fail point stays in force
    // until it is cleared, so it covers each write of the start-up.
    Engine::AtomicFile::SetFailPoint(Engine::FailPoint::BeforeRename);
    StartUp();
    // Cleared before the quit, whose save must reach the disk.
    Engine::AtomicFile::SetFailPoint(Engine::FailPoint::None);
    EXPECT_TRUE(Singleton::Get<LateProbe>());
    EXPECT_EQ(gameScore->Value(), 500);
    // One report names every record that could not be written.
    size_t reports = 0;
    // Six separate reports would fail here: the one naming CoreSaveFile would lack the other five
    // names. The count then rules out the same combined report being logged twice.
    for (const auto& entry : Logs().Entries())
        if (entry.level == Engine::LogLevel::Error && entry.text.find("CoreSaveFile") != std::string::npos) {
            ++reports;
            for (const char* file : {"UpgradeSaveFile", "StoreSaveFile", "ZoneSaveFile", "RemoteSaveFile", "OreSaveFile"})
                EXPECT_NE(entry.text.find(file), std::string::npos) << file << " in " << entry.text;
        }
    EXPECT_EQ(reports, 1u);

    // 520 differs from the 500 already on disk, so finding it proves that saving works again after
    // the failed writes.
    gameScore->SetValue(520);
    Engine::Application::Quit();
    EXPECT_EQ(SavedCore()->Score, 520);
}

TEST_F(SaveFaultTest, ARecordThatCannotBeWrittenDoesNotStopTheOthers) {
    GiveSavedProgress(500, 650);
    auto& gm = MadeAlone();
    // Folders now stand where two files must go: renaming over them fails.
    for (const char* file : {SavePathHelper::StorePath, SavePathHelper::ZonePath}) {
        // A regular file at this path would make create_directories fail, so it goes first; remove
        // accepts a missing one. The inner folder x keeps the new folder from being empty, so a
        // plain remove cannot clear it out of the way.
        std::filesystem::remove(PathOf(file));
        std::filesystem::create_directories(PathOf(file) + std::string("/x"));
    }
    // This price and the score of 810 differ from what is on disk, so reading them back proves
    // that this very call wrote both records.
    gm.OreSaveData().BuyOreAdditionalPrice = 70;
    gameScore->SetValue(810);
    try {
        // The exception may come only after each record was tried: its text has to name both
        // failures, and the checks below expect the other files to be written all the same.
        gm.SaveAllData();
        ADD_FAILURE() << "the failed saves were not reported";
    } catch (const SaveWriteError& e) {
        const std::string text = e.what();
        EXPECT_NE(text.find("StoreSaveFile"), std::string::npos) << text;
        EXPECT_NE(text.find("ZoneSaveFile"), std::string::npos) << text;
    }
    EXPECT_EQ(SavedCore()->Score, 810);
    EXPECT_EQ(LocalDiskSaveManager(SavePathHelper::OrePath).Load<OreSaveData>()->BuyOreAdditionalPrice, 70);
    EXPECT_TRUE(Engine::FileExists(PathOf(SavePathHelper::RemotePath)));
}

TEST_F(SaveFaultTest, QuitNeverWritesMoneyThatWasNeverRestored) {
    GiveSavedProgress(500, 650);
    // Unlike the other tests that use MadeAlone, this one never sets the live variables. A quit
    // that copied them into the record would replace 500 and 650 with amounts the player never
    // had.
    MadeAlone();  // no score manager ever runs
    Engine::Application::Quit();
    EXPECT_EQ(SavedCore()->Score, 500);
    EXPECT_EQ(SavedCore()->PermanentScore, 650);
}

TEST_F(SaveFaultTest, EveryCoreSaveCarriesTheLiveMoneyOnceTheTutorialIsComplete) {
    auto& gm = MadeAlone();
    gameScore->SetValue(75);
    gm.SaveCore();
    EXPECT_FALSE(Engine::FileExists(PathOf(SavePathHelper::CorePath)));  // still in the tutorial
    EXPECT_EQ(gm.CoreSaveData().Score, 75);                              // but the record follows the money

    // CoreSaveData() hands out the manager's own record, so this assignment changes what the next
    // SaveCore decides and writes.
    gm.CoreSaveData().IsTutorialComplete = true;
    gameScore->SetValue(90);
    permanentScore->SetValue(120);
    gm.SaveCore();
    EXPECT_EQ(SavedCore()->Score, 90);
    EXPECT_EQ(SavedCore()->PermanentScore, 120);

    gameScore->SetValue(95);
    gm.ExecuteFailCaseSaveActions();  // without a level manager too
    EXPECT_EQ(SavedCore()->Score, 95);
}

}  // namespace
