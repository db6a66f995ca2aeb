// The logo and loading scenes, and the loading text.
#include <gtest/gtest.h>

#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/state/SceneFlow.h"
#include "support/GameFixture.h"

using namespace KovrenEssential;

namespace {

// Measures the scenes in game time: a test registers them, loads the first and steps frames until
// the next is active.
class SceneFlowTest : public KovrenTesting::GameFixture {
protected:
    // Registers "Loading" (a loader with these settings) and "GameScene" (empty).
    void RegisterLoading(bool canDelay, float delayTime) {
        // The settings are captured by copy because the callback runs at LoadScene, after this
        // method has returned.
        Engine::SceneManager::RegisterScene("Loading", [=] {
            auto& loader = Engine::GameObject::Create("Loader").AddComponent<SceneLoader>();
            loader.canDelay = canDelay;
            loader.delayTime = delayTime;
        });
        Engine::SceneManager::RegisterScene("GameScene", [] {});
    }
    double LoadTimeOfGameScene() {
        Engine::SceneManager::LoadScene("Loading");
        // The clock is read after the load, so the result covers only the loader's wait. If
        // GameScene never comes, the expectation fails and the time returned means nothing.
        const double start = Engine::Time::TimeAsDouble();
        EXPECT_TRUE(StepUntil([] { return Engine::SceneManager::GetActiveScene().Name() == "GameScene"; }, 10));
        return Engine::Time::TimeAsDouble() - start;
    }
};

TEST_F(SceneFlowTest, LoaderWaitsOneSecondWhenItCanDelayElseItsDelay) {
    // The delay of 5 must have no effect: with canDelay set, the wait is one second.
    RegisterLoading(true, 5);
    EXPECT_NEAR(LoadTimeOfGameScene(), 1.0, 0.05);
}

TEST_F(SceneFlowTest, LoaderWithoutCanDelayWaitsItsDelayTime) {
    RegisterLoading(false, 3);
    EXPECT_NEAR(LoadTimeOfGameScene(), 3.0, 0.05);
}

TEST_F(SceneFlowTest, LogoLoadsTheNextSceneInBuildOrder) {
    // The logo screen is not told a scene name, so the order of these registrations decides where
    // it goes.
    Engine::SceneManager::RegisterScene("Logo", [] { Engine::GameObject::Create("Logo").AddComponent<LogoScreen>().delayTime = 0.5f; });
    Engine::SceneManager::RegisterScene("Next", [] {});
    Engine::SceneManager::LoadScene("Logo");
    // 0.45 seconds is just short of the delay of 0.5, and the further 0.1 takes the total to 0.55,
    // just past it.
    StepSeconds(0.45);
    EXPECT_EQ(Engine::SceneManager::GetActiveScene().Name(), "Logo");
    StepSeconds(0.1);
    EXPECT_EQ(Engine::SceneManager::GetActiveScene().Name(), "Next");
}

TEST_F(SceneFlowTest, LoadingTextCyclesFromTheSecondEntry) {
    auto& object = Engine::GameObject::CreateWith<Engine::RectTransform>("Text");
    auto& text = object.AddComponent<Engine::Text>();
    auto& animation = object.AddComponent<LoadingScreenAnimation>();
    animation.loadingText = Engine::Ref<Engine::Text>(text);
    std::vector<std::string> shown;
    for (int i = 0; i < 5 * 19; ++i) {
        StepFrames(1);
        // Only changes are recorded, so the list shows the order of the texts and not how long
        // each one stayed.
        if (shown.empty() || shown.back() != text.GetText()) shown.push_back(text.GetText());
    }
    // The text starts empty and then changes five times within the 95 frames, about 19 frames
    // each. "Loading" without dots comes only after the three dotted texts, when the cycle wraps
    // round.
    EXPECT_EQ(shown, (std::vector<std::string>{"", "Loading.", "Loading..", "Loading...", "Loading", "Loading."}));
}

}  // namespace
