// The sector manager over hand-built lists: which template each track index takes and what
// its door announces, the level-up with its hardness step and saves, the try counters of
// the forge openings, doors passed, respawns, and lists or remote values that are wrong.
#include <gtest/gtest.h>

#include <limits>
#include <stdexcept>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/ui/Text.h"
#include "game/core/ReactiveMessageHelper.h"
#include "game/core/Singleton.h"
#include "game/core/events/combat.h"
#include "game/core/events/forge.h"
#include "game/core/events/runner.h"
#include "game/core/events/ui.h"
#include "game/runner/RunnerRig.h"
#include "game/state/LocalDiskSaveManager.h"
#include "game/state/SavePathHelper.h"
#include "support/GameFixture.h"

using namespace KovrenGame;
using KovrenCore::ReactiveMessageHelper;
using KovrenEssential::CoreSaveData;
using KovrenEssential::GameManager;

namespace {

// Drives the manager through published events and through LevelUpSector, then compares three views
// of the result: the manager's own counters, the record in memory and the record on disk. The game
// manager is made in SetUp, while each test makes its own track, so it can put counters into the
// record before a manager reads them.
class SectorManagerTest : public KovrenTesting::GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        gameManager = &KovrenTesting::MakeGameManager();
    }

    // 3 tutorial, 10 regular (regular 4 a boss) and 4 random (random 1 a bonus) sectors.
    SectorManager& MakeTrack(int random = 4) {
        auto regular = KovrenTesting::SectorList("Regular", 10);
        // With three tutorial sectors in front, this boss has track index 3 + 4 = 7. The bonus at
        // random 1 has index 3 + 10 + 1 = 14.
        regular[4] = KovrenTesting::SectorTemplate({"Regular4", SectorTypes::Boss});
        auto randomList = KovrenTesting::SectorList("Random", random);
        // Shorter random lists have no entry 1 to replace; the empty-list test passes 0.
        if (random > 1) randomList[1] = KovrenTesting::SectorTemplate({"Random1", SectorTypes::Bonus});
        return KovrenTesting::MakeSectorManager(KovrenTesting::SectorList("Tutorial", 3), regular, randomList);
    }
    // A track whose manager has spawned its first sector.
    SectorManager& StartedTrack(int random = 4) {
        SectorManager& manager = MakeTrack(random);
        // The first spawn comes 0.2 s after the first frame, so 0.3 s is enough for CurrentSector
        // to be set.
        StepSeconds(0.3);
        return manager;
    }
    CoreSaveData& Core() { return gameManager->CoreSaveData(); }
    // Loads the file anew at each call, so it shows what was really written and not what the
    // record in memory holds. With no file it gives a default record.
    static CoreSaveData SavedCore() {
        auto saved = KovrenEssential::LocalDiskSaveManager(KovrenEssential::SavePathHelper::CorePath).Load<CoreSaveData>();
        return saved ? *saved : CoreSaveData{};
    }
    static std::string NameOf(const SectorBase* sector) { return sector ? sector->GetGameObject().Name() : "none"; }
    // Unlike NameOf, this needs a sector that is not null.
    static std::string DoorLabel(const SectorBase* sector) { return sector->sectorDoor->NameTextField()->GetText(); }
    // The first value is the delay in seconds before the level-up, so a test has to step past 0.25
    // s to see the next sector. The materials are null because these tests do not look at colours.
    static void PassDoor(SectorTypes type) {
        ReactiveMessageHelper::Publish(KovrenCore::OnSectorDoorTriggeredREvent(0.25f, type, nullptr, nullptr));
    }
    static void OpenForge() { ReactiveMessageHelper::Publish(KovrenCore::OnMergeAreaOpenedREvent{}); }
    // Keeps calls whose kind begins with level_, in the order they were made, since rfind from
    // position 0 can match only at the start. Other reports do not disturb the comparison.
    std::vector<std::string> LevelCalls() const {
        std::vector<std::string> out;
        for (const auto& call : publisher->calls)
            if (call.kind.rfind("level_", 0) == 0) out.push_back(call.kind + " " + std::to_string(call.level));
        return out;
    }

    GameManager* gameManager = nullptr;
};

// Indexes 0 to 2 are tutorial, 3 to 12 regular, and from 13 on the random list repeats: (17 - 13)
// % 4 = 0 gives Random0 again. An index of -1 wraps round to the last tutorial sector.
TEST_F(SectorManagerTest, TheTrackRunsThroughTutorialAndRegularOnceThenCyclesTheRandomList) {
    SectorManager& manager = MakeTrack();
    const struct {
        int index;
        const char* name;
    } cases[] = {{0, "Tutorial0"}, {2, "Tutorial2"}, {3, "Regular0"}, {12, "Regular9"}, {13, "Random0"},
                 {16, "Random3"},  {17, "Random0"},  {18, "Random1"}, {-1, "Tutorial2"}};
    for (const auto& c : cases) EXPECT_EQ(manager.GetSpawnSector(c.index)->Name(), c.name) << c.index;

    manager.specificSectorTemplate = KovrenTesting::SectorTemplate({"Specific", SectorTypes::Bonus});
    manager.fakeSectorLevel = 7;
    // Index 5 is regular 5 - 3 = 2. The template and the fake level are both filled in, yet
    // neither counts until spawnSpecificSector is on.
    EXPECT_EQ(manager.GetSpawnSector(5)->Name(), "Regular2");  // the test setting is off
    EXPECT_EQ(manager.FakeSectorLevel(), -1);
    manager.spawnSpecificSector = true;
    EXPECT_EQ(manager.GetSpawnSector(5)->Name(), "Specific");
    EXPECT_EQ(manager.FakeSectorLevel(), 7);
}

// The saved total of 2 would start at Tutorial2, but the track starts at Regular3, index 6, so its
// door announces the boss at index 7. Passing the door raises the total only to 3 and still spawns
// Regular4. Position on the track and saved counters therefore have to be kept apart.
TEST_F(SectorManagerTest, ASpecificSectorThatStartsTheTrackIsFollowedByTheTrackInOrder) {
    Core().TotalSectorLevel = 2;
    SectorManager& manager = MakeTrack();
    manager.specificSectorTemplate = manager.sectorTemplateList[3];  // Regular3, followed by the boss Regular4
    manager.spawnSpecificSector = true;
    manager.specificSectorStartsTrack = true;
    StepSeconds(0.3);
    ASSERT_EQ(NameOf(manager.CurrentSector()), "Regular3");
    EXPECT_EQ(DoorLabel(manager.CurrentSector()), "BOSS BATTLE") << "the door announces the track's next sector";
    EXPECT_FALSE(manager.spawnSpecificSector);
    EXPECT_EQ(manager.TotalSectorLevel(), 2) << "the saved counters stay";
    PassDoor(SectorTypes::Boss);
    StepSeconds(0.3);
    EXPECT_EQ(NameOf(manager.CurrentSector()), "Regular4");
    EXPECT_EQ(manager.TotalSectorLevel(), 3);
    EXPECT_EQ(manager.CurrentBossSectorLevel(), 1);

    // A template in no list keeps the plain test setting: every sector is that one.
    KovrenCore::Singleton::Remove<SectorManager>();
    // A manager is reached as a singleton, so the earlier one is removed before another track is
    // made.
    SectorManager& other = MakeTrack();
    other.specificSectorTemplate = KovrenTesting::SectorTemplate({"Elsewhere", SectorTypes::Level});
    other.spawnSpecificSector = true;
    other.specificSectorStartsTrack = true;
    StepSeconds(0.3);
    EXPECT_EQ(NameOf(other.CurrentSector()), "Elsewhere");
    EXPECT_TRUE(other.spawnSpecificSector);
}

// The total picks the spawned sector and the one after it, while the number on a plain door comes
// from the sector level. With level 8 the label says 10: the current sector is the ninth and the
// door leads to the tenth. Boss and bonus doors carry a fixed text instead of a number.
TEST_F(SectorManagerTest, EachSpawnedDoorIsLabelledForTheSectorAfterIt) {
    const struct {
        int total;
        int sectorLevel;
        const char* spawned;
        const char* label;
        SectorTypes doorType;
    } cases[] = {
        {0, 0, "Tutorial0", "关卡2", SectorTypes::Level},
        {6, 3, "Regular3", "BOSS BATTLE", SectorTypes::Boss},
        {13, 9, "Random0", "奖励关卡", SectorTypes::Bonus},
        {12, 8, "Regular9", "关卡10", SectorTypes::Level},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.spawned);
        Core().TotalSectorLevel = c.total;
        Core().SectorLevel = c.sectorLevel;
        KovrenCore::Singleton::Remove<SectorManager>();
        SectorManager& manager = StartedTrack();
        ASSERT_EQ(NameOf(manager.CurrentSector()), c.spawned);
        EXPECT_EQ(DoorLabel(manager.CurrentSector()), c.label);
        EXPECT_EQ(manager.CurrentSector()->sectorDoor->SectorType(), c.doorType);
        // The manager is still read after its own Destroy, which relies on the objects going away
        // with the frame step below and not at the call. That step also clears both before the
        // next case.
        Engine::Destroy(&manager.GetGameObject());
        Engine::Destroy(&manager.CurrentSector()->GetGameObject());
        StepFrames(1);
    }
}

TEST_F(SectorManagerTest, PassingADoorLevelsUpSavesReportsAndSpawnsTheNextWhileTheOldOneLingers) {
    SectorManager& manager = StartedTrack();
    // A Ref turns false once its object is destroyed, which is what the end of the test checks. A
    // raw pointer could not tell.
    Engine::Ref<SectorBase> first(manager.CurrentSector());
    Core().NoobTryCount = 2;
    // Drops the reports made while the track started, so the list below holds just those of this
    // door.
    publisher->calls.clear();
    PassDoor(SectorTypes::Level);
    // The beginner counter is saved as soon as the door is passed, while the total waits for the
    // delay of 0.25 s.
    EXPECT_EQ(SavedCore().NoobTryCount, 0);
    EXPECT_EQ(manager.TotalSectorLevel(), 0);

    StepSeconds(0.2);
    EXPECT_EQ(manager.TotalSectorLevel(), 0);
    StepSeconds(0.1);
    EXPECT_EQ(manager.TotalSectorLevel(), 1);
    EXPECT_EQ(manager.CurrentSectorLevel(), 1);
    EXPECT_EQ(NameOf(manager.CurrentSector()), "Tutorial1");
    const CoreSaveData saved = SavedCore();
    EXPECT_EQ(saved.TotalSectorLevel, 1);
    EXPECT_EQ(saved.SectorLevel, 1);
    EXPECT_EQ(saved.LevelNumber, 1);
    EXPECT_EQ(LevelCalls(), (std::vector<std::string>{"level_completed 1", "level_started 2"}));

    ASSERT_TRUE(first);
    // The old sector goes about 5 s after the level-up at 0.25 s. This check falls at 5.1 s after
    // the door, just before that moment, and the next at 5.4 s, just after it.
    StepSeconds(4.8);
    EXPECT_TRUE(first);
    StepSeconds(0.3);
    EXPECT_FALSE(first);
    EXPECT_TRUE(Engine::IsAlive(manager.CurrentSector()));
}

TEST_F(SectorManagerTest, HardnessStepsEveryFiveLevelsFromFortyAndABadDivisorFallsBackOnce) {
    SectorManager& manager = StartedTrack();
    const struct {
        int fromLevel;
        int hardness;
    } cases[] = {{39, 0}, {40, 1}, {42, 1}, {43, 2}, {47, 2}, {48, 3}};
    // Each case writes its level into the record first and then makes a new manager, which picks
    // it up at the start. Levelling up from 39 leaves the hardness at 0, from 40 it becomes 1, and
    // the next steps come on leaving 43 and 48.
    for (const auto& c : cases) {
        Core().SectorLevel = c.fromLevel;
        KovrenCore::Singleton::Remove<SectorManager>();
        SectorManager& fresh = StartedTrack();
        fresh.LevelUpSector(SectorTypes::Level);
        EXPECT_EQ(SavedCore().HardnessLevel, c.hardness) << c.fromLevel;
        EXPECT_EQ(fresh.CurrentSectorLevel(), c.fromLevel + 1);
    }
    (void)manager;

    // A divisor of 0 or below (or not a number) takes the default of 5, with one warning.
    for (float divisor : {0.0f, -3.0f, std::numeric_limits<float>::quiet_NaN()}) {
        // Remote values are read once per process; the reset lets each divisor be read in turn.
        // The warning is counted over all three divisors and both level-ups, so it must not come
        // back after a reset.
        KovrenGame::PublisherExtension::ResetForTests();
        publisher->floats[SectorManager::HardnessIncreaseLevelCountKey] = divisor;
        Core().SectorLevel = 48;
        KovrenCore::Singleton::Remove<SectorManager>();
        SectorManager& fresh = StartedTrack();
        fresh.LevelUpSector(SectorTypes::Level);
        fresh.LevelUpSector(SectorTypes::Level);
        EXPECT_EQ(SavedCore().HardnessLevel, 3) << divisor;
    }
    EXPECT_EQ(Logs().Count(Engine::LogLevel::Warning), 1u);
    EXPECT_TRUE(Logs().Contains("v1_hardness_increase_level_count"));
}

// The type selects one of three counters, while the total rises for each of them, hence 1, 1, 1
// and 3. A type outside the enum has to throw before any counter is touched, or the total and the
// counters by type would drift apart.
TEST_F(SectorManagerTest, LevelUpsCountTheirTypeAndABadTypeChangesNothing) {
    SectorManager& manager = StartedTrack();
    manager.LevelUpSector(SectorTypes::Bonus);
    manager.LevelUpSector(SectorTypes::Boss);
    manager.LevelUpSector(SectorTypes::Level);
    EXPECT_EQ(SavedCore().BonusSectorLevel, 1);
    EXPECT_EQ(SavedCore().BossSectorLevel, 1);
    EXPECT_EQ(SavedCore().SectorLevel, 1);
    EXPECT_EQ(SavedCore().TotalSectorLevel, 3);

    // A copy, not a reference, so the comparison below is with the values from before the throw.
    const CoreSaveData before = Core();
    EXPECT_THROW(manager.LevelUpSector(static_cast<SectorTypes>(7)), std::out_of_range);
    EXPECT_EQ(Core().TotalSectorLevel, before.TotalSectorLevel);
    EXPECT_EQ(Core().LevelNumber, before.LevelNumber);
    EXPECT_EQ(manager.TotalSectorLevel(), 3);
}

// With the total at 0, the report is built from the sector level: 5 + 1 = 6 completed, 7 started.
// The manager's own total still goes from 0 to 1 and is what gets saved. The LevelNumber of 9 in
// the record plays no part and is replaced by 6.
TEST_F(SectorManagerTest, AnOldRecordWithoutATotalTakesItFromTheSectorLevel) {
    Core().SectorLevel = 5;
    Core().TotalSectorLevel = 0;
    Core().LevelNumber = 9;
    SectorManager& manager = StartedTrack();
    publisher->calls.clear();
    manager.LevelUpSector(SectorTypes::Level);
    EXPECT_EQ(LevelCalls(), (std::vector<std::string>{"level_completed 6", "level_started 7"}));
    EXPECT_EQ(SavedCore().TotalSectorLevel, 1);  // the step overwrites the value it took
    EXPECT_EQ(SavedCore().LevelNumber, 6);
}

TEST_F(SectorManagerTest, TheFourthForgeOpeningInABossSectorPassesTheBossOver) {
    Core().TotalSectorLevel = 7;  // Regular4, the boss
    SectorManager& manager = StartedTrack();
    ASSERT_EQ(manager.CurrentSector()->SectorType(), SectorTypes::Boss);
    // Published once, before the loop, so the first forge opening is the one that ends the fight;
    // the later passes check that it stays ended.
    ReactiveMessageHelper::Publish(KovrenCore::OnBossBattleStartedREvent{});
    EXPECT_TRUE(manager.IsBossFightActive());
    for (int opening = 1; opening <= 3; ++opening) {
        OpenForge();
        EXPECT_EQ(SavedCore().LastBossRetryCount, opening);
        EXPECT_EQ(SavedCore().NoobTryCount, opening);
        EXPECT_FALSE(manager.IsBossFightActive());
    }
    // The retry count stands at 3 here. This opening sets it back to 0 and moves the total from 7
    // to 8, past the boss, without a door or a boss death.
    OpenForge();
    EXPECT_EQ(SavedCore().LastBossRetryCount, 0);
    EXPECT_EQ(SavedCore().TotalSectorLevel, 8);

    // A door resets the beginner counter, even into a boss sector.
    PassDoor(SectorTypes::Boss);
    EXPECT_EQ(SavedCore().NoobTryCount, 0);
    ReactiveMessageHelper::Publish(KovrenCore::OnBossDeathREvent{});
    EXPECT_EQ(SavedCore().LastBossRetryCount, 0);
}

TEST_F(SectorManagerTest, ARespawnReplacesTheSectorAndLeavesABonusMarkedToBeLeftBehind) {
    auto tutorial = KovrenTesting::SectorList("Tutorial", 3);
    // The 2 and 3 repeat the recipe's defaults; they are written out only to reach levelUpOnBreak,
    // the fifth field.
    tutorial[0] = KovrenTesting::SectorTemplate({"Bonus0", SectorTypes::Bonus, 2, 3, true});
    SectorManager& manager =
        KovrenTesting::MakeSectorManager(tutorial, KovrenTesting::SectorList("Regular", 10), KovrenTesting::SectorList("Random", 4));
    StepSeconds(0.3);
    // Tells the manager that the current sector is a bonus. The level-up during the respawn goes
    // by this type, which is why the bonus counter rises on disk.
    ReactiveMessageHelper::Publish(KovrenCore::OnSectorDoorBuiltREvent(0.25f, SectorTypes::Bonus, nullptr, nullptr));
    EXPECT_EQ(manager.CurrentSectorType(), SectorTypes::Bonus);
    Engine::Ref<SectorBase> broken(manager.CurrentSector());

    ReactiveMessageHelper::Publish(KovrenCore::OnRunnerOpenedREvent{});
    StepSeconds(0.4);
    // At 0.4 s the old sector is still current; by 0.6 s the wait is over and the replacement
    // stands. The total went from 0 to 1, so the new sector is Tutorial1.
    EXPECT_EQ(manager.CurrentSector(), broken.Raw());  // one frame, then half a second
    StepSeconds(0.2);
    EXPECT_EQ(SavedCore().BonusSectorLevel, 1);
    EXPECT_EQ(SavedCore().SectorLevel, 0);
    EXPECT_EQ(manager.CurrentSectorLevel(), 1);  // in memory only
    EXPECT_EQ(NameOf(manager.CurrentSector()), "Tutorial1");
    StepFrames(1);
    EXPECT_FALSE(broken);  // at once, not 5 s later
}

// Total 12 is the last regular sector, and index 13 would be the first random one. The door cannot
// name what follows, so its label stays empty. Passing it still raises the counters, but the
// current sector stays, because dropping it with no successor would leave the runner without a
// track. Two doors are passed to show that the warning is not repeated.
TEST_F(SectorManagerTest, AnEmptyRandomListSkipsTheSpawnWithOneWarning) {
    Core().TotalSectorLevel = 12;
    SectorManager& manager = StartedTrack(0);
    ASSERT_EQ(NameOf(manager.CurrentSector()), "Regular9");
    EXPECT_EQ(DoorLabel(manager.CurrentSector()), "");  // the next sector is unknown
    PassDoor(SectorTypes::Level);
    StepSeconds(0.3);
    EXPECT_EQ(manager.TotalSectorLevel(), 13);
    EXPECT_EQ(NameOf(manager.CurrentSector()), "Regular9");  // kept: nothing to spawn
    PassDoor(SectorTypes::Level);
    StepSeconds(0.3);
    EXPECT_EQ(Logs().Count(Engine::LogLevel::Warning), 1u);
    EXPECT_TRUE(Logs().Contains("random sector list"));
}

}  // namespace
