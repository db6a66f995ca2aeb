#pragma once
// ContentFixture: a GameFixture that builds the real game from content/.
//
//   TEST_F(MyContentTest, ForgeOpens) {
//       LoadGameScene();
//       ...
//   }
//
// Header-only: only content tests include it (engine and game tests must not depend on
// the content layer).
#include "content/Content.h"
#include "engine/core/Scene.h"
#include "support/GameFixture.h"

namespace KovrenTesting {

class ContentFixture : public GameFixture {
protected:
    // Registers the game's data, prefabs and scenes once per test (the fixture cleared them
    // before the test).
    void RegisterContent() {
        if (_registered) return;
        KovrenContent::RegisterAll();
        _registered = true;
    }
    // Loads the real game scene (its objects built and awake), then runs `thenFrames` frames.
    void LoadGameScene(int thenFrames = 0) {
        RegisterContent();
        Engine::SceneManager::LoadScene(KovrenContent::GameSceneName);
        StepFrames(thenFrames);
    }

private:
    bool _registered = false;
};

}  // namespace KovrenTesting
