// The speed lines of the main camera: shown by a bonus sector and by the first touch of a run
// in one, hidden by the moments that end the rush.
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/render/ParticleSystem.h"
#include "game/camera/MainCameraUtility.h"
#include "game/core/ReactiveMessageHelper.h"
#include "game/core/events/combat.h"
#include "game/core/events/runner.h"
#include "game/core/events/state.h"
#include "game/runner/RunnerRig.h"
#include "support/GameFixture.h"

using namespace KovrenGame;
using KovrenCore::ReactiveMessageHelper;

namespace {

// The fixture builds a main camera with one child particle object for the lines, and the tests
// then talk to the utility through published messages alone. A sector spawn or a first touch goes
// out on the bus, the utility reacts, and SpeedLinesShown tells the result. Helpers make a sector
// of a given type and announce it as a real spawn would.
class MainCameraUtilityTest : public KovrenTesting::GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        KovrenTesting::MakeGameManager();  // first, as in the game: it clears the bus
        auto& camera = Engine::GameObject::Create("Main Camera");
        auto& lines = Engine::GameObject::Create("SpeedLines", &camera.GetTransform());
        auto& particles = lines.AddComponent<Engine::ParticleSystem>();
        // With autoplay off and the object inactive the lines start hidden, so seeing them shown
        // later proves that a message did it.
        particles.Main().playOnAwake = false;
        lines.SetActive(false);
        utility = &camera.AddComponent<MainCameraUtility>();
        utility->speedParticle = Engine::Ref<Engine::ParticleSystem>(particles);
    }
    SectorBase& Sector(SectorTypes type) { return Engine::Instantiate(KovrenTesting::SectorTemplate({"Sector", type})); }
    static void Spawned(SectorBase& sector) {
        ReactiveMessageHelper::Publish(KovrenCore::OnSectorSpawnedREvent(Engine::Ref<SectorBase>(sector)));
    }

    MainCameraUtility* utility = nullptr;
};

TEST_F(MainCameraUtilityTest, ABonusSectorShowsTheSpeedLinesAndTheRushsEndsHideThem) {
    Spawned(Sector(SectorTypes::Bonus));
    EXPECT_TRUE(utility->SpeedLinesShown());
    Spawned(Sector(SectorTypes::Level));
    EXPECT_FALSE(utility->SpeedLinesShown());

    // The unary plus turns each captureless lambda into a plain function pointer; the closures
    // have four different types, and no common initializer_list type could be deduced from them.
    const auto hiders = {+[] { ReactiveMessageHelper::Publish(KovrenCore::OnBossBattleStartedREvent{}); },
                         +[] { ReactiveMessageHelper::Publish(KovrenCore::ChunkHighScoreEnterREvent{}); },
                         +[] { ReactiveMessageHelper::Publish(KovrenCore::PlayerSwordBrokenREvent{}); },
                         +[] { ReactiveMessageHelper::Publish(KovrenCore::OnLevelStartedREvent{}); }};
    for (auto hide : hiders) {
        // The lines are shown anew before each hider, or the second one would pass on lines the
        // first had already hidden.
        Spawned(Sector(SectorTypes::Bonus));
        ASSERT_TRUE(utility->SpeedLinesShown());
        hide();
        EXPECT_FALSE(utility->SpeedLinesShown());
        // The particle object itself must be inactive too, not just the utility's answer.
        EXPECT_FALSE(utility->speedParticle->GetGameObject().ActiveSelf());
    }
}

TEST_F(MainCameraUtilityTest, TheFirstTouchInABonusSectorShowsThemAFrameLate) {
    auto tutorial = KovrenTesting::SectorList("Tutorial", 1, SectorTypes::Bonus);
    KovrenTesting::MakeSectorManager(tutorial, KovrenTesting::SectorList("Regular", 1), KovrenTesting::SectorList("Random", 1));
    StepSeconds(0.3);  // the bonus sector spawned
    // The level start hides the lines the spawned bonus sector has shown, so that the touch is
    // what brings them back.
    ReactiveMessageHelper::Publish(KovrenCore::OnLevelStartedREvent{});
    ASSERT_FALSE(utility->SpeedLinesShown());
    ReactiveMessageHelper::Publish(KovrenCore::OnFirstTouchREvent{});
    EXPECT_FALSE(utility->SpeedLinesShown());  // delivered a frame late
    StepFrames(2);
    EXPECT_TRUE(utility->SpeedLinesShown());
}

}  // namespace
