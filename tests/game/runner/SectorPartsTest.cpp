// The pieces a sector is made of: its placement and the pop-in schedule of its groups, the
// door's labels, bodies and colours, the chunk spawner's row, the wall behind the runner, the
// pattern grid and the material setter the doors colour themselves with.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/MeshRenderer.h"
#include "game/combat/Player.h"
#include "game/combat/RigidMaterialSetter.h"
#include "game/core/ReactiveMessageHelper.h"
#include "game/core/events/runner.h"
#include "game/runner/ChunkDataBase.h"
#include "game/runner/ChunkDetector.h"
#include "game/runner/ChunkSpawnTrigger.h"
#include "game/runner/ChunkSpawner.h"
#include "game/runner/DownAreaPattern.h"
#include "game/runner/InfiniteWall.h"
#include "game/runner/RunnerRig.h"
#include "support/GameFixture.h"
#include "support/MathExpect.h"

using namespace KovrenGame;
using Engine::GameObject;
using Engine::Material;
using Engine::Ref;
using KovrenCore::ReactiveMessageHelper;
using KovrenTesting::RigMaterial;

namespace {

// Builds runner pieces from recipe templates or by hand, drives them with stepped frames and reads
// the results back from the engine objects. Timed behaviour is checked on both sides of its due
// moment, measured in game time rather than by counting frames. Materials are compared by address,
// so a test proves which entry was picked and not merely that it looks alike. Door tests also
// depend on the game manager, whose save data supplies the sector level and whose flag records the
// first door built.
class SectorPartsTest : public KovrenTesting::GameFixture {
protected:
    SectorBase& Spawn(KovrenTesting::SectorRecipe recipe) { return Engine::Instantiate(KovrenTesting::SectorTemplate(recipe)); }
    // Uses the x scale as the measure of pop-in: 0 means the target has not started, a value above
    // 0 that it is growing, 1 that it is full. Both indices count from zero.
    static float ScaleOf(const SectorBase& sector, int group, int target) {
        return sector.chunkGroupList[static_cast<size_t>(group)]
            ->chunkTargetList[static_cast<size_t>(target)]
            ->GetTransform()
            .LocalScale()
            .x;
    }
    // Gives null when the setter has chosen nothing, which the tests with an empty colour list
    // rely on.
    static Material* DoorColour(const SectorBase& sector) { return sector.sectorDoor->materialSetter->specificMaterial.Get(); }
    // Runs frames until `seconds` of game time have passed since `start`.
    void StepTo(double start, double seconds) {
        while (Engine::Time::TimeAsDouble() - start < seconds) StepFrames(1);
    }
};

TEST_F(SectorPartsTest, ASectorStandsAheadOfThePlayerAndItsGroupsPopInOneAfterAnother) {
    // The player must exist before the sector is built, because the sector's z is derived from it:
    // player at 5, sector at 15. The differing x values, 3 and 1, show that x is not copied over.
    GameObject::Create("Player").AddComponent<Player>().GetTransform().SetPosition({3, 0, 5});
    SectorBase& sector = Spawn({"Sector", SectorTypes::Level, 4, 6});
    sector.GetTransform().SetPosition({1, 2, 0});
    for (int g = 0; g < 4; ++g) EXPECT_FLOAT_EQ(ScaleOf(sector, g, 0), 0) << "groups stand invisible until built";
    sector.BuildSector();
    // Taken straight after the build with no frame between, so the offsets below count from the
    // moment the schedule began.
    const double built = Engine::Time::TimeAsDouble();
    EXPECT_FLOAT_EQ(sector.GetTransform().Position().z, 15);
    EXPECT_FLOAT_EQ(sector.GetTransform().Position().x, 1);  // only z is placed

    // Group k is built 0.2 x (k + 1) s after the sector; its first target grows at once.
    for (int g = 0; g < 4; ++g) {
        // Checks 0.02 s before and after each group is due: group 0 at 0.18 and 0.22, group 3 at
        // 0.78 and 0.82. StepTo stops on the first frame at or past its time, so a frame longer
        // than the margin would blur the two checks.
        StepTo(built, 0.2 * (g + 1) - 0.02);
        EXPECT_FLOAT_EQ(ScaleOf(sector, g, 0), 0) << g;
        StepTo(built, 0.2 * (g + 1) + 0.02);
        EXPECT_GT(ScaleOf(sector, g, 0), 0) << g;
    }
    // The fifth target of a group starts 0.2 s after its group and is full 0.2 s later.
    StepTo(built, 0.8 + 0.18);
    // Group 3 is due at 0.8 and its fifth target at 1.0, so this reading at 0.98 must still be
    // zero. The readings at 1.02 and 1.22 then bracket the 0.2 s of growth.
    EXPECT_FLOAT_EQ(ScaleOf(sector, 3, 4), 0);
    StepTo(built, 0.8 + 0.22);
    EXPECT_GT(ScaleOf(sector, 3, 4), 0);
    StepTo(built, 0.8 + 0.42);
    EXPECT_FLOAT_EQ(ScaleOf(sector, 3, 4), 1);
}

TEST_F(SectorPartsTest, DisablingASectorStopsItsPopIn) {
    SectorBase& sector = Spawn({"Sector", SectorTypes::Level, 3, 2});
    sector.BuildSector();
    // Groups are due at 0.2, 0.4 and 0.6, so at 0.25 the schedule is under way but the third group
    // has not begun. The second that follows would carry it well past 0.6 if disabling did not
    // stop it.
    StepSeconds(0.25);
    sector.GetGameObject().SetActive(false);
    StepSeconds(1);
    EXPECT_FLOAT_EQ(ScaleOf(sector, 2, 0), 0);
}

TEST_F(SectorPartsTest, TheDoorsLabelBodyAndColoursFollowTheTypeOfTheNextSector) {
    // A level door takes its colour from SectorLevel in this manager's save data, which is changed
    // further down.
    auto& gameManager = KovrenTesting::MakeGameManager();
    SectorBase& sector = Spawn({});
    SectorDoor& door = *sector.sectorDoor;
    GameObject& levelBody = GameObject::Create("LevelBody", &door.GetTransform());
    GameObject& bonusBody = GameObject::Create("BonusBody", &door.GetTransform());
    // The order matters: entry 0 is the body shown for a level door and entry 1 the one for a
    // bonus door.
    door.doorRootsList = {Ref<Engine::Transform>(levelBody.GetTransform()), Ref<Engine::Transform>(bonusBody.GetTransform())};

    sector.SetSectorDoor(SectorTypes::Bonus);
    EXPECT_EQ(door.NameTextField()->GetText(), "奖励关卡");
    EXPECT_FALSE(levelBody.ActiveSelf());
    EXPECT_TRUE(bonusBody.ActiveSelf());
    EXPECT_EQ(door.SelectedRoadMaterial(), &RigMaterial("RoadBonus"));
    EXPECT_EQ(DoorColour(sector), &RigMaterial("DoorBonus"));

    // This has to follow the bonus case. The bonus body is on by now, so finding it still on shows
    // that a boss door switches nothing.
    sector.SetSectorDoor(SectorTypes::Boss);
    EXPECT_EQ(door.NameTextField()->GetText(), "BOSS BATTLE");
    EXPECT_TRUE(bonusBody.ActiveSelf());  // a boss door keeps its bodies as they are
    EXPECT_EQ(door.SelectedRoadMaterial(), &RigMaterial("RoadBoss"));

    // Level 3 wrapped round a list of two leaves 1, hence RoadB and DoorB. The number on the label
    // comes from elsewhere: it reads 2 although the saved level is 3.
    gameManager.CoreSaveData().SectorLevel = 3;  // entry 1 of the two colours
    sector.SetSectorDoor(SectorTypes::Level);
    EXPECT_EQ(door.NameTextField()->GetText(), "关卡2");  // no sector manager: level 0
    EXPECT_TRUE(levelBody.ActiveSelf());
    EXPECT_FALSE(bonusBody.ActiveSelf());
    EXPECT_EQ(door.SelectedRoadMaterial(), &RigMaterial("RoadB"));
    EXPECT_EQ(DoorColour(sector), &RigMaterial("DoorB"));

    // The value 3 matches none of the door's types, and the call must report that by throwing
    // rather than fall back to some default look.
    EXPECT_THROW(sector.SetSectorDoor(static_cast<SectorTypes>(3)), std::out_of_range);
}

TEST_F(SectorPartsTest, LevelDoorColoursIndexTheirListsWithinRangeAndWarnOnceWhenOneIsEmpty) {
    auto& gameManager = KovrenTesting::MakeGameManager();
    // With five entries in both lists, level 7 wraps to 7 - 5 = 2 and level -3 wraps upwards to -3
    // + 5 = 2. With five roads but two colours, entry 2 does not exist in the shorter list and
    // both picks drop to entry 0, so road and door still match. An empty list yields no pick while
    // the other list still gives its entry 0.
    const struct {
        int roads, colours, sectorLevel;
        int road, colour;  // the entries picked; -1 for none
    } cases[] = {
        {5, 5, 7, 2, 2}, {5, 2, 7, 0, 0}, {5, 5, -3, 2, 2}, {5, 5, 0, 0, 0}, {0, 2, 4, -1, 0}, {3, 0, 4, 0, -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.roads) + " roads, " + std::to_string(c.colours) + " colours, level " + std::to_string(c.sectorLevel));
        // A new sector for each case keeps a pick made in one case from passing as the result of
        // the next.
        SectorBase& sector = Spawn({});
        SectorDoor& door = *sector.sectorDoor;
        // The template arrives with entries of its own, so both lists are emptied to make the
        // counts in the table exact.
        door.roadMaterialList.clear();
        door.materialSetter->targetMaterialList.clear();
        // RigMaterial has to return the same object for the same name, since the expectations
        // below look the material up again and compare addresses.
        for (int i = 0; i < c.roads; ++i) door.roadMaterialList.emplace_back(RigMaterial("Road" + std::to_string(i)));
        for (int i = 0; i < c.colours; ++i) door.materialSetter->targetMaterialList.emplace_back(RigMaterial("Colour" + std::to_string(i)));
        // The level has to be stored before SetSectorDoor, which makes its choice during the call.
        gameManager.CoreSaveData().SectorLevel = c.sectorLevel;
        sector.SetSectorDoor(SectorTypes::Level);
        EXPECT_EQ(door.SelectedRoadMaterial(), c.road < 0 ? nullptr : &RigMaterial("Road" + std::to_string(c.road)));
        EXPECT_EQ(DoorColour(sector), c.colour < 0 ? nullptr : &RigMaterial("Colour" + std::to_string(c.colour)));
    }
    // Six cases ran and two of them had an empty list. The short colour list and the negative
    // level are ordinary input and add no warning.
    EXPECT_EQ(Logs().Count(Engine::LogLevel::Warning), 2u);  // one for each empty list
}

TEST_F(SectorPartsTest, OnlyTheFirstDoorBuiltAfterALaunchAnnouncesItself) {
    auto& gameManager = KovrenTesting::MakeGameManager();
    std::vector<SectorTypes> announced;
    ReactiveMessageHelper::OnEvent<KovrenCore::OnSectorDoorBuiltREvent>().Subscribe(
        [&](const KovrenCore::OnSectorDoorBuiltREvent& e) { announced.push_back(e.SectorType()); });
    // Two separate sectors are used, so what silences the second door cannot be state in the door
    // itself. It is IsFirstSectorSet on the shared game manager, which stays true after the first
    // announcement.
    Spawn({}).SetSectorDoor(SectorTypes::Bonus);
    Spawn({}).SetSectorDoor(SectorTypes::Level);
    EXPECT_EQ(announced, std::vector<SectorTypes>{SectorTypes::Bonus});
    EXPECT_TRUE(gameManager.IsFirstSectorSet);
}

TEST_F(SectorPartsTest, TheChunkSpawnerLaysARowOutAndItsLastGroupCallsTheDetectorOnce) {
    auto& data = Engine::Resources::Emplace<ChunkDataBase>("Row");
    // The first group appears at once and the others follow at 0.5 and 1.0 s, which is why 1.05 s
    // of stepping further down completes the row.
    data.delayBetweenGroups = 0.5f;
    for (int i = 0; i < 3; ++i)
        data.chunkGroupList.emplace_back("Group" + std::to_string(i), [i]() -> ChunkGroupBase& {
            // The factory runs when the spawner needs the group, after this loop has ended, so the
            // index is captured by value. A reference to the loop variable would dangle by then.
            auto& group = GameObject::Create("Group" + std::to_string(i)).AddComponent<ChunkGroupDefault>();
            // Lengths of 4, 5 and 6 all differ, so a row spaced by a fixed step or by the wrong
            // group's length would fail the position check.
            group.chunkZSize = 4.0f + static_cast<float>(i);
            auto& box = group.GetGameObject().AddComponent<Engine::BoxCollider>();
            box.SetIsTrigger(true);
            box.SetSize({4, 2, group.chunkZSize});
            group.boxCollider = Ref<Engine::BoxCollider>(box);
            return group;
        });
    auto& spawner = GameObject::Create("Spawner").AddComponent<ChunkSpawner>();
    spawner.chunkDataList = {&data};
    // Look-up is by address. A null pointer is a valid question and gets -1, the answer for "not
    // in the list".
    EXPECT_EQ(spawner.GetChunkIndex(&data), 0);
    EXPECT_EQ(spawner.GetChunkIndex(nullptr), -1);
    GameObject& row = GameObject::Create("Row");
    spawner.SpawnChunks(&data, &row.GetTransform());
    ASSERT_EQ(spawner.SpawnedList().size(), 1u);
    StepSeconds(1.05);
    ASSERT_EQ(spawner.SpawnedList().size(), 3u);
    // Each group starts where the previous one ends: 0, then 4, then 4 + 5 = 9. The last length,
    // 6, moves nothing because no group follows it.
    const float expectedZ[] = {0, 4, 9};
    for (size_t i = 0; i < 3; ++i) {
        ChunkGroupBase& group = *spawner.SpawnedList()[i];
        EXPECT_FLOAT_EQ(group.GetTransform().LocalPosition().z, expectedZ[i]);
        EXPECT_EQ(group.ChunkData, &data);
        EXPECT_FLOAT_EQ(group.boxCollider->Center().z, group.chunkZSize);  // a paused row marks each group's end
    }
    ChunkGroupBase& last = *spawner.SpawnedList()[2];
    // The factory above adds no such component, so it was attached while the row was laid out.
    // ASSERT is used because the rest of the test depends on it.
    ASSERT_NE(last.GetComponent<ChunkSpawnTrigger>(), nullptr);

    // A detector on a moving body reaches the last group: its action runs once.
    GameObject& runner = GameObject::Create("Runner");
    // Kinematic, so that the body stays where the test puts it and is not moved by forces or
    // gravity.
    runner.AddComponent<Engine::Rigidbody>().SetIsKinematic(true);
    runner.AddComponent<Engine::BoxCollider>();
    int reached = 0;
    runner.AddComponent<ChunkDetector>().ChunkTriggeredAction = [&] { ++reached; };
    // The last group stands at z 9 with its box centred 6 further on and 6 long, so it covers 12
    // to 18. At 14 the runner is inside that box and clear of the second group's, which ends at
    // 11.5.
    runner.GetTransform().SetPosition({0, 0.5f, 14});
    StepFrames(3);
    // The runner has to leave the volume completely, or coming back to 14 would not count as a new
    // entry.
    runner.GetTransform().SetPosition({0, 1, 30});
    StepFrames(3);
    runner.GetTransform().SetPosition({0, 0.5f, 14});
    StepFrames(3);
    EXPECT_EQ(reached, 1);
    // The trigger component removed itself after firing, and that is what keeps the second visit
    // from running the action again.
    EXPECT_EQ(last.GetComponent<ChunkSpawnTrigger>(), nullptr);

    // The wall behind the runner removes every group it meets.
    GameObject& wall = GameObject::Create("Wall");
    wall.AddComponent<Engine::Rigidbody>().SetIsKinematic(true);
    // Centred on the origin and 30 long, the wall reaches from -15 to 15. That touches all three
    // boxes, which span 2 to 6, 6.5 to 11.5 and 12 to 18.
    wall.AddComponent<Engine::BoxCollider>().SetSize({10, 10, 30});
    wall.AddComponent<InfiniteWall>();
    StepFrames(3);
    // A reference to a destroyed object reads as false, so the list can be walked after its groups
    // are gone.
    for (const auto& group : spawner.SpawnedList()) EXPECT_FALSE(group);
}

TEST_F(SectorPartsTest, ThePatternGridMapsCellsToTheWorldAndBack) {
    DownAreaPattern grid;
    GameObject& corner = GameObject::Create("Corner");
    corner.GetTransform().SetPosition({-2, 0, 10});
    grid.startPoint = Ref<Engine::Transform>(corner.GetTransform());
    grid.size = 0.5f;
    // Cell (2, 3) lies two steps of 0.5 along x and three along z from the corner: -2 + 1 = -1 and
    // 10 + 1.5 = 11.5. The grid's second index runs along world z, not y.
    Engine::Testing::ExpectNear(grid.GetWorldPosition(2, 3), Engine::Vector3(-1, 0, 11.5f));
    // Things are placed at the middle of the cell, half a step (0.25) further along both axes than
    // its corner.
    Engine::Testing::ExpectNear(grid.GetInstantiatePosition(2, 3), Engine::Vector3(-0.75f, 0, 11.75f));
    int x = 0, y = 0;
    // The way back divides the offset by the cell size and rounds down: 1.25 / 0.5 = 2.5 gives 2
    // and 1.75 / 0.5 = 3.5 gives 3.
    grid.GetGridCellPosition({-0.75f, 0, 11.75f}, x, y);
    EXPECT_EQ(x, 2);
    EXPECT_EQ(y, 3);
    // An offset of -0.1 is -0.2 cells. Rounding down gives -1, while cutting the fraction off
    // would give 0 and pass a point outside the grid as part of the first cell.
    grid.GetGridCellPosition({-2.1f, 0, 9.9f}, x, y);
    EXPECT_EQ(x, -1);
    EXPECT_EQ(y, -1);
}

TEST_F(SectorPartsTest, AMaterialSetterFillsItsSlotAndLeadsItsFollowers) {
    // Two slots are needed because the setter writes slot 1 and leaves slot 0 alone. Both begin
    // with the same material, so a change in either one shows.
    auto renderer = [](const char* name) -> Engine::MeshRenderer& {
        auto& r = GameObject::Create(name).AddComponent<Engine::MeshRenderer>();
        r.SetSharedMaterials({Ref<Material>(RigMaterial("Base")), Ref<Material>(RigMaterial("Base"))});
        return r;
    };
    Engine::MeshRenderer& leaderBody = renderer("Leader");
    Engine::MeshRenderer& swapBody = renderer("Swapper");
    Engine::MeshRenderer& plainBody = renderer("Plain");
    auto& oneSlot = GameObject::Create("OneSlot").AddComponent<Engine::MeshRenderer>();
    oneSlot.SetSharedMaterial(&RigMaterial("Base"));

    auto& swapper = swapBody.GetGameObject().AddComponent<RigidMaterialSetter>();
    swapper.rendererList = {Ref<Engine::Renderer>(swapBody)};
    swapper.useSwapMaterials = true;
    swapper.swapMaterialList = {Ref<Material>(RigMaterial("SwapA"))};  // shorter than the leader's list
    auto& plain = plainBody.GetGameObject().AddComponent<RigidMaterialSetter>();
    plain.rendererList = {Ref<Engine::Renderer>(plainBody)};
    auto& leader = leaderBody.GetGameObject().AddComponent<RigidMaterialSetter>();
    leader.rendererList = {Ref<Engine::Renderer>(leaderBody), Ref<Engine::Renderer>(oneSlot)};
    leader.targetMaterialList = {Ref<Material>(RigMaterial("A")), Ref<Material>(RigMaterial("B"))};
    leader.enableConnectedSetter = true;
    // Holds one follower with swap materials and one without, so that a single call on the leader
    // exercises both ways of following.
    leader.connectedMaterialSetterList = {Ref<RigidMaterialSetter>(swapper), Ref<RigidMaterialSetter>(plain)};
    leader.Awake();  // fields were set after creation: mark the followers again
    EXPECT_TRUE(swapper.IsConnected());

    int set = 0;
    leader.onMaterialSetEvent.Add([&] { ++set; });
    // A is entry 0 of the leader's list. The swapping follower uses that position in its own list
    // and gets SwapA, while the plain follower takes A itself.
    leader.SetSpecificMaterial(&RigMaterial("A"));
    EXPECT_EQ(leaderBody.SharedMaterials()[1].Get(), &RigMaterial("A"));
    EXPECT_EQ(leaderBody.SharedMaterials()[0].Get(), &RigMaterial("Base"));
    EXPECT_EQ(oneSlot.SharedMaterials()[0].Get(), &RigMaterial("Base"));  // no second slot: left alone
    EXPECT_EQ(swapBody.SharedMaterials()[1].Get(), &RigMaterial("SwapA"));
    EXPECT_EQ(plainBody.SharedMaterials()[1].Get(), &RigMaterial("A"));
    // The event counts calls, not renderers or followers: two renderers and two followers were
    // served and it still fired once.
    EXPECT_EQ(set, 1);

    // Position 1 has no swap entry: the follower takes the leader's own material.
    leader.SetSpecificMaterial(&RigMaterial("B"));
    EXPECT_EQ(swapBody.SharedMaterials()[1].Get(), &RigMaterial("B"));

    // Followers choose nothing of their own at their first frame; the leader keeps its choice.
    StepFrames(1);
    // Without the rule for followers, a setter choosing a material in its first frame could
    // overwrite what the leader had just handed out.
    EXPECT_EQ(leaderBody.SharedMaterials()[1].Get(), &RigMaterial("B"));
    EXPECT_EQ(leader.SelectedMaterial().Get(), &RigMaterial("B"));
}

}  // namespace
