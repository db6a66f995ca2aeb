// The real game from its content: logo -> loading -> game, the start-up of the game
// scene, saves on a first start, and the first touch.
#include <gtest/gtest.h>

#include "content/Content.h"
#include "engine/core/Application.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/storage/AtomicFile.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/core/ReactiveMessageHelper.h"
#include "game/core/events/forge.h"
#include "game/core/events/state.h"
#include "game/state/GameManager.h"
#include "game/state/GameState.h"
#include "game/state/Level.h"
#include "game/state/LevelManager.h"
#include "game/state/SavePathHelper.h"
#include "game/state/SceneFlow.h"
#include "support/ContentFixture.h"

using namespace KovrenEssential;
using KovrenCore::ReactiveMessageHelper;
using KovrenCore::Singleton;

namespace {

// Drives the real content from its first scene to a started run and checks the scene order, the
// save files, the level state and the touch handling. The fixture registers the content before
// each test, and a test then loads a scene, steps frames or scripted input, and reads the
// singletons and the files under the data path. Save files that a test needs must be written
// before the game scene loads, and event counters must be subscribed before the step that raises
// the event.
class StartupTest : public KovrenTesting::ContentFixture {
protected:
    void SetUp() override {
        ContentFixture::SetUp();
        RegisterContent();
    }
    bool Exists(const char* file) { return Engine::FileExists(DataPath() + file); }
    GameState State() { return GameStateHandler::Instance()->CurrentState(); }
};

TEST_F(StartupTest, LogoThenLoadingThenGame) {
    Engine::SceneManager::LoadScene(0);
    EXPECT_EQ(Engine::SceneManager::GetActiveScene().Name(), "LogoScene");
    ASSERT_TRUE(StepUntil([] { return Engine::SceneManager::GetActiveScene().Name() == "LoadingScene"; }, 3));
    // The logo has to hold the screen for a while: the loading scene may not become active before
    // the clock shows two seconds.
    EXPECT_GE(Engine::Time::TimeSinceStart(), 2.0f);
    StepFrames(1);  // the loader starts on the scene's first frame
    EXPECT_TRUE(KovrenEssential::LoadingStateHandler::InLoadingScreen);
    ASSERT_TRUE(StepUntil([] { return Engine::SceneManager::GetActiveScene().Name() == "GameScene"; }, 3));
    EXPECT_FALSE(KovrenEssential::LoadingStateHandler::InLoadingScreen);
    StepFrames(2);
    EXPECT_EQ(State(), GameState::Init);
}

TEST_F(StartupTest, FirstStartLoadsDefaultsSavesAllButCoreAndOreAndLoadsTheLevel) {
    LoadGameScene();
    auto gameManager = Singleton::Get<GameManager>();
    ASSERT_TRUE(gameManager);
    EXPECT_EQ(gameManager->CoreSaveData().LevelNumber, 0);
    EXPECT_EQ(gameManager->StoreSaveData().CosmeticOfferCounter, 1);
    // These four files are written during the first start itself, without a quit or a finished
    // level. The core and ore files checked below are not.
    for (const char* file : {SavePathHelper::UpgradePath, SavePathHelper::StorePath, SavePathHelper::ZonePath, SavePathHelper::RemotePath})
        EXPECT_TRUE(Exists(file)) << file;
    EXPECT_FALSE(Exists(SavePathHelper::CorePath));
    EXPECT_FALSE(Exists(SavePathHelper::OrePath));
    // The cosmetic manager wrote one entry per catalogue item (its own tests hold the texts).
    const std::string store = Engine::ReadFile(DataPath() + SavePathHelper::StorePath).value_or("");
    // The file must open with the UTF-8 byte order mark, followed directly by the first costume
    // entry. Searching backwards from position 0 can match only at the very start, so a result of
    // 0 means the prefix is there.
    EXPECT_EQ(store.rfind("\xEF\xBB\xBF"
                          R"({"CostumeList":[")",
                          0),
              0u)
        << store;
    EXPECT_TRUE(store.ends_with(R"("LastUnlockedCosmeticLevel":0,"CosmeticOfferCounter":1})")) << store;
    // The read gives an optional, so a missing file fails this comparison instead of passing as
    // empty text. With nothing to store, the remote file is the byte order mark and an empty
    // object.
    EXPECT_EQ(Engine::ReadFile(DataPath() + SavePathHelper::RemotePath), "\xEF\xBB\xBF{}");

    // The initialized event loaded the level; on its first frame it reports its start.
    auto levelManager = Singleton::Get<LevelManager>();
    ASSERT_TRUE(levelManager && levelManager->CurrentLevel());
    int started = 0;
    // Subscribed after the load and before the next frame, because the level reports its start on
    // that frame.
    ReactiveMessageHelper::OnEvent<KovrenCore::OnLevelStartedREvent>().Subscribe(
        [&](const KovrenCore::OnLevelStartedREvent&) { ++started; });
    StepFrames(1);
    EXPECT_EQ(started, 1);
    EXPECT_EQ(State(), GameState::Init);
    // The level's start event is not the start of the run: this flag stays false until the first
    // touch outside the UI.
    EXPECT_FALSE(Singleton::Get<Level>()->IsLevelStarted());
}

TEST_F(StartupTest, SavedProgressIsReadBackAtTheNextStart) {
    CoreSaveData core;
    core.IsTutorialComplete = true;
    core.LevelNumber = 4;
    core.Score = 250;
    // Written before the scene loads, since the game manager takes its core data from disk while
    // it starts.
    LocalDiskSaveManager(SavePathHelper::CorePath).Save(core);
    LoadGameScene();
    auto gameManager = Singleton::Get<GameManager>();
    EXPECT_EQ(gameManager->CoreSaveData().LevelNumber, 4);
    // The saved score has to reach the live money value as well as the save data, so 250 shows up
    // here without any play.
    EXPECT_EQ(gameManager->gameScore->Value(), 250);
}

TEST_F(StartupTest, APressOutsideTheUiStartsTheRunOnceAndAPressOnAButtonDoesNot) {
    LoadGameScene(1);
    int firstTouches = 0;
    ReactiveMessageHelper::OnEvent<KovrenCore::OnFirstTouchREvent>().Subscribe(
        [&](const KovrenCore::OnFirstTouchREvent&) { ++firstTouches; });

    // A button in the middle of the game canvas.
    auto* canvas = Engine::FindObjectOfType<Engine::Canvas>();
    ASSERT_NE(canvas, nullptr);
    auto& buttonObject = Engine::GameObject::CreateWith<Engine::RectTransform>("Button", &canvas->GetTransform());
    // The cast holds because the object was created with a RectTransform as its transform.
    static_cast<Engine::RectTransform&>(buttonObject.GetTransform()).SetSizeDelta({300, 200});
    buttonObject.AddComponent<Engine::Image>();
    buttonObject.AddComponent<Engine::Button>();

    StepThrough(ScriptTap({540, 960}) + 1);  // on the button
    EXPECT_EQ(firstTouches, 0);
    EXPECT_EQ(State(), GameState::Init);

    StepThrough(ScriptTap({100, 300}) + 1);  // on the track
    StepThrough(ScriptHold({120, 300}, 4));  // a second press changes nothing
    EXPECT_EQ(firstTouches, 1);
    EXPECT_EQ(State(), GameState::InGame);
    EXPECT_TRUE(Singleton::Get<Level>()->IsLevelStarted());

    // Opening the runner again puts the level back to Init; the next press starts again.
    ReactiveMessageHelper::Publish(KovrenCore::OnRunnerOpenedREvent{});
    // No frame is stepped between the publish and this check, so the state has to change while the
    // event is being delivered.
    EXPECT_EQ(State(), GameState::Init);
    StepThrough(ScriptTap({100, 300}) + 1);
    // The count goes from 1 to 2: the first touch is counted per opened runner, not once per
    // launch.
    EXPECT_EQ(firstTouches, 2);
}

TEST_F(StartupTest, QuitSavesTheMoneyButNotTheCoreFileBeforeTheTutorial) {
    LoadGameScene();
    Singleton::Get<GameManager>()->gameScore->SetValue(42);
    Engine::Application::Quit();
    // Quitting copies the live money into the save data in memory. That happens even though the
    // tutorial is unfinished, which is what keeps the core file from being written.
    EXPECT_EQ(Singleton::Get<GameManager>()->CoreSaveData().Score, 42);
    EXPECT_FALSE(Exists(SavePathHelper::CorePath));
}

}  // namespace
