// The track as the game ships it: which sector each index of the track takes, the pop-in of
// a sector's groups, doors passed for real with their level-ups, saves and reports, the
// hardness and boss counters, and the run itself: the first press, the runner's speed, the
// steering and the road.
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "content/runner/RunnerContent.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/ui/Text.h"
#include "game/combat/Player.h"
#include "game/core/ReactiveMessageHelper.h"
#include "game/core/Singleton.h"
#include "game/core/events/runner.h"
#include "game/core/events/state.h"
#include "game/core/events/ui.h"
#include "game/input/HorizontalSwerveInputController.h"
#include "game/input/InputManager.h"
#include "game/runner/ChunkGroupBase.h"
#include "game/runner/ChunkTarget.h"
#include "game/runner/InfiniteMainTarget.h"
#include "game/runner/RoadBase.h"
#include "game/runner/RoadLooper.h"
#include "game/runner/SectorBase.h"
#include "game/runner/SectorDoor.h"
#include "game/runner/SectorManager.h"
#include "game/state/GameManager.h"
#include "game/state/GameState.h"
#include "game/state/LevelManager.h"
#include "game/state/LocalDiskSaveManager.h"
#include "game/state/SavePathHelper.h"
#include "sdk/publisher/LocalPublisherSdk.h"
#include "support/ContentFixture.h"

using namespace KovrenGame;
using KovrenCore::ReactiveMessageHelper;
using KovrenCore::Singleton;
using KovrenEssential::CoreSaveData;

namespace {

class TrackContentTest : public KovrenTesting::ContentFixture {
protected:
    // The game scene with its first sector spawned.
    void StartGame() {
        LoadGameScene(1);
        StepSeconds(0.25);
        sectors = Singleton::Get<SectorManager>().Get();
        runner = Singleton::Get<InfiniteMainTarget>().Get();
        ASSERT_NE(sectors, nullptr);
        ASSERT_NE(runner, nullptr);
        ASSERT_NE(sectors->CurrentSector(), nullptr);
    }
    // The game scene built afresh (its managers constructed, no frame run yet): the registry
    // forgets the track's objects of an earlier load, as they register at their first look-up.
    void Reload() {
        Singleton::Remove<SectorManager>();
        Singleton::Remove<InfiniteMainTarget>();
        LoadGameScene();
    }
    CoreSaveData& Core() { return Singleton::Get<KovrenEssential::GameManager>()->CoreSaveData(); }
    static CoreSaveData SavedCore() {
        auto saved = KovrenEssential::LocalDiskSaveManager(KovrenEssential::SavePathHelper::CorePath).Load<CoreSaveData>();
        return saved ? *saved : CoreSaveData{};
    }
    static std::string NameOf(const Engine::Prefab<SectorBase>* prefab) { return prefab ? prefab->Name() : "none"; }
    // A press below the top bar, held for the run.
    void PressAndHold(int frames = 100000) { ScriptHold({540, 600}, frames); }
    // Steps until a door is passed; false after `seconds`.
    bool RunThroughADoor(double seconds = 20) {
        int doors = 0;
        auto subscription = ReactiveMessageHelper::OnEvent<KovrenCore::OnSectorDoorTriggeredREvent>().Subscribe(
            [&](const KovrenCore::OnSectorDoorTriggeredREvent&) { ++doors; });
        const bool passed = StepUntil([&] { return doors > 0; }, seconds);
        subscription.Dispose();
        return passed;
    }

    SectorManager* sectors = nullptr;
    InfiniteMainTarget* runner = nullptr;
};

TEST_F(TrackContentTest, TheTrackRunsThroughItsThreeListsAndEachDoorAnnouncesTheSectorBehindIt) {
    StartGame();
    ASSERT_EQ(sectors->tutorialSectorList.size(), 3u);
    ASSERT_EQ(sectors->sectorTemplateList.size(), 10u);
    ASSERT_EQ(sectors->randomSectorTemplateList.size(), 4u);
    const auto& random = KovrenContent::RandomSectorPrefabs();
    EXPECT_EQ(NameOf(sectors->GetSpawnSector(13)), random[0].Name());
    EXPECT_EQ(NameOf(sectors->GetSpawnSector(16)), random[3].Name());
    EXPECT_EQ(NameOf(sectors->GetSpawnSector(17)), random[0].Name());
    EXPECT_EQ(NameOf(sectors->GetSpawnSector(12)), KovrenContent::RegularSectorPrefabs()[9].Name());

    // The sector at index 12 (the last regular one) labels its door for random 0.
    Reload();
    Core().TotalSectorLevel = 12;
    Core().SectorLevel = 8;
    StepSeconds(0.25);
    SectorBase* last = Singleton::Get<SectorManager>()->CurrentSector();
    ASSERT_NE(last, nullptr);
    ASSERT_TRUE(last->sectorDoor);
    const SectorTypes announced = random[0].Template().SectorType();
    EXPECT_EQ(last->sectorDoor->SectorType(), announced);
    EXPECT_EQ(last->sectorDoor->NameTextField()->GetText(), announced == SectorTypes::Level ? "关卡10" : "");
}

TEST_F(TrackContentTest, AFourGroupSectorPopsItsGroupsInAFifthOfASecondApart) {
    Reload();
    Core().TotalSectorLevel = 1;  // Tutorial_SoftCandy: four groups
    auto manager = Singleton::Get<SectorManager>();
    ASSERT_TRUE(StepUntil([&] { return manager->CurrentSector() != nullptr; }, 1));
    const double spawned = Engine::Time::TimeAsDouble();
    SectorBase* sector = manager->CurrentSector();
    ASSERT_EQ(sector->chunkGroupList.size(), 4u);
    auto firstTargetScale = [&](size_t group) {
        return sector->chunkGroupList[group]->chunkTargetList.front()->GetTransform().LocalScale().x;
    };
    for (size_t g = 0; g < 4; ++g) {
        const double due = 0.2 * static_cast<double>(g + 1);
        while (Engine::Time::TimeAsDouble() - spawned < due - 0.02) StepFrames(1);
        EXPECT_FLOAT_EQ(firstTargetScale(g), 0) << g;
        while (Engine::Time::TimeAsDouble() - spawned < due + 0.02) StepFrames(1);
        EXPECT_GT(firstTargetScale(g), 0) << g;
    }
}

TEST_F(TrackContentTest, ASlowPhoneStillPassesTheDoorAfterLongFrames) {
    // At a few frames a second the runner lands units past where it was and must still land
    // inside the door's volume; a door run past would leave the run on an endless road.
    StartGame();
    PressAndHold();
    StepFrames(3);
    SetFrameSeconds(0.5);
    ASSERT_TRUE(RunThroughADoor(40)) << "the runner ran past the first door";
}

TEST_F(TrackContentTest, PassingADoorLevelsUpAQuarterSecondLaterSavesReportsAndClearsTheOldSectorAfterFiveSeconds) {
    auto sdk = std::make_unique<Sdk::LocalPublisherSdk>("", DataPath() + "/analytics.jsonl");
    auto* analytics = sdk.get();
    Sdk::Publisher::Install(std::move(sdk));
    StartGame();
    Core().IsTutorialComplete = true;  // so the core record is written
    SectorBase* first = sectors->CurrentSector();
    ASSERT_TRUE(first->sectorDoor);
    EXPECT_EQ(first->sectorDoor->NameTextField()->GetText(), "关卡2");
    Engine::Ref<SectorBase> old(first);

    PressAndHold();
    ASSERT_TRUE(RunThroughADoor());
    EXPECT_EQ(sectors->CurrentSectorLevel(), 0);
    StepSeconds(0.2);
    EXPECT_EQ(sectors->CurrentSectorLevel(), 0);
    StepSeconds(0.1);
    EXPECT_EQ(sectors->CurrentSectorLevel(), 1);
    EXPECT_EQ(sectors->TotalSectorLevel(), 1);
    EXPECT_NE(sectors->CurrentSector(), first);
    EXPECT_EQ(SavedCore().SectorLevel, 1);
    EXPECT_EQ(SavedCore().TotalSectorLevel, 1);
    EXPECT_EQ(SavedCore().NoobTryCount, 0);

    analytics->Flush();
    std::ifstream file(DataPath() + "/analytics.jsonl");
    std::vector<std::string> calls;
    for (std::string line; std::getline(file, line);) {
        const auto json = nlohmann::json::parse(line);
        calls.push_back(json.at("call").get<std::string>() + " " + std::to_string(json.at("level").get<int>()));
    }
    EXPECT_EQ(calls, (std::vector<std::string>{"level_completed 1", "level_started 2"}));

    StepSeconds(4.6);  // 4.65 s after the next sector spawned
    EXPECT_TRUE(old);
    StepSeconds(0.5);
    EXPECT_FALSE(old);
}

TEST_F(TrackContentTest, HardnessStepsFromTheSectorLevelBeforeTheLevelUp) {
    const struct { int from, hardness; } cases[] = {{39, 0}, {40, 1}, {43, 2}};
    for (const auto& c : cases) {
        Reload();
        Core().IsTutorialComplete = true;
        Core().SectorLevel = c.from;
        StepSeconds(0.25);
        sectors = Singleton::Get<SectorManager>().Get();
        sectors->LevelUpSector(SectorTypes::Level);
        EXPECT_EQ(SavedCore().HardnessLevel, c.hardness) << c.from;
    }
}

TEST_F(TrackContentTest, InABossSectorTheFourthForgeOpeningLevelsUpPastTheBoss) {
    Reload();
    Core().IsTutorialComplete = true;
    const auto& regular = KovrenContent::RegularSectorPrefabs();
    int bossIndex = -1;
    for (size_t i = 0; i < regular.size() && bossIndex < 0; ++i)
        if (regular[i].Template().SectorType() == SectorTypes::Boss) bossIndex = 3 + static_cast<int>(i);
    ASSERT_GE(bossIndex, 0) << "the regular list holds a boss sector";
    Core().TotalSectorLevel = bossIndex;
    StepSeconds(0.25);
    sectors = Singleton::Get<SectorManager>().Get();
    ASSERT_EQ(sectors->CurrentSector()->SectorType(), SectorTypes::Boss);
    for (int opening = 1; opening <= 3; ++opening) {
        ReactiveMessageHelper::Publish(KovrenCore::OnMergeAreaOpenedREvent{});
        EXPECT_EQ(SavedCore().LastBossRetryCount, opening);
    }
    ReactiveMessageHelper::Publish(KovrenCore::OnMergeAreaOpenedREvent{});
    EXPECT_EQ(SavedCore().LastBossRetryCount, 0);
    EXPECT_EQ(SavedCore().TotalSectorLevel, bossIndex + 1);
}

TEST_F(TrackContentTest, APressStartsTheRunWhichRampsToTheSwordsSpeedAndIsSteeredWithinItsBounds) {
    StartGame();
    StepFrames(3);  // the default sword is melted from the start-up's save load
    auto player = Singleton::Get<Player>();
    ASSERT_TRUE(player && player->MeltedSword());
    const float swordSpeed = player->MeltedSword()->Speed();
    int firstTouches = 0;
    ReactiveMessageHelper::OnEvent<KovrenCore::OnFirstTouchREvent>().Subscribe(
        [&](const KovrenCore::OnFirstTouchREvent&) { ++firstTouches; });

    const Engine::Vector2 press{540, 600};
    StepThrough(ScriptDrag(press, press + Engine::Vector2(2000, 0), 20, 1, false));
    EXPECT_EQ(KovrenEssential::GameStateHandler::Instance()->CurrentState(), KovrenEssential::GameState::InGame);
    EXPECT_EQ(firstTouches, 1);
    // 0.1 s of ramp after the first touch: full speed, then speed / 60 a frame.
    EXPECT_FLOAT_EQ(runner->AccTimer(), 1);
    EXPECT_FLOAT_EQ(runner->AccSpeed(), swordSpeed);
    const float z = runner->GetTransform().Position().z;
    StepFrames(1);
    EXPECT_NEAR(runner->GetTransform().Position().z - z, swordSpeed / 60, 1e-4f);

    // A long drag to the right leaves the hand at the right bound.
    auto* steering = runner->playerSwerveController.Get();
    ASSERT_NE(steering, nullptr);
    EXPECT_FLOAT_EQ(runner->horizontalTarget->LocalPosition().x, steering->XBound());
}

TEST_F(TrackContentTest, ALevelLoadLetsTheInputManagerAnnounceAFirstTouchAgain) {
    LoadGameScene(2);
    auto input = Singleton::Get<InputManager>();
    auto levels = Singleton::Get<KovrenEssential::LevelManager>();
    ASSERT_TRUE(input && levels);
    input->SetFirstTouchEnabled(true);
    levels->LoadLevel(0);
    EXPECT_FALSE(input->FirstTouchEnabled());
}

TEST_F(TrackContentTest, RoadPiecesFarBehindThePlayerMoveAheadOfTheRest) {
    StartGame();
    StepSeconds(0.5);  // the first door's colour wave has run along the road
    auto* road = Engine::FindObjectOfType<RoadLooper>();
    ASSERT_NE(road, nullptr);
    ASSERT_EQ(road->roadList.size(), 12u);
    runner->GetTransform().SetPosition({0, 0, 60});
    float front = -1e9f;
    for (const auto& piece : road->roadList) front = std::max(front, piece->RoadTransform().Position().z);
    std::vector<float> behind;
    for (const auto& piece : road->roadList)
        if (60 - piece->RoadTransform().Position().z >= road->respawnDistance) behind.push_back(piece->RoadTransform().Position().z);
    ASSERT_FALSE(behind.empty());
    road->CheckRoads();
    float newFront = -1e9f;
    for (const auto& piece : road->roadList) newFront = std::max(newFront, piece->RoadTransform().Position().z);
    EXPECT_FLOAT_EQ(newFront, front + road->roadSize * static_cast<float>(behind.size()));
}

}  // namespace
