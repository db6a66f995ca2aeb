// What the track's triggers tell from whom they meet: a door passed by the player fires once
// and goes; the pattern-cut area knows the blade's entry and the player's entries and exit.
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "game/combat/Player.h"
#include "game/combat/Slicer.h"
#include "game/core/ReactiveMessageHelper.h"
#include "game/core/events/runner.h"
#include "game/runner/ChunkGroupPatternCut.h"
#include "game/runner/MeltDoor.h"
#include "game/runner/RunnerRig.h"
#include "support/GameFixture.h"

using namespace KovrenGame;
using KovrenCore::ReactiveMessageHelper;

namespace {

class TrackTriggersTest : public KovrenTesting::GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        KovrenTesting::MakeGameManager();
        auto& body = Engine::GameObject::Create("Runner");
        body.AddComponent<Engine::Rigidbody>().SetIsKinematic(true);
        runner = &body.GetTransform();
        auto& player = Engine::GameObject::Create("Player", runner);
        player.AddComponent<Engine::BoxCollider>().SetIsTrigger(true);
        player.AddComponent<Player>();
        auto& blade = Engine::GameObject::Create("Blade", runner);
        // The lead of 1.5 lets a test stop the runner where the blade is at a volume and the
        // player is still short of it.
        blade.GetTransform().SetLocalPosition({0, 1, 1.5f});
        blade.AddComponent<Engine::BoxCollider>().SetSize({0.1f, 0.1f, 1});
        blade.AddComponent<Engine::Rigidbody>().SetIsKinematic(true);
        blade.AddComponent<Slicer>();
        StepFrames(1);
    }
    // The runner at z, long enough for the physics to see it there.
    void RunTo(float z) {
        // The runner jumps to its new place in one step, so volumes lying between two stops are
        // not crossed.
        runner->SetPosition({0, 0, z});
        StepFrames(3);
    }
    // Returns a position in the counters list instead of a pointer. Counting starts at this call,
    // so events published earlier are not included.
    template <class R>
    int CountOf() {
        // Shared between the subscription and the fixture, so the handler always has a live
        // integer to raise, even if the bus keeps the handler longer than the fixture exists.
        auto counter = std::make_shared<int>(0);
        ReactiveMessageHelper::OnEvent<R>().Subscribe([counter](const R&) { ++*counter; });
        counters.push_back(counter);
        return static_cast<int>(counters.size()) - 1;
    }
    int Counted(int i) const { return *counters[static_cast<size_t>(i)]; }

    Engine::Transform* runner = nullptr;
    std::vector<std::shared_ptr<int>> counters;
};

TEST_F(TrackTriggersTest, ADoorFiresOnceForThePlayerAndRemovesItself) {
    SectorBase& sector = Engine::Instantiate(KovrenTesting::SectorTemplate({}));
    SectorDoor& door = *sector.sectorDoor;
    door.GetTransform().SetPosition({0, 0, 20});
    door.GetGameObject().AddComponent<Engine::BoxCollider>().SetIsTrigger(true);
    sector.SetSectorDoor(SectorTypes::Level);
    const int passed = CountOf<KovrenCore::OnSectorDoorTriggeredREvent>();
    // The door destroys itself, after which the plain reference above must not be used. This one
    // can still be asked whether the object exists.
    Engine::Ref<SectorDoor> alive(door);
    // Puts the blade at 18.6 + 1.5 = 20.1, level with the door, while the player is still 1.4
    // short of its centre.
    RunTo(18.6f);  // the blade reaches it first: nothing
    EXPECT_EQ(Counted(passed), 0);
    RunTo(20);
    EXPECT_EQ(Counted(passed), 1);
    EXPECT_FALSE(alive);
    // Going away and coming back makes a fresh entry at the same spot, which finds no door left to
    // fire.
    RunTo(30);
    RunTo(20);
    EXPECT_EQ(Counted(passed), 1);

    auto& meltObject = Engine::GameObject::Create("Melt");
    meltObject.GetTransform().SetPosition({0, 0, 40});
    meltObject.AddComponent<Engine::BoxCollider>().SetIsTrigger(true);
    meltObject.AddComponent<MeltDoor>();
    const int melted = CountOf<KovrenCore::OnMeltDoorTriggeredREvent>();
    RunTo(40);
    EXPECT_EQ(Counted(melted), 1);
}

TEST_F(TrackTriggersTest, APatternCutAreaTellsTheBladesEntryOnceThePlayersEveryTimeAndTheExitOnce) {
    auto& object = Engine::GameObject::Create("PatternCut");
    object.GetTransform().SetPosition({0, 0, 50});
    auto& volume = object.AddComponent<Engine::BoxCollider>();
    volume.SetIsTrigger(true);
    auto& group = object.AddComponent<ChunkGroupPatternCut>();
    group.chunkZSize = 6;
    group.boxCollider = Engine::Ref<Engine::BoxCollider>(volume);
    // Called by hand because the length and the collider were assigned after the component was
    // added. Length 6 gives 6 + 0.5 + 1.5 = 8.
    group.Awake();  // the volume follows the group's length
    EXPECT_FLOAT_EQ(volume.Size().z, 8);
    EXPECT_FLOAT_EQ(volume.Center().z, 3.5f);  // from 0.5 before the group to 1.5 past it

    const int bladeIn = CountOf<KovrenCore::OnPatternCutTriggerEnterREvent>();
    const int playerIn = CountOf<KovrenCore::OnPatternCutPlayerTriggerEnterREvent>();
    const int playerOut = CountOf<KovrenCore::OnPatternCutTriggerExitREvent>();
    // The volume starts at 49.5 in the world. The blade's centre is at 49.7 and the player's at
    // 48.2.
    RunTo(48.2f);  // the blade is in, the player not yet
    EXPECT_EQ(Counted(bladeIn), 1);
    EXPECT_EQ(Counted(playerIn), 0);
    RunTo(52);
    EXPECT_EQ(Counted(playerIn), 1);
    // The volume ends at 57.5, so at 60 both the player and the blade ahead of it have left.
    RunTo(60);
    EXPECT_EQ(Counted(playerOut), 1);
    RunTo(52);  // back in, as after a revive
    RunTo(60);
    // The second visit brings the blade back in as well, yet its count and the exit count stay at
    // 1. The player's entry alone is repeated.
    EXPECT_EQ(Counted(playerIn), 2);
    EXPECT_EQ(Counted(bladeIn), 1);
    EXPECT_EQ(Counted(playerOut), 1);
    EXPECT_TRUE(group.IsEntered() && group.IsExited());
}

}  // namespace
