// The status the headless command prints and the browser tests read.
#include <gtest/gtest.h>

#include "content/Content.h"
#include "content/GameStatus.h"
#include "engine/core/Scene.h"
#include "game/state/GameManager.h"
#include "support/GameFixture.h"

namespace {

using KovrenCore::Singleton;
using KovrenEssential::GameManager;

// Compares the status text for two moments: content registered but no game scene loaded, and the
// game scene after its first two frames. Each test reads a fresh status and formats it, so one
// string comparison covers both the reading and the wording.
class GameStatusTest : public KovrenTesting::GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        KovrenContent::RegisterAll();
    }
};

TEST_F(GameStatusTest, NamesWhatIsNotThereYet) {
    const auto status = KovrenContent::ReadGameStatus();
    EXPECT_EQ(status.state, "");
    EXPECT_FALSE(status.level);
    // The scene name comes from the status itself, so this check holds whichever scene is active.
    EXPECT_EQ(KovrenContent::GameStatusText(status),
              "scene: " + status.scene +
                  "\nstate: none\nlevel: none\nmoney: none\nsector: none\ntrack: none\nbest height: none\n"
                  "durability: none\nslots: none\n");
}

TEST_F(GameStatusTest, ReadsTheGameSceneAndTheLiveMoney) {
    Engine::SceneManager::LoadScene(KovrenContent::GameSceneName);
    StepFrames(2);
    // Money is set after the frames and no frame follows, so the status must read the live value.
    Singleton::Get<GameManager>()->gameScore->SetValue(12.5f);
    EXPECT_EQ(KovrenContent::GameStatusText(KovrenContent::ReadGameStatus()),
              "scene: GameScene\nstate: Init\nlevel: 1\nmoney: 12.5\nsector: 0 (0 passed)\ntrack: none, bonus 0, boss 0, boss level 0\n"
              "best height: 0\ndurability: none\n"
              "slots: durability 0, power 0, speed 0\n");
}

}  // namespace
